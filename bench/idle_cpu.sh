#!/usr/bin/env bash
# Measures what the program costs while it waits for input: starts it in a detached tmux
# session, waits 2 s, then takes its CPU time over 10 s from /proc. Prints the percentage;
# exits non-zero above 1 %.
# Usage: bench/idle_cpu.sh [binary]   (default build/app/lexomat, else the terminal demo)
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${1:-build/app/lexomat}
if [ $# -eq 0 ] && [ ! -x "$binary" ]; then
  binary=build/tests/tv/terminal/terminal_demo
fi
if [ ! -x "$binary" ]; then
  echo "no program to measure: $binary" >&2
  exit 2
fi
binary=$(realpath "$binary")
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 2; }

socket="lexomat-idle-$$"
home=$(mktemp -d)
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
  -e LANG=C.UTF-8 -e LEXOMAT_HOME="$home" "exec $(printf '%q' "$binary")"
pid=$(tmux -L "$socket" display-message -p '#{pane_pid}')

cpu_ticks() {  # user + system time of the process, in clock ticks
  # The command name (field 2) may hold blanks: count the fields after its closing bracket.
  local stat
  stat=$(cat "/proc/$pid/stat") || { echo "the program ended" >&2; exit 2; }
  stat=${stat##*) }
  set -- $stat
  echo $(( ${12} + ${13} ))
}

sleep 2
before=$(cpu_ticks)
sleep 10
after=$(cpu_ticks)
ticks_per_second=$(getconf CLK_TCK)

# Per cent of one CPU over the 10 s, with two decimals.
percent=$(( (after - before) * 10000 / (ticks_per_second * 10) ))
printf 'idle CPU: %d.%02d %% (%s)\n' $((percent / 100)) $((percent % 100)) "$binary"
[ "$percent" -le 100 ]
