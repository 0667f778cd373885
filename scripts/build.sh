#!/usr/bin/env bash
# Configures (once) and builds into build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVA_BUILD_DIR:-$here/build}
if [ ! -f "$build/build.ninja" ]; then
    # A compiler cache, where the machine has one, makes a fresh checkout build in minutes.
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
fi
cmake --build "$build" -j "${ORVA_JOBS:-$(nproc)}"
