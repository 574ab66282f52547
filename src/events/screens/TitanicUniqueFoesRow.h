// A text row listing the unique foes the blade's goal book recorded, numbered from 1.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class TitanicUniqueFoesRow : public AsciiObject {
 public:
  AsciiMultiColorTextBox textBox;

  // Ask: the goal book's foe name ids, none when it keeps no list; the goal book fills it.
  static inline std::function<std::optional<std::vector<std::u16string>>()> uniqueFoeNames;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override { Build(); }
  void Build();

  void UpdateTic() override { textBox.UpdateTic(); }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    textBox.Draw(r, offsetX + PositionX, offsetY + PositionY);
  }
};

}  // namespace glyphrun
