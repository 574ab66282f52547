// Runs a gameplay event with its parameter when its character is removed from the level.
#pragma once

#include <string>
#include <string_view>

#include "actors/Character.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/level/GlobalGameplayEvent.h"

namespace glyphrun {

class CharacterCleanupEvent : public engine::Component {
 public:
  GlobalGameplayEvent::Type eventType = GlobalGameplayEvent::Type::DisablePause;
  std::u16string eventParameter;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // A spawn-argument record {eventType, eventParameter}, as the death event's.
  void Parse(std::u16string_view sjson);

 private:
  engine::Handle<Character> owner_;
};

}  // namespace glyphrun
