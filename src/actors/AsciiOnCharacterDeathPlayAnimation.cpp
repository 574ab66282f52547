// Listening for deaths of one character kind or instance.
#include "actors/AsciiOnCharacterDeathPlayAnimation.h"

#include "actors/Character.h"
#include "engine/TemplateFields.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

// Ties a character's death to the animation on the same object. Awake looks the animation up,
// Start subscribes to the death event shared by all characters, and OnDestroy drops the
// subscription, whose handler captures this.
void AsciiOnCharacterDeathPlayAnimation::ReadFields(const engine::TemplateFields& f) {
  characterId = f.String("characterId", characterId);
}

void AsciiOnCharacterDeathPlayAnimation::Awake() {
  myAnimation = engine::Handle<AsciiAnimation>(GetComponent<AsciiAnimation>());
}

void AsciiOnCharacterDeathPlayAnimation::Start() {
  subscription_ = Character::OnCharacterDied.Subscribe(
      this, [this](Character* character, Character::DeathReason /*reason*/, const Damage* /*damage*/) {
        // Either match is enough: a kind's id reacts to each of its members, an instance id to one
        // character.
        if (!character || (character->id != characterId && character->instanceId != characterId)) return;
        if (AsciiAnimation* animation = myAnimation.get()) {
          animation->Stop();
          animation->Play();
        }
      });
}

void AsciiOnCharacterDeathPlayAnimation::OnDestroy() {
  Character::OnCharacterDied.Unsubscribe(subscription_);
}

}  // namespace glyphrun
