// The XP stone's icon: the player's level written on the stone, over a wide backdrop while the
// level has two digits.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;

class XpStoneIcon : public engine::Component {
 public:
  // The backdrop's child object name (set on the template).
  std::string wideSpritePath;
  engine::Handle<AsciiSprite> wideSprite;
  AsciiString xpNumberLabel;
  engine::Handle<AsciiSprite> mySprite;
  int32_t lastXpValue = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void OnDestroy() override;
  void HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int offsetX, int offsetY);
  // The level the stone shows: the player's.
  [[nodiscard]] static int32_t CurrentLevel();

 private:
  engine::Subscription draw_;
};

}  // namespace glyphrun
