// The small value types items are made of: elements, enchantments (rarities), gems, ability
// and stat definitions, the runestone record and the weapon hand rule, with their record
// texts and the element operations.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "foundation/RarityType.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class AsciiString;
class DataHeavyStat;
class Item;

struct ItemData {
  enum class Element : int32_t { Stone = 0, Ice = 1, Fire = 2, Poison = 3, Vigor = 4, AEther = 5, Air = 6 };

  enum class HandType : int32_t { LeftOrRight = 0, LeftOnly = 1, RightOnly = 2, DoubleHanded = 3 };

  // ---- Element operations. Values outside Ice..Air behave as Stone.
  [[nodiscard]] static Element Counters(Element e);
  [[nodiscard]] static Element CounteredBy(Element e);
  [[nodiscard]] static char16_t CharForElement(Element e);
  [[nodiscard]] static std::u16string_view NameForElement(Element e);
  [[nodiscard]] static std::u16string_view ReplacementTidForElement(Element e);
  // Exact member names or their lower-case forms; anything else (also "Stone") gives Stone.
  [[nodiscard]] static Element ParseElement(std::u16string_view elementName);
  [[nodiscard]] static Element ParseElement(std::u16string_view elementName, bool ignoreCase);
  // Ice..Air, uniformly, from the engine's shared source.
  [[nodiscard]] static Element RandomElement();

  // ---- An enchantment.
  struct Rarity {
    using Type = RarityType;
    static constexpr int32_t MAX_BONUS = 21;
    static constexpr int32_t MAX_STAT_SEED = 999999;  // exclusive

    Type type = Type::Common;
    bool isPerfect = false;
    int32_t quality = 0;
    int32_t selectedStatSeed = 0;
    // Chosen from the seed when the item loads its abilities; never stored.
    int32_t selectedAbilityIndex = 0;
    int32_t selectedAbilityIndex2 = 0;

    Rarity() = default;
    // Rolls the bonus for the type with a clock-seeded draw.
    explicit Rarity(Type rarityType);
    // The type that belongs to the bonus (1..21, else IndexOutOfRangeError).
    explicit Rarity(int32_t bonus);

    // The stored bonus clamped to 0..21; the setter stores what it is given.
    [[nodiscard]] int32_t levelBonus() const;
    void SetLevelBonus(int32_t bonus) { bonus_ = bonus; }

    // A negative seed draws from a clock-seeded generator.
    void Roll(int32_t rngSeed);
    void SetBonus(int32_t bonus, int32_t rngSeed);
    // Type, clamped bonus, perfect flag, quality and stat seed; not the selected indices.
    [[nodiscard]] Rarity Clone() const;

    [[nodiscard]] static Rarity FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;

    [[nodiscard]] static Type GetTypeForBonus(int32_t bonus);
    [[nodiscard]] static engine::Color GetColorForRarity(Type rarityType);
    [[nodiscard]] static engine::Color GetColorForBonus(int32_t bonus);
    [[nodiscard]] static bool IsBonusPerfect(int32_t bonus);
    [[nodiscard]] static int32_t GetQualityThreshold(int32_t forBonus);
    [[nodiscard]] static int32_t GetBonusForQuality(int32_t quality);
    [[nodiscard]] static int32_t GetPetalCount(int32_t forBonus);
    [[nodiscard]] static Type GetNextRarity(Type rarityType);
    // Colours a text line by the item's (first or second) enchantment.
    static void TintString(AsciiString& field, const engine::Color& color, const Item& item,
                           bool useSecondRarity);

    static const std::array<Type, 21> typeBylevelBonus;
    static const std::array<int32_t, 21> qualityThresholdPerBonus;
    static const std::array<int32_t, 21> petalCountPerBonus;

   private:
    int32_t bonus_ = 0;
  };

  // ---- One gem set into an item.
  struct Gemstone {
    enum class EffectType : int32_t {
      CritChance = 0,
      CritMult = 1,
      Damage = 2,
      UnmakeChance = 3,
      ArmorDamageMultiplier = 4,
      Health = 5,
      MoveSpeed = 6,
      MaxArmor = 7,
      ArmorPerSecond = 8,
      LifestealChance = 9,
      CooldownReduction = 10
    };

    std::u16string id;
    int32_t level = 1;
    std::optional<std::u16string> sig;

    [[nodiscard]] float CalculateStat(EffectType effectType) const;
    [[nodiscard]] static engine::Color GetGemColor(std::u16string_view gemId);
    // '?' for an unknown id.
    [[nodiscard]] static char16_t IdToChar(std::u16string_view gemId);
    [[nodiscard]] static std::optional<std::u16string> CharToId(char16_t c);
    // Letter, one level digit, then the signature; no gem for shorter texts or unknown letters.
    [[nodiscard]] static std::optional<Gemstone> FromString(std::u16string_view s);
    [[nodiscard]] std::u16string ToString() const;
    friend bool operator==(const Gemstone&, const Gemstone&) = default;
  };

  // ---- The six sockets, in slot order big A, big B, small A..D.
  struct Gems {
    static constexpr std::array<std::u16string_view, 6> KEYS = {u"bA", u"bB", u"sA", u"sB", u"sC", u"sD"};
    std::array<std::optional<Gemstone>, 6> slots;

    [[nodiscard]] std::optional<Gemstone>& bigA() { return slots[0]; }
    [[nodiscard]] std::optional<Gemstone>& bigB() { return slots[1]; }
    [[nodiscard]] std::optional<Gemstone>& smallA() { return slots[2]; }
    [[nodiscard]] std::optional<Gemstone>& smallB() { return slots[3]; }
    [[nodiscard]] std::optional<Gemstone>& smallC() { return slots[4]; }
    [[nodiscard]] std::optional<Gemstone>& smallD() { return slots[5]; }

    [[nodiscard]] bool IsEmpty() const;
    [[nodiscard]] std::u16string GetGemSequenceId() const;
    [[nodiscard]] static Gems FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
    friend bool operator==(const Gems&, const Gems&) = default;
  };

  // ---- One stat of an ability, or a base stat of an item.
  struct Stat {
    enum class Type : int32_t {
      None = 0,
      Damage = 1,
      Health = 2,
      Armor = 3,
      ElementDamage = 4,
      ElementArmor = 5,
      AttackSpeed = 6,
      EvadeChance = 7,
      AoeChance = 8,
      LifestealChance = 9,
      CritChance = 10,
      CritMult = 11,
      SubAbilityDuration = 12,
      ChanceToApply = 13,
      Stun = 14,
      TicsPerMove = 15,
      Custom = 16,
      ArmorPerSecond = 17,
      MaxArmor = 18,
      Range = 19,
      ChanceToMiss = 20,
      UnmakeResist = 21,
      PierceCount = 22,
      BulletCollisionWidth = 23,
      CooldownReduction = 24
    };

    // The member values are those of a stat made in code; the text reader has its own defaults.
    Type type = Type::None;
    std::optional<std::u16string> prefab = std::u16string(u"stat_basic");
    bool rareStatOnly = false;
    bool computeEvenIfRareOnly = true;
    bool canBeEnchanted = false;
    float baseValue = 0;
    float levelMult = 0;
    float minValue = 0;
    bool floorResult = false;
    std::optional<std::vector<std::u16string>> customParams;
    const DataHeavyStat* dataHeavyStat = nullptr;

    // The value at a display level (rounded halves to even, at most 32).
    [[nodiscard]] float Compute(float itemDisplayLevel, float resultMultiplier) const;
    void TryInitDataHeavyStat(std::u16string_view itemId);
    [[nodiscard]] Stat Clone() const { return *this; }
    [[nodiscard]] static Stat FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
  };

  // ---- An ability definition; the abilities asset holds the masters, items hold clones.
  struct Ability {
    enum class ApplyWhen : int32_t { Start = 0, Equip = 1, AttackEnd = 2, AttackedByEnemy = 3 };
    enum class ApplyTo : int32_t { Item = 0, Character = 1, Bullet = 2 };
    using Strings = std::shared_ptr<const std::vector<std::u16string>>;

    std::u16string id;
    std::u16string modifierIdOverride;
    std::optional<std::u16string> abbreviation;
    std::optional<std::u16string> sibling;
    ApplyWhen applyWhen = ApplyWhen::Start;
    ApplyTo applyTo = ApplyTo::Item;
    bool applySubAbility = false;
    // Shared between clones, as the arrays are.
    Strings items;
    Strings elements;
    Strings combinatorySubAbilities;
    std::optional<std::u16string> description;
    std::optional<Stat> stat;
    float subAbilityStatMult = 1;
    std::shared_ptr<Ability> subAbility;
    bool canBeEnchanted = true;
    bool applyRarity = false;
    bool applyRarity2 = false;

    // Deep for the stat and the sub-ability; the arrays are shared.
    [[nodiscard]] Ability Clone() const;
    [[nodiscard]] static Ability FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
    [[nodiscard]] std::u16string GetDescription(const Item& parentItem, float statMultiplier,
                                                std::optional<float> statValueOverride) const;
    [[nodiscard]] float ComputeDescriptionStatValue(const Item& parentItem, float statMultiplier) const;
  };

  // ---- The element and enchantment a runestone carries.
  struct RunestoneInfo {
    Element element = Element::Stone;
    std::optional<Rarity> rarity;
    int32_t selectedAbilitiesSeed = 0;

    [[nodiscard]] RunestoneInfo Clone() const;
    void Roll(int32_t rngSeed);
    [[nodiscard]] static RunestoneInfo FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
  };
};

}  // namespace glyphrun

namespace glyphrun {

template <>
struct EnumNames<ItemData::Element> {
  using E = ItemData::Element;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Stone, u"Stone"}, {E::Ice, u"Ice"},       {E::Fire, u"Fire"}, {E::Poison, u"Poison"},
      {E::Vigor, u"Vigor"}, {E::AEther, u"AEther"}, {E::Air, u"Air"}};
};

template <>
struct EnumNames<ItemData::HandType> {
  using E = ItemData::HandType;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::LeftOrRight, u"LeftOrRight"},
                                                                  {E::LeftOnly, u"LeftOnly"},
                                                                  {E::RightOnly, u"RightOnly"},
                                                                  {E::DoubleHanded, u"DoubleHanded"}};
};

template <>
struct EnumNames<ItemData::Gemstone::EffectType> {
  using E = ItemData::Gemstone::EffectType;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::CritChance, u"CritChance"},
      {E::CritMult, u"CritMult"},
      {E::Damage, u"Damage"},
      {E::UnmakeChance, u"UnmakeChance"},
      {E::ArmorDamageMultiplier, u"ArmorDamageMultiplier"},
      {E::Health, u"Health"},
      {E::MoveSpeed, u"MoveSpeed"},
      {E::MaxArmor, u"MaxArmor"},
      {E::ArmorPerSecond, u"ArmorPerSecond"},
      {E::LifestealChance, u"LifestealChance"},
      {E::CooldownReduction, u"CooldownReduction"}};
};

template <>
struct EnumNames<ItemData::Stat::Type> {
  using E = ItemData::Stat::Type;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::None, u"None"},
      {E::Damage, u"Damage"},
      {E::Health, u"Health"},
      {E::Armor, u"Armor"},
      {E::ElementDamage, u"ElementDamage"},
      {E::ElementArmor, u"ElementArmor"},
      {E::AttackSpeed, u"AttackSpeed"},
      {E::EvadeChance, u"EvadeChance"},
      {E::AoeChance, u"AoeChance"},
      {E::LifestealChance, u"LifestealChance"},
      {E::CritChance, u"CritChance"},
      {E::CritMult, u"CritMult"},
      {E::SubAbilityDuration, u"SubAbilityDuration"},
      {E::ChanceToApply, u"ChanceToApply"},
      {E::Stun, u"Stun"},
      {E::TicsPerMove, u"TicsPerMove"},
      {E::Custom, u"Custom"},
      {E::ArmorPerSecond, u"ArmorPerSecond"},
      {E::MaxArmor, u"MaxArmor"},
      {E::Range, u"Range"},
      {E::ChanceToMiss, u"ChanceToMiss"},
      {E::UnmakeResist, u"UnmakeResist"},
      {E::PierceCount, u"PierceCount"},
      {E::BulletCollisionWidth, u"BulletCollisionWidth"},
      {E::CooldownReduction, u"CooldownReduction"}};
};

template <>
struct EnumNames<ItemData::Ability::ApplyWhen> {
  using E = ItemData::Ability::ApplyWhen;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Start, u"Start"},
                                                                  {E::Equip, u"Equip"},
                                                                  {E::AttackEnd, u"AttackEnd"},
                                                                  {E::AttackedByEnemy, u"AttackedByEnemy"}};
};

template <>
struct EnumNames<ItemData::Ability::ApplyTo> {
  using E = ItemData::Ability::ApplyTo;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Item, u"Item"}, {E::Character, u"Character"}, {E::Bullet, u"Bullet"}};
};

}  // namespace glyphrun
