// The bosses' part look-ups and their one way of putting a modifier on a character.
#include "content/story/bosses/BossParts.h"

#include <utility>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/DebuffStatMod.h"
#include "engine/Assets.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/level/Level.h"
#include "items/Item.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun::BossParts {

namespace {

// Turns template paths into live modifiers and characters for the bosses, and gives them shared
// sprite and animation helpers. ApplyDebuff and SpawnAt work alike: load the template, make the
// object, look for the needed component, then set it up and hand it over to the target or the
// running level. On failure both destroy a half-made object, log and return null, so callers must
// check the result.
std::u16string TemplateName(const std::string& path) {
  // "mods/Poison" gives "Poison"; a path with no slash is used whole.
  const size_t slash = path.rfind('/');
  return engine::Utf8ToUtf16(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

AsciiSprite* SpriteOf(AsciiAnimation* animation) {
  if (!animation) return nullptr;
  if (AsciiSprite* s = animation->Sprite.get()) return s;
  return animation->GetComponent<AsciiSprite>();
}

void Restart(AsciiAnimation* animation) {
  if (!animation) return;
  animation->Stop();
  animation->Play();
}

DebuffStatMod* ApplyDebuff(const std::string& templatePath, Character& boss, Item* sourceItem,
                           Character& target, int32_t duration, std::optional<ItemData::Element> element) {
  if (!target.Alive()) return nullptr;
  // An empty or unknown path is never loaded; it becomes a null template and ends in the same
  // failure branch as a bad one.
  const engine::Template* prefab = !templatePath.empty() && engine::Assets::Exists(templatePath)
                                       ? engine::Templates::Load(templatePath)
                                       : nullptr;
  engine::GameObject* object = prefab ? engine::Templates::Instantiate(*prefab) : nullptr;
  auto* debuff = object ? object->GetComponent<DebuffStatMod>() : nullptr;
  if (!debuff) {
    // The object may exist yet lack the component; without this it would stay in the world with no
    // one using it.
    if (object) engine::World::Get().Destroy(object);
    Utils::LogError(u"Could not instantiate debuff " + TemplateName(templatePath) + u" for " +
                    engine::Utf8ToUtf16(boss.name()));
    return nullptr;
  }
  debuff->SetSourceItem(sourceItem);
  debuff->character = engine::Handle<Character>(&target);
  // Set after the source item, so the element chosen here is the one that stands.
  debuff->element = element.value_or(boss.GetElement());
  debuff->statData = debuff->replacementStat;
  debuff->ticDuration = duration;
  debuff->Init();
  target.AddStatModifier(debuff);
  return debuff;
}

Character* SpawnAt(const std::string& templatePath, Character& boss, int32_t x, int32_t y, int32_t z,
                   bool& logged) {
  const engine::Template* prefab = !templatePath.empty() && engine::Assets::Exists(templatePath)
                                       ? engine::Templates::Load(templatePath)
                                       : nullptr;
  engine::GameObject* object = prefab ? engine::Templates::Instantiate(*prefab) : nullptr;
  auto* spawned = object ? object->GetComponent<Character>() : nullptr;
  if (!spawned) {
    if (object) engine::World::Get().Destroy(object);
    // The exchange sets the caller's flag and returns its old value, so only the first failure
    // logs. The flag must outlive the call to have this effect.
    if (!std::exchange(logged, true))
      Utils::LogError("Boss '" + boss.name() + "' cannot spawn \"" + templatePath + "\"");
    return nullptr;
  }
  // The cell is set before the level receives the character, so it is never added at the
  // template's position.
  spawned->PositionX = x;
  spawned->PositionY = y;
  spawned->PositionZ = z;
  // With no running level the character is still made, levelled and returned, but added to none.
  if (Level* run = ActorRun::TheLevel()) run->AddCharacter(spawned);
  spawned->SetLevel(boss.level);
  return spawned;
}

}  // namespace glyphrun::BossParts
