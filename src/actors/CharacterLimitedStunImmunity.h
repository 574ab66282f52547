// A cap on stuns: after stunLimit stuns (a renewed stun counts) its character is immune to
// "stun" for immunityTimer tics, then counting starts again.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;
class StatModifier;

class CharacterLimitedStunImmunity : public engine::Component {
 public:
  int32_t stunLimit = 6;
  int32_t immunityTimer = 250;
  int32_t stunCount = 0;
  int32_t immunityTimerCount = 0;
  bool isStunImmune = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  void HandleDebuff(Character* character, StatModifier* debuff);
  void HandleTic();
  engine::Handle<Character> character_;
};

}  // namespace glyphrun
