// Reading the event records and running them on the owner's death or clean-up.
#include "actors/CharacterDeathEvent.h"

#include <algorithm>

#include "actors/ActorFields.h"
#include "engine/TemplateFields.h"
#include "foundation/SlimJson.h"

namespace glyphrun {

void CharacterDeathEvent::ReadFields(const engine::TemplateFields& fields) {
  ActorFields::ReadEnum(fields, "eventType", eventType);
  eventParameter = fields.String("eventParameter", eventParameter);
  ActorFields::ReadEnumArray(fields, "exceptReasons", exceptReasons);
}

// The death event is raised for any character, so the handler first drops deaths that are not the
// owner's. The owner is looked up once, here; without a Character on the object the handler does
// nothing.
void CharacterDeathEvent::Awake() {
  owner_ = engine::Handle<Character>(GetComponent<Character>());
  Character::OnCharacterDied.Subscribe(
      this, [this](Character* who, Character::DeathReason reason, const Damage*) {
        if (!owner_ || who != owner_.get()) return;
        // An empty list holds back no reason.
        if (std::find(exceptReasons.begin(), exceptReasons.end(), reason) != exceptReasons.end()) return;
        GlobalGameplayEvent::Execute(eventType, eventParameter);
      });
}

// All three values are read into locals before the first field is assigned, so an error thrown
// while reading leaves the old record whole. A record without reasons clears the list instead of
// keeping the former one.
void CharacterDeathEvent::Parse(std::u16string_view sjson) {
  const auto type = SlimJson::ParseEnum<GlobalGameplayEvent::Type>(sjson, u"eventType");
  const std::u16string parameter = SlimJson::Parse(sjson, u"eventParameter", u"");
  const auto reasons = SlimJson::ParseEnumArray<Character::DeathReason>(sjson, u"exceptReasons");
  eventType = type;
  eventParameter = parameter;
  exceptReasons = reasons.value_or(std::vector<Character::DeathReason>{});
}

}  // namespace glyphrun
