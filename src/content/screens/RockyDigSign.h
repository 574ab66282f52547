// Over the plateau's dig spot: once the level has run 871 tics, a label with a down arrow
// blinks above the spot's sprite (half of each real-time second), unless the hero already
// holds a shovel in the right hand.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiTextBox.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;

class RockyDigSign : public engine::Component {
 public:
  static constexpr int32_t SHOW_FROM_TIC = 871;
  static constexpr char16_t ARROW = u'\u2193';

  AsciiTextBox label;
  engine::Handle<AsciiSprite> mySprite;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int x, int y);

 private:
  engine::Subscription draw_;
};

}  // namespace glyphrun
