// Adaptive defence: hits tagged with one element hurt the bearer less, through the bearer's
// damage multiplier for that tag; stacked copies multiply.
#pragma once

#include <string>

#include "actors/DebuffStatMod.h"
#include "engine/Handle.h"

namespace glyphrun {

class MultiplyDamageFromMagic;

class AdaptiveDefenseStatMod : public DebuffStatMod {
 public:
  std::u16string defenseAgainst = u"AEther";
  float damageReductionPercent = 0.5f;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  void End() override;
  [[nodiscard]] MultiplyDamageFromMagic* multiplier() const { return multiplier_.get(); }

 private:
  engine::Handle<MultiplyDamageFromMagic> multiplier_;
};

}  // namespace glyphrun
