#!/usr/bin/env bash
# Makes the sounds of the cult mask's serpent and the skeleton arm's steal again with sfxgen;
# the build never runs this.
#   tools/sfxgen/make_mask_arm_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/hero"
mkdir -p "$OUT"

# The hero bows: a low hum that swells.
"$GEN" "$OUT/mask_summon_1.ogg" --quality 0.4 --seed 41 \
  "wave=sine freq=98 to=130 dur=0.5 attack=0.2 decay=0.25 sustain=0 release=0.1 vol=0.45 trem=5:0.3" \
  "wave=triangle freq=196 to=262 dur=0.5 attack=0.25 decay=0.2 sustain=0 release=0.1 vol=0.15"
# The serpent rises: a hiss over a falling drone.
"$GEN" "$OUT/mask_summon_2.ogg" --quality 0.4 --seed 42 \
  "wave=noise dur=0.6 attack=0.1 decay=0.45 sustain=0 release=0.1 vol=0.3 lowpass=5000 trem=12:0.5" \
  "wave=saw freq=160 to=70 dur=0.6 attack=0.05 decay=0.5 sustain=0 release=0.1 vol=0.2 lowpass=900"
# A spit of poison.
"$GEN" "$OUT/nagaraja_poison_attack.ogg" --quality 0.4 --seed 43 \
  "wave=noise dur=0.18 attack=0.005 decay=0.16 sustain=0 release=0.04 vol=0.45 lowpass=3500" \
  "wave=sine freq=420 to=180 dur=0.14 attack=0.001 decay=0.13 sustain=0 release=0.03 vol=0.25"
# Bony fingers in a pocket: two dry clicks and a jingle.
"$GEN" "$OUT/skeleton_arm_pickpocket.ogg" --quality 0.4 --seed 44 \
  "wave=square freq=900 to=700 dur=0.03 attack=0.001 decay=0.03 sustain=0 release=0.01 vol=0.2 lowpass=3000" \
  "wave=square freq=1000 to=760 at=0.08 dur=0.03 attack=0.001 decay=0.03 sustain=0 release=0.01 vol=0.2 lowpass=3000" \
  "wave=sine freq=1760 at=0.16 dur=0.18 attack=0.002 decay=0.16 sustain=0 release=0.04 vol=0.18 trem=25:0.6"
