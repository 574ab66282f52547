#!/usr/bin/env bash
# Makes the sounds of the ridge's Yeti and giant and of the crypt's mirror boss again with
# sfxgen, and her music; the build never runs this.
#   tools/sfxgen/make_ice_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/foes"
MUSIC="$ROOT/assets/audio/story"
mkdir -p "$OUT" "$MUSIC"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# The Yeti wakes with a long roar.
q yeti_roar "wave=saw freq=110 to=70 dur=1.1 attack=0.08 decay=0.9 sustain=0 release=0.15 vol=0.35 lowpass=900 vib=7:0.1" \
  "wave=noise dur=1.1 attack=0.1 decay=0.85 sustain=0 release=0.15 vol=0.25 lowpass=1400"
# An ice wall rises out of the snow, and cracks apart.
q ice_wall_rise "wave=noise dur=0.45 attack=0.05 decay=0.35 sustain=0 release=0.06 vol=0.3 lowpass=5000" \
  "wave=sine freq=300 to=900 dur=0.4 attack=0.02 decay=0.36 sustain=0 release=0.05 vol=0.15"
q ice_wall_break "wave=noise dur=0.35 attack=0.001 decay=0.3 sustain=0 release=0.05 vol=0.45 lowpass=7000" \
  "wave=triangle freq=1800 to=600 dur=0.2 attack=0.001 decay=0.19 sustain=0 release=0.03 vol=0.15"
# The mirror boss wakes with a ringing glass, and dies as it shatters.
q mirror_wake "wave=sine notes=E5:0.12,B5:0.12,E6:0.3 attack=0.005 decay=0.1 sustain=0.4 release=0.2 vol=0.25 vib=5:0.02"
q mirror_shatter "wave=noise dur=0.5 attack=0.001 decay=0.45 sustain=0 release=0.06 vol=0.45 lowpass=9000" \
  "wave=triangle notes=B5:0.08,G5:0.08,E5:0.08,B4:0.2 attack=0.001 decay=0.06 sustain=0.3 release=0.05 vol=0.18"
# Her fight: a cold, turning waltz.
"$GEN" "$MUSIC/poena.ogg" --quality 0.3 --seconds 6 --loop 0.2 \
  "wave=triangle notes=A4:0.5,C5:0.25,E5:0.25,D5:0.5,C5:0.25,B4:0.25,A4:0.5,E4:0.5,F4:0.5,A4:0.25,C5:0.25,B4:0.5,G#4:0.5 attack=0.01 decay=0.1 sustain=0.5 release=0.08 vol=0.16 vib=5:0.02" \
  "wave=sine notes=A2:1.5,F2:1.5,D2:1.5,E2:1.5 attack=0.05 decay=0.2 sustain=0.6 release=0.15 vol=0.2"
