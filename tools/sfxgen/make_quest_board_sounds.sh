#!/usr/bin/env bash
# Makes the sound files of the quest board with sfxgen; the build never runs this.
#   tools/sfxgen/make_quest_board_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio"
mkdir -p "$OUT"

# The quest stone wakes: a low hum swelling under a rising chime, then a bright ring that
# lasts through the flash of the ceremony's second step.
"$GEN" "$OUT/quest_stone_unlock.ogg" --quality 0.4 \
  "wave=sine freq=110 to=220 dur=1.2 attack=0.4 decay=0.3 sustain=0.5 release=0.5 vol=0.3 vib=5:0.3" \
  "wave=triangle notes=G4:0.12,D5:0.12,G5:0.12,B5:0.12,D6:0.7 attack=0.01 decay=0.25 sustain=0.4 release=0.5 vol=0.22" \
  "wave=noise dur=0.9 at=0.5 attack=0.05 decay=0.4 sustain=0.1 release=0.4 vol=0.05 lowpass=4000"
