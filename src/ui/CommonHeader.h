// The header of scrolling screens: a title, a separator line and optional previous and next
// buttons, drawn at the header's own position plus the owner's offsets.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogButton.h"
#include "ui/Separator.h"

namespace glyphrun {

class CommonHeader : public AsciiObject {
 public:
  engine::Handle<DialogButton> prevButton;
  engine::Handle<DialogButton> nextButton;
  AsciiString title;
  Separator separator;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string prevPath_;
  std::string nextPath_;
};

}  // namespace glyphrun
