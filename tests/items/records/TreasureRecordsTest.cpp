// Treasure records: the item entry's two key sets, its one-line short form and the rarity
// taken from a bonus; treasures, drops, collections and the data file through text and back.
#include <gtest/gtest.h>

#include <map>

#include "foundation/core/FormatError.h"
#include "foundation/records/RecordTestSupport.h"
#include "items/records/AllTreasureData.h"

namespace glyphrun::Data {
namespace {

using testing::ExpectRoundTrip;
using testing::LogCapture;
using Rarity = ItemData::Rarity::Type;

// Checks the treasure records from a single item entry up to the whole data file, with each larger
// record built from the smaller ones. Entries are read from text in two key sets and from a script
// object, which FakeScriptObject stands in for. ExpectRoundTrip takes one value where reading
// gives back what was written, and a written and an expected value where something changes on the
// way. FullTreasure supplies the filled record for the treasure, clone and data file checks.
TEST(TreasureRecordsTest, ItemEntryKeySets) {
  struct Case {
    const char* name;
    std::u16string text;
    int32_t level, countMin, countMax, rarityBonus, secondRarityBonus;
    Rarity rarity, secondRarity;
    ItemData::Element element;
  };
  // In the first row countMax stays at its default 1 although countMin is 2: the range is not put
  // in order. In the second no rarity is named, so bonus 40 gives Transcendent. In the third the
  // named Rare wins over bonus 5, which alone would give Heroic, while the second rarity follows
  // from srB 3. In the last row the long keys are in force, so srB 9 is ignored and the second
  // bonus stays -1.
  const Case cases[] = {
      {"long keys, count range as written", u"{id:sword,countMin:2}", 1, 2, 1, -1, -1, Rarity::Common,
       Rarity::Common, ItemData::Element::Stone},
      {"short keys, rarity from the bonus", u"{id:sword,min:2,max:3,rB:40}", 1, 2, 3, 40, -1,
       Rarity::Transcendent, Rarity::Common, ItemData::Element::Stone},
      {"short keys, second rarity from its bonus", u"{id:a,lv:4,t:Rare,rB:5,srB:3,e:Fire}", 4, 1, 1, 5, 3,
       Rarity::Rare, Rarity::Rare, ItemData::Element::Fire},
      {"long keys ignore the short second rarity", u"{id:a,element:Ice,st:Epic,srB:9,rarityType:Heroic}", 1,
       1, 1, -1, -1, Rarity::Heroic, Rarity::Common, ItemData::Element::Ice},
  };
  for (const Case& c : cases) {
    // The checks below do not say which row they belong to; the trace adds the row's name to a
    // failure.
    SCOPED_TRACE(c.name);
    const ItemInTreasure item = ItemInTreasure::FromJson(c.text);
    EXPECT_EQ(item.level, c.level);
    EXPECT_EQ(item.countMin, c.countMin);
    EXPECT_EQ(item.countMax, c.countMax);
    EXPECT_EQ(item.rarityBonus, c.rarityBonus);
    EXPECT_EQ(item.secondRarityBonus, c.secondRarityBonus);
    EXPECT_EQ(item.rarityType, c.rarity);
    EXPECT_EQ(item.secondRarityType, c.secondRarity);
    EXPECT_EQ(item.element, c.element);
  }
}

TEST(TreasureRecordsTest, ItemEntryRoundTripsInTheShortFormOnOneLine) {
  LogCapture log;
  ItemInTreasure full;
  full.id = u"axe";
  full.level = 7;
  full.countMin = 2;
  full.countMax = 5;
  // A rarity other than Common is needed here, because Common with a bonus comes back as the
  // bonus's rarity and the plain round trip would fail.
  full.rarityType = Rarity::Epic;
  full.rarityBonus = 8;
  full.secondRarityType = Rarity::Legendary;
  full.secondRarityBonus = 12;
  full.showTreasureColor = true;
  full.rngSeed = -77;
  full.element = ItemData::Element::AEther;
  ExpectRoundTrip(full);
  EXPECT_EQ(full.ToString().find(u'\n'), std::u16string::npos);
  // An entry as made, with no bonus, writes no "rB" and reads back equal.
  ItemInTreasure made;
  made.id = u"ki_crystal";
  ExpectRoundTrip(made);

  // A row holds two changes to the same full entry: one makes the value that is written, the other
  // the value that must come back. The lambdas capture nothing, so they convert to plain function
  // pointers.
  struct Loss {
    const char* name;
    void (*change)(ItemInTreasure&);
    void (*expected)(ItemInTreasure&);
  };
  // With both bonuses at 0 the entry still names Epic and Legendary, so only the numbers change to
  // -1. Common is also what an entry without a rarity reads as, so there bonus 5 decides and gives
  // Heroic.
  const Loss losses[] = {
      {"bonus 0 reads back as -1", [](ItemInTreasure& i) { i.rarityBonus = i.secondRarityBonus = 0; },
       [](ItemInTreasure& i) { i.rarityBonus = i.secondRarityBonus = -1; }},
      {"Common with a bonus takes the bonus's rarity",
       [](ItemInTreasure& i) {
         i.rarityType = Rarity::Common;
         i.rarityBonus = 5;
       },
       [](ItemInTreasure& i) {
         i.rarityType = Rarity::Heroic;
         i.rarityBonus = 5;
       }},
      {"unset id comes back empty", [](ItemInTreasure& i) { i.id.reset(); },
       [](ItemInTreasure& i) { i.id = u""; }},
  };
  for (const Loss& l : losses) {
    SCOPED_TRACE(l.name);
    // Both copies start from the untouched full entry, so one row's change does not carry over
    // into the next.
    ItemInTreasure written = full, expected = full;
    l.change(written);
    l.expected(expected);
    ExpectRoundTrip(written, expected, false);
  }
}

// A script object as the item reader sees one.
struct FakeScriptObject {
  // There is one map for each value type, so a name is found only when asked for with the type it
  // was stored under.
  std::map<std::u16string, int32_t> ints;
  std::map<std::u16string, bool> bools;
  std::map<std::u16string, std::u16string> texts;
  template <class T>
  bool Has(std::u16string_view name) const {
    if constexpr (std::is_same_v<T, int32_t>) return ints.contains(std::u16string(name));
    if constexpr (std::is_same_v<T, bool>) return bools.contains(std::u16string(name));
    if constexpr (std::is_same_v<T, std::u16string>) return texts.contains(std::u16string(name));
    // Reached for a type other than the three above, for which nothing can be stored.
    return false;
  }
  // An absent name makes at() throw std::out_of_range, so a reader that calls Get without asking
  // Has first fails the test instead of getting a silent zero.
  template <class T>
  T Get(std::u16string_view name) const {
    if constexpr (std::is_same_v<T, int32_t>) return ints.at(std::u16string(name));
    if constexpr (std::is_same_v<T, bool>) return bools.at(std::u16string(name));
    if constexpr (std::is_same_v<T, std::u16string>) return texts.at(std::u16string(name));
  }
};

TEST(TreasureRecordsTest, ItemEntryFromAScriptObject) {
  FakeScriptObject obj;
  // The names are written in the wrong case on purpose: "rARE" and "poison" must still give Rare
  // and Poison.
  obj.texts = {
      {u"id", u"bow"}, {u"rarityType", u"rARE"}, {u"element", u"poison"}, {u"secondRarityType", u"none"}};
  obj.ints = {{u"level", 3}, {u"secondRarityBonus", 16}};
  obj.bools = {{u"showTreasureColor", true}};
  const ItemInTreasure item = ItemInTreasure::FromRuneweaveObject(obj);
  EXPECT_EQ(item.id, u"bow");
  EXPECT_EQ(item.level, 3);
  EXPECT_EQ(item.countMin, 1);  // absent: the constructor's value
  EXPECT_EQ(item.rarityBonus, -1);
  EXPECT_EQ(item.rarityType, Rarity::Rare);
  EXPECT_EQ(item.secondRarityType, Rarity::Transcendent);  // "none" names no member: Common, then the bonus
  EXPECT_EQ(item.element, ItemData::Element::Poison);
  EXPECT_TRUE(item.showTreasureColor);
}

Treasure FullTreasure() {
  Treasure t;
  t.id = u"treasure_rocky";
  t.type = TreasureItem::Type::Skullnata;
  ItemInTreasure a;
  a.id = u"sword";
  a.rarityBonus = -1;
  a.secondRarityBonus = -1;
  // The same entry twice shows that duplicates stay in the list and are not folded into one.
  t.items = std::vector<ItemInTreasure>{a, a};
  t.element = ItemData::Element::Vigor;
  t.elements = std::vector<ItemData::Element>{ItemData::Element::Air, ItemData::Element::Stone};
  // The chances cover numbers that are hard to carry through text: 0.1f has no exact binary form,
  // 1e-7f is very small, one is negative and one is whole. The equality check needs the same
  // floats back, not near ones.
  t.chanceHumble = 0.5f;
  t.chanceRare = 0.1f;
  t.chanceRuby = 1e-7f;
  t.chanceGiantPerStar = -0.25f;
  t.chanceRubyPerStar = 3;
  return t;
}

TEST(TreasureRecordsTest, TreasureRoundTripAndClone) {
  LogCapture log;
  ExpectRoundTrip(FullTreasure());
  Treasure bare;
  Treasure bareBack;
  // An unset id comes back as an empty text, so the bare treasure does not equal what is read.
  bareBack.id = u"";
  bareBack.items = std::vector<ItemInTreasure>{};  // unset items come back as an empty list
  ExpectRoundTrip(bare, bareBack);

  const Treasure source = FullTreasure();
  Treasure clone = source.Clone();
  // Equality is checked before the clone is changed. Afterwards the source must still show level
  // 1, which proves that the clone has an item list of its own.
  EXPECT_TRUE(clone == source);
  (*clone.items)[0].level = 9;
  EXPECT_EQ((*source.items)[0].level, 1);

  // Elements go through the element parser: unknown names become Stone, not an error.
  const Treasure odd = Treasure::FromString(u"{elements:[fire,Æther,Bogus]}");
  // Three names go in and three elements come out, so an unknown name keeps its position. "Æther"
  // with the ligature is unknown to the parser too, although there is an AEther element.
  EXPECT_EQ(*odd.elements, (std::vector<ItemData::Element>{ItemData::Element::Fire, ItemData::Element::Stone,
                                                           ItemData::Element::Stone}));
  // The treasure type is stricter than the elements: an unknown name there throws.
  EXPECT_THROW((void)Treasure::FromString(u"{type:Shiny}"), FormatError);
}

TEST(TreasureRecordsTest, DropsCollectionsAndTheDataFile) {
  LogCapture log;
  // The two defaults differ and must not be merged: a drop read from text without an incidence
  // gets 0, one made in code starts at 1.
  EXPECT_EQ(TreasureDrop::FromString(u"{treasureId:t}").incidence, 0);
  EXPECT_EQ(TreasureDrop{}.incidence, 1);
  ExpectRoundTrip(TreasureDrop{u"t", 5});
  EXPECT_EQ((TreasureDrop{u"t", 5}.ToString()), u"{treasureId:t,incidence:5}");

  TreasureDropCollection collection{u"forest", std::vector<TreasureDrop>{{u"a", 1}, {u"b", 3}}};
  ExpectRoundTrip(collection);
  AllTreasureData all;
  all.treasures = std::vector<Treasure>{FullTreasure()};
  all.dropCollections = std::vector<TreasureDropCollection>{collection};
  ExpectRoundTrip(all);
  AllTreasureData empty;
  // Unset lists come back as empty lists, so the expected file is not the same value as the one
  // written.
  const AllTreasureData emptyBack{std::vector<Treasure>{}, std::vector<TreasureDropCollection>{}};
  ExpectRoundTrip(empty, emptyBack);
}

}  // namespace
}  // namespace glyphrun::Data
