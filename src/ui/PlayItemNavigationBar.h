// The header column left of the in-play item screen and of shop screens reached from a run:
// the location's name above the bar's anchor, its icon and a back button. The game loop
// places it and the screen beside it with the two margins it computes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiTextBox.h"
#include "ui/DialogButton.h"

namespace glyphrun {

namespace Data {
struct Quest;
}

class AsciiSprite;

class PlayItemNavigationBar : public AsciiObject {
 public:
  AsciiTextBox questNameBox;
  engine::Handle<DialogButton> backButton;
  int32_t width = 21;
  int32_t iconX = 11;
  int32_t iconY = 18;
  int32_t maxLeftMargin = 3;
  float leftMarginPercentOfSpace = 0.4f;
  float midMarginPercentOfSpace = 0.45f;
  engine::Handle<AsciiSprite> questIcon;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void SetQuestData(const std::shared_ptr<Data::Quest>& quest);
  // The name through the text lookup; the shared icon of the path, or none for an empty one.
  void SetData(std::u16string_view name, std::u16string_view iconPath);
  [[nodiscard]] int32_t ComputeLeftMargin(int32_t emptySpace) const;
  [[nodiscard]] int32_t ComputeMidMargin(int32_t emptySpace) const;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string backButtonPath_;
};

}  // namespace glyphrun
