// The header's buttons and drawing.
#include "ui/CommonHeader.h"

#include "engine/TemplateFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Places a title, a separator and two optional buttons from one origin, the header's position plus
// the caller's offsets. ReadFields stores the buttons' paths, and Awake resolves them unless a
// handle is already set. Ticking and drawing share one test, so a missing or inactive button is
// neither ticked nor drawn.
bool Live(const engine::Handle<DialogButton>& button) {
  return button && button->isActiveAndEnabled();
}

}  // namespace

void CommonHeader::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  ReadStringField(f, "title", title);
  // Without a separator record the separator keeps the values it has.
  if (f.Has("separator")) separator.ReadFields(f.Record("separator"));
  prevPath_ = ReadPathField(f, "prevButton");
  nextPath_ = ReadPathField(f, "nextButton");
}

void CommonHeader::Awake() {
  if (!prevButton) prevButton = ResolveChild<DialogButton>(*this, "prevButton", prevPath_);
  if (!nextButton) nextButton = ResolveChild<DialogButton>(*this, "nextButton", nextPath_);
}

void CommonHeader::UpdateTic() {
  if (Live(prevButton)) prevButton->UpdateTic();
  if (Live(nextButton)) nextButton->UpdateTic();
}

void CommonHeader::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  title.Draw(r, x, y);
  separator.Draw(r, x, y);
  if (Live(prevButton)) prevButton->Draw(r, x, y);
  if (Live(nextButton)) nextButton->Draw(r, x, y);
}

}  // namespace glyphrun
