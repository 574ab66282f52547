// What a seasonal sprite may show instead of itself, and the daily pick among its candidates
// by the seasonal events that run; shared by the plain and the layered seasonal sprite.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class GameObject;
class TemplateFields;
}  // namespace engine

namespace glyphrun {

class AsciiSprite;

struct SeasonalReplacement {
  engine::Handle<AsciiSprite> sprite;
  int extraOffsetX = 0;
  int extraOffsetY = 0;
  // The replacement shows the seasonal sprite's frame index.
  bool syncFrames = false;
  // Empty: a default, picked when no event-bound entry before it wins.
  std::u16string eventId;
};

// The candidates, the pick and the local date it was made on.
class SeasonalReplacements {
 public:
  std::vector<SeasonalReplacement> replacements;
  std::optional<SeasonalReplacement> selectedReplacement;
  int lastDay = -1;
  int lastMonth = -1;

  // "replacements": records of {sprite (child path), extraOffsetX, extraOffsetY, syncFrames, eventId}.
  void ReadFields(const engine::TemplateFields& fields);
  // Finds the sprites of the template's child paths below owner.
  void Resolve(const engine::GameObject& owner);
  // Picks again when the local date differs from the last pick's; loads the picked sprite.
  void Update();
  [[nodiscard]] bool HasPick() const { return selectedReplacement.has_value(); }

  // One draw of the owner: the day's pick first; without a pick, own(x, y) draws the owner
  // itself; with one, other(sprite, x, y) draws the pick's sprite at the pick's place, its
  // frame synced. A pick without a picture (or one that leads back here) draws nothing.
  template <class Own, class Other>
  void Draw(AsciiSprite& owner, int x, int y, bool nestedPosition, Own&& own, Other&& other);

 private:
  // The pick's sprite, ready to draw at (x, y) moved to its place; null when it draws nothing.
  AsciiSprite* Place(AsciiSprite& owner, int& x, int& y, bool nestedPosition);

  std::vector<std::string> spritePaths_;
  bool drawing_ = false;
};

template <class Own, class Other>
void SeasonalReplacements::Draw(AsciiSprite& owner, int x, int y, bool nestedPosition, Own&& own,
                                Other&& other) {
  Update();
  if (!selectedReplacement) {
    own(x, y);
    return;
  }
  if (drawing_) return;
  AsciiSprite* sprite = Place(owner, x, y, nestedPosition);
  if (!sprite) return;
  drawing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{drawing_};
  other(*sprite, x, y);
}

}  // namespace glyphrun
