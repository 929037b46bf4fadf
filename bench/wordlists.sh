#!/bin/sh
# The word-list commands against their anchors, on a RAM disk: --import of 32760 pairs
# (term length 40, every fourth with a context line) against cat of the text and against cp
# of the set's four files (the bytes it must write), --export of the set against cat of
# its four files. Rounds of hyperfine take turns between a command and its anchor; the
# medians over all rounds and their ratio are printed.
#
#     bench/wordlists.sh [BUILD_DIR] [ROUNDS]     (a Release build; default build-rel, 5)
set -eu
build=$(cd "${1:-build-rel}" && pwd)
rounds=${2:-5}
program="$build/app/lexomat"
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)" >&2; exit 2; }
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
base=/dev/shm
[ -d "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/lexomat-wordlists-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
export LEXOMAT_HOME="$work/config"

# Real-looking pairs: words of German and English syllables, umlauts and capitals, a
# context sentence for every fourth.
python3 - <<'PY' > liste.txt
import random
r = random.Random(20)
de = ["ver", "an", "ge", "haus", "stra", "ße", "bäu", "me", "lich", "keit", "schön", "über", "zu", "en", "ung", "tür", "kü", "che"]
en = ["house", "tree", "re", "ing", "tion", "light", "work", "er", "ly", "stand", "over", "un", "ful", "ness", "door", "kitch"]
def word(syllables, lo, hi):
    return "".join(r.choice(syllables) for _ in range(r.randint(lo, hi)))
print("#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\tKontext")
for k in range(32760):
    first = (word(de, 2, 4) + " " + word(de, 1, 3)).capitalize()[:40]
    second = ("to " if k % 3 == 0 else "") + word(en, 2, 4)
    context = ("Der " + word(de, 2, 3) + " ist " + word(de, 2, 4) + ", sagt man.") if k % 4 == 0 else ""
    print(first + "\t" + second[:40] + "\t" + context)
PY
"$program" --import liste.txt BENCH --length 40
echo "32760 pairs: $(wc -c < liste.txt) bytes of text, $(cat BENCH.INF BENCH.DAT BENCH.IDX BENCH.KON | wc -c) bytes of set"

# Median of the times (ms) of each command over the rounds' JSON files.
medians() {
    python3 - "$@" <<'PY'
import json, statistics, sys
times = {}
for path in sys.argv[1:]:
    for result in json.load(open(path))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
names = list(times)
anchor, command = (statistics.median(times[n]) * 1000 for n in names)
print(f"  {names[0]}: {anchor:.2f} ms   {names[1]}: {command:.2f} ms   ratio {command / anchor:.2f}x")
PY
}

turns() {
    label=$1 title=$2 command_name=$3 prepare=$4 anchor=$5 command=$6
    files=""
    for round in $(seq "$rounds"); do
        hyperfine -N --style none --warmup 1 --runs 10 --prepare "$prepare" --export-json "$label-$round.json" \
            -n "$anchor" "$anchor" -n "$command_name" "$command" >/dev/null 2>&1
        files="$files $label-$round.json"
    done
    echo "$title (median of $rounds rounds in turns):"
    # shellcheck disable=SC2086
    medians $files
}

mkdir kopie
clean="rm -f NEU.INF NEU.DAT NEU.IDX NEU.KON kopie/BENCH.INF kopie/BENCH.DAT kopie/BENCH.IDX kopie/BENCH.KON"
import="$program --import liste.txt NEU --length 40"
turns import import "lexomat --import" "$clean" "cat liste.txt" "$import"
# The set's files are three times the text: writing their bytes alone is the floor.
turns floor "import beside writing the set" "lexomat --import" "$clean" "cp BENCH.INF BENCH.DAT BENCH.IDX BENCH.KON kopie" "$import"
turns export export "lexomat --export" "true" "cat BENCH.INF BENCH.DAT BENCH.IDX BENCH.KON" "$program --export BENCH"
