#!/usr/bin/env bash
# Makes the sounds of the Blade of God and the crusader shield with sfxgen; the build never runs this.
#   tools/sfxgen/make_lost_weapon_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/hero"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# The blade raised: a ringing steel sweep upwards.
q blade_raise "wave=noise dur=0.2 attack=0.05 decay=0.14 sustain=0 release=0.05 vol=0.3 lowpass=5000" \
  "wave=triangle freq=520 to=1040 dur=0.3 attack=0.02 decay=0.2 sustain=0.2 release=0.08 vol=0.3 vib=8:0.2"
# Pallas strikes: a bright chord falling into a deep boom.
q blade_pallas_attack "wave=sine freq=1320 to=660 dur=0.25 attack=0.005 decay=0.2 sustain=0 release=0.05 vol=0.3" \
  "wave=sine freq=990 to=495 dur=0.25 attack=0.005 decay=0.2 sustain=0 release=0.05 vol=0.25" \
  "wave=noise at=0.15 dur=0.35 attack=0.005 decay=0.3 sustain=0 release=0.08 vol=0.5 lowpass=700" \
  "wave=sine freq=90 to=40 at=0.15 dur=0.4 attack=0.005 decay=0.35 sustain=0 release=0.08 vol=0.5"
# The crusader shield's blessed bash: a blunt hit with a bell over it.
q crusader_shield "wave=noise dur=0.1 attack=0.001 decay=0.09 sustain=0 release=0.04 vol=0.6 lowpass=800" \
  "wave=sine freq=880 at=0.02 dur=0.35 attack=0.005 decay=0.3 sustain=0.1 release=0.1 vol=0.25" \
  "wave=sine freq=1320 at=0.02 dur=0.3 attack=0.005 decay=0.25 sustain=0 release=0.08 vol=0.12"
