#!/usr/bin/env bash
# Makes the sounds of the weapons' activated abilities again with sfxgen; the build never runs this.
#   tools/sfxgen/make_weapon_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/hero"
mkdir -p "$OUT"

# The super attacks' hits, one per weapon id.
"$GEN" "$OUT/bardiche.ogg" --quality 0.4 --seed 31 \
  "wave=noise dur=0.22 attack=0.01 decay=0.2 sustain=0 release=0.05 vol=0.5 lowpass=4000 trem=9:0.4" \
  "wave=saw freq=700 to=260 dur=0.16 attack=0.001 decay=0.15 sustain=0 release=0.04 vol=0.22 lowpass=2500"
"$GEN" "$OUT/hammer.ogg" --quality 0.4 --seed 32 \
  "wave=noise dur=0.12 attack=0.001 decay=0.11 sustain=0 release=0.05 vol=0.7 lowpass=500" \
  "wave=sine freq=110 to=45 dur=0.25 attack=0.001 decay=0.22 sustain=0 release=0.05 vol=0.6" \
  "wave=square freq=330 to=250 dur=0.05 attack=0.001 decay=0.05 sustain=0 release=0.02 vol=0.12 lowpass=1500"
"$GEN" "$OUT/quarterstaff.ogg" --quality 0.4 --seed 33 \
  "wave=noise dur=0.14 attack=0.03 decay=0.1 sustain=0 release=0.03 vol=0.35 lowpass=2200" \
  "wave=triangle freq=240 to=150 at=0.1 dur=0.08 attack=0.001 decay=0.07 sustain=0 release=0.02 vol=0.4"
"$GEN" "$OUT/shovel_lv1.ogg" --quality 0.4 --seed 34 \
  "wave=noise dur=0.3 attack=0.02 decay=0.26 sustain=0 release=0.05 vol=0.45 lowpass=6000 trem=30:0.5"
"$GEN" "$OUT/longbow.ogg" --quality 0.4 --seed 35 \
  "wave=triangle freq=180 to=90 dur=0.12 attack=0.001 decay=0.11 sustain=0 release=0.03 vol=0.35" \
  "wave=noise dur=0.06 attack=0.001 decay=0.05 sustain=0 release=0.02 vol=0.4 lowpass=3000"
"$GEN" "$OUT/lollipop_wand.ogg" --quality 0.4 --seed 36 \
  "wave=sine freq=880 to=1320 dur=0.1 attack=0.005 decay=0.09 sustain=0 release=0.03 vol=0.3" \
  "wave=sine freq=1320 at=0.08 dur=0.08 attack=0.005 decay=0.07 sustain=0 release=0.03 vol=0.2"
# The lollipop wand's trick or treat.
"$GEN" "$OUT/ki_slerper_attack.ogg" --quality 0.4 --seed 37 \
  "wave=square freq=520 to=780 dur=0.12 attack=0.005 decay=0.1 sustain=0 release=0.04 vol=0.18 lowpass=2500" \
  "wave=sine freq=1040 at=0.1 dur=0.12 attack=0.005 decay=0.1 sustain=0 release=0.05 vol=0.25"
# The elemental staffs' and wands' effects and hits.
"$GEN" "$OUT/staff_aether.ogg" --quality 0.4 --seed 41 \
  "wave=sine freq=440 to=880 dur=0.3 attack=0.02 decay=0.25 sustain=0.2 release=0.1 vol=0.3 vib=7:0.5" \
  "wave=triangle freq=660 to=1320 at=0.05 dur=0.25 attack=0.02 decay=0.2 sustain=0 release=0.08 vol=0.15"
"$GEN" "$OUT/staff_dodge.ogg" --quality 0.4 --seed 42 \
  "wave=noise dur=0.15 attack=0.005 decay=0.14 sustain=0 release=0.04 vol=0.45 lowpass=1800" \
  "wave=triangle freq=300 to=140 dur=0.12 attack=0.002 decay=0.1 sustain=0 release=0.03 vol=0.3"
"$GEN" "$OUT/staff_protection.ogg" --quality 0.4 --seed 43 \
  "wave=sine notes=C5:0.08,G5:0.08,C6:0.2 attack=0.005 decay=0.06 sustain=0.5 release=0.12 vol=0.3" \
  "wave=triangle notes=E5:0.08,B5:0.08,E6:0.2 attack=0.005 decay=0.06 sustain=0.3 release=0.12 vol=0.12"
"$GEN" "$OUT/staff_super.ogg" --quality 0.4 --seed 44 \
  "wave=noise dur=0.25 attack=0.002 decay=0.22 sustain=0 release=0.06 vol=0.55 lowpass=2600" \
  "wave=saw freq=220 to=80 dur=0.22 attack=0.002 decay=0.2 sustain=0 release=0.05 vol=0.25 lowpass=1800"
"$GEN" "$OUT/wand_lightning.ogg" --quality 0.4 --seed 45 \
  "wave=noise dur=0.2 attack=0.001 decay=0.18 sustain=0 release=0.05 vol=0.5 lowpass=7000 trem=40:0.7" \
  "wave=square freq=1600 to=400 dur=0.12 attack=0.001 decay=0.11 sustain=0 release=0.03 vol=0.12 lowpass=4000"
"$GEN" "$OUT/wand_wind.ogg" --quality 0.4 --seed 46 \
  "wave=noise dur=0.5 attack=0.1 decay=0.3 sustain=0.3 release=0.15 vol=0.4 lowpass=1200 trem=5:0.4"
"$GEN" "$OUT/wand_plague.ogg" --quality 0.4 --seed 47 \
  "wave=noise dur=0.12 attack=0.005 decay=0.11 sustain=0 release=0.03 vol=0.35 lowpass=900" \
  "wave=sine freq=180 to=120 dur=0.14 attack=0.005 decay=0.12 sustain=0 release=0.04 vol=0.3 vib=12:0.6"
