// The widgets a goal shows under its current step in the goal book: the names it has counted
// under a count, and the five rune elements collected.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/grid/AsciiObject.h"
#include "ui/screens/books/GoalBookEntryUI.h"

namespace glyphrun {

class UniqueFoesGoalUI : public GoalBookEntryUI {
 public:
  void Awake() override;
  // "count/total", a line break, then the names translated and joined by ", ".
  void Setup(const std::vector<std::u16string>* names, int32_t totalFoeCount);
};

class AllRunesGoalUI : public AsciiObject {
 public:
  // One bit per element: Poison, Vigor, AEther, Fire, Ice.
  int32_t mask = 0;
  std::array<int, 5> symbols{};

  void Awake() override;
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
