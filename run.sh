#!/usr/bin/env bash
# Builds Lexomat and starts it. Without arguments it starts in the demo data directory
# ($LEXOMAT_DEMO_DIR, else ${XDG_DATA_HOME:-~/.local/share}/lexomat/demo), which it fills
# with the sample vocabulary file ENGLISCH on first use, and opens that file. Arguments are
# passed on to the program, which then starts in the current directory.
# $LEXOMAT_BUILD_DIR chooses the build directory (default: build beside this script).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${LEXOMAT_BUILD_DIR:-$here/build}"
"$here/tools/deps.sh"
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target lexomat demo_data help_file >/dev/null

if [ $# -gt 0 ]; then
  exec "$build/app/lexomat" "$@"
fi

demo="${LEXOMAT_DEMO_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/lexomat/demo}"
mkdir -p "$demo"
if ! ls "$demo" | grep -qi '^englisch\.inf$'; then
  cp "$build"/demo/ENGLISCH.* "$demo"/
fi
cd "$demo"
# The demo keeps its settings to itself unless the caller chose a settings directory.
export LEXOMAT_HOME="${LEXOMAT_HOME:-$demo}"
exec "$build/app/lexomat" ENGLISCH
