#!/usr/bin/env bash
# Screenshot sheet of one level: start, the mistake, the win at 0.6 s and 3 s.
#   tools/authoring/shots.sh <level> [device] [build dir]
# <level> is a main level's number (27) or a chapter level, chapter and number (circle3, Human6).
# Writes /tmp/sheet_<level>_<device>.png.
set -euo pipefail
n=$1; dev=${2:-phone}; build=${3:-build/debug}
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
# The level checker plays the level (a chapter level inside its chapter) and keeps the four frames:
# the start, the mistake just after its release, the win 0.6 s and 3 s after the solution's.
if [[ $n =~ ^([A-Za-z]+)([0-9]+)$ ]]; then
  chapter=${BASH_REMATCH[1]}; chapter=${chapter^}; num=${BASH_REMATCH[2]}
  level=LevelsChapter$chapter/Level$num
  base=$tmp/LevelsChapter${chapter}_Level$num
else
  level=Levels/Level$n
  base=$tmp/Levels_Level$n
fi
[[ -e content/$level.json ]] || { echo "no level content/$level.json" >&2; exit 2; }
SDL_AUDIODRIVER=dummy PI_NETWORK=none "$build/level_checker" --content content --only "$level" --sheet "$tmp" --device "$dev" >/dev/null || true
montage "${base}_start.png" "${base}_mistake.png" "${base}_win06.png" "${base}_win3.png" -tile 4x1 -geometry 360x+6+0 "/tmp/sheet_${n}_${dev}.png"
echo "/tmp/sheet_${n}_${dev}.png"
rm -rf "$tmp"
