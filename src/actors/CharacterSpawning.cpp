// The spawners' shared steps.
#include "actors/CharacterSpawning.h"

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun::CharacterSpawning {

// Gives spawners the pieces of one pipeline: work out a position, test the gates, copy a template,
// then put the copy into the level. Copy returns a character that is placed but not yet in the
// level, so the caller can still adjust it before AddToLevel or AddAsSpawn. A step that fails
// after the copy exists destroys it, which leaves the caller nothing to clean up.
IntPosition MirroredPosition(const Character& owner, const IntPosition& offset) {
  const bool right = owner.lookDirection == Character::LookDirection::Right;
  return IntPosition(
      right ? RunMath::Sub(owner.PositionX, offset.x) : RunMath::Add(owner.PositionX, offset.x),
      RunMath::Add(owner.PositionY, offset.y), RunMath::Add(owner.PositionZ, offset.z));
}

// The level's source is called even for a spread of 0 or less, so AddSpread makes three calls
// whatever its spreads are.
int32_t DrawSpread(int32_t s) {
  return s > 0 ? Level::RNG().Next(-s, s) : Level::RNG().Next(0, 0);
}

IntPosition AddSpread(IntPosition position, const IntPosition& spread) {
  position.x = RunMath::Add(position.x, DrawSpread(spread.x));
  position.y = RunMath::Add(position.y, DrawSpread(spread.y));
  position.z = RunMath::Add(position.z, DrawSpread(spread.z));
  return position;
}

// Both flag and item gates must pass; the items are looked at only once the flags have let the
// spawn through.
bool GatesPass(std::u16string_view requiresFlag, std::u16string_view blockedByFlag,
               std::u16string_view requiresItem, std::u16string_view blockedByItem, bool eventsMeetFlag) {
  if (eventsMeetFlag) {
    if (!ProgressFlags::EvaluateRequiredAndBlockedBy(requiresFlag, blockedByFlag)) return false;
  } else {
    if (!requiresFlag.empty() && !ProgressFlags::GetFlag(requiresFlag)) return false;
    if (!blockedByFlag.empty() && ProgressFlags::GetFlag(blockedByFlag)) return false;
  }
  return Inventory::EvaluateRequiredAndBlockedBy(requiresItem, blockedByItem);
}

Character* Copy(const engine::Template* prefab, const IntPosition& position, const engine::Object* context) {
  if (!prefab) {
    Utils::LogError(u"Prefab is null. Cannot spawn.", context);
    return nullptr;
  }
  engine::GameObject* obj = engine::Templates::Instantiate(*prefab);
  if (!obj) return nullptr;
  auto* spawn = obj->GetComponent<Character>();
  if (!spawn) {
    Utils::LogError(u"The spawned template " + engine::Utf8ToUtf16(obj->name) + u" holds no character.",
                    context);
    engine::World::Get().Destroy(obj);
    return nullptr;
  }
  // The position is written before the animation restarts and before any level knows the
  // character.
  spawn->PositionX = position.x;
  spawn->PositionY = position.y;
  spawn->PositionZ = position.z;
  if (auto* animation = obj->GetComponent<AsciiAnimation>()) {
    animation->Stop();
    animation->Play();
  }
  return spawn;
}

bool AddToLevel(Character& spawn) {
  Level* level = ActorRun::TheLevel();
  if (!level) {
    engine::World::Get().Destroy(&spawn.gameObject());
    return false;
  }
  level->AddCharacter(&spawn);
  return true;
}

// After a false result the spawn has been destroyed, so the reference must not be used again. The
// owner's level is set after joining, and the tag is added only if the template lacks it.
bool AddAsSpawn(Character& spawn, const Character& owner) {
  if (!AddToLevel(spawn)) return false;
  spawn.SetLevel(owner.level);
  if (!spawn.HasTag(u"spawn")) spawn.tags.push_back(u"spawn");
  spawn.Money = 0;
  return true;
}

}  // namespace glyphrun::CharacterSpawning
