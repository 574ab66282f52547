// The arm's adoption by id, its regrowth on the boss's own tics, and the script numbers.
#include "content/story/bosses/Pallas.h"

#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// Ties the boss to a separate arm through two character events. HandleCreated stores the arm's
// handle, HandleDied clears it and starts a countdown, and UpdateTic runs that down to GrowArm.
// GrowArm does not store what it makes: swordArm is set in HandleCreated alone, so adoption rests
// on the id and the creation event.
void Pallas::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  regrowArm = fields.Bool("regrowArm", regrowArm);
  armRespawnDelay = fields.Int("armRespawnDelay", armRespawnDelay);
  ActorFields::ReadPath(fields, "armTemplate", armTemplate);
}

void Pallas::Awake() {
  Enemy::Awake();
  died_ =
      OnCharacterDied.Subscribe(this, [this](Character* c, DeathReason, const Damage*) { HandleDied(c); });
  created_ = OnCharacterCreated.Subscribe(this, [this](Character* c) { HandleCreated(c); });
}

void Pallas::OnDestroy() {
  OnCharacterDied.Unsubscribe(std::exchange(died_, {}));
  OnCharacterCreated.Unsubscribe(std::exchange(created_, {}));
  swordArm.reset();
  Enemy::OnDestroy();
}

void Pallas::HandleCreated(Character* character) {
  if (character && character != this && character->id == SWORD_ARM_ID)
    swordArm = engine::Handle<Character>(character);
}

void Pallas::HandleDied(Character* character) {
  // The null test comes first because a null character would otherwise match an empty handle and
  // start a regrowth.
  if (!character || character != swordArm.get()) return;
  swordArm.reset();
  // A delay of 90 takes 90 countdown steps; at zero or below UpdateTic returns early and no arm
  // grows.
  if (regrowArm) armRespawnRemaining = armRespawnDelay;
}

void Pallas::UpdateTic() {
  Enemy::UpdateTic();
  if (armRespawnRemaining <= 0) return;
  armRespawnRemaining = RunMath::Sub(armRespawnRemaining, 1);
  // A fallen boss grows nothing: a new arm would outlive it and hold the level.
  if (armRespawnRemaining == 0 && Alive()) GrowArm();
}

void Pallas::GrowArm() {
  // An empty path and a missing asset both end as a null arm and share the error exit below.
  const engine::Template* prefab = !armTemplate.empty() && engine::Assets::Exists(armTemplate)
                                       ? engine::Templates::Load(armTemplate)
                                       : nullptr;
  engine::GameObject* object = prefab ? engine::Templates::Instantiate(*prefab) : nullptr;
  auto* arm = object ? object->GetComponent<Character>() : nullptr;
  if (!arm) {
    // An instance without a Character is destroyed so that it does not linger in the world.
    if (object) engine::World::Get().Destroy(object);
    Utils::LogError("Pallas '" + name() + "' cannot grow an arm from \"" + armTemplate + "\"");
    return;
  }
  arm->PositionX = PositionX;
  arm->PositionY = PositionY;
  arm->PositionZ = PositionZ;
  if (Level* run = ActorRun::TheLevel()) run->AddCharacter(arm);
  arm->SetLevel(level);
}

int32_t Pallas::GetStateNumericRepresentation() const {
  // Regrowth outranks the arm's own state here; with no arm, or one that is not an Enemy, the cast
  // gives null and the result is 0.
  if (armRespawnRemaining > 0) return 100;
  if (const auto* arm = dynamic_cast<const Enemy*>(swordArm.get()))
    return arm->GetStateNumericRepresentation();
  return 0;
}

int32_t Pallas::GetStateTimeRepresentation() const {
  // The order is reversed here: a living arm's time comes first, and the countdown is read only
  // without one.
  if (const auto* arm = dynamic_cast<const Enemy*>(swordArm.get())) return arm->GetStateTimeRepresentation();
  return armRespawnRemaining;
}

}  // namespace glyphrun
