#!/usr/bin/env bash
# Makes the sounds of the mine's bronze guardian and its slave master with sfxgen; the build
# never runs this.
#   tools/sfxgen/make_guardian_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/foes"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# Its first heavy steps as it wakes: two low thuds with a ring of metal.
q bronze_guardian_steps "wave=sine freq=70 to=40 dur=0.25 attack=0.002 decay=0.2 sustain=0 release=0.05 vol=0.7" \
  "wave=noise dur=0.12 attack=0.001 decay=0.1 sustain=0 release=0.02 vol=0.3 lowpass=900" \
  "wave=sine freq=70 to=40 at=0.45 dur=0.25 attack=0.002 decay=0.2 sustain=0 release=0.05 vol=0.7" \
  "wave=triangle freq=620 at=0.45 dur=0.4 attack=0.002 decay=0.35 sustain=0 release=0.05 vol=0.12"
# The hammer charging a level: a rising hum with a bright shimmer.
q bronze_guardian_power_up "wave=square freq=110 to=440 dur=1.4 attack=0.1 decay=0.5 sustain=0.5 release=0.2 vol=0.25 lowpass=2400 vib=6:0.2" \
  "wave=triangle freq=880 to=1760 at=0.6 dur=0.9 attack=0.05 decay=0.3 sustain=0.4 release=0.2 vol=0.15 trem=14:0.5"
# The fuse at the top level, looped while it burns.
"$GEN" "$OUT/bronze_guardian_fuse.ogg" --quality 0.3 --seconds 1 --loop 0.2 \
  "wave=noise dur=1 attack=0.01 decay=0.1 sustain=0.8 release=0.01 vol=0.3 lowpass=5200 trem=23:0.7"
# The ringing in the hero's ears after the blast.
q bronze_guardian_ears_ring "wave=sine freq=3150 dur=3 attack=0.01 decay=1.2 sustain=0.3 release=1.5 vol=0.2 vib=0.6:0.05" \
  "wave=noise dur=0.6 attack=0.001 decay=0.5 sustain=0 release=0.1 vol=0.5 lowpass=700"
# The slave master's bark at the hero.
q first_controller "wave=saw freq=180 to=120 dur=0.18 attack=0.01 decay=0.12 sustain=0.3 release=0.05 vol=0.35 lowpass=1500" \
  "wave=saw freq=220 to=140 at=0.22 dur=0.26 attack=0.01 decay=0.18 sustain=0.3 release=0.06 vol=0.35 lowpass=1500"
