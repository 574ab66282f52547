#!/usr/bin/env bash
# Makes the sound files of the bronze gate and the bronze mine (its first slave, the uprising
# and the climb out) with sfxgen; the build never runs this.
#   tools/sfxgen/make_mine_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/story"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# The loose stone's scrape at each tap.
q waterfall_land "wave=noise dur=0.12 attack=0.002 decay=0.1 sustain=0 release=0.02 vol=0.35 lowpass=900" \
  "wave=sine freq=140 to=90 dur=0.1 attack=0.002 decay=0.08 sustain=0 release=0.02 vol=0.25"
# Pusher's tired mumble, one a line.
q slave_npc "wave=triangle notes=G3:0.08,E3:0.08,F3:0.08,D3:0.16 attack=0.01 decay=0.05 sustain=0.5 release=0.05 vol=0.3 lowpass=1400 vib=5:0.04"
# The freed slaves: a voice for each line, their chatter as they gather, the swell into the scene.
q slave_outro_voice "wave=saw notes=C4:0.07,E4:0.07,G4:0.16 attack=0.01 decay=0.05 sustain=0.5 release=0.05 vol=0.25 lowpass=1800" \
  "wave=saw notes=G3:0.07,C4:0.07,E4:0.16 attack=0.01 decay=0.05 sustain=0.5 release=0.05 vol=0.2 lowpass=1500"
q slave_outro_chatter "wave=noise dur=1.6 attack=0.2 decay=0.3 sustain=0.6 release=0.4 vol=0.2 lowpass=1200 trem=9:0.6" \
  "wave=triangle notes=E3:0.1,G3:0.1,D3:0.1,F3:0.1,C3:0.1,E3:0.1,G3:0.2 attack=0.01 decay=0.05 sustain=0.4 release=0.05 vol=0.15"
q slave_outro_transition "wave=sine freq=110 to=440 dur=0.8 attack=0.05 decay=0.3 sustain=0.5 release=0.3 vol=0.3" \
  "wave=noise dur=0.6 attack=0.1 decay=0.3 sustain=0.2 release=0.2 vol=0.15 lowpass=2000"
# The uprising's music, and the climb's.
"$GEN" "$OUT/slave_outro_loop.ogg" --quality 0.3 --seconds 8 --loop 0.3 \
  "wave=square notes=A3:0.5,C4:0.5,E4:0.5,A4:0.5,G4:0.5,E4:0.5,D4:0.5,C4:0.5,A3:0.5,C4:0.5,E4:0.5,G4:0.5,A4:1,A4:1 attack=0.01 decay=0.1 sustain=0.4 release=0.1 vol=0.14" \
  "wave=sine notes=A1:2,F1:2,C2:2,E1:2 attack=0.1 decay=0.3 sustain=0.6 release=0.3 vol=0.18"
"$GEN" "$OUT/slave_outro_climb.ogg" --quality 0.3 --seconds 10 --loop 0.3 \
  "wave=triangle notes=C4:0.625,E4:0.625,G4:0.625,C5:0.625,B4:0.625,G4:0.625,A4:0.625,F4:0.625,G4:0.625,E4:0.625,D4:0.625,G4:0.625,C5:2.5 attack=0.03 decay=0.2 sustain=0.5 release=0.3 vol=0.2" \
  "wave=sine notes=C2:2.5,A1:2.5,F1:2.5,G1:2.5 attack=0.3 decay=0.3 sustain=0.7 release=0.4 vol=0.16"
