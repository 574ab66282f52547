// The event treasure icon's labels and effects.
#include "events/screens/EventTreasureIcon.h"

#include <string>

#include "events/EventTreasureItem.h"
#include "items/ItemData.h"
#include "items/ItemFactory.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPRainbow.h"
#include "render/sprites/AsciiSpritePPShiny.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Draws a treasure's bonus and star level as two labels over its icon and lets the bonus choose
// the sprite effect. Awake looks up the components and subscribes to the sprite's draw event;
// SetBonus and SetLevel then change only the stored state that later draws read. InstallItemHook
// connects the item code to both setters.
void EventTreasureIcon::ReadFields(const engine::TemplateFields& f) {
  ReadStringField(f, "bonusLabel", bonusLabel);
  ReadStringField(f, "levelLabel", levelLabel);
}

void EventTreasureIcon::Awake() {
  mySprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
  shinyComponent = engine::Handle<AsciiSpritePPShiny>(GetComponent<AsciiSpritePPShiny>());
  rainbowComponent = engine::Handle<AsciiSpritePPRainbow>(GetComponent<AsciiSpritePPRainbow>());
  if (AsciiSprite* sprite = mySprite.get()) {
    sprite->OnDraw.Subscribe(this, [this](AsciiSprite&, AsciiRenderProcedural& r, int x, int y) {
      bonusLabel.Draw(r, x, y);
      levelLabel.Draw(r, x, y);
    });
  }
}

// The effects change over between 15 and 16: at 15 the shine is on and the rainbow off, at 16 the
// reverse. A bonus of 0 reads "+0" and is white.
void EventTreasureIcon::SetBonus(int32_t value) {
  bonusLabel.SetValue(u"+" + engine::Utf8ToUtf16(std::to_string(value)));
  bonusLabel.color = value < 1 ? ColorConstants::white : ItemData::Rarity::GetColorForBonus(value);
  bonusLabel.isRainbow = value > 15;
  // The sprite takes over the label's colour, so this must follow the colour choice above.
  if (AsciiSprite* sprite = mySprite.get()) sprite->colorOverride = bonusLabel.color;
  if (AsciiSpritePPShiny* shiny = shinyComponent.get()) shiny->SetEffectEnabled(value < 16);
  if (AsciiSpritePPRainbow* rainbow = rainbowComponent.get()) rainbow->isEffectEnabled = value > 15;
}

void EventTreasureIcon::SetLevel(int32_t value) {
  levelLabel.SetValue(ItemFactory::GetStarRatingStringForDisplayLevel(value));
}

void EventTreasureIcon::InstallItemHook() {
  EventTreasureItem::applyIconMaxima = [](AsciiSprite* icon, int32_t bonus, int32_t level) {
    EventTreasureIcon* component = icon ? icon->GetComponent<EventTreasureIcon>() : nullptr;
    if (!component) return;
    component->SetBonus(bonus);
    component->SetLevel(level);
  };
}

}  // namespace glyphrun
