// The quest board tab. It lists nothing until the quest board lands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/TemplateFields.h"
#include "render/grid/AsciiObject.h"
#include "foundation/ColorConstants.h"
#include "ui/GridText.h"

namespace glyphrun {

class CustomQuestsScreen : public AsciiObject {
 public:
  // The room the tab bar centres it in.
  void ReadFields(const engine::TemplateFields& fields) override { Width = fields.Int("Width", Width); }
  enum class State : int32_t {
    Normal = 0,
    QuestStoneActivation1,
    QuestStoneActivation2,
    QuestStoneActivation3,
    EventRewardsScreen,
    EventLeaderboardScreen,
    GenericInfoDialog,
    RewardDialog,
    AbandonQuestConfirmation,
    ChangeActiveQuestConfirmation,
    OpeningTreasure,
  };
  // Only Normal until the board's sub-screens land.
  State currentState = State::Normal;

  // The parts of a deep link that opened the board.
  static inline std::vector<std::u16string> deepLinkParams;

  [[nodiscard]] bool IsShowingSubScreen() const { return false; }
  [[nodiscard]] bool ShouldCheckSequentialPopupManager() const { return true; }
  [[nodiscard]] bool ShouldDrawMoneyHud() const { return true; }
  // Asks for the rows to be built again; there are none yet.
  void MarkDirty() {}

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    GridText::Write(r, offsetX + 2, offsetY, u"Quest board", ColorConstants::white);
  }
};

}  // namespace glyphrun
