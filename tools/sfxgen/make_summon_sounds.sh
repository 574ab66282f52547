#!/usr/bin/env bash
# Makes the summons' and talismans' sound files with sfxgen; the build never runs this.
#   tools/sfxgen/make_summon_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/summons"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# A talisman's cast: a bright rising shimmer.
q wand_cast "wave=triangle freq=660 to=1320 dur=0.18 attack=0.005 decay=0.12 sustain=0.3 release=0.06 vol=0.35 vib=14:0.3" \
  "wave=noise dur=0.12 attack=0.01 decay=0.1 sustain=0 release=0.04 vol=0.12 lowpass=4000"
# The Cinderwisp: a crackle that catches, a gutter that dies, and its devour's draw and blast.
q cinderwisp_awake "wave=noise dur=0.3 attack=0.05 decay=0.2 sustain=0.3 release=0.08 vol=0.4 lowpass=2500 trem=22:0.6" \
  "wave=sine freq=180 to=360 dur=0.3 attack=0.05 decay=0.2 sustain=0.4 release=0.08 vol=0.25"
q cinderwisp_death "wave=noise dur=0.4 attack=0.005 decay=0.35 sustain=0.1 release=0.1 vol=0.45 lowpass=1500 trem=16:0.7" \
  "wave=sine freq=300 to=80 dur=0.35 attack=0.005 decay=0.3 sustain=0.1 release=0.08 vol=0.2"
q cinderwisp_super_1 "wave=noise dur=0.5 attack=0.3 decay=0.15 sustain=0.6 release=0.05 vol=0.4 lowpass=1200" \
  "wave=saw freq=90 to=260 dur=0.5 attack=0.3 decay=0.15 sustain=0.5 release=0.05 vol=0.25 lowpass=900"
q cinderwisp_super_2 "wave=noise dur=0.45 attack=0.002 decay=0.4 sustain=0 release=0.1 vol=0.8 lowpass=900" \
  "wave=square freq=140 to=40 dur=0.4 attack=0.002 decay=0.35 sustain=0 release=0.08 vol=0.3 lowpass=700"
# The Voidweaver: a hollow hum that opens, and one that folds away.
q voidweaver_awake "wave=sine freq=110 to=220 dur=0.45 attack=0.1 decay=0.2 sustain=0.5 release=0.1 vol=0.35 vib=6:0.5" \
  "wave=triangle freq=440 to=880 dur=0.4 attack=0.15 decay=0.15 sustain=0.3 release=0.1 vol=0.15"
q voidweaver_death "wave=sine freq=330 to=55 dur=0.6 attack=0.01 decay=0.5 sustain=0.2 release=0.1 vol=0.35 vib=8:0.6" \
  "wave=noise dur=0.3 attack=0.01 decay=0.25 sustain=0 release=0.06 vol=0.15 lowpass=800"
