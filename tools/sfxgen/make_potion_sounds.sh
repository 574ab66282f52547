#!/usr/bin/env bash
# Makes the sound files of the potion drinks with sfxgen; the build never runs this.
#   tools/sfxgen/make_potion_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/potions"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# Every drink opens with the cork and a gulp; each kind then has its own colour.
CORK="wave=noise dur=0.04 attack=0.001 decay=0.03 sustain=0 release=0.02 vol=0.35 lowpass=2500"
GULP="wave=sine at=0.12 freq=220 to=140 dur=0.12 attack=0.005 decay=0.1 sustain=0 release=0.03 vol=0.35"

q potion_healing "$CORK" "$GULP" "wave=triangle at=0.3 notes=C5:0.08,E5:0.08,G5:0.2 attack=0.005 decay=0.1 sustain=0.4 release=0.1 vol=0.3"
q potion_defensive "$CORK" "$GULP" "wave=square duty=0.25 at=0.3 notes=G3:0.1,C4:0.25 attack=0.005 decay=0.15 sustain=0.3 release=0.1 vol=0.2 lowpass=2000"
q potion_cleansing "$CORK" "$GULP" "wave=sine at=0.3 notes=E6:0.06,B5:0.06,E6:0.06,G#6:0.2 attack=0.002 decay=0.1 sustain=0.3 release=0.15 vol=0.25 vib=6:0.2"
q potion_vampiric "$CORK" "$GULP" "wave=saw at=0.3 notes=A3:0.12,G#3:0.12,A3:0.25 attack=0.01 decay=0.2 sustain=0.4 release=0.15 vol=0.2 lowpass=1200 vib=4:0.3"
q potion_strength "$CORK" "$GULP" "wave=square at=0.3 freq=110 to=220 dur=0.3 attack=0.01 decay=0.2 sustain=0.5 release=0.1 vol=0.22 lowpass=1500"
q potion_invisibility "$CORK" "$GULP" "wave=sine at=0.3 freq=1200 to=300 dur=0.45 attack=0.02 decay=0.3 sustain=0.3 release=0.15 vol=0.2 trem=12:0.6"
q potion_lucky "$CORK" "$GULP" "wave=triangle at=0.3 notes=D6:0.05,F#6:0.05,A6:0.05,D7:0.2 attack=0.002 decay=0.08 sustain=0.4 release=0.12 vol=0.28"
q potion_berserk "$CORK" "$GULP" "wave=saw at=0.3 freq=80 to=160 dur=0.35 attack=0.01 decay=0.25 sustain=0.5 release=0.1 vol=0.25 lowpass=900" \
  "wave=noise at=0.3 dur=0.3 attack=0.01 decay=0.25 sustain=0 release=0.05 vol=0.2 lowpass=600"
q potion_lightning "$CORK" "$GULP" "wave=noise at=0.3 dur=0.5 attack=0.002 decay=0.45 sustain=0 release=0.1 vol=0.45 lowpass=3000" \
  "wave=saw at=0.3 freq=400 to=60 dur=0.4 attack=0.002 decay=0.35 sustain=0 release=0.05 vol=0.2"
q potion_experience "$CORK" "$GULP" "wave=triangle at=0.3 notes=G5:0.05,C6:0.05,E6:0.05,G6:0.05,C7:0.2 attack=0.002 decay=0.08 sustain=0.5 release=0.15 vol=0.28"
