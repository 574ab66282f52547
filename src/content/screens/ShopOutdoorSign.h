// A shop's signpost: the shop's localised name on the board, its two ends moved out for a long
// name and in for a short one. The post is `postSprite`, else the sprite on the sign's object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiTextBox.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;

class ShopOutdoorSign : public engine::Component {
 public:
  static constexpr const char16_t* NAME_ID = u"tid_mushroom_7";

  AsciiTextBox label;
  engine::Handle<AsciiSprite> leftSignSprite, rightSignSprite, postSprite;

  // Columns each end moves outward (negative: inward) for a name of n characters.
  [[nodiscard]] static int32_t EndShift(int32_t n);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void HandleDraw(AsciiRenderProcedural& r, int x, int y);

 private:
  engine::Subscription draw_;
  std::string paths_[3];
};

}  // namespace glyphrun
