// One item of a max-level goal in the goal book: its icon and "name: progress/goal", greyed once
// the item's goal is reached.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "items/ItemData.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiTextBox.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class GoalBookMaxBaseItemEntryUI : public AsciiObject {
 public:
  AsciiTextBox textBox;
  int32_t iconX = 0;
  int32_t iconY = 0;
  engine::Handle<AsciiSprite> icon;
  bool isGreyed = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Setup(const std::u16string& iconPath, ItemData::Element element, const std::u16string& itemNameTid,
             int32_t progress, int32_t goal);
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
