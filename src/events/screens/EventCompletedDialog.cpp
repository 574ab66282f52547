// The reward dialog's sizing and drawing.
#include "events/screens/EventCompletedDialog.h"

#include "engine/TemplateFields.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Sizes and draws the dialog that announces a reward. Awake keeps the template's position and
// height, and Setup wraps the title, takes the picture and works out the box from those kept
// values, so Awake has to come first. Show opens the dialog; the OK button or a click outside it
// leads to Hide.
constexpr int MAX_TITLE_LINES = 12;

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

std::u16string Trim(std::u16string_view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

}  // namespace

void EventCompletedDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadTextBoxField(f, "titleText", titleText);
  ReadStringField(f, "completedLabel", completedLabel);
  iconOffsetX = f.Int("iconOffsetX", iconOffsetX);
  okPath_ = ReadPathField(f, "okButton");
}

void EventCompletedDialog::Awake() {
  DialogNineSlice::Awake();
  initialPosY = PositionY;
  initialHeight = Height;
  okButton = ResolveChild<DialogButton>(*this, "okButton", okPath_);
  SetCurrentState(State::Disabled);
}

void EventCompletedDialog::Start() {
  if (DialogButton* ok = okButton.get()) ok->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  OnClickedOutside.Subscribe(this, [this] { Hide(); });
}

void EventCompletedDialog::Setup(std::u16string_view titleStr, AsciiSprite* picture) {
  titleText.SetText(titleStr.empty() ? std::u16string(u"...") : Trim(titleStr));
  // The box is as tall as its text wraps: measured with room to spare.
  titleText.height = MAX_TITLE_LINES;
  titleText.UpdateContents();
  lineCount_ = titleText.lineCount();
  titleText.height = lineCount_;
  icon = engine::Handle<AsciiSprite>(picture);
  int lines = lineCount_;
  if (picture) {
    // Loaded before its height is read, since the box is sized from that height.
    picture->Load();
    lines += picture->height;
  }
  // Worked out from the template's values, not the current ones, so repeated calls do not add up.
  // A title of 2 lines and a picture 5 high give 7 lines: a template height of 10 becomes 19, and
  // the box moves up by 3.
  Height = lines + initialHeight + 2;
  PositionY = initialPosY - lines / 2;
}

void EventCompletedDialog::Show() {
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"pickup_success", true);
  SetState(State::In);
}

void EventCompletedDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (DialogButton* ok = okButton.get()) ok->UpdateTic();
}

void EventCompletedDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // While the dialog opens or closes only the frame is drawn; the contents wait for Idle.
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  int y = offsetY + PositionY + 2;
  titleText.Draw(r, x, y);
  y += lineCount_ + 1;
  if (AsciiSprite* sprite = icon.get()) {
    // Adding pivotY puts the sprite's top row on y, whatever its pivot. The next line then steps
    // past its height and one blank row.
    sprite->Draw(r, x + iconOffsetX + Width / 2, y + sprite->pivotY);
    y += sprite->height + 1;
  }
  completedLabel.Draw(r, x, y);
  // Drawn at the same point as the label, so the button's own template position sets it apart.
  if (DialogButton* ok = okButton.get()) ok->Draw(r, x, y);
}

}  // namespace glyphrun
