#!/usr/bin/env bash
# Installs the Debian packages Lexomat needs, only those that are missing.
#   tools/deps.sh [GROUP...]    (no group: build)
#     build     compiling and running: compiler, CMake, Ninja, ncurses (./run.sh)
#     test      build, and what the tests use: GoogleTest, Google Benchmark, tmux, groff,
#               the Debian package tools (./test.sh)
#     format    clang-format (tools/format.sh)
#     fuzz      clang with libFuzzer (fuzz/run.sh)
#     package   lintian, which judges the Debian package
#     ci        all of them (.ci/run)
# The names are those of Debian's unversioned packages, which every release has. As root it
# installs them, otherwise through sudo; without sudo it prints the one apt-get line to run
# as root and fails.
set -euo pipefail

build=(g++ cmake ninja-build libncurses-dev)
test=("${build[@]}" libgtest-dev libbenchmark-dev tmux groff-base dpkg-dev)
format=(clang-format)
fuzz=(clang libclang-rt-dev)
package=(lintian)

wanted=()
[ $# -gt 0 ] || set -- build
for group in "$@"; do
  case "$group" in
    build) wanted+=("${build[@]}") ;;
    test) wanted+=("${test[@]}") ;;
    format) wanted+=("${format[@]}") ;;
    fuzz) wanted+=("${fuzz[@]}") ;;
    package) wanted+=("${package[@]}") ;;
    ci) wanted+=("${test[@]}" "${format[@]}" "${fuzz[@]}" "${package[@]}") ;;
    *)
      echo "tools/deps.sh: unknown group '$group' (build, test, format, fuzz, package, ci)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
  fi
done
[ ${#missing[@]} -gt 0 ] || exit 0

line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
tell() {
  echo "Lexomat needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root (su -c '...' where there is no sudo):" >&2
  echo "  $line" >&2
  exit 1
}
run=()
if [ "$(id -u)" -ne 0 ]; then
  # sudo where it can ask for the password, or needs none.
  command -v sudo >/dev/null && { [ -t 0 ] || sudo -n true 2>/dev/null; } || tell
  run=(sudo)
fi
echo "Installing missing packages: ${missing[*]}"
"${run[@]}" apt-get update -qq || tell
DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || tell
