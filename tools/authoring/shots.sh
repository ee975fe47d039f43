#!/usr/bin/env bash
# Screenshot sheet of one level: start, the mistake, the win at 0.6 s and 3 s.
#   tools/authoring/shots.sh <level> [device] [build dir]
# <level> is a main level's number (27) or a chapter level, chapter and number (circle3, Human6).
# Writes /tmp/sheet_<level>_<device>.png.
set -euo pipefail
n=$1; dev=${2:-phone}; build=${3:-build/debug}; bin=$build/puzzle-isle
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
if [[ $n =~ ^([A-Za-z]+)([0-9]+)$ ]]; then
  # A chapter level: the level checker plays it inside its chapter and keeps the same four frames.
  chapter=${BASH_REMATCH[1]}; chapter=${chapter^}; num=${BASH_REMATCH[2]}
  level=LevelsChapter$chapter/Level$num
  [[ -e content/$level.json ]] || { echo "no chapter level content/$level.json" >&2; exit 2; }
  SDL_AUDIODRIVER=dummy "$build/level_checker" --content content --only "$level" --sheet "$tmp" --device "$dev" >/dev/null || true
  base=$tmp/LevelsChapter${chapter}_Level$num
  montage "${base}_start.png" "${base}_mistake.png" "${base}_win06.png" "${base}_win3.png" -tile 4x1 -geometry 360x+6+0 "/tmp/sheet_${n}_${dev}.png"
  echo "/tmp/sheet_${n}_${dev}.png"
  rm -rf "$tmp"
  exit 0
fi
json=content/Levels/Level$n.json
python3 - "$json" "$tmp" <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); t = sys.argv[2]
def frames(s):  # frames a script takes: each pointer command one frame, waits by 0.02 s
    f = 0
    for line in s.splitlines():
        p = line.split()
        if not p: continue
        f += int(round(float(p[1]) / 0.02)) if p[0] == "wait" else 1
    return f
open(f"{t}/mistake.txt", "w").write(d["mistake"] + "\n")
open(f"{t}/solution.txt", "w").write(d["solution"] + "\n")
open(f"{t}/frames", "w").write(f"{frames(d['mistake'])} {frames(d['solution'])}\n")
PY
read mf sf < "$tmp/frames"
run() {  # data-dir, frames, script(optional), out
  rm -rf "$1"; mkdir -p "$1"
  sqlite3 "$1/prefs.sqlite" "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL); INSERT INTO prefs VALUES('CurrentLevel','int',$n),('MaxLevel','int',$n);" 2>/dev/null || true
  local extra=()
  [ -n "$3" ] && extra=(--script "$3")
  SDL_AUDIODRIVER=dummy PI_NETWORK=none "$bin" --headless --device "$dev" --data-dir "$1" --frames "$2" "${extra[@]}" --screenshot "$4" >/dev/null 2>&1 || true
}
boot=0
run "$tmp/d0" 260 "" "$tmp/a_start.png"
run "$tmp/d1" $((mf + 40)) "$tmp/mistake.txt" "$tmp/b_mistake.png"
run "$tmp/d2" $((sf + 30)) "$tmp/solution.txt" "$tmp/c_win06.png"
run "$tmp/d3" $((sf + 150)) "$tmp/solution.txt" "$tmp/d_win3.png"
montage "$tmp"/a_start.png "$tmp"/b_mistake.png "$tmp"/c_win06.png "$tmp"/d_win3.png -tile 4x1 -geometry 360x+6+0 "/tmp/sheet_${n}_${dev}.png"
echo "/tmp/sheet_${n}_${dev}.png"
rm -rf "$tmp"
