// On its character's first death, every other living foe within the range (both ends
// excluded) is healed to full.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;

class CharacterHealOthersOnDeath : public engine::Component {
 public:
  int32_t range = 30;
  bool activated = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  void HandleDied(Character* character);
  engine::Handle<Character> character_;
};

}  // namespace glyphrun
