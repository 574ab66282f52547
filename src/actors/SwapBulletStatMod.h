// Swaps the bullet of its weapon for another template, for good: the change is made to the
// weapon instance, never undone.
#pragma once

#include <string>

#include "actors/StatModifier.h"

namespace glyphrun {

class SwapBulletStatMod : public StatModifier {
 public:
  std::string replacementBullet;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
};

}  // namespace glyphrun
