// The live reward sprite: labels refreshed only when the event's bonus or level changed.
#include "events/screens/EnchantBonusEventRewardSprite.h"

#include <string>

#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "items/ItemData.h"
#include "items/ItemFactory.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Draws the reward sprite with two labels that follow an event's bonus and level. Each Draw asks
// the EventController for both numbers, by eventId or for the current event, and rebuilds a label
// only when its number has changed.
void EnchantBonusEventRewardSprite::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  ReadStringField(f, "enchantBonusLabel", enchantBonusLabel);
  ReadStringField(f, "levelLabel", levelLabel);
}

void EnchantBonusEventRewardSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const EventController* registry = EventController::instance();
  int32_t bonus = 0;
  int32_t level = 0;
  if (registry) {
    bonus = eventId ? registry->GetEventRarityBonus(*eventId) : registry->GetCurrentEventRewardBonus();
    level = eventId ? registry->GetEventRewardLevel(*eventId) : registry->GetCurrentEventRewardLevel();
  }
  if (bonus != lastRarityBonus) {
    lastRarityBonus = bonus;
    enchantBonusLabel.SetValue(u"+" + engine::Utf8ToUtf16(std::to_string(bonus)));
    // This colour also tints the sprite below, so it matters at bonus 0 too, when the "+0" label
    // itself is not drawn.
    enchantBonusLabel.color = bonus < 1 ? ColorConstants::white : ItemData::Rarity::GetColorForBonus(bonus);
  }
  if (level != lastDisplayLevel) {
    lastDisplayLevel = level;
    levelLabel.SetValue(ItemFactory::GetStarRatingStringForDisplayLevel(level));
  }
  AsciiSprite::Draw(r, offsetX, offsetY, enchantBonusLabel.color);
  // Taking off the pivot places the labels from the sprite's corner, not from its pivot point.
  const int x = offsetX - pivotX;
  const int y = offsetY - pivotY;
  if (bonus >= 1) enchantBonusLabel.Draw(r, x, y);
  if (level > 1) levelLabel.Draw(r, x, y);
}

}  // namespace glyphrun
