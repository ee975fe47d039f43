#!/usr/bin/env bash
# Synthesises every sound effect and music loop of the game into content/audio/.
# Everything is made from plain oscillators with sox, so anyone can tweak a number and rerun:
#   scripts/make_sounds.sh
# Effects are short (under half a second) and soft; the loops are quiet pads with a light pluck tune.
set -euo pipefail

if ! command -v sox >/dev/null 2>&1; then
  echo "sox not found, installing it" >&2
  apt-get install -y sox libsox-fmt-all >/dev/null
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/content/audio"
mkdir -p "$OUT"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

RATE=44100
export SOX_OPTS="-R"   # repeatable noise and dither: rerunning leaves unchanged sounds byte-identical
SFX_PEAK=-8      # dBFS peak of every effect: confirmations, never loud
MUSIC_PEAK=-14   # dBFS peak of the music loops: sits well under the effects

# tone FILE WAVE NOTE DURATION [extra sox effects...]
# One oscillator note with a quick attack and a smooth decay to silence.
tone() {
  local file=$1 wave=$2 note=$3 dur=$4
  shift 4
  sox -r $RATE -n -c 1 "$file" synth "$dur" "$wave" "$note" fade q 0.004 "$dur" "$(awk "BEGIN{print $dur*0.8}")" "$@"
}

# at FILE START: delay an existing file so several notes can be mixed into a phrase.
at() {
  sox "$1" "$1.tmp.wav" pad "$2" 0 && mv "$1.tmp.wav" "$1"
}

# finish INPUT OUTPUT PEAK: 16-bit mono, normalised to PEAK dBFS.
finish() {
  sox "$1" -r $RATE -c 1 -b 16 "$2" gain -n "$3"
}

# mix OUTPUT INPUTS...: sum several mono files (sox -m scales each input, finish() restores the level).
mix() {
  local out=$1
  shift
  if [[ $# -eq 1 ]]; then cp "$1" "$out"; else sox -m "$@" "$out"; fi
}

# ---------- effects ----------

# button: a short rounded pop, a pitch drop from 900 Hz
sox -r $RATE -n -c 1 "$TMP/b1.wav" synth 0.07 sine 900:520 fade q 0.003 0.07 0.05
tone "$TMP/b2.wav" triangle 1040 0.05
mix "$TMP/button.wav" "$TMP/b1.wav" "$TMP/b2.wav"
finish "$TMP/button.wav" "$OUT/button.wav" $SFX_PEAK

# draw_start: a soft upward swoop as the pen touches down
sox -r $RATE -n -c 1 "$TMP/draw_start.wav" synth 0.16 sine 420:760 fade q 0.01 0.16 0.1
finish "$TMP/draw_start.wav" "$OUT/draw_start.wav" $SFX_PEAK

# item: two chiming notes, found it!
tone "$TMP/i1.wav" sine E6 0.2
tone "$TMP/i2.wav" sine B6 0.26
at "$TMP/i2.wav" 0.08
mix "$TMP/item.wav" "$TMP/i1.wav" "$TMP/i2.wav"
finish "$TMP/item.wav" "$OUT/item.wav" $SFX_PEAK

# win: a happy plucked arpeggio up a major chord
notes=(C5 E5 G5 C6)
parts=()
for i in "${!notes[@]}"; do
  f="$TMP/w$i.wav"
  sox -r $RATE -n -c 1 "$f" synth 0.3 pluck "${notes[$i]}" fade q 0.003 0.3 0.2
  at "$f" "$(awk "BEGIN{print $i*0.06}")"
  parts+=("$f")
done
tone "$TMP/wsh.wav" sine C7 0.18 vol 0.3
at "$TMP/wsh.wav" 0.2
parts+=("$TMP/wsh.wav")
mix "$TMP/win.wav" "${parts[@]}"
finish "$TMP/win.wav" "$OUT/win.wav" $SFX_PEAK

# next: two quick rising steps
tone "$TMP/n1.wav" triangle G5 0.1
tone "$TMP/n2.wav" triangle D6 0.16
at "$TMP/n2.wav" 0.07
mix "$TMP/next.wav" "$TMP/n1.wav" "$TMP/n2.wav"
finish "$TMP/next.wav" "$OUT/next.wav" $SFX_PEAK

# coin: a bright ding with a faint overtone
tone "$TMP/c1.wav" sine 2093 0.32
tone "$TMP/c2.wav" sine 4186 0.16 vol 0.25
tone "$TMP/c3.wav" triangle 1568 0.05 vol 0.5
mix "$TMP/coin.wav" "$TMP/c1.wav" "$TMP/c2.wav" "$TMP/c3.wav"
finish "$TMP/coin.wav" "$OUT/coin.wav" $SFX_PEAK

# built: a wooden knock then a small chime
sox -r $RATE -n -c 1 "$TMP/k1.wav" synth 0.09 sine 240:130 fade q 0.002 0.09 0.07
sox -r $RATE -n -c 1 "$TMP/k2.wav" synth 0.04 brownnoise fade q 0.001 0.04 0.035 lowpass 900 vol 0.6
sox -r $RATE -n -c 1 "$TMP/k3.wav" synth 0.3 pluck A5 fade q 0.003 0.3 0.2
at "$TMP/k3.wav" 0.1
mix "$TMP/built.wav" "$TMP/k1.wav" "$TMP/k2.wav" "$TMP/k3.wav"
finish "$TMP/built.wav" "$OUT/built.wav" $SFX_PEAK

# building_done: a tiny three-note fanfare on soft triangles
notes=(G5 C6 E6)
lens=(0.12 0.12 0.28)
parts=()
for i in "${!notes[@]}"; do
  f="$TMP/d$i.wav"
  tone "$f" triangle "${notes[$i]}" "${lens[$i]}"
  at "$f" "$(awk "BEGIN{print $i*0.09}")"
  parts+=("$f")
done
tone "$TMP/dlow.wav" sine C5 0.45 vol 0.5
parts+=("$TMP/dlow.wav")
mix "$TMP/building_done.wav" "${parts[@]}"
finish "$TMP/building_done.wav" "$OUT/building_done.wav" $SFX_PEAK

# erase: a soft rubbing noise that loops without clicks (tiny fades at both ends)
sox -r $RATE -n -c 1 "$TMP/erase.wav" synth 0.4 pinknoise lowpass 1800 highpass 300 tremolo 9 40 fade t 0.01 0.4 0.01
finish "$TMP/erase.wav" "$OUT/erase.wav" -16

# nope: a wrong move. Two soft low boops stepping down, a friendly "uh-uh", never a buzzer
sox -r $RATE -n -c 1 "$TMP/n1.wav" synth 0.11 triangle 330:300 fade q 0.004 0.11 0.06
sox -r $RATE -n -c 1 "$TMP/n2.wav" synth 0.16 triangle 247:220 fade q 0.004 0.16 0.1
at "$TMP/n2.wav" 0.13
mix "$TMP/nope.wav" "$TMP/n1.wav" "$TMP/n2.wav"
finish "$TMP/nope.wav" "$OUT/nope.wav" $SFX_PEAK

# menu_waves: a gentle wash of surf under the menu, brown noise swelling twice in an 8 s loop
sox -r $RATE -n -c 1 "$TMP/waves.wav" synth 8 brownnoise lowpass 700 tremolo 0.25 90 fade q 0.5 8 0.5
sox "$TMP/waves.wav" -r $RATE -c 1 "$OUT/menu_waves.ogg" gain -n -20

# ---------- music loops ----------

# music LOOP_NAME SECONDS_PER_CHORD SLOT CHORDS MELODY
#   CHORDS: "C3,E3,G3 A2,C3,E3 ..." one chord per bar, the progression plays twice.
#   MELODY: space separated notes or "-" for a rest, SLOT seconds each, repeated to fill the loop.
# The loop is rendered twice with reverb and the second copy is kept, so the reverb tail of the
# end flows into the start and the loop point is seamless.
music() {
  local name=$1 bar=$2 slot=$3 chords=$4 melody=$5
  local dir="$TMP/$name"
  mkdir -p "$dir"
  read -r -a chord_list <<<"$chords"
  read -r -a note_list <<<"$melody"

  # pads: each chord a blend of sines with a triangle an octave down, slow swell in and out
  local pads=()
  local n=0
  for _ in 1 2 3 4; do   # four passes of the progression: two for each copy of the loop
    for chord in "${chord_list[@]}"; do
      IFS=, read -r -a tones <<<"$chord"
      local spec=()
      for t in "${tones[@]}"; do spec+=(sine "$t"); done
      spec+=(triangle "${tones[0]}" -12)
      local f="$dir/pad$n.wav"
      sox -r $RATE -c $((${#tones[@]} + 1)) -n "$f" synth "$bar" "${spec[@]}" remix - \
        fade h "$(awk "BEGIN{print $bar*0.3}")" "$bar" "$(awk "BEGIN{print $bar*0.3}")"
      pads+=("$f")
      n=$((n + 1))
    done
  done
  sox "${pads[@]}" "$dir/pads.wav"

  # the pluck tune, one slot per entry, fills the same length as the pads
  local total
  total=$(soxi -D "$dir/pads.wav")
  local slots
  slots=$(awk "BEGIN{print int($total/$slot + 0.5)}")
  local mel=()
  for ((i = 0; i < slots; i++)); do
    local note=${note_list[$((i % ${#note_list[@]}))]}
    local f="$dir/m$i.wav"
    if [[ $note == "-" ]]; then
      sox -r $RATE -n -c 1 "$f" trim 0 "$slot"
    else
      sox -r $RATE -n -c 1 "$f" synth "$slot" pluck "$note" fade q 0.003 "$slot" "$(awk "BEGIN{print $slot*0.9}")"
    fi
    mel+=("$f")
  done
  sox "${mel[@]}" "$dir/melody.wav" lowpass 2800

  # pads carry the harmony quietly, the tune sits a little above them
  sox -m -v 0.4 "$dir/pads.wav" -v 0.25 "$dir/melody.wav" "$dir/mixed.wav" reverb 60 50 80
  local loop
  loop=$(awk "BEGIN{print $total/2}")
  sox "$dir/mixed.wav" -r $RATE -c 1 -b 16 "$dir/loop.wav" trim "$loop" "$loop" gain -n $MUSIC_PEAK
  sox "$dir/loop.wav" -C 3 "$OUT/$name.ogg"
}

# play: a calm walk in C major, 4 s bars, 8 bars (8 tune slots each) -> 32 s loop
music music_play 4 0.5 \
  "C3,E3,G3,B3 A2,C3,E3,G3 F2,A2,C3,E3 G2,B2,D3,F3" \
  "E5 - G5 - C6 - G5 -  A5 - - - E5 - C5 -  F5 - A5 - C6 - A5 -  G5 - - - D5 - B4 - \
   C5 - E5 - G5 - E5 -  A4 - C5 - E5 - - -  F5 - E5 - D5 - C5 -  D5 - - - - - - -"

# building: a lighter bounce in F major, 3 s bars, 8 bars -> 24 s loop
music music_building 3 0.375 \
  "F3,A3,C4 D3,F3,A3 Bb2,D3,F3 C3,E3,G3" \
  "C5 F5 - A5 - F5 - -  D5 F5 - A5 - F5 - -  Bb4 D5 - F5 - D5 - -  C5 E5 - G5 - C6 - - \
   A5 - G5 F5 - C5 - -  D5 - F5 A5 - F5 - -  F5 - D5 Bb4 - D5 - -  E5 - G5 - F5 - - -"

ls -l "$OUT"
du -ch "$OUT"/* | tail -1
