#!/usr/bin/env bash
# Makes the sound files of the valley's end, the ranting tree and the waterfall, with sfxgen; the
# build never runs this.
#   tools/sfxgen/make_valley_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/story"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# The ranting tree: a creak of wood for the halt, and a low, gruff grumble per line, its shape by
# the line's mood.
q ranting_tree_halt "wave=saw freq=120 to=70 dur=0.35 attack=0.005 decay=0.3 sustain=0.2 release=0.1 vol=0.4 lowpass=700" \
  "wave=noise dur=0.25 attack=0.002 decay=0.2 sustain=0 release=0.05 vol=0.3 lowpass=500"
q ranting_tree_talk_halt "wave=saw notes=A2:0.12,A2:0.08,E2:0.2 attack=0.01 decay=0.08 sustain=0.5 release=0.05 vol=0.35 lowpass=900 vib=6:0.05"
q ranting_tree_talk_very_well "wave=saw notes=E2:0.12,G2:0.1,D2:0.22 attack=0.01 decay=0.08 sustain=0.45 release=0.06 vol=0.3 lowpass=800"
q ranting_tree_talk_again "wave=saw notes=G2:0.08,G2:0.08,B2:0.16 attack=0.01 decay=0.06 sustain=0.5 release=0.05 vol=0.33 lowpass=900 vib=7:0.06"
q ranting_tree_talk_extra "wave=saw notes=D2:0.2,C2:0.25 attack=0.02 decay=0.1 sustain=0.4 release=0.08 vol=0.28 lowpass=700"
q ranting_tree_talk_how_dare "wave=saw notes=C3:0.07,E3:0.07,A3:0.18 attack=0.005 decay=0.06 sustain=0.5 release=0.05 vol=0.35 lowpass=1200 vib=9:0.1"
q ranting_tree_talk_avenge "wave=saw freq=110 to=55 dur=0.6 attack=0.02 decay=0.4 sustain=0.3 release=0.15 vol=0.3 lowpass=600 trem=5:0.4"
q ranting_tree_talk_get_out "wave=saw notes=A2:0.06,A2:0.06,F2:0.06,D2:0.2 attack=0.005 decay=0.05 sustain=0.5 release=0.05 vol=0.35 lowpass=900"
q ranting_tree_talk_impressive "wave=saw notes=D2:0.12,F2:0.12,A2:0.26 attack=0.01 decay=0.08 sustain=0.5 release=0.08 vol=0.3 lowpass=1000 vib=4:0.03"

# The waterfall: three loops of rushing water (at the top, along the falls, in the pool below) and
# the descent's music.
"$GEN" "$OUT/waterfall_a.ogg" --seconds 6 --loop 1 --quality 0.1 --seed 21 \
  "wave=noise dur=7 attack=0.5 decay=0.1 sustain=1 release=0 vol=0.25 lowpass=1500 trem=0.3:0.2"
"$GEN" "$OUT/waterfall_b.ogg" --seconds 6 --loop 1 --quality 0.1 --seed 22 \
  "wave=noise dur=7 attack=0.3 decay=0.1 sustain=1 release=0 vol=0.35 lowpass=2600 trem=0.7:0.3" \
  "wave=sine freq=70 dur=7 attack=0.3 decay=0.1 sustain=1 release=0 vol=0.15 trem=0.5:0.3"
"$GEN" "$OUT/waterfall_c.ogg" --seconds 6 --loop 1 --quality 0.1 --seed 23 \
  "wave=noise dur=7 attack=0.5 decay=0.1 sustain=1 release=0 vol=0.18 lowpass=700 trem=0.2:0.4"
"$GEN" "$OUT/waterfall_descent.ogg" --quality 0.3 --seconds 8 --loop 0.3 \
  "wave=triangle notes=E4:0.5,B4:0.5,G4:0.5,E4:0.5,D4:0.5,A4:0.5,F#4:0.5,D4:0.5,C4:0.5,G4:0.5,E4:0.5,C4:0.5,B3:1,B3:1 attack=0.02 decay=0.15 sustain=0.5 release=0.2 vol=0.22" \
  "wave=sine notes=E2:2,D2:2,C2:2,B1:2 attack=0.2 decay=0.3 sustain=0.6 release=0.3 vol=0.15"
