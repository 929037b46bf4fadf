#!/usr/bin/env bash
# Builds Lexomat and starts it. Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target lexomat
exec build/app/lexomat "$@"
