// Gives a fair walker a name picked from a list of the fair's backers, one name per line of a
// text asset, in place of its template's display name.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"

namespace glyphrun {

class RuzavadorizFaireBackerName : public engine::Component {
 public:
  std::string backersTextFile;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Before the fair starts the walk, so the name plate shows the picked name.
  void Awake() override;
  // None without a list or with an empty one.
  [[nodiscard]] std::optional<std::u16string> SelectRandomName() const;
};

}  // namespace glyphrun
