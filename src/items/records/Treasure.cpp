// Reading and writing a treasure kind.
#include "items/records/Treasure.h"

#include <array>
#include <utility>

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {
namespace {

// The seventeen chances in the order they are written.
template <class T>
auto Chances(T& t) {
  using F = decltype(&t.chanceHumble);
  // Pairs each key with a pointer into the given treasure, so reader and writer share one list and
  // a new chance needs only one more row here. F becomes a pointer to const float when T is const,
  // which lets ToString use the same function. The pointers are valid only as long as that
  // treasure. Nine base chances and eight per-star gains make the seventeen; Humble has no
  // per-star gain.
  return std::to_array<std::pair<std::u16string_view, F>>({
      {u"chanceHumble", &t.chanceHumble},
      {u"chanceCommon", &t.chanceCommon},
      {u"chanceGiant", &t.chanceGiant},
      {u"chanceRare", &t.chanceRare},
      {u"chanceEpic", &t.chanceEpic},
      {u"chanceGold", &t.chanceGold},
      {u"chanceEmerald", &t.chanceEmerald},
      {u"chanceSapphire", &t.chanceSapphire},
      {u"chanceRuby", &t.chanceRuby},
      {u"chanceCommonPerStar", &t.chanceCommonPerStar},
      {u"chanceGiantPerStar", &t.chanceGiantPerStar},
      {u"chanceRarePerStar", &t.chanceRarePerStar},
      {u"chanceEpicPerStar", &t.chanceEpicPerStar},
      {u"chanceGoldPerStar", &t.chanceGoldPerStar},
      {u"chanceEmeraldPerStar", &t.chanceEmeraldPerStar},
      {u"chanceSapphirePerStar", &t.chanceSapphirePerStar},
      {u"chanceRubyPerStar", &t.chanceRubyPerStar},
  });
}

}  // namespace

// Clone runs through this function and ToString, so a field missing from either one is lost in the
// copy.
Treasure Treasure::FromString(std::u16string_view sjson) {
  Treasure t;
  t.id = SlimJson::Parse(sjson, u"id");
  t.type = SlimJson::ParseEnum<TreasureItem::Type>(sjson, u"type");
  t.items = detail::ParseRecords<ItemInTreasure>(sjson, u"items");
  t.element = SlimJson::ParseEnum<ItemData::Element>(sjson, u"element");
  t.elements = SlimJson::ParseArray(sjson, u"elements",
                                    [](const std::u16string& name) { return ItemData::ParseElement(name); });
  // The pair is copied but its pointer still aims into t, so the assignment fills the record
  // itself. A chance absent from the text becomes 0.
  for (auto [key, field] : Chances(t)) *field = SlimJson::ParseFloat(sjson, key, 0);
  return t;
}

std::u16string Treasure::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", id);
  SlimJson::AddProperty(u"type", std::u16string_view(EnumToName(type)));
  SlimJson::AddProperty(u"items", items);
  SlimJson::AddProperty(u"element", std::u16string_view(EnumToName(element)));
  // The list of elements is written only when set, while the single element above is always
  // written.
  detail::AddIfSet(u"elements", elements);
  // Chances are written even at 0, so the text names all of them.
  for (auto [key, field] : Chances(*this)) SlimJson::AddProperty(key, *field);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
