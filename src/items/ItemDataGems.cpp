// Gems: the gem letters and colours, a gem's stat by its level, the gemstone text (letter,
// level digit, signature) and the six sockets' record.
#include <cmath>
#include <string>

#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "items/ItemData.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

using Gemstone = ItemData::Gemstone;
using Gems = ItemData::Gems;

namespace {

// Describes gems through one constant table and converts them to and from short texts. Lookups by
// id go through FindById, and CharToId searches the same table by letter. A gem's text is built
// from its letter, level and signature, and Gems stores up to six such texts under fixed socket
// keys. Unknown ids and letters give fallback values instead of errors.
struct GemInfo {
  std::u16string_view id;
  char16_t letter;
  engine::Color color;
};

// Letters are case-sensitive and must stay unique, since CharToId returns the first match. Stored
// gem texts contain them, so changing one changes how existing texts are read.
const GemInfo kGems[] = {
    {u"diamond_gem", u'D', ColorConstants::lightGrey},
    {u"emerald_gem", u'E', ColorConstants::rarityHeroic},
    {u"ruby_gem", u'R', ColorConstants::rarityLegendary},
    {u"sapphire_gem", u'S', ColorConstants::rarityEpic},
    {u"amethyst_gem", u'a', ColorConstants::purple},
    {u"opal_gem", u'o', ColorConstants::white},
    {u"quartz_gem", u'q', ColorConstants::partyPink},
    {u"topaz_gem", u't', ColorConstants::orange},
};

const GemInfo* FindById(std::u16string_view id) {
  for (const GemInfo& g : kGems) {
    if (g.id == id) return &g;
  }
  return nullptr;
}

}  // namespace

float Gemstone::CalculateStat(EffectType effectType) const {
  // A level below 1 has no logarithm; such a gem adds nothing.
  const float n = level >= 1 ? std::nearbyint(std::log2(static_cast<float>(level)) + 1.0f) : 0.0f;
  switch (effectType) {
    case EffectType::CritChance:
    case EffectType::UnmakeChance:
    case EffectType::CooldownReduction:
      return n;
    case EffectType::CritMult:
    case EffectType::ArmorDamageMultiplier:
      // These are multipliers, so a gem that adds nothing yields 1 rather than 0; level 4 yields
      // 1.3.
      return 1.0f + 0.1f * n;
    case EffectType::Damage:
    case EffectType::MaxArmor:
      return 2.0f * n;
    case EffectType::Health:
    case EffectType::LifestealChance:
      return 3.0f * n;
    case EffectType::ArmorPerSecond:
      return 0.25f * n;
    // MoveSpeed has no case above, so it ends here too: it is logged and counts as 0.
    default:
      Utils::LogError(u"Not supported gemstone effect type: " + EnumToName(effectType));
      return 0.0f;
  }
}

engine::Color Gemstone::GetGemColor(std::u16string_view gemId) {
  const GemInfo* g = FindById(gemId);
  return g ? g->color : ColorConstants::grey;
}

char16_t Gemstone::IdToChar(std::u16string_view gemId) {
  const GemInfo* g = FindById(gemId);
  return g ? g->letter : u'?';
}

std::optional<std::u16string> Gemstone::CharToId(char16_t c) {
  for (const GemInfo& g : kGems) {
    if (g.letter == c) return std::u16string(g.id);
  }
  return std::nullopt;
}

std::optional<Gemstone> Gemstone::FromString(std::u16string_view s) {
  if (s.size() < 2) return std::nullopt;
  auto id = CharToId(s[0]);
  if (!id) return std::nullopt;
  Gemstone gem;
  gem.id = std::move(*id);
  // "R3xy" gives a ruby_gem of level 3 with the signature "xy"; "R3" leaves the signature unset.
  gem.level = static_cast<int32_t>(s[1]) - static_cast<int32_t>(u'0');
  if (s.size() > 2) gem.sig = std::u16string(s.substr(2));
  return gem;
}

std::u16string Gemstone::ToString() const {
  // An unknown id is written as '?', which FromString reads back as no gem.
  std::u16string text(1, IdToChar(id));
  text += ToText(level);
  if (sig) text += *sig;
  return text;
}

bool Gems::IsEmpty() const {
  for (const auto& slot : slots) {
    if (slot) return false;
  }
  return true;
}

std::u16string Gems::GetGemSequenceId() const {
  if (IsEmpty()) return {};
  std::u16string id;
  for (const auto& slot : slots) id.push_back(slot ? Gemstone::IdToChar(slot->id) : u'?');
  return id;
}

Gems Gems::FromString(std::u16string_view sjson) {
  Gems gems;
  for (size_t i = 0; i < KEYS.size(); ++i) {
    // KEYS and slots share their index, so their orders must match. A missing key and an
    // unreadable gem text both leave the socket empty.
    if (const auto text = SlimJson::Parse(sjson, KEYS[i])) gems.slots[i] = Gemstone::FromString(*text);
  }
  return gems;
}

std::u16string Gems::ToString() const {
  SlimJson::BeginSerialization();
  for (size_t i = 0; i < KEYS.size(); ++i) {
    if (slots[i]) SlimJson::AddProperty(KEYS[i], std::u16string_view(slots[i]->ToString()));
  }
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
