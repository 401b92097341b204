#!/usr/bin/env bash
# The main job: builds the library, the stand-in host and the sandbox, and runs
# the demo scenario, writing demo.png (or the path given as the first argument).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
out="${1:-$DGUIL_ROOT/demo.png}"
build="${DGUIL_BUILD:-$DGUIL_ROOT/build-demo}"
dguil_install_packages
dguil_configure "$build" -DCMAKE_BUILD_TYPE=Release -DDGUIL_TESTS=OFF
ninja -C "$build" dgsandbox
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$build/dgsandbox" run "$DGUIL_ROOT/demo/demo.dgs" --png "$out"
echo "wrote $out"
