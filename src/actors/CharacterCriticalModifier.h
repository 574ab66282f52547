// Sure critical hits: every bullet of its character rolls with more critical chance (at most
// 100) and gets more critical multiplier.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;

class CharacterCriticalModifier : public engine::Component {
 public:
  float crit_chance = 100;
  float crit_multi = 2;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  engine::Handle<Character> character_;
};

}  // namespace glyphrun
