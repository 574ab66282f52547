// A foe's stats on its foe book page: its elements, weaknesses, immunities, protections and
// types, one line each when it has any, in the active language and rebuilt when that changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiObject.h"
#include "ui/screens/books/IUpdatableContent.h"

namespace glyphrun {

class FoeBookStatsRow : public AsciiObject, public IUpdatableContent {
 public:
  AsciiMultiColorTextBox textBox;
  // Text ids.
  std::vector<std::u16string> elements, weaknesses, immunities, protections, types;
  // The language the text was built for; none before the first build.
  std::optional<std::u16string> lastLanguage;

  void ReadFields(const engine::TemplateFields& fields) override;

  void UpdateContent() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // Each id's text, separated.
  [[nodiscard]] static std::u16string JoinTranslate(std::u16string_view separator,
                                                    const std::vector<std::u16string>& texts);
};

}  // namespace glyphrun
