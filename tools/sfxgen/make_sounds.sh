#!/usr/bin/env bash
# Makes the game's shipped sound files again with sfxgen; the build never runs this.
#   tools/sfxgen/make_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio"
mkdir -p "$OUT"

# Interface
"$GEN" "$OUT/click.ogg" --quality 0.4 \
  "wave=square freq=1800 to=1100 dur=0.018 attack=0.001 decay=0.016 sustain=0 release=0.004 vol=0.35 lowpass=6000" \
  "wave=noise dur=0.01 attack=0.0005 decay=0.009 sustain=0 release=0.002 vol=0.25 lowpass=4000"
"$GEN" "$OUT/prompt_choice.ogg" --quality 0.4 \
  "wave=triangle notes=E5:0.06,B5:0.11 attack=0.003 decay=0.05 sustain=0.5 release=0.04 vol=0.45"
"$GEN" "$OUT/confirm.ogg" --quality 0.4 \
  "wave=square duty=0.25 notes=G5:0.05,D6:0.09 attack=0.002 decay=0.05 sustain=0.4 release=0.04 vol=0.3 lowpass=5000"
# A timed bar's cells, one whole tone higher for each filled cell.
PROGRESS_NOTES=(C5 D5 E5 F#5 G#5 A#5 C6 D6 E6)
for i in 1 2 3 4 5 6 7 8 9; do
  "$GEN" "$OUT/progress_$i.ogg" --quality 0.4 \
    "wave=triangle notes=${PROGRESS_NOTES[$((i - 1))]}:0.04 attack=0.002 decay=0.03 sustain=0.2 release=0.03 vol=0.35"
done

# Reward scroll and the level bar: a paper rustle, a short tick (its pitch is set as the bar
# fills) and a rising chord for a new level.
"$GEN" "$OUT/treasure_close.ogg" --quality 0.4 \
  "wave=noise dur=0.16 attack=0.01 decay=0.14 sustain=0 release=0.05 vol=0.35 lowpass=1800" \
  "wave=triangle freq=330 to=220 dur=0.1 attack=0.005 decay=0.09 sustain=0 release=0.03 vol=0.2"
"$GEN" "$OUT/xp_tick.ogg" --quality 0.4 \
  "wave=square duty=0.25 freq=1320 dur=0.015 attack=0.001 decay=0.014 sustain=0 release=0.004 vol=0.25 lowpass=5000"
"$GEN" "$OUT/level_up.ogg" --quality 0.4 \
  "wave=triangle notes=C5:0.08,E5:0.08,G5:0.08,C6:0.08,E6:0.3 attack=0.004 decay=0.06 sustain=0.6 release=0.12 vol=0.4" \
  "wave=sine notes=G5:0.08,C6:0.08,E6:0.08,G6:0.08,C7:0.3 attack=0.004 decay=0.05 sustain=0.3 release=0.12 vol=0.15"

# Shop
"$GEN" "$OUT/shop_door_open.ogg" --quality 0.4 \
  "wave=saw freq=150 to=230 dur=0.45 attack=0.03 decay=0.2 sustain=0.6 release=0.1 vol=0.3 lowpass=900 vib=9:0.6" \
  "wave=sine freq=1318 at=0.12 dur=0.02 attack=0.002 decay=0.5 sustain=0 release=0.3 vol=0.3" \
  "wave=sine freq=1975 at=0.12 dur=0.02 attack=0.002 decay=0.35 sustain=0 release=0.2 vol=0.15"
"$GEN" "$OUT/shop_door_enter.ogg" --quality 0.4 \
  "wave=noise dur=0.08 attack=0.002 decay=0.07 sustain=0 release=0.02 vol=0.6 lowpass=250" \
  "wave=sine freq=1568 at=0.05 dur=0.02 attack=0.002 decay=0.7 sustain=0 release=0.3 vol=0.3" \
  "wave=sine freq=2093 at=0.16 dur=0.02 attack=0.002 decay=0.6 sustain=0 release=0.3 vol=0.22"

# Play
# A resource or item collected in a run.
"$GEN" "$OUT/pickup.ogg" --quality 0.4 \
  "wave=triangle notes=A5:0.04,E6:0.08 attack=0.002 decay=0.05 sustain=0.3 release=0.05 vol=0.35"
"$GEN" "$OUT/life_gain.ogg" --quality 0.4 \
  "wave=triangle notes=C5:0.07,E5:0.07,G5:0.07,C6:0.2 attack=0.004 decay=0.06 sustain=0.6 release=0.08 vol=0.4" \
  "wave=sine notes=C6:0.07,E6:0.07,G6:0.07,C7:0.2 attack=0.004 decay=0.05 sustain=0.3 release=0.08 vol=0.12"
# A quest's reward collected: a quick rising sparkle.
"$GEN" "$OUT/pickup_success.ogg" --quality 0.4 \
  "wave=square duty=0.25 notes=G5:0.05,B5:0.05,D6:0.05,G6:0.16 attack=0.002 decay=0.05 sustain=0.5 release=0.08 vol=0.3 lowpass=6000" \
  "wave=sine notes=G6:0.05,B6:0.05,D7:0.05,G7:0.16 attack=0.002 decay=0.04 sustain=0.3 release=0.08 vol=0.1"
# Gear put on and taken off on the item screen: a metal clink that rises, and one that falls.
"$GEN" "$OUT/equip.ogg" --quality 0.4 \
  "wave=noise dur=0.03 attack=0.001 decay=0.025 sustain=0 release=0.01 vol=0.35 lowpass=3500" \
  "wave=triangle notes=E5:0.04,B5:0.09 attack=0.002 decay=0.06 sustain=0.3 release=0.05 vol=0.3" \
  "wave=sine freq=2637 at=0.04 dur=0.02 attack=0.001 decay=0.15 sustain=0 release=0.08 vol=0.1"
"$GEN" "$OUT/unequip.ogg" --quality 0.4 \
  "wave=noise dur=0.03 attack=0.001 decay=0.025 sustain=0 release=0.01 vol=0.3 lowpass=2500" \
  "wave=triangle notes=B5:0.04,E5:0.09 attack=0.002 decay=0.06 sustain=0.3 release=0.05 vol=0.28"
"$GEN" "$OUT/insta_kill.ogg" --quality 0.4 \
  "wave=noise dur=0.5 attack=0.002 decay=0.45 sustain=0 release=0.1 vol=0.8 lowpass=320" \
  "wave=saw freq=330 to=45 dur=0.6 attack=0.005 decay=0.5 sustain=0.2 release=0.1 vol=0.35 lowpass=1500" \
  "wave=square freq=110 to=55 dur=0.3 attack=0.002 decay=0.25 sustain=0 release=0.05 vol=0.2 lowpass=600"

# Music: 16 s loops, one bar of 2 s per chord.
"$GEN" "$OUT/main_menu.ogg" --seconds 16 --loop 0.05 --quality 0.15 \
  "wave=triangle notes=A2:2,F2:2,C3:2,G2:2,A2:2,F2:2,G2:2,E2:2 attack=0.05 decay=0.5 sustain=0.5 release=0.2 vol=0.35 lowpass=700" \
  "wave=square duty=0.25 notes=E4:0.5,A4:0.5,C5:0.5,B4:0.5,A4:1,F4:1,G4:0.5,C5:0.5,E5:0.5,D5:0.5,C5:1,B4:1,A4:0.5,C5:0.5,E5:1,F5:1,E5:0.5,D5:0.5,C5:0.5,B4:0.5,A4:1.5,r:0.5 attack=0.01 decay=0.15 sustain=0.4 release=0.1 vol=0.14 lowpass=2500 vib=5:0.1" \
  "wave=sine notes=A3:2,A3:2,G3:2,G3:2,A3:2,A3:2,B3:2,G#3:2 attack=0.4 decay=0.5 sustain=0.6 release=0.4 vol=0.12"
"$GEN" "$OUT/credits.ogg" --seconds 16 --loop 0.05 --quality 0.15 \
  "wave=sine notes=C3:2,A2:2,F2:2,G2:2,C3:2,A2:2,F2:2,G2:2 attack=0.1 decay=0.6 sustain=0.5 release=0.3 vol=0.4" \
  "wave=triangle notes=G4:1,E4:1,C5:1,A4:1,F4:1,A4:1,B4:1,D5:1,E5:1.5,D5:0.5,C5:1,E5:1,A4:1,F4:1,G4:1.5,r:0.5 attack=0.02 decay=0.3 sustain=0.4 release=0.3 vol=0.22 vib=4:0.08" \
  "wave=sine notes=E4:2,E4:2,C4:2,D4:2,E4:2,E4:2,C4:2,B3:2 attack=0.6 decay=0.4 sustain=0.7 release=0.6 vol=0.08"

# Ambience: wind over rocks, an 8 s loop.
"$GEN" "$OUT/rocky_plateau_0.ogg" --seconds 8 --loop 1 --quality 0.1 --seed 7 \
  "wave=noise dur=9 attack=0.5 decay=0.1 sustain=1 release=0 vol=0.5 lowpass=380 trem=0.25:0.6" \
  "wave=noise dur=9 attack=0.5 decay=0.1 sustain=1 release=0 vol=0.18 lowpass=1400 trem=0.6:0.8"

# The script editor's power toggle
"$GEN" "$OUT/zidarader_on.ogg" --quality 0.4 \
  "wave=square duty=0.25 notes=C5:0.05,G5:0.05,C6:0.12 attack=0.002 decay=0.05 sustain=0.5 release=0.05 vol=0.3 lowpass=5000" \
  "wave=sine freq=80 to=160 dur=0.22 attack=0.01 decay=0.1 sustain=0.4 release=0.05 vol=0.25"
"$GEN" "$OUT/zidarader_off.ogg" --quality 0.4 \
  "wave=square duty=0.25 notes=C6:0.05,G5:0.05,C5:0.12 attack=0.002 decay=0.05 sustain=0.5 release=0.05 vol=0.3 lowpass=4000" \
  "wave=sine freq=160 to=60 dur=0.3 attack=0.01 decay=0.15 sustain=0.3 release=0.08 vol=0.25"

# Title logos: a low swell that opens into a bright chord, the second edition's a rolling sea.
"$GEN" "$OUT/logo_full.ogg" --quality 0.4 \
  "wave=sine freq=55 to=110 dur=1.6 attack=0.6 decay=0.4 sustain=0.6 release=0.8 vol=0.35" \
  "wave=triangle notes=A3:0.4,E4:0.4,A4:1.2 attack=0.05 decay=0.3 sustain=0.5 release=0.8 vol=0.3" \
  "wave=noise dur=1.8 attack=0.8 decay=0.4 sustain=0.3 release=0.8 vol=0.12 lowpass=900"
"$GEN" "$OUT/tidemark_logo.ogg" --quality 0.4 \
  "wave=noise dur=2.2 attack=0.9 decay=0.5 sustain=0.5 release=0.9 vol=0.3 lowpass=600 trem=0.5:0.7" \
  "wave=triangle notes=D4:0.5,A4:0.5,D5:1.2 attack=0.08 decay=0.3 sustain=0.5 release=0.8 vol=0.28"
# A timed task finished on a location row.
"$GEN" "$OUT/buy.ogg" --quality 0.4 \
  "wave=square duty=0.25 notes=E5:0.05,A5:0.05,E6:0.12 attack=0.002 decay=0.05 sustain=0.4 release=0.05 vol=0.28 lowpass=5000"
# The main menu's wind.
"$GEN" "$OUT/cross_virovova_wind.ogg" --seconds 8 --loop 1 --quality 0.1 --seed 11 \
  "wave=noise dur=9 attack=0.5 decay=0.1 sustain=1 release=0 vol=0.4 lowpass=500 trem=0.18:0.7" \
  "wave=noise dur=9 attack=0.5 decay=0.1 sustain=1 release=0 vol=0.12 lowpass=2200 trem=0.45:0.8"
# Cosmetic set reveal: a glow that swells on a revealed skin, a bell for the reveal and a low
# rush as the skins fly into the reward.
"$GEN" "$OUT/blade_glow.ogg" --quality 0.4 \
  "wave=sine freq=660 to=990 dur=0.4 attack=0.15 decay=0.2 sustain=0.3 release=0.1 vol=0.3 vib=7:0.5" \
  "wave=triangle freq=1320 to=1980 dur=0.4 attack=0.2 decay=0.15 sustain=0.2 release=0.1 vol=0.12"
"$GEN" "$OUT/ui_bell_ring.ogg" --quality 0.4 \
  "wave=sine notes=E6:0.05 attack=0.002 decay=0.6 sustain=0 release=0.4 vol=0.35" \
  "wave=sine notes=B6:0.05 attack=0.002 decay=0.4 sustain=0 release=0.3 vol=0.15"
"$GEN" "$OUT/bearer_stealing.ogg" --quality 0.4 \
  "wave=noise dur=0.7 attack=0.2 decay=0.4 sustain=0.3 release=0.2 vol=0.3 lowpass=1200" \
  "wave=saw freq=110 to=220 dur=0.7 attack=0.2 decay=0.4 sustain=0.4 release=0.2 vol=0.15 lowpass=700"

# Full-screen scenes and the gate: the soul stone's shimmer (stone presentations, painting and
# forging flashes), the script editor's find, the quest stone's hop, a paint splat, the smith's
# hammer, the gate opening's wand, a clank on the gate, the vault gate's locked rattle and the
# gate's low hum (an 8 s loop).
"$GEN" "$OUT/soul_stone.ogg" --quality 0.4 \
  "wave=sine freq=220 to=440 dur=1.1 attack=0.3 decay=0.4 sustain=0.5 release=0.5 vol=0.3 vib=6:0.4" \
  "wave=triangle notes=E5:0.15,B5:0.15,E6:0.15,G#6:0.6 attack=0.01 decay=0.2 sustain=0.4 release=0.4 vol=0.2" \
  "wave=noise dur=1.0 attack=0.4 decay=0.3 sustain=0.2 release=0.4 vol=0.06 lowpass=3000"
"$GEN" "$OUT/zidarader_found.ogg" --quality 0.4 \
  "wave=square duty=0.25 notes=C6:0.04,r:0.02,G6:0.04,r:0.02,C7:0.1 attack=0.002 decay=0.03 sustain=0.5 release=0.04 vol=0.25 lowpass=6000"
"$GEN" "$OUT/quest_stone_jump.ogg" --quality 0.4 \
  "wave=triangle freq=260 to=720 dur=0.12 attack=0.005 decay=0.08 sustain=0.4 release=0.04 vol=0.4" \
  "wave=triangle freq=720 to=380 at=0.12 dur=0.14 attack=0.005 decay=0.1 sustain=0.3 release=0.05 vol=0.3"
"$GEN" "$OUT/paint_splat.ogg" --quality 0.4 \
  "wave=noise dur=0.12 attack=0.002 decay=0.1 sustain=0 release=0.04 vol=0.5 lowpass=1100" \
  "wave=sine freq=180 to=90 dur=0.08 attack=0.002 decay=0.07 sustain=0 release=0.03 vol=0.25"
"$GEN" "$OUT/smithy_hammer.ogg" --quality 0.4 \
  "wave=noise dur=0.05 attack=0.001 decay=0.05 sustain=0 release=0.02 vol=0.7 lowpass=5000" \
  "wave=sine freq=1046 dur=0.05 attack=0.001 decay=0.7 sustain=0 release=0.4 vol=0.3" \
  "wave=sine freq=1613 dur=0.05 attack=0.001 decay=0.5 sustain=0 release=0.3 vol=0.18" \
  "wave=sine freq=2489 dur=0.05 attack=0.001 decay=0.3 sustain=0 release=0.2 vol=0.1"
"$GEN" "$OUT/wand_drop.ogg" --quality 0.4 \
  "wave=triangle notes=G6:0.05,D6:0.05,B5:0.05,G5:0.2 attack=0.002 decay=0.08 sustain=0.3 release=0.15 vol=0.3" \
  "wave=noise dur=0.04 attack=0.001 decay=0.04 sustain=0 release=0.02 vol=0.3 lowpass=2500"
"$GEN" "$OUT/gate_locked.ogg" --quality 0.4 \
  "wave=saw freq=90 to=70 dur=0.12 attack=0.003 decay=0.1 sustain=0.2 release=0.05 vol=0.35 lowpass=600" \
  "wave=saw freq=85 to=65 at=0.16 dur=0.14 attack=0.003 decay=0.12 sustain=0.2 release=0.06 vol=0.3 lowpass=600" \
  "wave=noise dur=0.35 attack=0.002 decay=0.3 sustain=0 release=0.05 vol=0.3 lowpass=900"
"$GEN" "$OUT/ambient_bronze_gate.ogg" --seconds 8 --loop 1 --quality 0.1 --seed 13 \
  "wave=sine freq=55 dur=9 attack=0.5 decay=0.1 sustain=1 release=0 vol=0.25 trem=0.2:0.3" \
  "wave=noise dur=9 attack=0.5 decay=0.1 sustain=1 release=0 vol=0.2 lowpass=300 trem=0.3:0.6"

# The cauldron's bubbling, a loop: a low simmer under rising pops.
"$GEN" "$OUT/cauldron_bubbles.ogg" --quality 0.4 --seconds 2 --loop 0.2 \
  "wave=noise dur=2.2 attack=0.1 decay=0.1 sustain=1 release=0.1 vol=0.08 lowpass=400" \
  "wave=sine freq=220 to=520 at=0.1 dur=0.05 attack=0.003 decay=0.04 sustain=0 release=0.01 vol=0.3" \
  "wave=sine freq=300 to=700 at=0.45 dur=0.04 attack=0.003 decay=0.03 sustain=0 release=0.01 vol=0.25" \
  "wave=sine freq=180 to=420 at=0.8 dur=0.06 attack=0.003 decay=0.05 sustain=0 release=0.01 vol=0.3" \
  "wave=sine freq=260 to=600 at=1.25 dur=0.04 attack=0.003 decay=0.03 sustain=0 release=0.01 vol=0.2" \
  "wave=sine freq=200 to=480 at=1.6 dur=0.05 attack=0.003 decay=0.04 sustain=0 release=0.01 vol=0.3"
