#!/usr/bin/env bash
# Makes the sound files of the books with sfxgen; the build never runs this.
#   tools/sfxgen/make_book_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/books"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# A book lifted and opened: a soft thump, then the cover's leather creak.
q booklet_open "wave=noise dur=0.06 attack=0.002 decay=0.05 sustain=0 release=0.02 vol=0.45 lowpass=500" \
  "wave=saw freq=140 to=190 at=0.05 dur=0.18 attack=0.02 decay=0.12 sustain=0.3 release=0.06 vol=0.15 lowpass=700"
# Shut: a quick clap of the covers.
q booklet_close "wave=noise dur=0.05 attack=0.001 decay=0.045 sustain=0 release=0.02 vol=0.55 lowpass=900" \
  "wave=sine freq=110 to=70 dur=0.08 attack=0.001 decay=0.07 sustain=0 release=0.03 vol=0.3"
# A page: a short rising rustle of paper.
q booklet_turn_page "wave=noise dur=0.14 attack=0.03 decay=0.1 sustain=0.1 release=0.05 vol=0.3 lowpass=3500"
