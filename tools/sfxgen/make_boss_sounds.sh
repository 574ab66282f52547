#!/usr/bin/env bash
# Makes the sounds of the caves' spider with sfxgen; the build never runs this.
#   tools/sfxgen/make_boss_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/foes"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# The spider's claws raking the air, and the poison it takes as it powers up.
q spider_claws "wave=noise dur=0.09 attack=0.001 decay=0.08 sustain=0 release=0.02 vol=0.45 lowpass=4200" \
  "wave=noise at=0.05 dur=0.09 attack=0.001 decay=0.08 sustain=0 release=0.02 vol=0.4 lowpass=3600"
q spider_poison "wave=noise dur=0.5 attack=0.05 decay=0.35 sustain=0.3 release=0.1 vol=0.35 lowpass=1800 trem=16:0.6" \
  "wave=sine freq=300 to=150 dur=0.45 attack=0.02 decay=0.3 sustain=0.3 release=0.1 vol=0.2 vib=9:0.1"
