// Reading the clean-up event's record and running it when the owner leaves the level.
#include "actors/CharacterCleanupEvent.h"

#include "actors/ActorFields.h"
#include "engine/TemplateFields.h"
#include "foundation/SlimJson.h"

namespace glyphrun {

// Takes an event type and parameter from template fields or a spawn-argument record and executes
// them when the shared clean-up event names its own character.
void CharacterCleanupEvent::ReadFields(const engine::TemplateFields& fields) {
  ActorFields::ReadEnum(fields, "eventType", eventType);
  eventParameter = fields.String("eventParameter", eventParameter);
}

void CharacterCleanupEvent::Awake() {
  owner_ = engine::Handle<Character>(GetComponent<Character>());
  Character::OnCharacterCleanedUp.Subscribe(this, [this](Character* who) {
    // Checking owner_ first keeps an empty handle from matching a null character.
    if (owner_ && who == owner_.get()) GlobalGameplayEvent::Execute(eventType, eventParameter);
  });
}

void CharacterCleanupEvent::Parse(std::u16string_view sjson) {
  // Read into a local first: if the type is unreadable, the FormatError leaves both fields
  // unchanged, and AddParsedComponent removes the component.
  const auto type = SlimJson::ParseEnum<GlobalGameplayEvent::Type>(sjson, u"eventType");
  eventParameter = SlimJson::Parse(sjson, u"eventParameter", u"");
  eventType = type;
}

}  // namespace glyphrun
