#!/usr/bin/env bash
# Makes the sound files of chests, wands and tools with sfxgen; the build never runs this.
#   tools/sfxgen/make_loot_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/loot"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# A refusal: two low buzzes.
q error "wave=square duty=0.5 notes=A3:0.07,r:0.03,F3:0.12 attack=0.002 decay=0.05 sustain=0.6 release=0.03 vol=0.3 lowpass=1800"

# Chests: the lid creaks open, a gem chest's metal clank, a bone chest's thud, a reward rising.
q treasure_open "wave=saw freq=180 to=320 dur=0.35 attack=0.03 decay=0.2 sustain=0.5 release=0.08 vol=0.25 lowpass=900 vib=14:0.4" \
  "wave=noise at=0.28 dur=0.06 attack=0.001 decay=0.05 sustain=0 release=0.02 vol=0.4 lowpass=700"
q metal_drop "wave=square freq=740 to=700 dur=0.03 attack=0.001 decay=0.3 sustain=0 release=0.2 vol=0.2 lowpass=4000" \
  "wave=sine freq=1480 dur=0.03 attack=0.001 decay=0.4 sustain=0 release=0.3 vol=0.2" \
  "wave=noise dur=0.05 attack=0.001 decay=0.04 sustain=0 release=0.02 vol=0.3 lowpass=3000"
q treasure_drop "wave=noise dur=0.12 attack=0.001 decay=0.1 sustain=0 release=0.04 vol=0.6 lowpass=400" \
  "wave=sine freq=120 to=60 dur=0.15 attack=0.001 decay=0.12 sustain=0 release=0.04 vol=0.45"
q treasure_item_pop "wave=triangle freq=500 to=1100 dur=0.08 attack=0.002 decay=0.06 sustain=0.2 release=0.03 vol=0.35"
q treasure_item_lost "wave=sine notes=E5:0.12,B4:0.12,G4:0.3 attack=0.01 decay=0.1 sustain=0.5 release=0.15 vol=0.3 vib=5:0.2"
# The reward's rarity: one chime per colour, higher and fuller with the rarity.
q treasure_item_show "wave=triangle notes=C6:0.1 attack=0.002 decay=0.12 sustain=0 release=0.08 vol=0.3"
q treasure_item_cyan "wave=triangle notes=C6:0.06,E6:0.14 attack=0.002 decay=0.1 sustain=0.3 release=0.1 vol=0.3"
q treasure_item_yellow "wave=triangle notes=D6:0.06,G6:0.16 attack=0.002 decay=0.1 sustain=0.3 release=0.1 vol=0.3"
q treasure_item_green "wave=triangle notes=C6:0.05,E6:0.05,G6:0.16 attack=0.002 decay=0.1 sustain=0.35 release=0.1 vol=0.3"
q treasure_item_blue "wave=triangle notes=D6:0.05,F#6:0.05,A6:0.18 attack=0.002 decay=0.1 sustain=0.4 release=0.12 vol=0.3" \
  "wave=sine notes=D7:0.28 attack=0.01 decay=0.2 sustain=0.2 release=0.1 vol=0.08"
q treasure_item_red "wave=square duty=0.25 notes=E6:0.05,G#6:0.05,B6:0.05,E7:0.2 attack=0.002 decay=0.1 sustain=0.4 release=0.12 vol=0.22 lowpass=6000" \
  "wave=sine notes=E5:0.35 attack=0.01 decay=0.2 sustain=0.3 release=0.12 vol=0.15"
q treasure_item_rainbow "wave=triangle notes=C6:0.05,E6:0.05,G6:0.05,C7:0.05,E7:0.05,G7:0.25 attack=0.002 decay=0.08 sustain=0.5 release=0.15 vol=0.3" \
  "wave=sine notes=C5:0.5 attack=0.02 decay=0.3 sustain=0.4 release=0.2 vol=0.15 vib=6:0.3"

# Wand bolts, the hook and the hatchet striking.
q fire_hit "wave=noise dur=0.18 attack=0.002 decay=0.16 sustain=0 release=0.05 vol=0.55 lowpass=1200" \
  "wave=saw freq=300 to=90 dur=0.14 attack=0.002 decay=0.12 sustain=0 release=0.04 vol=0.2 lowpass=1500"
q frost_hit "wave=sine freq=2400 to=1800 dur=0.05 attack=0.001 decay=0.2 sustain=0 release=0.1 vol=0.2" \
  "wave=noise dur=0.07 attack=0.001 decay=0.06 sustain=0 release=0.03 vol=0.35 lowpass=6000"
q spark_hit "wave=square duty=0.2 freq=2000 to=600 dur=0.05 attack=0.001 decay=0.045 sustain=0 release=0.01 vol=0.2 lowpass=7000" \
  "wave=noise dur=0.03 attack=0.001 decay=0.025 sustain=0 release=0.01 vol=0.3 lowpass=5000"
q hook_hit "wave=square freq=600 to=520 dur=0.03 attack=0.001 decay=0.12 sustain=0 release=0.05 vol=0.2 lowpass=3000" \
  "wave=noise dur=0.05 attack=0.001 decay=0.04 sustain=0 release=0.02 vol=0.4 lowpass=1500"
q wood_chop "wave=noise dur=0.07 attack=0.001 decay=0.06 sustain=0 release=0.02 vol=0.6 lowpass=900" \
  "wave=triangle freq=260 to=180 dur=0.06 attack=0.001 decay=0.05 sustain=0 release=0.02 vol=0.3"
