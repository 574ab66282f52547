// Skins: named and pictured after the weapon they target, and the four looks.
#include "items/cosmetics/Cosmetic.h"

#include "actors/Bullet.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "items/ItemFactory.h"
#include "items/cosmetics/CosmeticController.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPGlitched.h"
#include "render/sprites/AsciiSpritePPPrismatic.h"
#include "render/sprites/AsciiSpritePPShiny.h"
#include "render/sprites/IconLoader.h"

namespace glyphrun {

namespace {

using RType = ItemData::Rarity::Type;

// Names and icons come from the weapon's prototype, in the target element for the call.
template <class F>
auto WithTargetPrototype(const CosmeticItemEntry* target, F&& f) -> decltype(f(std::declval<Item&>())) {
  // A null target and an id without a prototype both give the empty result of the callback's type:
  // an empty string for names, a null pointer for icons.
  const Item* prototype = target ? ItemFactory::GetPrefabForId(target->itemId) : nullptr;
  if (!prototype) return {};
  auto* item = const_cast<Item*>(prototype);
  const ItemData::Element own = item->element;
  // The prototype is shared by everything that looks up this id, so the target's element is lent
  // to it just for the callback. The callback has to finish its work inside the call, because the
  // prototype's own element is back before the result is returned.
  item->element = target->element;
  auto result = f(*item);
  item->element = own;
  return result;
}

// Returns the sprite's existing effect if it has one, so applying a skin again to a shared icon or
// a worn sprite does not stack a second copy. A newly added effect is bound to its sprite through
// mySprite here.
template <class T>
T* EffectOn(AsciiSprite& sprite) {
  if (T* effect = sprite.GetComponent<T>()) return effect;
  T* effect = sprite.gameObject().AddComponent<T>();
  if (effect) effect->mySprite = engine::Handle<AsciiSprite>(&sprite);
  return effect;
}

// A shine that ran before a newly added effect runs after it again.
void ReattachShine(AsciiSprite& sprite) {
  if (auto* shine = sprite.GetComponent<AsciiSpritePPShiny>()) shine->ToggleEventConnection();
}

// Accepts null, so the Remove hooks can pass the result of GetComponent straight in when the
// sprite never had the effect.
void DestroyEffect(engine::Component* effect) {
  if (effect) engine::World::Get().Destroy(effect);
}

}  // namespace

// ---- Base.

void Cosmetic::SetHasInteracted(bool value) {
  Item::SetHasInteracted(value);
  // The entry stores the opposite flag and is shared with the collection's collected list, so the
  // change reaches that list too. InstantiateCosmeticItem goes the other way and sets the item's
  // flag from isNew.
  if (targetItem) targetItem->isNew = !value;
}

std::u16string Cosmetic::BaseName() const {
  if (!targetItem) return {};
  // A target without a prototype is named by its id.
  if (!ItemFactory::HasPrefab(targetItem->itemId)) return targetItem->itemId;
  return WithTargetPrototype(targetItem.get(), [](Item& weapon) { return weapon.GetName(); });
}

std::u16string Cosmetic::GetName() const {
  return BaseName();
}

// Calls the virtual GetCosmeticIcon with the weapon's prototype, so the skin shows the picture
// that its own variant would give a weapon in the target element.
AsciiSprite* Cosmetic::GetIcon() {
  return WithTargetPrototype(targetItem.get(), [this](Item& weapon) { return GetCosmeticIcon(weapon); });
}

// Without a controller or a known collection the text reads 0 of 0. The collected count includes
// set rewards and the final item, which totalCollectionSize counts as well.
std::u16string Cosmetic::ProgressText(std::u16string_view progressTid, std::u16string_view tailTid) const {
  const CosmeticController* controller = CosmeticController::instance();
  const CosmeticController::Collection* collection = controller ? controller->GetCollection(collectionId) : nullptr;
  const int32_t collected = collection ? static_cast<int32_t>(collection->collectedItems.size()) : 0;
  const int32_t total = collection ? collection->totalCollectionSize : 0;
  return Format(Te::xt(progressTid), collected, total) + u"\n\n" + Te::xt(tailTid);
}

std::optional<std::u16string> Cosmetic::GetDescription() const {
  return ProgressText(u"tid_cosmetic_golden_progress", u"tid_cosmetic_creations");
}

// With keyed set, the collection id goes to the loader as part of the request. The variants that
// go on to change the icon's components ask for this, while the base look, which leaves the icon
// as it is, does not. A missing loader, an empty icon path and a failed load are all logged and
// give null, so callers check before adding effects.
AsciiSprite* Cosmetic::SharedIcon(const Item& weapon, RType rarity, bool shiny, bool keyed) const {
  IconLoader* loader = IconLoader::Singleton();
  AsciiSprite* icon = loader && !weapon.iconPath.empty()
                          ? loader->GetSharedIcon(engine::U8(weapon.iconPath), u'o',
                                                  ItemData::CharForElement(weapon.element), rarity, shiny,
                                                  keyed ? std::optional<std::u16string>(collectionId) : std::nullopt)
                          : nullptr;
  if (!icon) Utils::LogError(u"couldn't load icon for weapon " + weapon.id);
  return icon;
}

AsciiSprite* Cosmetic::GetCosmeticIcon(const Item& weapon) {
  return SharedIcon(weapon, weapon.GetRarityType(), weapon.isShiny, false);
}

// Callers may have no weapon at hand: null gives white instead of a rarity colour.
engine::Color Cosmetic::GetCosmeticLabelColor(const Item* weapon) const {
  return weapon ? ItemData::Rarity::GetColorForRarity(weapon->GetRarityType()) : ColorConstants::white;
}

engine::Color Cosmetic::GetCosmeticSecondLabelColor(const Item* weapon) const {
  return weapon ? ItemData::Rarity::GetColorForRarity(weapon->GetSecondRarityType()) : ColorConstants::white;
}

bool Cosmetic::IsFinalCollectionItem() const {
  const CosmeticController* controller = CosmeticController::instance();
  const CosmeticController::Collection* collection = controller ? controller->GetCollection(collectionId) : nullptr;
  // Compares the item id alone; the element plays no part. A skin without a target, or one whose
  // collection is unknown, is not final.
  return collection && targetItem && targetItem->itemId == collection->finalItemId;
}

// ---- Golden.

void GoldenCosmetic::ReadFields(const engine::TemplateFields& fields) {
  Cosmetic::ReadFields(fields);
  // The field holds a bare colour value, so it is wrapped into a small object with the key "c"
  // that ParseColor can read. The present colour is passed as the fallback, which keeps the
  // default when the value is unreadable.
  if (const auto c = fields.Raw("shinyBaseColor")) shinyBaseColor = SlimJson::ParseColor(u"{c:" + *c + u"}", u"c", shinyBaseColor);
  if (const auto c = fields.Raw("labelColor")) labelColor = SlimJson::ParseColor(u"{c:" + *c + u"}", u"c", labelColor);
}

std::u16string GoldenCosmetic::GetName() const {
  return Format(Te::xt(u"Golden {0}"), BaseName());
}

// Asks for Common rarity and a shine whatever the weapon has, then tunes that shine through the
// virtual ModifyShinyComponent. PulseCosmetic inherits this method and changes the look by
// overriding the hook.
AsciiSprite* GoldenCosmetic::GetCosmeticIcon(const Item& weapon) {
  AsciiSprite* icon = SharedIcon(weapon, RType::Common, true, true);
  if (icon) {
    if (auto* shine = icon->GetComponent<AsciiSpritePPShiny>()) ModifyShinyComponent(*shine);
  }
  return icon;
}

engine::Color GoldenCosmetic::GetCosmeticLabelColor(const Item* /*weapon*/) const { return labelColor; }
engine::Color GoldenCosmetic::GetCosmeticSecondLabelColor(const Item* /*weapon*/) const { return labelColor; }

// Sets fixed values and accumulates nothing, so running it again on the same shared icon gives the
// same look.
void GoldenCosmetic::ModifyShinyComponent(AsciiSpritePPShiny& shine) {
  shine.tint = shinyBaseColor;
  shine.velocity = 3;
  shine.power = 3.15f;
  shine.amplitude = 2;
  shine.darken = 0.6f;
  shine.shineWhiteness = 0.191f;
}

// The tint goes on the bullet itself and the shine on a sprite found in its children; a bullet
// without a sprite keeps just the tint.
void GoldenCosmetic::ModifyBullet(Bullet& bullet, const Item& /*weapon*/) {
  bullet.colorTint = GetLabelColor();
  if (AsciiSprite* sprite = bullet.gameObject().GetComponentInChildren<AsciiSprite>())
    (void)EffectOn<AsciiSpritePPShiny>(*sprite);
}

// ---- Pulse.

void PulseCosmetic::ReadFields(const engine::TemplateFields& fields) {
  // The golden fields are read first, so a pulse template can set shinyBaseColor and labelColor as
  // well.
  GoldenCosmetic::ReadFields(fields);
  weaponNameTemplate = fields.String("weaponNameTemplate", weaponNameTemplate);
  pulseVelocity = fields.Float("pulseVelocity", pulseVelocity);
}

std::u16string PulseCosmetic::GetName() const {
  // The template goes through Te::xt before the weapon's name is put in. With the default "{0}"
  // the skin is named exactly like its weapon.
  return Format(Te::xt(weaponNameTemplate), BaseName());
}

// Replaces the golden tuning instead of adding to it, so it sets the same six values, with no
// darkening or whitening and a velocity read from the template.
void PulseCosmetic::ModifyShinyComponent(AsciiSpritePPShiny& shine) {
  shine.tint = shinyBaseColor;
  shine.velocity = pulseVelocity;
  shine.power = 3.15f;
  shine.amplitude = 2;
  shine.darken = 0;
  shine.shineWhiteness = 0;
}

// ---- Prismatic.

bool PrismaticCosmetic::IsNoColor(const engine::Color& c) {
  // Squared distance from opaque black, alpha included. Transparent black gives 1 and so counts as
  // a picked colour, and a single channel at 1/255 gives about 0.000015, still far above the
  // limit.
  const float d = c.r * c.r + c.g * c.g + c.b * c.b + (c.a - 1) * (c.a - 1);
  return d < 1e-10f;
}

void PrismaticCosmetic::SetCustomColor(const engine::Color& color) {
  customColor = color;
  RefreshIconTint();
}

// Recolours the icon last handed out by GetCosmeticIcon, if it still exists. Otherwise nothing is
// lost, as the next icon takes customColor when it is requested.
void PrismaticCosmetic::RefreshIconTint() {
  if (AsciiSprite* icon = icon_.get()) {
    if (auto* prism = icon->GetComponent<AsciiSpritePPPrismatic>()) prism->tint = customColor;
  }
}

std::u16string PrismaticCosmetic::GetName() const {
  return Format(Te::xt(u"Prismatic {0}"), BaseName());
}

std::optional<std::u16string> PrismaticCosmetic::GetDescription() const {
  return ProgressText(u"tid_cosmetic_prism_progress", u"tid_cosmetic_creations");
}

AsciiSprite* PrismaticCosmetic::GetCosmeticIcon(const Item& weapon) {
  AsciiSprite* icon = SharedIcon(weapon, RType::Common, weapon.isShiny, true);
  if (icon) {
    EffectOn<AsciiSpritePPPrismatic>(*icon)->tint = customColor;
    ReattachShine(*icon);
    // Remembered so that a later SetCustomColor or ParseMore can retint the icon in place.
    icon_ = engine::Handle<AsciiSprite>(icon);
  }
  return icon;
}

engine::Color PrismaticCosmetic::GetCosmeticLabelColor(const Item* weapon) const {
  // Without a picked colour the label falls back to the weapon's rarity colour.
  return IsNoColor(customColor) ? Cosmetic::GetCosmeticLabelColor(weapon) : customColor;
}

engine::Color PrismaticCosmetic::GetCosmeticSecondLabelColor(const Item* weapon) const {
  return IsNoColor(customColor) ? Cosmetic::GetCosmeticSecondLabelColor(weapon) : customColor;
}

engine::Color PrismaticCosmetic::GetLabelColor() const {
  // There is no weapon here to take a rarity colour from, so an unpicked colour shows as grey.
  return IsNoColor(customColor) ? ColorConstants::thirdGrey : customColor;
}

void PrismaticCosmetic::ApplyCustomEffects(AsciiSprite& sprite) {
  // Applying the effect again just updates the tint, since EffectOn reuses the component.
  EffectOn<AsciiSpritePPPrismatic>(sprite)->tint = customColor;
}

void PrismaticCosmetic::RemoveCustomEffects(AsciiSprite& sprite) {
  DestroyEffect(sprite.GetComponent<AsciiSpritePPPrismatic>());
}

void PrismaticCosmetic::ModifyBullet(Bullet& bullet, const Item& /*weapon*/) {
  engine::GameObject& object = bullet.gameObject();
  if (AsciiSprite* sprite = object.GetComponentInChildren<AsciiSprite>())
    EffectOn<AsciiSpritePPPrismatic>(*sprite)->tint = customColor;
}

// Writes into the object the caller has opened with BeginSerialization;
// CosmeticController::Serialize opens one per skin.
void PrismaticCosmetic::SerializeMore() const {
  Cosmetic::SerializeMore();
  SlimJson::AddProperty(u"c", customColor);
}

void PrismaticCosmetic::ParseMore(std::u16string_view sjson) {
  Cosmetic::ParseMore(sjson);
  // An unreadable colour is no colour.
  customColor = SlimJson::ParseColor(sjson, u"c", engine::Color{0, 0, 0, 1});
  // An icon may have been requested before the saved colour was read, so it is retinted now.
  RefreshIconTint();
}

// ---- Glitched.

std::u16string GlitchCosmetic::GetName() const {
  return Format(Te::xt(u"Glitched {0}"), BaseName());
}

std::optional<std::u16string> GlitchCosmetic::GetDescription() const {
  return ProgressText(u"tid_cosmetic_glitch_progress", u"tid_cosmetic_glitch_desc");
}

// Keeps the weapon's own rarity and shine, unlike the golden look, but still asks for a keyed icon
// because the glitch effect is added to it.
AsciiSprite* GlitchCosmetic::GetCosmeticIcon(const Item& weapon) {
  AsciiSprite* icon = SharedIcon(weapon, weapon.GetRarityType(), weapon.isShiny, true);
  if (icon) {
    (void)EffectOn<AsciiSpritePPGlitched>(*icon);
    ReattachShine(*icon);
  }
  return icon;
}

void GlitchCosmetic::ApplyCustomEffects(AsciiSprite& sprite) {
  (void)EffectOn<AsciiSpritePPGlitched>(sprite);
}

void GlitchCosmetic::RemoveCustomEffects(AsciiSprite& sprite) {
  DestroyEffect(sprite.GetComponent<AsciiSpritePPGlitched>());
}

}  // namespace glyphrun
