// Unmaking by hit: a hit of its weapon may unmake the struck character outright. Its static
// operations serve every unmaking: the roll with the victim's resistance, and the burst of
// particles on a ring over the victim's picture.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class AsciiParticleEmitter;
class AsciiSprite;
class Character;

class InstaKillOnHitStatMod : public StatModifier {
 public:
  // Bosses only during the "unmake_boss" objective, and never one whose id holds
  // "dysangelos".
  [[nodiscard]] static bool MayBeUnmade(const Character& target);
  // Rolls the instigator's stat (in percent, none when it is 0 or less) and the target's
  // resistance; true when the target was unmade.
  static bool EvaluateInstaKill(StatModifier* instigator, Character& target);
  // The victim's sound, burst and report, once it is known to be unmade.
  static void PlayUnmaking(StatModifier& instigator, Character& target);
  static void EmitParticlesFromSprite(AsciiParticleEmitter* emitter, AsciiSprite* sprite);

  void Init() override;
  void End() override;
};

}  // namespace glyphrun
