#!/usr/bin/env bash
# Makes the gate shop's sounds (the keeper's two voices) and its two tracks with sfxgen; the
# build never runs this.
#   tools/sfxgen/make_shop_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/shop"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# The keeper's voice: a muffled murmur through old cloth, brighter when it hands something over.
q hans_talk_intro "wave=saw notes=D3:0.07,F3:0.06,A2:0.09,E3:0.08 attack=0.01 decay=0.05 sustain=0.4 release=0.04 vol=0.22 lowpass=700 vib=6:0.04" \
  "wave=noise dur=0.3 attack=0.02 decay=0.25 sustain=0 release=0.05 vol=0.06 lowpass=500"
q hans_talk_reward "wave=saw notes=F3:0.06,A3:0.06,C4:0.08,A3:0.1 attack=0.01 decay=0.05 sustain=0.4 release=0.04 vol=0.22 lowpass=900 vib=6:0.04" \
  "wave=noise dur=0.3 attack=0.02 decay=0.25 sustain=0 release=0.05 vol=0.06 lowpass=600"
# The shop's tune: a slow, warm shuffle between the shelves.
"$GEN" "$OUT/shop.ogg" --quality 0.3 --seconds 8 --loop 0.2 \
  "wave=triangle notes=G4:0.5,B4:0.25,D5:0.25,C5:0.5,A4:0.5,F#4:0.5,A4:0.25,C5:0.25,B4:1 attack=0.01 decay=0.1 sustain=0.5 release=0.08 vol=0.15" \
  "wave=sine notes=G2:1,D2:1,D2:1,G2:1 attack=0.05 decay=0.2 sustain=0.6 release=0.15 vol=0.2"
# The first visit's hearth: a low crackling fire.
"$GEN" "$OUT/fire_loop.ogg" --quality 0.3 --seconds 6 --loop 0.3 \
  "wave=noise dur=6 attack=0.5 decay=0.1 sustain=0.8 release=0.5 vol=0.12 lowpass=800" \
  "wave=noise dur=6 attack=0.5 decay=0.1 sustain=0.5 release=0.5 vol=0.05 lowpass=3000 trem=7:0.8"
