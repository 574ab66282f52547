#!/usr/bin/env bash
# Makes the sound files of the story characters with sfxgen; the build never runs this.
#   tools/sfxgen/make_story_sounds.sh [path/to/sfxgen]   (default: build/asan/tools/sfxgen)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GEN="${1:-$ROOT/build/asan/tools/sfxgen}"
OUT="$ROOT/assets/audio/story"
mkdir -p "$OUT"
q() { "$GEN" "$OUT/$1.ogg" --quality 0.3 "${@:2}"; }

# The temple's sweeper: a murmur for each line, a throat cleared, and the chant, a seamless loop
# (its looping is switched off so the last pass ends the poem).
q temple_npc_talk "wave=triangle notes=D4:0.07,F4:0.07,E4:0.09 attack=0.01 decay=0.05 sustain=0.4 release=0.04 vol=0.3 vib=7:0.04"
q temple_npc_clear_throat "wave=noise dur=0.12 attack=0.005 decay=0.1 sustain=0.2 release=0.03 vol=0.35 lowpass=900" \
  "wave=noise at=0.18 dur=0.18 attack=0.005 decay=0.15 sustain=0.2 release=0.04 vol=0.4 lowpass=700 trem=20:0.5"
"$GEN" "$OUT/temple_npc_chant.ogg" --quality 0.3 --seconds 4 --loop 0.2 \
  "wave=triangle notes=A3:0.5,C4:0.5,D4:0.5,E4:0.5,D4:0.5,C4:0.5,A3:1 attack=0.05 decay=0.1 sustain=0.7 release=0.1 vol=0.3 vib=5:0.03" \
  "wave=sine notes=A2:2,E3:2 attack=0.1 decay=0.2 sustain=0.6 release=0.2 vol=0.15"

# Scotty, the gate skull: a rattling murmur per line, its pitch and shape by the line's mood.
skull() { q "$1" "wave=saw notes=$2 attack=0.005 decay=0.05 sustain=0.5 release=0.04 vol=0.25 lowpass=1400 trem=22:0.5" \
  "wave=noise dur=0.05 attack=0.001 decay=0.04 sustain=0 release=0.01 vol=0.2 lowpass=2500"; }
skull scotty_intro G2:0.12,C3:0.1,A2:0.16
skull scotty_guess_which C3:0.1,E3:0.1,G3:0.14
skull scotty_make_ye_guess A2:0.1,C3:0.12
skull scotty_lets_harden E3:0.1,D3:0.1,A2:0.16
skull scotty_failte_back C3:0.1,G3:0.18
skull scotty_shall_we_up D3:0.1,F3:0.1,A3:0.14
skull scotty_we_have_wee_use A2:0.12,G2:0.16
skull scotty_out_of_treasure F3:0.1,D3:0.1,A2:0.2
skull scotty_hell_be_back C3:0.1,C3:0.1,F3:0.16
skull scotty_wizard G3:0.08,C4:0.16
skull scotty_getting_good E3:0.1,G3:0.12
skull scotty_grr A2:0.3
skull scotty_noo_jist D3:0.2,A2:0.2
skull scotty_wrong_choice G3:0.1,E3:0.1,C3:0.14
skull scotty_perhaps_the_rules C3:0.1,D3:0.1,C3:0.1,A2:0.14
skull scotty_deuced F2:0.14,C3:0.12
skull scotty_well_met C3:0.1,E3:0.1,G3:0.1,C4:0.16
skull scotty_a_worthy_opponent E3:0.12,A3:0.16
skull scotty_pick_some_treasure G3:0.1,E3:0.1,G3:0.14
skull scotty_a_pleasure C4:0.1,G3:0.16
skull scotty_there_he_is E3:0.1,G3:0.1,E3:0.14

# The crypt's gate: bars rattled and raised, the skulls sliding, torches lit, the key bouncing.
q haunted_gate_try_to_open "wave=noise dur=0.18 attack=0.002 decay=0.12 sustain=0.2 release=0.04 vol=0.35 lowpass=1800 trem=30:0.6"
q haunted_gate_opening "wave=noise dur=1.2 attack=0.05 decay=0.3 sustain=0.5 release=0.3 vol=0.3 lowpass=900 trem=12:0.4" \
  "wave=saw notes=A1:0.6,C2:0.6 attack=0.05 decay=0.2 sustain=0.5 release=0.2 vol=0.15 lowpass=600"
q haunted_gate_shuffle "wave=noise dur=0.06 attack=0.002 decay=0.05 sustain=0 release=0.01 vol=0.25 lowpass=1200"
q haunted_gate_shuffle_fast "wave=noise dur=0.035 attack=0.001 decay=0.03 sustain=0 release=0.005 vol=0.25 lowpass=1600"
q haunted_gate_torch_on "wave=noise dur=0.4 attack=0.01 decay=0.2 sustain=0.3 release=0.15 vol=0.3 lowpass=2200" \
  "wave=sine notes=C5:0.1,G5:0.2 attack=0.01 decay=0.1 sustain=0.4 release=0.1 vol=0.12"
q haunted_gate_point_lost "wave=triangle notes=E3:0.12,C3:0.12,A2:0.24 attack=0.01 decay=0.08 sustain=0.5 release=0.08 vol=0.3"
q haunted_gate_key_bounce_1 "wave=triangle notes=E6:0.05 attack=0.001 decay=0.04 sustain=0 release=0.02 vol=0.3"
q haunted_gate_key_bounce_2 "wave=triangle notes=C6:0.04 attack=0.001 decay=0.03 sustain=0 release=0.02 vol=0.25"
q haunted_gate_key_bounce_3 "wave=triangle notes=A5:0.03 attack=0.001 decay=0.02 sustain=0 release=0.02 vol=0.2"
q haunted_gate_key_into_gate "wave=square notes=G4:0.04,D4:0.08 attack=0.001 decay=0.05 sustain=0.2 release=0.03 vol=0.2 lowpass=2500"
q soul_stone_drop "wave=sine notes=G4:0.08,D4:0.14 attack=0.002 decay=0.1 sustain=0.2 release=0.06 vol=0.3"

# The crypt's gate theme: a slow minor loop under the skulls' game.
"$GEN" "$OUT/undead_crypt_intro.ogg" --quality 0.3 --seconds 8 --loop 0.3 \
  "wave=triangle notes=A3:1,C4:1,E4:1,D4:1,C4:1,B3:1,G#3:1,A3:1 attack=0.08 decay=0.2 sustain=0.6 release=0.2 vol=0.22 vib=4:0.02" \
  "wave=sine notes=A2:4,E2:4 attack=0.2 decay=0.3 sustain=0.6 release=0.3 vol=0.15"

# Zorid, the crystal merchant: a bright, chirping "hm-hmm!" at his livelier lines.
q zorid_voice "wave=square notes=E4:0.06,A4:0.08,G4:0.12 attack=0.005 decay=0.05 sustain=0.5 release=0.05 vol=0.2 lowpass=2200 vib=6:0.03"
# Dysangelos, the messenger at the plateau's end: a low, hollow murmur per line, three chimes for
# his tips and the greeting of a guidance visit, and the slow theme of his talk.
q dysangelos_intro_talk "wave=triangle notes=C3:0.09,Eb3:0.08,D3:0.12 attack=0.01 decay=0.06 sustain=0.45 release=0.05 vol=0.3 vib=5:0.05" \
  "wave=sine notes=C2:0.29 attack=0.02 decay=0.1 sustain=0.3 release=0.05 vol=0.12"
q dysangelos_guidance "wave=sine notes=G4:0.12,C5:0.12,Eb5:0.3 attack=0.01 decay=0.1 sustain=0.5 release=0.15 vol=0.25 vib=5:0.02"
q dysangelos_guidance_1 "wave=sine notes=C5:0.1,G4:0.22 attack=0.005 decay=0.08 sustain=0.4 release=0.12 vol=0.25"
q dysangelos_guidance_2 "wave=sine notes=Eb5:0.1,C5:0.22 attack=0.005 decay=0.08 sustain=0.4 release=0.12 vol=0.25"
q dysangelos_guidance_3 "wave=sine notes=G5:0.1,Eb5:0.1,C5:0.22 attack=0.005 decay=0.08 sustain=0.4 release=0.12 vol=0.25"
"$GEN" "$OUT/rocky_plateau_talk.ogg" --quality 0.3 --seconds 8 --loop 0.3 \
  "wave=triangle notes=C4:1,Eb4:1,G4:1,F4:1,Eb4:1,D4:1,B3:1,C4:1 attack=0.1 decay=0.2 sustain=0.6 release=0.25 vol=0.2 vib=4:0.02" \
  "wave=sine notes=C3:4,G2:4 attack=0.2 decay=0.3 sustain=0.6 release=0.3 vol=0.15"

# The bearer, the final boss's first form: his voice darkening from the third star to the fifth,
# the scream as the stones are his, his defeat and his change, the humming greeting of his devolved
# form on a return visit, and the fight's driving loop.
q bearer3_talk "wave=triangle notes=C3:0.08,Eb3:0.08,G3:0.12 attack=0.01 decay=0.06 sustain=0.45 release=0.05 vol=0.3 vib=5:0.05" \
  "wave=sine notes=C2:0.28 attack=0.02 decay=0.1 sustain=0.3 release=0.05 vol=0.12"
q bearer4_talk "wave=saw notes=Bb2:0.1,Db3:0.1,C3:0.14 attack=0.01 decay=0.06 sustain=0.45 release=0.05 vol=0.22 lowpass=1200 vib=5:0.05"
q bearer5_talk "wave=saw notes=G2:0.12,Bb2:0.1,Ab2:0.16 attack=0.01 decay=0.08 sustain=0.5 release=0.06 vol=0.22 lowpass=1000 vib=4:0.06" \
  "wave=sine notes=G1:0.38 attack=0.03 decay=0.1 sustain=0.4 release=0.06 vol=0.15"
q bearer4_talk_evolving "wave=saw notes=C3:0.1,B2:0.1,Bb2:0.1,A2:0.2 attack=0.01 decay=0.06 sustain=0.5 release=0.08 vol=0.22 lowpass=1100 vib=6:0.08"
q bearer_scream "wave=saw notes=C5:0.1,G4:0.15,C4:0.4 attack=0.01 decay=0.1 sustain=0.6 release=0.2 vol=0.3 lowpass=3000 vib=9:0.12" \
  "wave=noise dur=0.6 attack=0.02 decay=0.3 sustain=0.3 release=0.2 vol=0.2 lowpass=2000"
q bearer_death "wave=triangle notes=G3:0.15,Eb3:0.15,C3:0.4 attack=0.01 decay=0.1 sustain=0.5 release=0.2 vol=0.3 vib=4:0.05"
q bearer_evolving "wave=saw notes=C2:0.3,G2:0.3,C3:0.3,G3:0.5 attack=0.05 decay=0.2 sustain=0.6 release=0.3 vol=0.22 lowpass=1800 trem=10:0.4" \
  "wave=noise dur=1.4 attack=0.2 decay=0.4 sustain=0.4 release=0.4 vol=0.15 lowpass=1500"
q devolved_talk "wave=sine notes=E4:0.08,G4:0.08,C5:0.14 attack=0.01 decay=0.06 sustain=0.4 release=0.05 vol=0.25 vib=6:0.04"
"$GEN" "$OUT/rocky_plateau_fight.ogg" --quality 0.3 --seconds 8 --loop 0.2 \
  "wave=square notes=C3:0.25,C3:0.25,Eb3:0.25,C3:0.25,G3:0.25,F3:0.25,Eb3:0.25,D3:0.25,C3:0.25,C3:0.25,Eb3:0.25,C3:0.25,Bb2:0.25,C3:0.25,D3:0.25,G2:0.25 attack=0.005 decay=0.08 sustain=0.5 release=0.05 vol=0.16 lowpass=1800" \
  "wave=triangle notes=C2:1,Ab1:1,Bb1:1,G1:1 attack=0.02 decay=0.2 sustain=0.7 release=0.1 vol=0.22" \
  "wave=noise notes=C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125,C4:0.125 attack=0.001 decay=0.04 sustain=0 release=0.01 vol=0.08 lowpass=4000"

# The perfected form, the final boss's third: his cold voice, the wings' rush out and in around the
# unarmed flight's humming loop, the summons and the energy ball's whine and burst, and his fall.
q perfected_talk "wave=saw notes=D3:0.1,A2:0.1,F3:0.16 attack=0.01 decay=0.06 sustain=0.5 release=0.06 vol=0.22 lowpass=1400 vib=4:0.03" \
  "wave=sine notes=D2:0.36 attack=0.03 decay=0.1 sustain=0.4 release=0.06 vol=0.15"
q perfected_fly_start "wave=noise dur=0.35 attack=0.05 decay=0.2 sustain=0.3 release=0.1 vol=0.3 lowpass=1600" \
  "wave=sine notes=A2:0.1,E3:0.2 attack=0.02 decay=0.1 sustain=0.4 release=0.08 vol=0.15"
"$GEN" "$OUT/perfected_fly_loop.ogg" --quality 0.3 --seconds 2 --loop 0.1 \
  "wave=noise dur=2 attack=0.1 decay=0.2 sustain=0.6 release=0.1 vol=0.18 lowpass=900 trem=6:0.5" \
  "wave=triangle notes=A2:1,G2:1 attack=0.1 decay=0.2 sustain=0.6 release=0.1 vol=0.12 vib=3:0.02"
q perfected_fly_end "wave=noise dur=0.3 attack=0.01 decay=0.2 sustain=0.2 release=0.08 vol=0.3 lowpass=1200" \
  "wave=sine notes=E3:0.1,A2:0.2 attack=0.01 decay=0.1 sustain=0.4 release=0.08 vol=0.15"
q perfected_summon "wave=saw notes=A2:0.3,E3:0.3,A3:0.3,E4:0.5 attack=0.05 decay=0.2 sustain=0.6 release=0.3 vol=0.2 lowpass=2200 vib=7:0.06" \
  "wave=noise dur=1.2 attack=0.3 decay=0.4 sustain=0.4 release=0.3 vol=0.12 lowpass=3000"
q perfected_energy_ball "wave=sine notes=E5:0.2,A5:0.2,E6:0.4 attack=0.02 decay=0.1 sustain=0.6 release=0.2 vol=0.2 vib=12:0.08"
q perfected_energy_ball_hit "wave=noise dur=0.5 attack=0.002 decay=0.3 sustain=0.2 release=0.15 vol=0.4 lowpass=2500" \
  "wave=square notes=A2:0.08,E2:0.2 attack=0.002 decay=0.1 sustain=0.3 release=0.1 vol=0.2"
q perfected_death "wave=saw notes=F4:0.2,D4:0.2,A3:0.3,D3:0.7 attack=0.01 decay=0.15 sustain=0.6 release=0.3 vol=0.25 lowpass=2000 vib=6:0.1" \
  "wave=noise dur=1.2 attack=0.05 decay=0.5 sustain=0.3 release=0.4 vol=0.18 lowpass=1500"
# The elementalist, the final boss's second form: his defeat, his change into the last form, and
# the hit of each element's bolt (a pulse of life, a bubbling, a crackle, a shimmer, a chime).
q elementalist_death "wave=saw notes=E3:0.12,C3:0.12,A2:0.45 attack=0.01 decay=0.1 sustain=0.5 release=0.25 vol=0.26 lowpass=1600 vib=5:0.06" \
  "wave=sine notes=A1:0.7 attack=0.03 decay=0.2 sustain=0.4 release=0.2 vol=0.15"
q elementalist_evolving "wave=saw notes=A1:0.4,E2:0.4,A2:0.4,E3:0.4,A3:0.6 attack=0.05 decay=0.2 sustain=0.6 release=0.4 vol=0.22 lowpass=2000 trem=12:0.4" \
  "wave=noise dur=2.2 attack=0.4 decay=0.5 sustain=0.4 release=0.5 vol=0.14 lowpass=1800"
q elementalist_vigor_hit "wave=sine notes=C5:0.06,G5:0.1 attack=0.005 decay=0.05 sustain=0.4 release=0.06 vol=0.25"
q elementalist_poison_hit "wave=square notes=D3:0.05,F3:0.05,D3:0.08 attack=0.005 decay=0.04 sustain=0.3 release=0.04 vol=0.18 lowpass=900 trem=30:0.6"
q elementalist_fire_hit "wave=noise dur=0.25 attack=0.005 decay=0.15 sustain=0.2 release=0.08 vol=0.3 lowpass=2500 trem=25:0.5"
q elementalist_aether_hit "wave=triangle notes=A5:0.08,E6:0.14 attack=0.01 decay=0.06 sustain=0.4 release=0.1 vol=0.22 vib=8:0.08"
q elementalist_ice_hit "wave=triangle notes=E6:0.05,B6:0.12 attack=0.002 decay=0.05 sustain=0.2 release=0.12 vol=0.22"
