#!/usr/bin/env bash
# Sets up the machine with what building and running need (none of the
# test tools), builds an optimised program and starts it, with an
# optional model file (or a Rose .mdl file to import).
set -euo pipefail
# A relative model path names a file in the caller's folder.
source "$(dirname "$0")/tools/absolute_arguments.sh"
absolute_arguments "$@"
cd "$(dirname "$0")"
tools/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/korvanta-ccache}"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
program=build/release/src/app/korvanta
if [ ! -x "$program" ]; then
  echo "The application shell is not built yet: there is no program to start."
  exit 1
fi
exec "$program" ${arguments[@]+"${arguments[@]}"}
