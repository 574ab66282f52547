#!/usr/bin/env bash
# Makes the sounds of Storm Street's boss, Meldra, with sfxgen; the build never runs this.
#   tools/sfxgen/make_storm_street_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/foes"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# She wakes: a gust rising under a sharp, amused laugh.
q meldra_wake "wave=noise dur=0.9 attack=0.3 decay=0.4 sustain=0.2 release=0.2 vol=0.3 lowpass=1800" \
  "wave=saw freq=520 to=760 at=0.35 dur=0.12 attack=0.01 decay=0.08 sustain=0.2 release=0.03 vol=0.25 lowpass=2600" \
  "wave=saw freq=560 to=820 at=0.5 dur=0.12 attack=0.01 decay=0.08 sustain=0.2 release=0.03 vol=0.22 lowpass=2600"
# She falls: the gust dying away under a falling cry.
q meldra_death "wave=saw freq=640 to=180 dur=0.7 attack=0.01 decay=0.5 sustain=0.2 release=0.2 vol=0.3 lowpass=2000" \
  "wave=noise dur=1.2 attack=0.05 decay=1 sustain=0 release=0.15 vol=0.25 lowpass=900"
# Her summons: a whistle for the goons.
q meldra_summons "wave=sine freq=1400 to=2100 dur=0.25 attack=0.01 decay=0.1 sustain=0.6 release=0.05 vol=0.3" \
  "wave=sine freq=1400 to=2300 at=0.32 dur=0.3 attack=0.01 decay=0.1 sustain=0.6 release=0.08 vol=0.3"
