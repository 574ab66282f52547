// The mended bridge's skip button.
#include "content/screens/BridgeCrossLogic.h"

#include "actors/ActorRun.h"
#include "engine/TemplateFields.h"
#include "game/quests/QuestController.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Resolves the skip button from the path read with the fields, then at Start either sets it up or
// hides the mouse. Each tic and draw after that goes to the shared skip button code, and OnDestroy
// drops the button before the base is torn down.
void BridgeCrossLogic::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  skipPath_ = ReadPathField(f, "skipButton");
}

void BridgeCrossLogic::Start() {
  Decoration::Start();
  if (!skipButton) skipButton = ResolveChild<DialogButton>(*this, "skipButton", skipPath_);
  const QuestController* quests = QuestController::singleton();
  // With no quest controller the quest counts as not played.
  if (quests && quests->HasPlayed(SKIP_AFTER_QUEST)) {
    SetupSkipButton(this);
  } else {
    ActorRun::ShowMouse(false);
  }
}

void BridgeCrossLogic::OnDestroy() {
  DropSkipButton();
  Decoration::OnDestroy();
}

void BridgeCrossLogic::UpdateTic() {
  Decoration::UpdateTic();
  SkipButtonTic();
}

// Draws the button alone; the base Draw is not called.
void BridgeCrossLogic::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  DrawSkipButton(r);
}

}  // namespace glyphrun
