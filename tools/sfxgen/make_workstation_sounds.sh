#!/usr/bin/env bash
# Makes the sound files of the workstations with sfxgen; the build never runs this.
#   tools/sfxgen/make_workstation_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/workstations"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# The triskelion fuses: three rising chimes drawn together, then a soft swell as they meet.
q triskelion_fuse "wave=sine freq=660 to=990 dur=0.5 attack=0.01 decay=0.3 sustain=0.2 release=0.2 vol=0.25" \
  "wave=sine freq=830 to=1245 at=0.12 dur=0.45 attack=0.01 decay=0.3 sustain=0.2 release=0.2 vol=0.2" \
  "wave=sine freq=990 to=1480 at=0.24 dur=0.4 attack=0.01 decay=0.3 sustain=0.2 release=0.2 vol=0.18" \
  "wave=triangle freq=330 to=495 at=0.5 dur=0.9 attack=0.2 decay=0.3 sustain=0.4 release=0.4 vol=0.3 lowpass=1800"
