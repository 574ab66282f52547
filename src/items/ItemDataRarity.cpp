// Enchantments: the bonus bands and their tables, rolling and setting a bonus, the record
// text (which stores no type: the type follows from the bonus), colours and text tinting.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Errors.h"
#include "engine/Random.h"
#include "foundation/SlimJson.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "render/grid/AsciiString.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

using Rarity = ItemData::Rarity;
using RType = ItemData::Rarity::Type;

// Indexed by bonus - 1, so bonus 1 is the first entry and bonus 21 the last. The bands here must
// agree with BandOf, GetTypeForBonus and IsBonusPerfect, which each state the same limits
// separately.
const std::array<RType, 21> Rarity::typeBylevelBonus = {
    RType::Uncommon,     RType::Rare,         RType::Rare,         RType::Heroic,       RType::Heroic,
    RType::Heroic,       RType::Epic,         RType::Epic,         RType::Epic,         RType::Epic,
    RType::Legendary,    RType::Legendary,    RType::Legendary,    RType::Legendary,    RType::Legendary,
    RType::Transcendent, RType::Transcendent, RType::Transcendent, RType::Transcendent, RType::Transcendent,
    RType::Transcendent};

// The lowest quality that earns each bonus, at index bonus - 1. The values must keep rising,
// because GetBonusForQuality stops at the first one above the quality it is given.
const std::array<int32_t, 21> Rarity::qualityThresholdPerBonus = {1,    4,    7,    19,   31,   43,    100,
                                                                  157,  214,  271,  571,  871,  1171,  1471,
                                                                  1771, 3484, 5197, 6910, 8623, 10336, 12049};

const std::array<int32_t, 21> Rarity::petalCountPerBonus = {0,  1,  2,  4,  6,  8,  11, 14, 17, 20, 24,
                                                            28, 32, 36, 40, 45, 50, 55, 60, 65, 70};

namespace {

// Both ends are bonuses that belong to the type. Roll reaches the high end only through its
// separate top chance.
struct Band {
  int32_t low;
  int32_t high;
};

Band BandOf(RType type) {
  switch (type) {
    case RType::Uncommon:
      return {1, 1};
    case RType::Rare:
      return {2, 3};
    case RType::Heroic:
      return {4, 6};
    case RType::Epic:
      return {7, 10};
    case RType::Legendary:
      return {11, 15};
    case RType::Transcendent:
      return {16, 21};
    default:
      // Roll handles Common before it asks for a band, so this is only a fallback.
      return {0, 1};
  }
}

// A negative seed means "not reproducible": the engine's shared source picks one.
engine::SubtractiveRandom MakeGenerator(int32_t rngSeed) {
  return engine::SubtractiveRandom(rngSeed >= 0 ? rngSeed : engine::EngineRandom::Shared().Next());
}

}  // namespace

Rarity::Rarity(Type rarityType) : type(rarityType) {
  Roll(-1);
}

Rarity::Rarity(int32_t bonus) {
  // Checked before the table is indexed, since bonus 0 would turn into a huge index.
  if (bonus < 1 || bonus > MAX_BONUS) throw engine::IndexOutOfRangeError("A rarity bonus must be 1 to 21.");
  // The type has to be set before SetBonus runs, because SetBonus zeroes everything on a Common
  // rarity.
  type = typeBylevelBonus[static_cast<size_t>(bonus - 1)];
  SetBonus(bonus, -1);
}

int32_t Rarity::levelBonus() const {
  return std::clamp(bonus_, 0, MAX_BONUS);
}

void Rarity::Roll(int32_t rngSeed) {
  if (type == Type::Common) {
    bonus_ = 0;
    isPerfect = false;
    quality = 0;
    selectedStatSeed = 0;
    return;
  }
  engine::SubtractiveRandom rng = MakeGenerator(rngSeed);
  // The order of the draws is part of the result: stat seed, then top chance, then bonus. Swapping
  // them would change what a given seed produces. SetBonus draws its stat seed first too, so the
  // same non-negative seed gives the same stat seed in both.
  selectedStatSeed = rng.Next(0, MAX_STAT_SEED);
  if (type == Type::Uncommon) {
    // The Uncommon band holds only bonus 1, so its width is 0 and the division below must not see
    // it.
    bonus_ = 1;
    isPerfect = true;
  } else {
    const Band band = BandOf(type);
    // The wider the band, the rarer its top bonus: Rare (2 to 3) gives 0.1 / 1 = 10%, Epic (7 to
    // 10) 0.1 / 3 = about 3.3%, Transcendent (16 to 21) 0.1 / 5 = 2%.
    const float topChance = 0.1f / static_cast<float>(band.high - band.low);
    if (rng.NextDouble() <= static_cast<double>(topChance)) {
      bonus_ = band.high;
      isPerfect = true;
    } else {
      // The upper bound is exclusive, so Epic draws 7, 8 or 9 here and never the perfect 10.
      bonus_ = rng.Next(band.low, band.high);
      isPerfect = false;
    }
  }
  quality = GetQualityThreshold(levelBonus());
}

// The type stays as it was. Pass a bonus from the type's own band if the type is to survive a
// record, because FromString works the type out from the bonus.
void Rarity::SetBonus(int32_t bonus, int32_t rngSeed) {
  if (type == Type::Common) {
    bonus_ = 0;
    isPerfect = false;
    quality = 0;
    selectedStatSeed = 0;
    return;
  }
  bonus_ = bonus;
  isPerfect = IsBonusPerfect(bonus);
  quality = GetQualityThreshold(bonus);
  engine::SubtractiveRandom rng = MakeGenerator(rngSeed);
  selectedStatSeed = rng.Next(0, MAX_STAT_SEED);
}

Rarity Rarity::Clone() const {
  Rarity copy;
  copy.type = type;
  copy.bonus_ = levelBonus();
  copy.isPerfect = isPerfect;
  copy.quality = quality;
  copy.selectedStatSeed = selectedStatSeed;
  return copy;
}

Rarity Rarity::FromString(std::u16string_view sjson) {
  Rarity r;
  // One key decides for the whole record: if "levelBonus" is present, all three values are read
  // under their long names, otherwise under the short ones that ToString writes.
  const bool older = SlimJson::HasKey(sjson, u"levelBonus");
  r.bonus_ = SlimJson::ParseInt(sjson, older ? u"levelBonus" : u"lv", 0);
  r.quality = SlimJson::ParseInt(sjson, older ? u"quality" : u"ql", 0);
  r.selectedStatSeed = SlimJson::ParseInt(sjson, older ? u"selectedStatSeed" : u"sSS", 0);
  r.type = GetTypeForBonus(r.bonus_);
  r.isPerfect = IsBonusPerfect(r.bonus_);
  // A missing or zero quality is filled with the minimum for the bonus, for example 19 for bonus
  // 4. Any other stored quality is kept, even where it lies above that minimum.
  if (r.quality == 0) r.quality = GetQualityThreshold(r.bonus_);
  return r;
}

std::u16string Rarity::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"lv", levelBonus());
  SlimJson::AddProperty(u"ql", quality);
  SlimJson::AddProperty(u"sSS", selectedStatSeed);
  return SlimJson::EndSerialization();
}

// Never returns Common: a bonus of 0 or less counts as Uncommon.
RType Rarity::GetTypeForBonus(int32_t bonus) {
  if (bonus > 15) return Type::Transcendent;
  if (bonus > 10) return Type::Legendary;
  if (bonus > 6) return Type::Epic;
  if (bonus > 3) return Type::Heroic;
  if (bonus < 2) return Type::Uncommon;
  return Type::Rare;
}

engine::Color Rarity::GetColorForRarity(Type rarityType) {
  return ColorConstants::GetColorForRarity(rarityType);
}

engine::Color Rarity::GetColorForBonus(int32_t bonus) {
  return GetColorForRarity(GetTypeForBonus(bonus));
}

bool Rarity::IsBonusPerfect(int32_t bonus) {
  return bonus == 1 || bonus == 3 || bonus == 6 || bonus == 10 || bonus == 15 || bonus == 21;
}

int32_t Rarity::GetQualityThreshold(int32_t forBonus) {
  if (forBonus < 1) return 0;
  return qualityThresholdPerBonus[static_cast<size_t>(std::min(forBonus, MAX_BONUS) - 1)];
}

// The index of the first threshold above the quality equals the bonus already earned. Quality 20
// passes 1, 4, 7 and 19 and stops at 31, index 4, so the bonus is 4. Quality 0 stops at index 0
// and earns none.
int32_t Rarity::GetBonusForQuality(int32_t quality) {
  for (size_t i = 0; i < qualityThresholdPerBonus.size(); ++i) {
    if (qualityThresholdPerBonus[i] > quality) return static_cast<int32_t>(i);
  }
  return MAX_BONUS;
}

int32_t Rarity::GetPetalCount(int32_t forBonus) {
  if (forBonus < 1) return 0;
  return petalCountPerBonus[static_cast<size_t>(std::min(forBonus, MAX_BONUS) - 1)];
}

// Relies on the enum values being consecutive. Transcendent is the end of the chain and returns
// itself, and values outside the range also end there.
RType Rarity::GetNextRarity(Type rarityType) {
  if (rarityType >= Type::Transcendent || rarityType < Type::Common) return Type::Transcendent;
  return static_cast<Type>(static_cast<int32_t>(rarityType) + 1);
}

void Rarity::TintString(AsciiString& field, const engine::Color& color, const Item& item,
                        bool useSecondRarity) {
  const Type rarityType = useSecondRarity ? item.GetSecondRarityType() : item.GetRarityType();
  if (rarityType == Type::Common) {
    field.color = color;
    field.isRainbow = false;
    return;
  }
  const engine::Color label = useSecondRarity ? item.GetSecondLabelColor() : item.GetLabelColor();
  const engine::Color d = label - ColorConstants::white;
  const float distance = d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
  // A white label means the item has no label colour of its own, so the rarity colour is used. The
  // squared distance allows for float rounding. Only this branch can turn the rainbow on, so a
  // custom label colour suppresses it even on a Transcendent item.
  if (distance < 1e-10f) {
    field.color = color * GetColorForRarity(rarityType);
    field.isRainbow = rarityType == Type::Transcendent;
  } else {
    field.color = color * label;
    field.isRainbow = false;
  }
}

}  // namespace glyphrun
