// The hero's potion bottle, the inventory item "potion": one kind or none, brewed from one or two
// resources, drunk through the ability buttons as its kind's drink (a child component of its
// object); it keeps the last brew and its price for refills.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "abilities/IAbilityActivationProvider.h"
#include "engine/Event.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/Cost.h"
#include "foundation/records/Resource.h"
#include "items/Inventory.h"
#include "items/Item.h"

namespace glyphrun {

class Potion : public Item, public IAbilityActivationProvider {
 public:
  enum class Type : int32_t {
    Empty = 0,
    Healing = 1,
    Armor = 2,
    Cleanse = 3,
    Vampiric = 4,
    Strength = 5,
    Invisibility = 6,
    CriticalStrike = 7,
    Alacrity = 8,
    AttackSpeed = 9,
    AoeDamage = 10,
    Experience = 11,
    FireElemental = 12,
  };

  static constexpr std::u16string_view ICON_PREFIX = u"Relics/Potions/Icons/";

  using Item::Item;

  // The content; write it through SetType, which refreshes name, icon and description.
  Type type = Type::Empty;
  // The kind of the last successful refill.
  Type lastType = Type::Empty;
  // Refilled with the last brew whenever the game returns to its menus with an empty bottle.
  bool autoRefill = false;
  // What one refill costs; written by whoever brews.
  std::vector<Data::Cost> costs;

  // Raised when a potion is drunk, while the bottle still holds its kind.
  static inline engine::Event<Potion*> OnPotionActivated;

  void SetType(Type newType);
  // All or nothing: when every cost is affordable, pays them all and takes the kind (also as
  // the last kind); otherwise nothing changes. An empty cost list refills for free.
  void Refill(Type newType);
  // The last brew again; nothing while there is none.
  void Refill();
  void UpdateContent();

  // The kind a set of resources brews; the rows are tried in order and the first match wins.
  [[nodiscard]] static Type GetPotionForResources(const std::vector<Data::Resource>& resources);
  [[nodiscard]] static bool AreResources(const std::vector<Data::Resource>& resources, Data::Resource res);
  [[nodiscard]] static bool AreResources(const std::vector<Data::Resource>& resources, Data::Resource resA,
                                         Data::Resource resB);
  // The icon path of a kind (prefix and file name); empty for a value outside the table.
  [[nodiscard]] static std::u16string IconPathFor(Type kind);

  // The inventory owns the potion: the pointer shares no ownership and is not to be kept
  // across frames.
  [[nodiscard]] static std::shared_ptr<Potion> GetItem() {
    const Inventory* inventory = Inventory::instance();
    if (inventory == nullptr) return nullptr;
    return std::shared_ptr<Potion>(std::shared_ptr<void>(),
                                   dynamic_cast<Potion*>(inventory->GetFirstItemWithId(u"potion")));
  }

  // ---- The ability buttons' provider.
  [[nodiscard]] std::u16string GetId() const override { return u"potion"; }
  [[nodiscard]] bool HasId(std::u16string_view abilityId) const override { return abilityId == u"potion"; }
  [[nodiscard]] Item* GetSourceItem() const override;
  [[nodiscard]] bool IsAvailable() const override { return type != Type::Empty; }
  [[nodiscard]] bool IsEnabled() const override { return type != Type::FireElemental; }
  [[nodiscard]] bool IsWaiting() const override { return type != Type::Empty; }
  [[nodiscard]] float GetCooldownRemaining() const override { return 0; }
  [[nodiscard]] AsciiSprite* GetIcon() const override;
  AsciiSprite* GetIcon() override { return Item::GetIcon(); }
  // The state of the kind among the object's child components, or none; raises
  // OnPotionActivated when that state accepts.
  SuperAbilityActivationState* ActivateAbility() override;

  // ---- Item text: "potion_type", "last_type", "auto_refill" always, "costs" when not empty.
  void SerializeMore() const override;
  void ParseMore(std::u16string_view sjson) override;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::Potion::Type> {
  using E = glyphrun::Potion::Type;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Empty, u"Empty"},
                                                                  {E::Healing, u"Healing"},
                                                                  {E::Armor, u"Armor"},
                                                                  {E::Cleanse, u"Cleanse"},
                                                                  {E::Vampiric, u"Vampiric"},
                                                                  {E::Strength, u"Strength"},
                                                                  {E::Invisibility, u"Invisibility"},
                                                                  {E::CriticalStrike, u"CriticalStrike"},
                                                                  {E::Alacrity, u"Alacrity"},
                                                                  {E::AttackSpeed, u"AttackSpeed"},
                                                                  {E::AoeDamage, u"AoeDamage"},
                                                                  {E::Experience, u"Experience"},
                                                                  {E::FireElemental, u"FireElemental"}};
};
