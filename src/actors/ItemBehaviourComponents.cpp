// The small components item templates carry: consumption on execution, lost boost points by
// element, and the hidden maximum-level replacements with their release date.
#include <exception>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/ConsumableItem.h"
#include "actors/Decoration.h"
#include "actors/HiddenMaxLevelAbilities.h"
#include "actors/LostBoostPoints.h"
#include "actors/Weapon.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "game/level/Level.h"
#include "items/Inventory.h"
#include "items/Item.h"

namespace glyphrun {

// ---- ConsumableItem

void ConsumableItem::ReadFields(const engine::TemplateFields& fields) {
  numExecutesToConsume = fields.Int("numExecutesToConsume", numExecutesToConsume);
  // A missing or unknown name keeps the value the component already has.
  if (auto raw = fields.Raw("playDiscardVfxWhen"))
    playDiscardVfxWhen = TryEnumFromName<VfxType>(*raw).value_or(playDiscardVfxWhen);
  discardLeftAnimationPrefab = engine::Utf16ToUtf8(fields.String("discardLeftAnimationPrefab"));
  discardRightAnimationPrefab = engine::Utf16ToUtf8(fields.String("discardRightAnimationPrefab"));
}

void ConsumableItem::Awake() {
  // The item is sought on the same object; without one nothing is subscribed and the component
  // stays idle.
  myItem = engine::Handle<Item>(GetComponent<Item>());
  if (Item* item = myItem.get()) execute_ = item->OnExecute.Subscribe(this, [this](Item& i) { HandleOnExecute(i); });
}

void ConsumableItem::OnDestroy() {
  // The handler captures this, so it is taken off the item's event before the component goes away.
  if (Item* item = myItem.get()) item->OnExecute.Unsubscribe(execute_);
  execute_ = {};
  myItem.reset();
}

// Counts executions and takes one from the stack each time the number is reached. With
// numExecutesToConsume at 3, two executions only count and the third resets the counter and
// consumes; 1 or less consumes on every execution.
void ConsumableItem::HandleOnExecute(Item& item) {
  if (++executeCount < numExecutesToConsume) return;
  executeCount = 0;
  --item.count;
  Character* owner = item.Owner.get();
  // The discard effect shows on every consumption or only when the stack runs out, depending on
  // the template, and needs an owner to be placed at.
  if ((playDiscardVfxWhen == VfxType::EachComsumption || item.count < 1) && owner) {
    const auto* weapon = dynamic_cast<const Weapon*>(&item);
    // Only a weapon held on the right uses the right-hand prefab; a left-hand weapon or any item
    // that is no weapon uses the left one.
    const std::string& prefab =
        weapon && weapon->IsOnRightHand ? discardRightAnimationPrefab : discardLeftAnimationPrefab;
    Level* level = ActorRun::TheLevel();
    if (!prefab.empty() && level) {
      if (engine::GameObject* obj = engine::Templates::Instantiate(prefab)) {
        if (auto* decoration = obj->GetComponent<Character>()) {
          // The position is copied before the character joins the level, so it enters at the
          // owner's place.
          decoration->PositionX = owner->PositionX;
          decoration->PositionY = owner->PositionY;
          decoration->PositionZ = owner->PositionZ;
          level->AddCharacter(decoration);
        }
      }
    }
  }
  // Removal comes last because the steps above still read the item.
  if (item.count < 1) {
    if (Inventory* inventory = Inventory::singleton()) inventory->RemoveItem(&item);
  }
}

// ---- LostBoostPoints

void LostBoostPoints::ReadFields(const engine::TemplateFields& fields) {
  amount = fields.Int("amount", amount);
  ifIce = fields.Int("ifIce", ifIce);
  ifFire = fields.Int("ifFire", ifFire);
  ifPoison = fields.Int("ifPoison", ifPoison);
  ifVigor = fields.Int("ifVigor", ifVigor);
  ifAEther = fields.Int("ifAEther", ifAEther);
}

// Fixes the value once from the element at this moment: a later change of element has no effect,
// and GetLostBoostPoints answers 0 until this has run.
void LostBoostPoints::Start() {
  const Item* item = GetComponent<Item>();
  // A missing item is treated as Stone and so falls to the default case, which takes the plain
  // amount.
  switch (item ? item->element : ItemData::Element::Stone) {
    case ItemData::Element::Ice: chosen_ = ifIce; break;
    case ItemData::Element::Fire: chosen_ = ifFire; break;
    case ItemData::Element::Poison: chosen_ = ifPoison; break;
    case ItemData::Element::Vigor: chosen_ = ifVigor; break;
    case ItemData::Element::AEther: chosen_ = ifAEther; break;
    default: chosen_ = amount; break;
  }
}

// ---- HiddenMaxLevelAbilities

void HiddenMaxLevelAbilities::ReadFields(const engine::TemplateFields& fields) {
  releaseDate = fields.String("releaseDate", releaseDate);
  if (fields.Raw("replacementPrefabs")) {
    // A list on the template replaces the earlier one as a whole instead of adding to it.
    replacementPrefabs.clear();
    for (const std::u16string& entry : fields.Array("replacementPrefabs")) {
      KeyValuePair pair;
      // An unreadable element name leaves the pair with its default element, and the entry is
      // still kept.
      pair.element = TryEnumFromName<ItemData::Element>(SlimJson::Parse(entry, u"element", u"")).value_or(pair.element);
      pair.prefab = engine::Utf16ToUtf8(SlimJson::Parse(entry, u"prefab", u""));
      replacementPrefabs.push_back(std::move(pair));
    }
  }
}

// Never lets a bad date escape as a standard exception: the failure is logged and 6 February 2025
// is used in its place.
engine::DateTime HiddenMaxLevelAbilities::ParseReleaseDate(std::u16string_view text) {
  try {
    return SlimJson::ParseDateTime(text);
  } catch (const std::exception&) {
    Utils::LogError(u"HiddenMaxLevelAbilities: release date \"" + std::u16string(text) +
                    u"\" does not read; 20250206 is kept.");
    return engine::DateTime::FromParts(2025, 2, 6);
  }
}

bool HiddenMaxLevelAbilities::IsReleased() const {
  // Compares with the local clock, and the release moment itself already counts as released.
  return engine::Clock::Get().LocalNow() >= releaseDate_;
}

// The first entry for an element wins, so later duplicates are ignored; an empty string means
// there is no replacement.
std::string HiddenMaxLevelAbilities::GetPrefabForElement(ItemData::Element element) const {
  for (const KeyValuePair& pair : replacementPrefabs)
    if (pair.element == element) return pair.prefab;
  return {};
}

}  // namespace glyphrun
