// The narrow bar beside the in-play item screen and the shop screens: the quest or shop it
// serves, its name and icon, and the back button.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "ui/DialogButton.h"

namespace glyphrun {

namespace Data {
struct Quest;
}

class PlayItemNavigationBar : public AsciiObject {
 public:
  int32_t width = 8;
  std::shared_ptr<Data::Quest> questData;
  std::u16string title;
  std::u16string iconId;
  engine::Handle<DialogButton> backButton;

  void Awake() override;
  void SetQuestData(const std::shared_ptr<Data::Quest>& quest) { questData = quest; }
  void SetData(std::u16string_view name, std::u16string_view icon) {
    title = std::u16string(name);
    iconId = std::u16string(icon);
  }
  // The free columns split around the bar and the screen: a quarter before, the rest between.
  [[nodiscard]] int32_t ComputeLeftMargin(int32_t emptySpace) const {
    return emptySpace > 0 ? emptySpace / 4 : 0;
  }
  [[nodiscard]] int32_t ComputeMidMargin(int32_t emptySpace) const {
    return emptySpace > 0 ? emptySpace - emptySpace / 4 - emptySpace / 4 : 0;
  }

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
