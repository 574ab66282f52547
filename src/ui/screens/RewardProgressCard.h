// The card of a location's reward progress, drawn by the screens that show it.
#pragma once

#include <string>

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class Item;

class RewardProgressCard : public AsciiObject {
 public:
  void PlayLevelUpAnimation() {}
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
};

// The cards that show a goal's progress. For now no card is shown.
class RewardProgressCardManager {
 public:
  static void SetupGoalBook(Item* /*item*/, int /*from*/, int /*to*/, int /*max*/) {}
  static void SetupNext(Item* /*item*/, int /*progress*/, int /*max*/) {}
  // A quest's progress card; none is shown yet.
  static RewardProgressCard* SetupQuest(const std::u16string& /*title*/, Item* /*item*/, int /*from*/,
                                        int /*to*/, int /*max*/, const std::u16string& /*subtitle*/,
                                        bool /*flag*/) {
    return nullptr;
  }
};

}  // namespace glyphrun
