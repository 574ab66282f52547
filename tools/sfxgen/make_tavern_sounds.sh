#!/usr/bin/env bash
# Makes the sounds of the Bloated Stoat (the tavern) with sfxgen; the build never runs this.
#   tools/sfxgen/make_tavern_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/story"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# A customer's four coins dropped on the bar: four quick bright clinks.
q stoat_coins "wave=triangle freq=2350 dur=0.09 attack=0.001 decay=0.08 sustain=0 release=0.01 vol=0.35" \
  "wave=triangle freq=2650 at=0.07 dur=0.09 attack=0.001 decay=0.08 sustain=0 release=0.01 vol=0.3" \
  "wave=triangle freq=2450 at=0.15 dur=0.09 attack=0.001 decay=0.08 sustain=0 release=0.01 vol=0.3" \
  "wave=triangle freq=2800 at=0.22 dur=0.12 attack=0.001 decay=0.1 sustain=0 release=0.02 vol=0.3"
# The full mug set down in the customer's hand: a dull wooden knock with a slosh.
q stoat_mug "wave=sine freq=180 to=120 dur=0.12 attack=0.001 decay=0.1 sustain=0 release=0.02 vol=0.6" \
  "wave=noise at=0.03 dur=0.25 attack=0.02 decay=0.2 sustain=0 release=0.03 vol=0.2 lowpass=800"
# Dunbarthe's crystal powder scattered over the room: a rising shimmer that settles.
q stoat_powder "wave=sine freq=1320 to=2640 dur=1.2 attack=0.05 decay=0.6 sustain=0.3 release=0.4 vol=0.2 trem=12:0.5" \
  "wave=noise dur=1.0 attack=0.2 decay=0.6 sustain=0.1 release=0.2 vol=0.08 lowpass=6000"
