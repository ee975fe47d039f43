#!/usr/bin/env bash
# Screenshot sheets of the shipped levels, as a newcomer sees them: the start, the mistake, the win
# at 0.6 s and at 3 s, side by side, one sheet per level and device profile.
#   tools/authoring/level_sheets.sh OUT_DIR [Levels/Level7 ...]     (profiles: $PROFILES, default "phone tablet")
# Needs a debug build (build/debug/level_checker) and ImageMagick's convert.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT=${1:?usage: level_sheets.sh OUT_DIR [Levels/LevelN ...]}
shift
CHECKER=${CHECKER:-$ROOT/build/debug/level_checker}
PROFILES=${PROFILES:-phone tablet}
CONVERT=${CONVERT:-$( [[ -x /usr/bin/convert ]] && echo /usr/bin/convert || echo convert)}
mkdir -p "$OUT"
for profile in $PROFILES; do
  raw="$OUT/raw-$profile"
  mkdir -p "$raw"
  if [[ $# -eq 0 ]]; then
    SDL_AUDIODRIVER=dummy "$CHECKER" --content "$ROOT/content" --sheet "$raw" --device "$profile" || true
  else
    for level in "$@"; do
      SDL_AUDIODRIVER=dummy "$CHECKER" --content "$ROOT/content" --only "$level" --sheet "$raw" --device "$profile" || true
    done
  fi
  for start in "$raw"/*_start.png; do
    [[ -e $start ]] || continue
    base=${start%_start.png}
    name=$(basename "$base")
    frames=()
    for f in start mistake win06 win3; do [[ -e ${base}_$f.png ]] && frames+=("${base}_$f.png"); done
    "$CONVERT" "${frames[@]}" -resize x720 -bordercolor '#2B2340' -border 4 +append "$OUT/${name}_$profile.png"
  done
done
echo "sheets in $OUT"
