// The icon of an event treasure: the best enchantment bonus and star level its track reached,
// drawn over the icon whenever the icon is drawn, with a shine up to +15 and a rainbow above.
#pragma once

#include <cstdint>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "engine/Component.h"

namespace glyphrun {

class AsciiSprite;
class AsciiSpritePPShiny;
class AsciiSpritePPRainbow;

class EventTreasureIcon : public engine::Component {
 public:
  AsciiString bonusLabel;
  AsciiString levelLabel;
  engine::Handle<AsciiSprite> mySprite;
  engine::Handle<AsciiSpritePPShiny> shinyComponent;
  engine::Handle<AsciiSpritePPRainbow> rainbowComponent;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void SetBonus(int32_t value);
  void SetLevel(int32_t value);
  // Fills the event treasure's ask at start-up: the icon's component takes the item's maxima.
  static void InstallItemHook();
};

}  // namespace glyphrun
