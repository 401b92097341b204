#!/usr/bin/env bash
# The interaction benchmarks: installs what is missing, configures a Release
# build with the benchmarks on (and the tests off) in build-bench, builds
# dguil_bench and runs it. Arguments go to the benchmark program, e.g.
#   bash scripts/bench.sh --benchmark_filter=BM_MoveDrag --benchmark_repetitions=5
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
build="${DGUIL_BUILD:-$DGUIL_ROOT/build-bench}"
dguil_install_packages >&2
dguil_configure "$build" -DCMAKE_BUILD_TYPE=Release -DDGUIL_BENCH=ON -DDGUIL_TESTS=OFF -DDGUIL_SANITIZE=OFF
ninja -C "$build" dguil_bench >&2
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$build/bench/dguil_bench" "$@"
