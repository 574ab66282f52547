// The crypt gate's row and the locked-location toast.
#include "ui/screens/HauntedGateQuestRow.h"

#include "content/UndeadCryptIntro.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/quests/QuestController.h"
#include "foundation/ColorConstants.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Picks the crypt gate row's look on each draw: while the undead_crypt quest is unavailable, or
// there is no quest controller to ask, it is a plain row, and otherwise a costed row with either
// the treasure label or a countdown. The toast sizes its frame to its message in Setup, which uses
// the text box position, so ReadFields has to come first.
bool IsKeyStage() {
  const QuestController* quests = QuestController::singleton();
  return !(quests && quests->IsAvailable(u"undead_crypt"));
}

}  // namespace

void HauntedGateQuestRow::ReadFields(const engine::TemplateFields& f) {
  QuestRow::ReadFields(f);
  ReadStringField(f, "treasureAvailableLabel", treasureAvailableLabel);
  ReadStringField(f, "waitTimeLabel", waitTimeLabel);
}

void HauntedGateQuestRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const bool keyStage = IsKeyStage();
  // Set before the base draw, so the row already has this stage's look in the same frame.
  SetMode(keyStage ? Mode::Normal : Mode::NormalWithCost);
  QuestRow::Draw(r, offsetX, offsetY);
  if (keyStage) return;
  if (UndeadCryptIntro::IsTreasureAvailable()) {
    treasureAvailableLabel.Draw(r, offsetX, offsetY);
    return;
  }
  const auto seconds = static_cast<int64_t>(UndeadCryptIntro::GetTreasureSecondsRemaining());
  // The text is formatted again only when the whole second changes, not on every frame.
  if (seconds != _lastSecondsRemaining) {
    _lastSecondsRemaining = seconds;
    waitTimeLabel.SetValue(Utils::FormatTimeCasual(static_cast<int32_t>(seconds), false));
  }
  waitTimeLabel.Draw(r, offsetX, offsetY);
}

engine::Color HauntedGateQuestRow::GetNewIndicatorColor() const { return ColorConstants::red; }

std::u16string HauntedGateQuestRow::GetNewIndicatorString() const {
  // An empty string leaves the indicator without text while the treasure label is showing.
  if (UndeadCryptIntro::IsTreasureAvailable()) return {};
  return QuestRow::GetNewIndicatorString();
}

void LockedQuestToast::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadTextBoxField(f, "textBox", textBox);
}

void LockedQuestToast::Setup(std::u16string_view message) {
  textBox.SetText(Te::xt(message, true));
  // The top margin is repeated at the bottom: 3 lines at positionY 2 give a height of 3 + 2 * 2 =
  // 7.
  Height = textBox.lineCount() + 2 * textBox.positionY;
}

void LockedQuestToast::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Disabled) textBox.Draw(r, offsetX + PositionX, offsetY + PositionY);
}

}  // namespace glyphrun
