// A last stand: the first hit that would kill its character leaves it at 1 hit point,
// undamageable, with a timed immortality that ends in its death.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;

class CharacterImmortalityOnWouldDie : public engine::Component {
 public:
  int32_t duration = 60;
  bool GrantedImmortality = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  engine::Handle<Character> character_;
};

}  // namespace glyphrun
