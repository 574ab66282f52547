// Plays a sound each time its object or component is enabled (scene objects, pop-ups).
#pragma once

#include <string>

#include "engine/Component.h"

namespace glyphrun {

class GenericSfxOnEnable : public engine::Component {
 public:
  std::u16string sfxId;

  void ReadFields(const engine::TemplateFields& fields) override;
  void OnEnable() override;
};

}  // namespace glyphrun
