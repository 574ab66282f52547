// The loose enchantment's name, record and icon, and the fissure stone's damage and colours.
#include "items/EnchantmentWeapon.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPRainbow.h"
#include "render/sprites/IconLoader.h"
#include "render/sprites/MultilayerSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

using RType = ItemData::Rarity::Type;

// The names do not match the rarities one to one: Uncommon is shown as "Common Enchantment", and
// Transcendent gets its name through the default branch.
std::u16string EnchantmentWeapon::GetEnchantmentDisplayName(RType rarityType) {
  switch (rarityType) {
    case RType::Uncommon:
      return u"Common Enchantment";
    case RType::Rare:
      return u"Rare Enchantment";
    case RType::Heroic:
      return u"Heroic Enchantment";
    case RType::Epic:
      return u"Epic Enchantment";
    case RType::Legendary:
      return u"Legendary Enchantment";
    default:
      return u"Transcendent Enchantment";
  }
}

void EnchantmentWeapon::OnRarityChanged() {
  displayName = GetEnchantmentDisplayName(GetRarityType());
}

// The name is set explicitly after the base start, so it is right even if the rarity never changes
// afterwards.
void EnchantmentWeapon::Start() {
  Weapon::Start();
  OnRarityChanged();
}

void EnchantmentWeapon::ParseMore(std::u16string_view sjson) {
  Weapon::ParseMore(sjson);
  // The seed is folded after the base class has read it: 13 becomes 3, while 0 to 4 stay as they
  // are. An item without a rarity record is left alone.
  if (ItemData::Rarity* first = EditRarity()) first->selectedStatSeed %= 5;
}

AsciiSprite* EnchantmentWeapon::GetIcon() {
  const RType second = GetSecondRarityType();
  // Common as the second rarity means there is no second enchantment, so the ordinary icon serves.
  if (second == RType::Common) return Weapon::GetIcon();
  IconLoader* loader = IconLoader::Singleton();
  AsciiSprite* icon = loader ? loader->GetSharedIcon(DOUBLE_ICON_PATH, u'o', ItemData::CharForElement(element),
                                                     GetRarityType(), false, EnumToName(second))
                             : nullptr;
  if (!icon) {
    Utils::LogError(u"couldn't load icon for item " + id);
    return nullptr;
  }
  // The front additional layer shows the second rarity. The emptiness test must precede front(),
  // which is undefined on an empty list.
  if (auto* layered = dynamic_cast<MultilayerSprite*>(icon); layered && !layered->additionalLayers.empty()) {
    if (AsciiSprite* first = layered->additionalLayers.front().get()) {
      if (second == RType::Transcendent) {
        // The icon is shared and may be asked for many times, so the rainbow is added only if it
        // is not there yet.
        if (!first->GetComponent<AsciiSpritePPRainbow>()) first->gameObject().AddComponent<AsciiSpritePPRainbow>();
      } else {
        first->colorOverride = ItemData::Rarity::GetColorForRarity(second);
      }
    }
  }
  return icon;
}

void FissureStoneWeapon::Awake() {
  Weapon::Awake();
  // Drawing an idle sprite triggers the colour check, which returns at once while the level is
  // unchanged.
  for (AsciiSprite* sprite : {idleSprite.get(), leftHandIdleSprite.get()}) {
    if (sprite) sprite->OnDraw.Subscribe(this, [this](AsciiSprite&, AsciiRenderProcedural&, int, int) {
        UpdateEquippedColor();
      });
  }
}

void FissureStoneWeapon::Update() {
  Weapon::Update();
  // Recomputed on each update, so the damage follows changes in maximum health: 40 gives 20.
  // Without a hero the last value stays.
  if (const Hero* hero = ActorRun::TheHero()) baseDamage = hero->MaxHitpoints / 2;
  const bool playing = static_cast<int32_t>(ActorRun::State()) >= static_cast<int32_t>(GameStateId::Playing);
  const engine::Color color = playing && CurrentState() == State::Cooldown ? ColorConstants::grey : stoneRarityColor;
  // The colour is written on every update because UpdateEquippedColor acts only on a level change;
  // this is what brings the stone's colour back after the grey of a cooldown.
  for (AsciiSprite* sprite : {idleSprite.get(), castSprite.get(), perfSprite.get()}) {
    if (sprite && sprite->gameObject().activeSelf()) sprite->colorOverride = color;
  }
}

void FissureStoneWeapon::UpdateEquippedColor() {
  // The stored level starts at -1, so the first call colours the sprites for any level from 0 up.
  if (level == _lastLevel) return;
  _lastLevel = level;
  stoneRarityColor = ColorConstants::GetColorForLevel(level);
  for (AsciiSprite* sprite : {idleSprite.get(), castSprite.get(), perfSprite.get(), leftHandIdleSprite.get(),
                              leftHandCastSprite.get(), leftHandPerfSprite.get(), leftHandPickingUpSprite.get()}) {
    if (sprite) sprite->colorOverride = stoneRarityColor;
  }
}

// The use is reported after the base class has handled the change, once for each call that sets
// Performing.
void FissureStoneWeapon::SetState(State newState) {
  Weapon::SetState(newState);
  if (newState == State::Performing) AchievementController::singleton().ReportFissureStoneUsed();
}

}  // namespace glyphrun
