// What the bosses share: finding the parts their templates name (child objects with a sprite,
// an animation or a weapon) and putting a stat-modifier template on a character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "foundation/Utils.h"
#include "items/ItemData.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class Character;
class DebuffStatMod;
class Item;

namespace BossParts {

// The component of the named child; a name that finds none logs the boss and the name.
template <class T>
engine::Handle<T> Find(engine::GameObject& root, const std::string& path, const std::string& field) {
  if (path.empty()) return {};
  engine::GameObject* child = root.Find(path);
  T* part = child ? child->GetComponent<T>() : nullptr;
  if (!part) Utils::LogError("Boss '" + root.name + "' finds no " + field + " at \"" + path + "\"");
  return engine::Handle<T>(part);
}

// The animation's own sprite, else the sprite on its object.
[[nodiscard]] AsciiSprite* SpriteOf(AsciiAnimation* animation);
// Stop, then play: the animation starts over.
void Restart(AsciiAnimation* animation);

// A new modifier from the template on the target, made as bosses make theirs: the source item
// (and so its element), then the boss's element, the template's replacement stat and the
// duration. Nothing for a dead target; a template that does not make a DebuffStatMod logs
// "Could not instantiate debuff <template> for <boss>". A boss that names an element (the
// djinn's body: its weapon's) gives that one instead of its own.
DebuffStatMod* ApplyDebuff(const std::string& templatePath, Character& boss, Item* sourceItem,
                           Character& target, int32_t duration,
                           std::optional<ItemData::Element> element = std::nullopt);

// A character from the template at the cell, added to the running level and given the boss's
// level. A template that makes no character logs once per boss (`logged`) and spawns nothing.
Character* SpawnAt(const std::string& templatePath, Character& boss, int32_t x, int32_t y, int32_t z,
                   bool& logged);

}  // namespace BossParts

}  // namespace glyphrun
