// Keeps its scene object only on every n-th launch, counting launches under a preference
// key: a booth shows a different scene each visit.
#pragma once

#include <string>

#include "engine/Component.h"

namespace glyphrun {

class DestroyPeriodicPlayerPrefs : public engine::Component {
 public:
  std::string playerPrefsKey;
  int modulusPeriod = 2;
  int keepAtIndex = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  // Whether launch count c (before this launch) keeps the object.
  [[nodiscard]] static bool Keeps(int c, int modulusPeriod, int keepAtIndex);
};

}  // namespace glyphrun
