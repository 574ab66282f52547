// The "xp" section of the progress data.
#include "persistence/XPController.h"

#include "foundation/SlimJson.h"

namespace glyphrun {

// Writes and reads the level and experience as a section of two numbers.
std::u16string XPController::Serialize() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"currentLevel", currentLevel);
  SlimJson::AddProperty(u"currentXP", currentXP);
  return SlimJson::EndSerialization();
}

void XPController::Parse(const std::optional<std::u16string>& sjson) {
  if (!sjson) {
    ClearProgress();
    return;
  }
  // Both numbers are parsed before either is stored, so a malformed one throws with the old pair
  // intact.
  const int32_t level = SlimJson::ParseInt(*sjson, u"currentLevel", 0);
  const int32_t xp = SlimJson::ParseInt(*sjson, u"currentXP", 0);
  currentLevel = level;
  currentXP = xp;
}

}  // namespace glyphrun
