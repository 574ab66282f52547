#!/usr/bin/env bash
# Makes the sound files of the river crossing and of the Acronian scout on the mended bridge, with
# sfxgen; the build never runs this.
#   tools/sfxgen/make_river_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/story"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# The crossing: the canoe hitting the water, a paddle stroke, the bump on the far shore.
q cross_virovova_splash --seed 31 "wave=noise dur=0.5 attack=0.005 decay=0.35 sustain=0.1 release=0.1 vol=0.45 lowpass=1800" \
  "wave=sine freq=160 to=60 dur=0.25 attack=0.005 decay=0.2 sustain=0 release=0.05 vol=0.3"
q cross_virovova_row --seed 32 "wave=noise dur=0.4 attack=0.08 decay=0.25 sustain=0.1 release=0.07 vol=0.25 lowpass=900" \
  "wave=sine freq=90 to=70 dur=0.3 attack=0.05 decay=0.2 sustain=0 release=0.05 vol=0.12"
q cross_virovova_bump --seed 33 "wave=sine freq=110 to=50 dur=0.3 attack=0.002 decay=0.25 sustain=0 release=0.05 vol=0.45" \
  "wave=noise dur=0.15 attack=0.002 decay=0.12 sustain=0 release=0.03 vol=0.25 lowpass=600"
# The crossing's music (the far shore's wind is the main menu's loop).
"$GEN" "$OUT/cross_virovova_river.ogg" --quality 0.3 --seconds 12 --loop 0.3 \
  "wave=triangle notes=D4:0.75,F4:0.75,A4:1.5,G4:0.75,F4:0.75,E4:1.5,D4:0.75,A3:0.75,C4:1.5,D4:3 attack=0.05 decay=0.2 sustain=0.5 release=0.3 vol=0.2" \
  "wave=sine notes=D2:3,C2:3,A1:3,D2:3 attack=0.3 decay=0.3 sustain=0.6 release=0.4 vol=0.15"

# The scout: a bright chirp per line, the hum of its focus before the super attack, a flutter as
# it lands.
q scout_dialog "wave=square notes=A4:0.06,C5:0.06,E5:0.1 attack=0.005 decay=0.05 sustain=0.4 release=0.04 vol=0.2 lowpass=2500"
q scout_focus "wave=saw freq=220 to=660 dur=0.9 attack=0.1 decay=0.2 sustain=0.7 release=0.2 vol=0.25 lowpass=1800 vib=8:0.08"
q scout_arrives --seed 35 "wave=noise dur=0.45 attack=0.01 decay=0.1 sustain=0.6 release=0.1 vol=0.25 lowpass=1200 trem=14:0.8" \
  "wave=square notes=E5:0.08,A5:0.12 attack=0.005 decay=0.05 sustain=0.4 release=0.04 vol=0.15"
