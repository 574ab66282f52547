// The workstation tab and its talent view.
#include "ui/screens/WorkstationScreen.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "persistence/progress/TalentTreeController.h"
#include "persistence/screens/TalentTreeScreen.h"
#include "foundation/ColorConstants.h"
#include "ui/DialogButton.h"
#include "ui/GridText.h"
#include "ui/UiFields.h"
#include "ui/screens/GoalBookScreen.h"

namespace glyphrun {

void WorkstationScreen::ReadFields(const engine::TemplateFields& f) {
  Width = f.Int("Width", Width);  // the room the tab bar centres it in
  talentTreeScreenPrefab =
      engine::Utf16ToUtf8(f.String("talentTreeScreenPrefab", engine::Utf8ToUtf16(talentTreeScreenPrefab)));
  buttonPath_ = ReadPathField(f, "talentTreeButton");
  goalBookButtonPath_ = ReadPathField(f, "goalBookButton");
}

void WorkstationScreen::Awake() {
  scrollContainer = ScrollContainer::AddChildTo(gameObject());
  if (!talentTreeButton)
    talentTreeButton = ResolveChild<DialogButton>(*this, "talentTreeButton", buttonPath_);
  if (DialogButton* button = talentTreeButton.get())
    button->OnPressed.Subscribe(this, [this](DialogButton*) { SetState(State::TalentTree); });
  if (!goalBookButton)
    goalBookButton = ResolveChild<DialogButton>(*this, "goalBookButton", goalBookButtonPath_);
  if (DialogButton* button = goalBookButton.get())
    button->OnPressed.Subscribe(this, [](DialogButton*) { GoalBookScreen::ScheduleShowCover(); });
}

void WorkstationScreen::SetState(State state) {
  currentState = state;
  if (state != State::TalentTree) return;
  if (!talentTreeScreen && TalentTreeControllerBase::singleton() && !talentTreeScreenPrefab.empty()) {
    engine::GameObject* object = engine::Templates::Instantiate(talentTreeScreenPrefab, &transform());
    talentTreeScreen =
        engine::Handle<TalentTreeScreen>(object ? object->GetComponent<TalentTreeScreen>() : nullptr);
  }
  if (TalentTreeScreen* tree = talentTreeScreen.get(); tree && TalentTreeControllerBase::singleton()) {
    tree->Show();
  } else {
    currentState = State::Normal;
  }
}

bool WorkstationScreen::ShouldDrawMoneyHUD() const {
  const TalentTreeScreen* tree = talentTreeScreen.get();
  return currentState != State::TalentTree || !tree || tree->ShouldDrawMoneyHUD();
}

int32_t WorkstationScreen::GetStateNumericRepresentation() const {
  int32_t value = static_cast<int32_t>(currentState);
  if (const TalentTreeScreen* tree = talentTreeScreen.get(); tree && currentState == State::TalentTree)
    value += tree->GetStateNumericRepresentation();
  return value;
}

void WorkstationScreen::UpdateTic() {
  if (currentState == State::TalentTree) {
    TalentTreeScreen* tree = talentTreeScreen.get();
    if (tree) tree->UpdateTic();
    if (!tree || tree->CurrentState() == DialogNineSlice::State::Disabled) currentState = State::Normal;
    return;
  }
  if (currentState == State::Normal) {
    if (DialogButton* button = talentTreeButton.get(); button && TalentTreeControllerBase::singleton())
      button->UpdateTic();
    if (DialogButton* button = goalBookButton.get(); button && GoalBookScreen::singleton())
      button->UpdateTic();
  }
}

void WorkstationScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::TalentTree) {
    // Full screen: the tree covers the tab and everything drawn before it.
    if (TalentTreeScreen* tree = talentTreeScreen.get()) tree->Draw(r, 0, 0);
    return;
  }
  GridText::Write(r, offsetX + 2, offsetY, u"Workstation", ColorConstants::white);
  if (DialogButton* button = talentTreeButton.get(); button && TalentTreeControllerBase::singleton())
    button->Draw(r, offsetX, offsetY);
  if (DialogButton* button = goalBookButton.get(); button && GoalBookScreen::singleton())
    button->Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
