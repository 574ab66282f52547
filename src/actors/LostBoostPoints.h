// How many boost points a lost item is worth, chosen by its element on the item's first frame.
#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace glyphrun {

class LostBoostPoints : public engine::Component {
 public:
  // Set on the template.
  int32_t amount = 0;
  int32_t ifIce = 0, ifFire = 0, ifPoison = 0, ifVigor = 0, ifAEther = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  [[nodiscard]] int32_t GetLostBoostPoints() const { return chosen_; }

 private:
  int32_t chosen_ = 0;
};

}  // namespace glyphrun
