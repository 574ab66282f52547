#!/usr/bin/env bash
# Makes the sounds of the factory floor's djinn (its lamp, bodies and hands) with sfxgen; the
# build never runs this.
#   tools/sfxgen/make_djinn_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/foes"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# A djinn stirs: a breathy rising whoosh over a soft brass ring.
q djinn_wake "wave=noise dur=0.6 attack=0.2 decay=0.3 sustain=0.3 release=0.1 vol=0.4 lowpass=1600" \
  "wave=triangle freq=330 to=660 dur=0.6 attack=0.05 decay=0.4 sustain=0.2 release=0.15 vol=0.18 vib=7:0.3"
# A djinn fades: a falling whoosh and a dull clang of the lamp.
q djinn_death "wave=noise dur=0.7 attack=0.01 decay=0.6 sustain=0 release=0.1 vol=0.45 lowpass=1200" \
  "wave=sine freq=220 to=90 dur=0.5 attack=0.002 decay=0.45 sustain=0 release=0.05 vol=0.3" \
  "wave=triangle freq=520 at=0.1 dur=0.5 attack=0.002 decay=0.45 sustain=0 release=0.05 vol=0.12"
