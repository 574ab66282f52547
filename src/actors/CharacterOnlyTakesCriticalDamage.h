// Only critical hits hurt its character, and those hurt many times over.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;

class CharacterOnlyTakesCriticalDamage : public engine::Component {
 public:
  float damageMultFromCrit = 8;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  engine::Handle<Character> character_;
};

}  // namespace glyphrun
