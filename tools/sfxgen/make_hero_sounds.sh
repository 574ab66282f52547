#!/usr/bin/env bash
# Makes the sounds of the hero's fists, weapons and bullets again with sfxgen; the build never runs this.
#   tools/sfxgen/make_hero_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/hero"
mkdir -p "$OUT"

# Hits of the hero's fists, weapons and bullets, and a blow that meets nothing.
"$GEN" "$OUT/punch_hit.ogg" --quality 0.4 --seed 11 \
  "wave=noise dur=0.05 attack=0.001 decay=0.045 sustain=0 release=0.02 vol=0.7 lowpass=900" \
  "wave=sine freq=160 to=70 dur=0.07 attack=0.001 decay=0.06 sustain=0 release=0.02 vol=0.5"
"$GEN" "$OUT/blade_hit.ogg" --quality 0.4 --seed 12 \
  "wave=noise dur=0.09 attack=0.001 decay=0.08 sustain=0 release=0.03 vol=0.45 lowpass=5000" \
  "wave=saw freq=900 to=420 dur=0.08 attack=0.001 decay=0.07 sustain=0 release=0.03 vol=0.2 lowpass=3000"
"$GEN" "$OUT/shield_bash.ogg" --quality 0.4 --seed 13 \
  "wave=noise dur=0.08 attack=0.001 decay=0.07 sustain=0 release=0.03 vol=0.6 lowpass=600" \
  "wave=square freq=220 to=180 dur=0.12 attack=0.001 decay=0.1 sustain=0 release=0.05 vol=0.18 lowpass=1200" \
  "wave=sine freq=660 dur=0.02 attack=0.001 decay=0.2 sustain=0 release=0.1 vol=0.12"
"$GEN" "$OUT/arrow_hit.ogg" --quality 0.4 --seed 14 \
  "wave=noise dur=0.04 attack=0.001 decay=0.035 sustain=0 release=0.01 vol=0.5 lowpass=2500" \
  "wave=triangle freq=520 to=300 dur=0.06 attack=0.001 decay=0.05 sustain=0 release=0.02 vol=0.25"
"$GEN" "$OUT/stone_hit.ogg" --quality 0.4 --seed 15 \
  "wave=noise dur=0.05 attack=0.001 decay=0.04 sustain=0 release=0.02 vol=0.6 lowpass=1500" \
  "wave=square freq=420 to=300 dur=0.04 attack=0.001 decay=0.035 sustain=0 release=0.01 vol=0.15 lowpass=2000"
"$GEN" "$OUT/swing_miss.ogg" --quality 0.4 --seed 16 \
  "wave=noise dur=0.16 attack=0.04 decay=0.1 sustain=0 release=0.04 vol=0.4 lowpass=1800 trem=12:0.3"
