#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (installing clang and its runtime
# when missing) in build-fuzz/, and runs one when named:
#   scripts/fuzz.sh                      build every target
#   scripts/fuzz.sh NAME [SECONDS]       build, then fuzz fuzz_NAME from its seeds
# New crashes land in fuzz/NAME/regressions/, which ctest replays.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
command -v clang++ >/dev/null 2>&1 || DGUIL_PACKAGES+=(clang)
dpkg -s libclang-rt-dev >/dev/null 2>&1 || ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 \
  || DGUIL_PACKAGES+=(libclang-rt-dev)
dguil_install_packages
build="${DGUIL_BUILD:-$DGUIL_ROOT/build-fuzz}"
CC=clang CXX=clang++ dguil_configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDGUIL_FUZZ=ON -DDGUIL_TESTS=OFF
ninja -C "$build"
[ $# -ge 1 ] || exit 0
name="$1"
seconds="${2:-60}"
dir="$DGUIL_ROOT/fuzz/$name"
[ -d "$dir" ] || { echo "no fuzz target $name (fuzz/$name/)" >&2; exit 2; }
corpus="$build/corpus/$name"
mkdir -p "$corpus"
export QT_QPA_PLATFORM=offscreen
"$build/fuzz/fuzz_$name" -max_total_time="$seconds" -artifact_prefix="$dir/regressions/" "$corpus" "$dir/seeds"
