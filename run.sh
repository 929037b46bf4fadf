#!/usr/bin/env bash
# Builds Lexomat and starts it. Without arguments it starts in the demo data directory with
# the sample vocabulary file (see demo/start.sh); arguments are passed on to the program.
# $LEXOMAT_BUILD_DIR chooses the build directory (default: build beside this script).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${LEXOMAT_BUILD_DIR:-$here/build}"
"$here/tools/deps.sh"
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target lexomat demo_data help_file >/dev/null
exec "$here/demo/start.sh" "$build" "$@"
