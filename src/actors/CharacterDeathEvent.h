// Runs a gameplay event with its parameter when its character dies, unless the death's reason
// is listed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "actors/Character.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/level/GlobalGameplayEvent.h"

namespace glyphrun {

class CharacterDeathEvent : public engine::Component {
 public:
  GlobalGameplayEvent::Type eventType = GlobalGameplayEvent::Type::DisablePause;
  std::u16string eventParameter;
  std::vector<Character::DeathReason> exceptReasons;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // A spawn-argument record {eventType, eventParameter, exceptReasons}; a name that its
  // enumeration does not hold raises FormatError and changes nothing.
  void Parse(std::u16string_view sjson);

 private:
  engine::Handle<Character> owner_;
};

}  // namespace glyphrun
