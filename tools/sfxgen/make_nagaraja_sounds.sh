#!/usr/bin/env bash
# Makes the sounds of the temple's serpent and its cultists again with sfxgen; the build never
# runs this.
#   tools/sfxgen/make_nagaraja_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/foes"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# The tongue flicks out and tastes the air.
q nagaraja_tongue_smell "wave=noise dur=0.12 attack=0.005 decay=0.1 sustain=0 release=0.03 vol=0.3 lowpass=6000 trem=30:0.6" \
  "wave=noise at=0.25 dur=0.12 attack=0.005 decay=0.1 sustain=0 release=0.03 vol=0.3 lowpass=6000 trem=30:0.6"
# It coils round the hero's feet: a wet slap.
q nagaraja_tongue_wrap "wave=noise dur=0.2 attack=0.002 decay=0.18 sustain=0 release=0.04 vol=0.4 lowpass=1500" \
  "wave=sine freq=220 to=140 dur=0.15 attack=0.002 decay=0.14 sustain=0 release=0.03 vol=0.25"
# The hero is pulled up.
q nagaraja_tongue_lift "wave=saw freq=90 to=240 dur=0.6 attack=0.05 decay=0.5 sustain=0 release=0.1 vol=0.25 lowpass=1200" \
  "wave=noise dur=0.6 attack=0.1 decay=0.45 sustain=0 release=0.1 vol=0.2 lowpass=3000"
# Jaws, a gulp and a lick of the lips.
q nagaraja_attack_eat "wave=square freq=120 to=60 dur=0.2 attack=0.002 decay=0.18 sustain=0 release=0.03 vol=0.3 lowpass=900" \
  "wave=noise dur=0.15 attack=0.001 decay=0.14 sustain=0 release=0.03 vol=0.35 lowpass=2000"
q nagaraja_attack_swallow "wave=sine freq=160 to=60 dur=0.5 attack=0.02 decay=0.45 sustain=0 release=0.08 vol=0.4 trem=9:0.5"
q nagaraja_attack_lick "wave=noise dur=0.25 attack=0.02 decay=0.2 sustain=0 release=0.05 vol=0.25 lowpass=4500 trem=18:0.4"
# Hurt in time, it recoils with a hiss.
q nagaraja_tongue_damaged "wave=noise dur=0.4 attack=0.005 decay=0.35 sustain=0 release=0.06 vol=0.4 lowpass=7000" \
  "wave=saw freq=330 to=180 dur=0.25 attack=0.002 decay=0.24 sustain=0 release=0.04 vol=0.2 lowpass=1800"
# Its wail, and the big brick landing.
q nagaraja_wail "wave=saw freq=180 to=420 dur=1.2 attack=0.15 decay=1 sustain=0 release=0.2 vol=0.3 lowpass=1600 vib=6:0.08" \
  "wave=noise dur=1.2 attack=0.3 decay=0.8 sustain=0 release=0.2 vol=0.15 lowpass=800"
q nagaraja_wail_brick "wave=noise dur=0.45 attack=0.001 decay=0.4 sustain=0 release=0.08 vol=0.5 lowpass=600" \
  "wave=sine freq=70 to=40 dur=0.4 attack=0.001 decay=0.38 sustain=0 release=0.06 vol=0.4"
# A cultist powers up on poison: a rising bubble.
q poison_powerup "wave=triangle freq=300 to=900 dur=0.45 attack=0.02 decay=0.4 sustain=0 release=0.06 vol=0.25 trem=14:0.5" \
  "wave=noise dur=0.45 attack=0.05 decay=0.35 sustain=0 release=0.06 vol=0.12 lowpass=2500"
# The praying cultist's chant, a seamless loop.
"$GEN" "$OUT/cultist_chant.ogg" --quality 0.3 --seconds 4 --loop 0.2 \
  "wave=triangle notes=E3:1,G3:0.5,E3:0.5,D3:1,E3:1 attack=0.08 decay=0.1 sustain=0.7 release=0.1 vol=0.25 vib=4:0.03" \
  "wave=sine notes=E2:4 attack=0.2 decay=0.2 sustain=0.6 release=0.2 vol=0.12"
