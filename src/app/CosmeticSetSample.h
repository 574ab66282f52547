// A developer screen (--cosmetic-set-sample): the golden collection's first set dropped into a
// fresh inventory, and its pop-up shown by the pop-up queue, as a player would see it.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class AsciiRenderProcedural;

class CosmeticSetSample : public engine::Component {
 public:
  AsciiRenderProcedural* renderer = nullptr;

  void Start() override;
  void Update() override;

 private:
  void DropFirstSet();
  bool dropped_ = false;
  float ticTime_ = 0;
};

}  // namespace glyphrun
