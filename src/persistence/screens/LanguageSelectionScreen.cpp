// The language buttons, their layout and the choice.
#include "persistence/screens/LanguageSelectionScreen.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Localization.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/ForeignLanguageCell.h"
#include "render/grid/ForeignLanguageRenderer.h"
#include "services/platform/AnalyticsMacros.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Clones one button per configured language, tracks the pick and applies it on confirmation. Show
// builds the buttons when there are none yet and clears the pick; button presses and arrow keys
// both end in HandleButtonPressed, which stores selectedIndex and swaps the title and confirm
// texts. Buttons and languages are matched by index throughout, so neither list may be reordered
// alone. No language is switched or stored until HandleConfirmationPressed runs.
void LanguageSelectionScreen::ReadFields(const engine::TemplateFields& f) {
  PopUpModalScreen::ReadFields(f);
  columnCount = f.Int("columnCount", columnCount);
  // Draw divides by this count and PickByKeys uses it as the up and down step, so a value below 1
  // is logged and replaced by 1.
  if (columnCount < 1) {
    Utils::LogError(u"LanguageSelectionScreen: columnCount must be at least 1");
    columnCount = 1;
  }
  ReadStringField(f, "title", title);
  for (const engine::TemplateFields& l : f.Records("languages")) {
    languages.push_back({l.String("name"), l.String("id"), l.String("title"), l.String("playLabel")});
  }
  prototypePath_ = ReadPathField(f, "buttonPrototype");
  confirmPath_ = ReadPathField(f, "confirmationButton");
}

void LanguageSelectionScreen::Awake() {
  PopUpModalScreen::Awake();
  buttonPrototype = ResolveChild<DialogButton>(*this, "buttonPrototype", prototypePath_);
  confirmationButton = ResolveChild<DialogButton>(*this, "confirmationButton", confirmPath_);
}

void LanguageSelectionScreen::Start() {
  PopUpModalScreen::Start();
  if (DialogButton* b = confirmationButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton* pressed) { HandleConfirmationPressed(pressed); });
}

void LanguageSelectionScreen::MakeButtons() {
  DialogButton* prototype = buttonPrototype.get();
  if (!prototype) return;
  for (const Language& language : languages) {
    engine::GameObject* copy = engine::Templates::Instantiate(&prototype->gameObject(), &gameObject().transform());
    DialogButton* b = copy ? copy->GetComponent<DialogButton>() : nullptr;
    if (!b) continue;
    copy->SetActive(true);
    b->label.SetValue(language.name);
    // A language that Localization does not have stays visible in grey but gets no handler and is
    // disabled, so neither a press nor the keys can pick it.
    const bool supported = Localization::HasLanguage(language.id);
    b->label.color = supported ? ColorConstants::white : ColorConstants::grey;
    if (supported) b->OnPressed.Subscribe(this, [this](DialogButton* pressed) { HandleButtonPressed(pressed); });
    b->SetEnabled(supported);
    buttons.emplace_back(b);
  }
}

void LanguageSelectionScreen::Show() {
  SetState(State::In);
  AnalyticsMacros::LanguageScreenSeen();
  // A pick left from an earlier showing must not be confirmed by accident, while the buttons
  // themselves are kept and reused.
  selectedIndex = -1;
  if (buttons.empty()) MakeButtons();
}

void LanguageSelectionScreen::HandleButtonPressed(DialogButton* button) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].get() != button || i >= languages.size()) continue;
    selectedIndex = static_cast<int32_t>(i);
    title.SetValue(languages[i].title);
    if (DialogButton* c = confirmationButton.get()) c->label.SetValue(languages[i].playLabel);
    return;
  }
}

void LanguageSelectionScreen::HandleConfirmationPressed(DialogButton* /*button*/) {
  // Stops a confirmation before any pick, when selectedIndex is still -1.
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= languages.size()) return;
  const std::u16string& id = languages[static_cast<size_t>(selectedIndex)].id;
  if (!Localization::HasLanguage(id)) return;
  if (Localization* localization = Localization::singleton()) localization->SetLanguage(id);
  AdditionalSettings::SetSelectedLanguage(id);
  Hide();
  AnalyticsMacros::LanguageSelected(id);
}

int32_t LanguageSelectionScreen::IndexOf(std::u16string_view id) const {
  for (size_t i = 0; i < languages.size() && i < buttons.size(); ++i) {
    if (languages[i].id == id && buttons[i] && buttons[i]->enabled()) return static_cast<int32_t>(i);
  }
  return -1;
}

void LanguageSelectionScreen::PickByKeys() {
  using engine::Input;
  using engine::KeyCode;
  const int32_t count = static_cast<int32_t>(std::min(buttons.size(), languages.size()));
  if (count == 0) return;
  int32_t step = 0;
  if (Input::GetKeyDown(KeyCode::LeftArrow)) step = -1;
  if (Input::GetKeyDown(KeyCode::RightArrow)) step = 1;
  if (Input::GetKeyDown(KeyCode::UpArrow)) step = -columnCount;
  if (Input::GetKeyDown(KeyCode::DownArrow)) step = columnCount;
  int32_t target = -1;
  if (step != 0) {
    // With no pick yet, an arrow first lands on the active language, or on button 0 if that has no
    // enabled button, without moving further.
    const int32_t from = selectedIndex >= 0 ? selectedIndex : std::max(0, IndexOf(Te::id));
    // Clamping stops the pick at the ends instead of wrapping: with 2 columns and 5 buttons, Down
    // from 3 gives 5 and is held at 4, and Up from 1 gives -1 and is held at 0.
    target = std::clamp(selectedIndex >= 0 ? from + step : from, 0, count - 1);
  } else if (selectedIndex < 0 && Input::GetKeyDown(KeyCode::Return)) {
    target = IndexOf(Te::id.empty() ? std::u16string_view(u"EN") : std::u16string_view(Te::id));
    if (target < 0) target = 0;
  }
  // The target is still -1 when no key applied. A disabled target is refused rather than skipped,
  // so the old pick stays.
  if (target < 0 || !buttons[static_cast<size_t>(target)] || !buttons[static_cast<size_t>(target)]->enabled())
    return;
  HandleButtonPressed(buttons[static_cast<size_t>(target)].get());
}

void LanguageSelectionScreen::UpdateTic() {
  PopUpModalScreen::UpdateTic();
  for (const engine::Handle<DialogButton>& b : buttons) {
    if (b && b->enabled()) b->UpdateTic();
  }
  if (selectedIndex >= 0 && confirmationButton) confirmationButton->UpdateTic();
}

// Once per frame, like the buttons' keys. The confirm button is ticked only once a language is
// picked, so the Return that picks cannot also confirm.
void LanguageSelectionScreen::LateUpdate() {
  PopUpModalScreen::LateUpdate();
  if (currentState == State::Idle) PickByKeys();
}

void LanguageSelectionScreen::SetSizeOverrideLanguage(const AsciiString& label, const std::u16string& langId,
                                                      int offsetX, int offsetY) {
  ForeignLanguageRenderer* overlay = ForeignLanguageRenderer::singleton();
  if (!overlay) return;
  const int length = label.Length();
  for (int k = 0; k < length; ++k) {
    // The label is taken as centred on its PositionX, so the cells start half a length to the
    // left: 5 characters around column 40 cover 38 to 42. Cells the overlay does not give are
    // skipped.
    if (ForeignLanguageCell* cell =
            overlay->GetCellAt(offsetX + label.PositionX + k - length / 2, offsetY + label.PositionY)) {
      cell->SetSizeOverrideLanguage(langId);
    }
  }
}

void LanguageSelectionScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  PopUpModalScreen::Draw(r, offsetX, offsetY);
  // The first button gives the cell size for the whole grid, so without it nothing below can be
  // placed.
  if (buttons.empty() || !buttons[0]) return;
  const int w = buttons[0]->Width;
  const int h = buttons[0]->Height;
  const int c = columnCount;
  const int count = static_cast<int>(buttons.size());
  // Rounds up so that a part-filled last row counts: 5 buttons in 2 columns give 3 rows.
  const int rows = (count + c - 1) / c;
  // Half the full width, taken to the left: c buttons of width w and c - 1 gaps of one column.
  // With c = 2 and w = 12 that is -25 / 2 = -12, so the columns start at -12 and 1.
  const int left = (1 - c - c * w) / 2;
  const int originX = offsetX + PositionX;
  const int top = r.height / 2 + PositionY + DrawOffsetY() - (rows * h) / 2;
  int lastTop = top;
  for (int i = 0; i < count; ++i) {
    DialogButton* b = buttons[static_cast<size_t>(i)].get();
    if (!b) continue;
    const int x = originX + left + (i % c) * (w + 1);
    const int y = top + (i / c) * h;
    b->edgeSymbols.color = i == selectedIndex ? ColorConstants::white : ColorConstants::thirdGrey;
    b->Draw(r, x, y);
    lastTop = y;
    if (static_cast<size_t>(i) < languages.size())
      SetSizeOverrideLanguage(b->label, languages[static_cast<size_t>(i)].id, x + b->PositionX, y + b->PositionY);
  }
  title.Draw(r, originX, top - 3);
  DialogButton* confirm = confirmationButton.get();
  if (!confirm) {
    SetSizeOverrideLanguage(title, selectedIndex >= 0 ? languages[static_cast<size_t>(selectedIndex)].id : Te::id,
                            originX, top - 3);
    return;
  }
  // Confirm sits one button height below the last row, but moves up when the grid is too short:
  // with 30 lines and a height of 3 it goes no lower than 26.
  const int y = std::min(lastTop + h, r.height - confirm->Height - 1);
  std::u16string id = Te::id;
  if (selectedIndex >= 0) {
    confirm->Draw(r, originX, y);
    id = languages[static_cast<size_t>(selectedIndex)].id;
  }
  SetSizeOverrideLanguage(title, id, originX, top - 3);
  SetSizeOverrideLanguage(confirm->label, id, originX + confirm->PositionX, y + confirm->PositionY);
}

}  // namespace glyphrun
