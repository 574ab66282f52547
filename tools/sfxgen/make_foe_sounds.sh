#!/usr/bin/env bash
# Makes the foes' sound files (waking, dying and their hits) with sfxgen; the build never runs this.
#   tools/sfxgen/make_foe_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/foes"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# Hits: a dull thump for strikes and bites, a snap for shots.
q foe_hit "wave=noise dur=0.06 attack=0.001 decay=0.05 sustain=0 release=0.02 vol=0.6 lowpass=700" \
  "wave=sine freq=160 to=70 dur=0.08 attack=0.001 decay=0.07 sustain=0 release=0.02 vol=0.5"
q foe_shot_hit "wave=noise dur=0.04 attack=0.001 decay=0.035 sustain=0 release=0.01 vol=0.5 lowpass=2500" \
  "wave=square freq=900 to=300 dur=0.05 attack=0.001 decay=0.04 sustain=0 release=0.01 vol=0.2 lowpass=3000"

# One waking call and one death per kind of foe.
q slime_wake "wave=sine freq=220 to=440 dur=0.18 attack=0.01 decay=0.1 sustain=0.4 release=0.05 vol=0.4 vib=12:0.08"
q slime_death "wave=sine freq=420 to=90 dur=0.3 attack=0.005 decay=0.25 sustain=0.2 release=0.08 vol=0.5 vib=18:0.12" \
  "wave=noise dur=0.12 attack=0.002 decay=0.1 sustain=0 release=0.03 vol=0.25 lowpass=500"
q squeak_wake "wave=square duty=0.3 freq=1800 to=2600 dur=0.07 attack=0.002 decay=0.05 sustain=0.3 release=0.02 vol=0.2 lowpass=5000"
q squeak_death "wave=square duty=0.3 freq=2400 to=900 dur=0.16 attack=0.002 decay=0.12 sustain=0.2 release=0.04 vol=0.22 lowpass=4500 vib=25:0.05"
q click_wake "wave=noise dur=0.015 attack=0.0005 decay=0.012 sustain=0 release=0.003 vol=0.5 lowpass=5000" \
  "wave=noise at=0.06 dur=0.015 attack=0.0005 decay=0.012 sustain=0 release=0.003 vol=0.5 lowpass=5000"
q click_death "wave=noise dur=0.2 attack=0.001 decay=0.18 sustain=0 release=0.04 vol=0.5 lowpass=1800" \
  "wave=square freq=500 to=120 dur=0.15 attack=0.001 decay=0.13 sustain=0 release=0.03 vol=0.15 lowpass=1500"
q grunt_wake "wave=saw freq=110 to=140 dur=0.2 attack=0.01 decay=0.12 sustain=0.5 release=0.06 vol=0.35 lowpass=700"
q grunt_death "wave=saw freq=150 to=55 dur=0.45 attack=0.01 decay=0.35 sustain=0.3 release=0.1 vol=0.4 lowpass=600" \
  "wave=noise dur=0.2 attack=0.005 decay=0.18 sustain=0 release=0.05 vol=0.25 lowpass=300"
q squelch_wake "wave=noise dur=0.15 attack=0.01 decay=0.12 sustain=0.2 release=0.04 vol=0.4 lowpass=600 trem=18:0.7"
q squelch_death "wave=noise dur=0.35 attack=0.01 decay=0.3 sustain=0.2 release=0.08 vol=0.5 lowpass=450 trem=14:0.8" \
  "wave=sine freq=180 to=60 dur=0.3 attack=0.01 decay=0.25 sustain=0.2 release=0.06 vol=0.3"
q puff_wake "wave=noise dur=0.12 attack=0.02 decay=0.09 sustain=0.1 release=0.04 vol=0.35 lowpass=2200"
q puff_death "wave=noise dur=0.3 attack=0.005 decay=0.28 sustain=0 release=0.08 vol=0.5 lowpass=1600" \
  "wave=sine freq=600 to=200 dur=0.2 attack=0.005 decay=0.18 sustain=0 release=0.04 vol=0.15"
q croak_wake "wave=square duty=0.2 freq=140 to=120 dur=0.16 attack=0.005 decay=0.1 sustain=0.5 release=0.04 vol=0.3 lowpass=900 trem=30:0.9"
q croak_death "wave=square duty=0.2 freq=160 to=70 dur=0.35 attack=0.005 decay=0.3 sustain=0.3 release=0.06 vol=0.3 lowpass=800 trem=24:0.9"
q bones_wake "wave=noise dur=0.02 attack=0.0005 decay=0.018 sustain=0 release=0.004 vol=0.5 lowpass=3500" \
  "wave=noise at=0.05 dur=0.02 attack=0.0005 decay=0.018 sustain=0 release=0.004 vol=0.45 lowpass=3000" \
  "wave=noise at=0.11 dur=0.02 attack=0.0005 decay=0.018 sustain=0 release=0.004 vol=0.4 lowpass=2600"
q bones_death "wave=noise dur=0.03 attack=0.0005 decay=0.025 sustain=0 release=0.005 vol=0.55 lowpass=3500" \
  "wave=noise at=0.06 dur=0.03 attack=0.0005 decay=0.025 sustain=0 release=0.005 vol=0.5 lowpass=3000" \
  "wave=noise at=0.1 dur=0.03 attack=0.0005 decay=0.025 sustain=0 release=0.005 vol=0.5 lowpass=2500" \
  "wave=noise at=0.17 dur=0.08 attack=0.001 decay=0.07 sustain=0 release=0.02 vol=0.45 lowpass=1200"
q groan_wake "wave=saw freq=90 to=120 dur=0.5 attack=0.08 decay=0.3 sustain=0.5 release=0.1 vol=0.3 lowpass=500 vib=5:0.04"
q groan_death "wave=saw freq=120 to=45 dur=0.8 attack=0.05 decay=0.6 sustain=0.3 release=0.15 vol=0.35 lowpass=450 vib=4:0.05"
q rumble_wake "wave=noise dur=0.4 attack=0.05 decay=0.3 sustain=0.4 release=0.1 vol=0.6 lowpass=180"
q rumble_death "wave=noise dur=0.7 attack=0.01 decay=0.6 sustain=0.2 release=0.15 vol=0.7 lowpass=220" \
  "wave=sine freq=70 to=35 dur=0.6 attack=0.01 decay=0.5 sustain=0.2 release=0.1 vol=0.4"
q hiss_wake "wave=noise dur=0.25 attack=0.03 decay=0.2 sustain=0.3 release=0.06 vol=0.3 lowpass=7000"
q hiss_death "wave=noise dur=0.35 attack=0.005 decay=0.3 sustain=0.1 release=0.08 vol=0.35 lowpass=5000" \
  "wave=sine freq=700 to=250 dur=0.25 attack=0.005 decay=0.2 sustain=0 release=0.05 vol=0.12"
q growl_wake "wave=saw freq=95 to=110 dur=0.35 attack=0.03 decay=0.2 sustain=0.6 release=0.08 vol=0.3 lowpass=650 trem=22:0.5"
q growl_death "wave=saw freq=180 to=70 dur=0.4 attack=0.005 decay=0.35 sustain=0.2 release=0.08 vol=0.35 lowpass=900 vib=8:0.06"
q chant_wake "wave=triangle notes=A3:0.15,E4:0.25 attack=0.02 decay=0.1 sustain=0.6 release=0.1 vol=0.35 vib=5:0.03"
q chant_death "wave=triangle notes=E4:0.15,C4:0.15,A3:0.35 attack=0.02 decay=0.1 sustain=0.5 release=0.2 vol=0.35" \
  "wave=sine notes=E5:0.15,C5:0.15,A4:0.35 attack=0.02 decay=0.1 sustain=0.3 release=0.2 vol=0.1"
q screech_wake "wave=saw freq=1400 to=1900 dur=0.2 attack=0.005 decay=0.15 sustain=0.4 release=0.05 vol=0.18 lowpass=4000 vib=30:0.04"
q screech_death "wave=saw freq=1800 to=500 dur=0.35 attack=0.005 decay=0.3 sustain=0.2 release=0.06 vol=0.2 lowpass=3500 vib=20:0.06"

# Foe traits: a helmet knocked off, a bomb's fuse (a seamless loop) and its blast.
q helmet_break "wave=square freq=1300 to=900 dur=0.12 attack=0.001 decay=0.1 sustain=0 release=0.03 vol=0.25 lowpass=6000" \
  "wave=noise dur=0.08 attack=0.001 decay=0.07 sustain=0 release=0.02 vol=0.35 lowpass=4000"
"$GEN" "$OUT/fuse_loop.ogg" --quality 0.3 --seconds 0.5 --loop 0.1 \
  "wave=noise dur=0.5 attack=0.001 decay=0.5 sustain=1 release=0 vol=0.18 lowpass=6000 trem=24:0.8"
q explosion "wave=noise dur=0.7 attack=0.002 decay=0.65 sustain=0 release=0.1 vol=0.8 lowpass=900" \
  "wave=sine freq=90 to=30 dur=0.6 attack=0.002 decay=0.55 sustain=0 release=0.08 vol=0.6"

# Special foes: a bloater's burst, the alarm construct's deploying clank and its siren, and the
# elementalist's vigor chime.
q bloater_burst "wave=noise dur=0.3 attack=0.002 decay=0.28 sustain=0 release=0.06 vol=0.6 lowpass=700 trem=30:0.6" \
  "wave=sine freq=260 to=70 dur=0.25 attack=0.002 decay=0.22 sustain=0 release=0.05 vol=0.4"
q construct_deploy "wave=square freq=220 to=110 dur=0.12 attack=0.001 decay=0.1 sustain=0 release=0.03 vol=0.25 lowpass=2500" \
  "wave=noise at=0.14 dur=0.06 attack=0.001 decay=0.05 sustain=0 release=0.02 vol=0.4 lowpass=3000"
q alarm_siren "wave=square duty=0.4 freq=700 to=1100 dur=0.35 attack=0.01 decay=0.1 sustain=0.7 release=0.05 vol=0.18 lowpass=4000" \
  "wave=square duty=0.4 at=0.35 freq=1100 to=700 dur=0.35 attack=0.01 decay=0.1 sustain=0.7 release=0.05 vol=0.18 lowpass=4000"
q vigor_cast "wave=triangle notes=C5:0.08,G5:0.08,C6:0.16 attack=0.005 decay=0.05 sustain=0.5 release=0.08 vol=0.3" \
  "wave=sine notes=E6:0.1,G6:0.15 attack=0.005 decay=0.05 sustain=0.3 release=0.1 vol=0.08"
