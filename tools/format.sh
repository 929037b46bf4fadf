#!/usr/bin/env bash
# Formats the C++ sources tracked by git with .clang-format.
# Usage: tools/format.sh          formats every file in place
#        tools/format.sh --check  changes nothing; lists the files not formatted and fails
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
if [ "${1:-}" = --check ]; then
  mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
    xargs -0 -n 16 -P "$(nproc)" sh -c 'for f; do clang-format "$f" | cmp -s - "$f" || echo "$f"; done' sh | sort)
  if [ ${#unformatted[@]} -gt 0 ]; then
    echo "not formatted (run tools/format.sh):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
  fi
  exit 0
fi
clang-format -i "${files[@]}"
