#!/usr/bin/env bash
# Starts the built Lexomat (BUILD_DIR/app/lexomat). With arguments they are passed on and
# the program starts in the current directory. Without arguments it starts in the demo data
# directory ($LEXOMAT_DEMO_DIR, else ${XDG_DATA_HOME:-~/.local/share}/lexomat/demo), which it
# fills with the sample vocabulary file ENGLISCH on first use, and opens that file; the demo
# keeps its settings there too unless $LEXOMAT_HOME chooses another settings directory.
# Usage: demo/start.sh BUILD_DIR [ARGUMENTS...]
set -euo pipefail
build="$(cd "$1" && pwd)"
shift
if [ $# -gt 0 ]; then
  exec "$build/app/lexomat" "$@"
fi
demo="${LEXOMAT_DEMO_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/lexomat/demo}"
mkdir -p "$demo"
if ! ls "$demo" | grep -qix 'englisch\.inf'; then
  cp "$build"/demo/ENGLISCH.* "$demo"/
fi
cd "$demo"
export LEXOMAT_HOME="${LEXOMAT_HOME:-$demo}"
exec "$build/app/lexomat" ENGLISCH
