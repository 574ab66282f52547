// The game's record text as the engine's object template format: installed at start-up
// with engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>()).
#pragma once

#include "engine/TemplateFields.h"

namespace glyphrun {

class SlimJsonTemplateFormat : public engine::TemplateFormat {
 public:
  [[nodiscard]] std::optional<Pairs> ParseRecord(std::u16string_view text) const override;
  [[nodiscard]] std::optional<std::vector<std::u16string>> ParseArray(
      std::u16string_view text) const override;
};

}  // namespace glyphrun
