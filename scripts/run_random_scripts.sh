#!/bin/bash
# Replays generated sandbox scripts under the sanitizers and lists every one
# that ends other than cleanly: an exit status other than 0 (done) or 2 (a clear
# sandbox error), a sanitizer report, or a run past its time.
#
#   bash scripts/run_random_scripts.sh SANDBOX COUNT [FIRST_SEED] [JOBS]
#
# SANDBOX is a sanitized dgsandbox (DGUIL_SANITIZE=1 build); the scripts come
# from scripts/random_scripts.py into a temporary folder, kept when one fails.
set -u
SANDBOX=$(realpath "$1")
COUNT=${2:-100}
FIRST=${3:-1}
JOBS=${4:-6}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
python3 "$ROOT/scripts/random_scripts.py" "$WORK" "$COUNT" "$FIRST"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:max_allocation_size_mb=4000:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan.supp
export SANDBOX
run_one() {
    local script=$1
    timeout 120 "$SANDBOX" run "$script" > "$script.out" 2> "$script.err"
    local rc=$?
    if { [ "$rc" != 0 ] && [ "$rc" != 2 ]; } || grep -qE 'ERROR: |runtime error' "$script.err"; then
        echo "FAIL $script rc=$rc $(grep -m1 -E 'ERROR: |runtime error' "$script.err")"
    else
        rm -f "$script.out" "$script.err"
    fi
}
export -f run_one
ls "$WORK"/gen-*.dgs | xargs -P "$JOBS" -I{} bash -c 'run_one {}' | tee "$WORK/failures.txt"
failed=$(wc -l < "$WORK/failures.txt")
echo "$COUNT scripts, $failed not clean; scripts in $WORK"
[ "$failed" = 0 ] && rm -rf "$WORK"
[ "$failed" = 0 ]
