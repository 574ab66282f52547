// What a sprite's script members ask of the running game: the sprite a character on the same
// object shows, the level a clone joins, and whether custom quests' script callbacks may run.
// The actors fill the slots at start-up; while one is empty, no character shows the sprite, a
// clone joins no level and no callback runs.
#pragma once

#include <functional>
#include <optional>

#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace glyphrun {

class AsciiSprite;

struct SpriteScriptAnswers {
  // None when the object holds no character.
  static inline std::function<std::optional<engine::Handle<AsciiSprite>>(engine::GameObject& object)>
      shownSprite;
  // The character on the object shows that sprite from now on.
  static inline std::function<void(engine::GameObject& object, AsciiSprite* sprite)> showSprite;
  // The clone joins the running level: as a decoration where the original's character stands,
  // else as a plain object.
  static inline std::function<void(engine::GameObject& original, AsciiSprite& clone)> placeClone;
  static inline std::function<bool()> canInvokeScriptCallbacks;

  [[nodiscard]] static std::optional<engine::Handle<AsciiSprite>> ShownSprite(engine::GameObject& object) {
    return shownSprite ? shownSprite(object) : std::nullopt;
  }
  [[nodiscard]] static bool CanInvokeScriptCallbacks() {
    return canInvokeScriptCallbacks && canInvokeScriptCallbacks();
  }
};

}  // namespace glyphrun
