// The row of the crypt's gate: a plain row while the crypt itself is locked (its key stage),
// then a costed one that says when the crypt's next treasure can be collected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/screens/QuestRow.h"

namespace glyphrun {

class HauntedGateQuestRow : public QuestRow {
 public:
  AsciiString treasureAvailableLabel;
  AsciiString waitTimeLabel;
  int64_t _lastSecondsRemaining = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  [[nodiscard]] bool IsNewIndicating() const override { return QuestRow::IsNewIndicating(); }
  [[nodiscard]] engine::Color GetNewIndicatorColor() const override;
  [[nodiscard]] std::u16string GetNewIndicatorString() const override;
};

// The toast that shows a locked location's message.
class LockedQuestToast : public DialogNineSlice {
 public:
  AsciiMultiColorTextBox textBox;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Setup(std::u16string_view message);
  void UpdateTic() override { DialogNineSlice::UpdateTic(); }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
