// Pressing and drawing a button.
#include "ui/DialogButton.h"

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "ui/GridText.h"

namespace glyphrun {

void DialogButton::ReadFields(const engine::TemplateFields& fields) {
  label = fields.String("label", label);
  const std::u16string key = fields.String("keyCode");
  if (!key.empty()) keyCode = engine::KeyCodeFromName(engine::Utf16ToUtf8(key));
}

void DialogButton::UpdateTic() {
  if (!enabled()) return;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  const bool clicked = mouse && mouse->down0 && Width > 0 && mouse->y == PositionY && mouse->x >= PositionX &&
                       mouse->x < PositionX + Width;
  if (clicked) FireOnPressed();
}

void DialogButton::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!enabled()) return;
  PositionX = offsetX;
  PositionY = offsetY;
  const std::u16string text = u"[" + label + u"]";
  Width = static_cast<int>(text.size());
  GridText::Write(r, offsetX, offsetY, text, ColorConstants::yellow);
}

}  // namespace glyphrun
