#!/usr/bin/env bash
# Makes the thundering fortress's hydra sounds and its fight's track with sfxgen; the build
# never runs this.
#   tools/sfxgen/make_hydra_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/foes"
MUSIC="$ROOT/assets/audio/story"
mkdir -p "$OUT" "$MUSIC"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# Three throats waking one after another: low, lower, lowest.
q hydra_roar "wave=saw freq=160 to=90 dur=0.5 attack=0.02 decay=0.3 sustain=0.4 release=0.15 vol=0.3 lowpass=1200 vib=7:0.3" \
  "wave=saw freq=130 to=70 at=0.25 dur=0.55 attack=0.02 decay=0.3 sustain=0.4 release=0.15 vol=0.3 lowpass=1000 vib=6:0.3" \
  "wave=saw freq=100 to=55 at=0.5 dur=0.7 attack=0.02 decay=0.4 sustain=0.4 release=0.2 vol=0.3 lowpass=900 vib=5:0.3"
# Its fall: a long hiss sinking into a thud.
q hydra_death "wave=noise dur=0.9 attack=0.01 decay=0.8 sustain=0 release=0.1 vol=0.35 lowpass=2200" \
  "wave=sine freq=80 to=35 at=0.7 dur=0.4 attack=0.002 decay=0.35 sustain=0 release=0.05 vol=0.6"
# The fight: a heavy march under a thunder roll.
"$GEN" "$MUSIC/hydra.ogg" --quality 0.3 --seconds 6 --loop 0.2 \
  "wave=square duty=0.25 notes=D3:0.375,D3:0.125,F3:0.25,D3:0.25,G3:0.375,F3:0.125,E3:0.25,C3:0.25,D3:0.375,D3:0.125,A3:0.25,G3:0.25,F3:0.5,E3:0.5,D3:1 attack=0.01 decay=0.1 sustain=0.5 release=0.06 vol=0.14 lowpass=2000" \
  "wave=triangle notes=D2:1,A1:1,Bb1:1,C2:1,D2:2 attack=0.02 decay=0.2 sustain=0.6 release=0.1 vol=0.25" \
  "wave=noise dur=6 attack=1 decay=2 sustain=0.3 release=2 vol=0.06 lowpass=300 trem=0.5:0.6"
