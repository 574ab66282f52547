// The timed scene's count, skip and title.
#include "ui/screens/TimedScene.h"

#include "engine/TemplateFields.h"
#include "foundation/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

// Each read passes the field's present value as the default, so the durationTics of 60 set in the
// class stands unless the template gives another.
void TimedScene::ReadFields(const engine::TemplateFields& fields) {
  title = fields.String("title", title);
  subtitle = fields.String("subtitle", subtitle);
  durationTics = fields.Int("durationTics", durationTics);
  skippable = fields.Bool("skippable", skippable);
}

void TimedScene::Restart() {
  elapsedTics_ = 0;
  finished_ = false;
  OnRestart();
}

void TimedScene::Finish() {
  // A second call does nothing, so OnFinished runs once per run of the scene; Restart clears the
  // flag and allows it again.
  if (finished_) return;
  finished_ = true;
  OnFinished();
}

void TimedScene::UpdateTic() {
  if (finished_) return;
  ++elapsedTics_;
  // skippable is tested first, so a scene that cannot be skipped does not take the Confirm key.
  const bool skipped = skippable && (MenuKeys::Take(MenuKeys::Key::Confirm) || MenuKeys::PointerPressed());
  // With durationTics at 60 the sixtieth tic finishes the scene.
  if (skipped || elapsedTics_ >= durationTics) Finish();
}

void TimedScene::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!title.empty()) GridText::WriteCentered(r, offsetX, offsetY, title, ColorConstants::white);
  if (!subtitle.empty()) GridText::WriteCentered(r, offsetX, offsetY + 2, subtitle, ColorConstants::grey);
}

}  // namespace glyphrun
