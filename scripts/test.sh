#!/usr/bin/env bash
# Builds everything with the tests and runs them. DGUIL_SANITIZE=1 turns on
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
dguil_install_packages
if [ "${DGUIL_SANITIZE:-0}" = "1" ]; then
  build="${DGUIL_BUILD:-$DGUIL_ROOT/build-asan}"
  dguil_configure "$build" -DCMAKE_BUILD_TYPE=Debug -DDGUIL_SANITIZE=ON -DDGUIL_TESTS=ON
  # The sanitizer runtime's tracking of dynamically loaded modules' thread-local
  # blocks misreads this C library's entries and crashes the leak check at exit
  # (a bogus block at a small address); leaks are still checked without it.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$DGUIL_ROOT/scripts/lsan.supp}"
else
  build="${DGUIL_BUILD:-$DGUIL_ROOT/build}"
  dguil_configure "$build" -DCMAKE_BUILD_TYPE=Debug -DDGUIL_SANITIZE=OFF -DDGUIL_TESTS=ON
fi
# DGUIL_JOBS caps the build and test parallelism when the machine is shared.
ninja -C "$build" ${DGUIL_JOBS:+-j "$DGUIL_JOBS"}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "${DGUIL_JOBS:-$(nproc)}"
