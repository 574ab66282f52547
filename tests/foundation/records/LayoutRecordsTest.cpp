// Location layout records: sections with nested sub-sections, encounters and their
// conditions (inline, as an array, or made from the encounter's own keys), ranges, triggers
// and their conditions, through text and back; copies are deep; deep nesting is refused.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/core/FormatError.h"
#include "foundation/records/Encounter.h"
#include "foundation/records/QuestSection.h"
#include "foundation/records/Range.h"
#include "foundation/records/RecordTestSupport.h"
#include "foundation/records/Trigger.h"

namespace glyphrun::Data {
namespace {

using testing::ExpectRoundTrip;
using testing::LogCapture;

// Builds layout records by hand for ExpectRoundTrip, then reads short texts to pin down what
// absent keys turn into. Requires makes the one-flag condition used both in the samples and as the
// expected result of reading an encounter's own keys. The checks on conditions and ranges count on
// no flag being set and no item being held while they run. kMax is what an empty trigger condition
// has for x and section.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

Condition Requires(const char16_t* flag) {
  Condition c;
  c.requiresFlag = flag;
  return c;
}

QuestSection FullSection() {
  QuestSection s;
  s.rndCount = 3;
  s.rndIds = std::vector<std::u16string>{u"bat", u"boar"};
  // A limit of 0 is a value of its own and has to come back as 0, not as a missing entry.
  s.maxPerId = std::vector<std::pair<std::u16string, int32_t>>{{u"bat", 2}, {u"boar", 0}};
  s.minX = -5;
  s.maxX = 40;
  s.minY = 1;
  s.maxY = 7;
  s.minLevel = 3;
  s.maxLevel = 8;
  s.procGen = ProcGen{30, 4, 12, std::vector<std::u16string>{u"boss"}};
  Encounter chest;
  chest.id = u"chest";
  chest.x = 12;
  chest.y = 0;
  chest.random = 0.25f;
  chest.conditions = std::vector<Condition>{Requires(u"show_items")};
  s.fixedEncounters = std::vector<Encounter>{chest};
  s.allowElite = true;
  s.subSectionSpawn = SubSectionSpawn{50, u"gate_keeper", 2, false};
  QuestSection sub;
  sub.rndCount = 1;
  // The sub-section holds an empty one in turn, so writing, reading, comparing and copying all
  // have to go two levels down.
  sub.subSection = Box<QuestSection>(QuestSection{});
  s.subSection = Box<QuestSection>(sub);
  return s;
}

TEST(LayoutRecordsTest, SectionRoundTripAndDeepCopy) {
  LogCapture log;
  ExpectRoundTrip(FullSection());
  ExpectRoundTrip(QuestSection{});

  const auto copies = QuestSection::Copy(std::vector<QuestSection>{FullSection()});
  ASSERT_TRUE(copies.has_value());
  EXPECT_TRUE((*copies)[0] == FullSection());
  EXPECT_EQ((*copies)[0].minLevel, 3);
  EXPECT_EQ((*copies)[0].maxLevel, 8);
  // A second copy, changed through its box. If boxes were shared, the 9 would show up in copies as
  // well, which must still read 1.
  auto changed = *copies;
  changed[0].subSection->rndCount = 9;  // the copy owns its sub-section
  EXPECT_EQ((*copies)[0].subSection->rndCount, 1);
  EXPECT_FALSE(QuestSection::Copy(std::nullopt).has_value());
  EXPECT_TRUE(log.errors.empty());
}

TEST(LayoutRecordsTest, SubSectionsNestedTooDeeplyAreAReaderError) {
  // The braces balance, 200 opened around an empty section and 200 closed, so the depth is the
  // only thing wrong with this text.
  std::u16string text;
  for (int i = 0; i < 200; ++i) text += u"{subSection:";
  text += u"{}";
  for (int i = 0; i < 200; ++i) text += u"}";
  EXPECT_THROW((void)QuestSection::FromString(text), FormatError);
}

TEST(LayoutRecordsTest, EncounterConditions) {
  LogCapture log;
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<Condition> conditions;
  };
  Condition both;
  both.requiresFlag = u"f";
  both.blockedByItem = u"key";
  // An encounter's own keys make a single condition, so a flag and an item together give one entry
  // with both, not two. When the array is there, requiresFlag:x is ignored. An empty array stays
  // empty and does not become one empty condition.
  const Case cases[] = {
      {"own flag key", u"{id:a,requiresFlag:f}", {Requires(u"f")}},
      {"no condition keys: one empty condition", u"{id:a}", {Condition{}}},
      {"own keys together", u"{id:a,requiresFlag:f,blockedByItem:key}", {both}},
      {"an array wins over own keys",
       u"{requiresFlag:x,conditions:[{requiresFlag:f},{}]}",
       {Requires(u"f"), {}}},
      {"an empty array", u"{conditions:[]}", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Encounter e = Encounter::FromString(c.text);
    // The list is dereferenced next, so a missing one has to stop the test here.
    ASSERT_TRUE(e.conditions.has_value());
    EXPECT_EQ(*e.conditions, c.conditions);
  }
  // An empty condition always holds; with no flags set, a required flag does not.
  EXPECT_TRUE(Encounter::FromString(u"{id:a}").EvaluateConditions());
  EXPECT_FALSE(Encounter::FromString(u"{id:a,requiresFlag:f}").EvaluateConditions());
  // Blocking keys hold as long as the flag is unset and the item is not held; required ones are
  // the reverse.
  EXPECT_TRUE(Encounter::FromString(u"{id:a,blockedByFlag:f,blockedByItem:i}").EvaluateConditions());
  EXPECT_FALSE(Encounter::FromString(u"{requiresItem:sword}").EvaluateConditions());
  EXPECT_TRUE(Encounter{}.EvaluateConditions());
}

TEST(LayoutRecordsTest, EncounterRoundTrips) {
  LogCapture log;
  Encounter full;
  full.id = u"bat";
  full.instanceId = u"bat_1";
  full.prefab = u"Foes/bat";
  full.incidence = 0;
  full.random = 0.3f;
  full.x = -2;
  full.y = 4;
  full.level = 7;
  full.points = 5;
  full.conditions = std::vector<Condition>{Requires(u"a"), Requires(u"b")};
  full.args = u"speed=2";
  ExpectRoundTrip(full);

  Encounter inlineOne = full;
  // A single condition is written as the encounter's own keys, so the word "conditions" must not
  // appear. The two conditions in full need the array.
  inlineOne.conditions = std::vector<Condition>{Requires(u"a")};
  ExpectRoundTrip(inlineOne);
  EXPECT_EQ(inlineOne.ToString().find(u"conditions"), std::u16string::npos);

  // No conditions at all comes back as one empty condition; the text stays the same.
  Encounter none;
  none.id = u"plain";
  Encounter noneBack = none;
  noneBack.conditions = std::vector<Condition>{Condition{}};
  ExpectRoundTrip(none, noneBack);

  // The reader's defaults differ from the constructor's.
  const Encounter read = Encounter::FromString(u"{id:x}");
  EXPECT_EQ(read.incidence, 0);
  EXPECT_EQ(Encounter{}.incidence, 1);
  EXPECT_EQ(read.level, 1);
  EXPECT_EQ(read.x, Encounter::UNSET);
  EXPECT_EQ(read.random, 1.0f);
}

TEST(LayoutRecordsTest, RangeCountsOnlyWhileItsFlagHolds) {
  // Both ends belong to the range: 10 and 20 are inside, 21 is not.
  const Range plain{10, 20, std::nullopt};
  EXPECT_TRUE(plain.IsInside(10));
  EXPECT_TRUE(plain.IsInside(20));
  EXPECT_FALSE(plain.IsInside(21));
  // An empty flag counts as no flag, so the range applies.
  EXPECT_TRUE((Range{10, 20, u""}).IsInside(15));
  EXPECT_FALSE((Range{10, 20, u"f"}).IsInside(15));  // flag f is not set
  LogCapture log;
  ExpectRoundTrip(Range{10, 20, u"f"});
  ExpectRoundTrip(Range{-1, 0, std::nullopt});
}

TEST(LayoutRecordsTest, TriggersAndTheirConditions) {
  LogCapture log;
  Trigger t;
  t.type = Trigger::Type::LerpCameraTo;
  t.condition.x = 5;
  // The largest int32 value has to pass through the text unchanged.
  t.condition.section = kMax;
  t.condition.completeQuest = true;
  t.condition.leaveQuest = true;
  t.condition.requiresFlag = u"r";
  t.condition.blockedByFlag = u"b";
  t.condition.characterDead = u"boss";
  t.condition.enemyEngaged = u"bat";
  t.condition.enemyCount = 3;
  t.instructions = {u"10", u"2.5"};
  ExpectRoundTrip(t);
  Trigger noCount = t;
  // -1 is also what an empty condition reads as, so it must come back the same whether or not it
  // is written.
  noCount.condition.enemyCount = -1;
  noCount.instructions.clear();
  ExpectRoundTrip(noCount);

  // Nothing has been logged so far, so the single error counted below belongs to the trigger
  // without a condition block.
  EXPECT_TRUE(log.errors.empty());
  const Trigger missing = Trigger::FromString(u"{type:PlayMusic}");
  EXPECT_EQ(missing.type, Trigger::Type::PlayMusic);
  // A missing block gives 0 for x and section, while the empty block read further down gives kMax
  // for both.
  EXPECT_EQ(missing.condition.x, 0);
  EXPECT_EQ(missing.condition.section, 0);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0],
            "Trigger is missing a condition block (will add a blank one) in json: {type:PlayMusic}");

  const Trigger empty = Trigger::FromString(u"{condition:{}}");
  // A text without a type reads as CompleteQuest, but an unknown type name is refused.
  EXPECT_EQ(empty.type, Trigger::Type::CompleteQuest);
  EXPECT_EQ(empty.condition.x, kMax);
  EXPECT_EQ(empty.condition.section, kMax);
  EXPECT_EQ(empty.condition.enemyCount, -1);
  EXPECT_THROW((void)Trigger::FromString(u"{type:Explode,condition:{}}"), FormatError);
}

TEST(LayoutRecordsTest, SmallLayoutRecordsRoundTrip) {
  LogCapture log;
  ExpectRoundTrip(ProcGen{});
  // An empty id list has to stay empty and not turn into an unset one, which the default ProcGen
  // covers.
  ExpectRoundTrip(ProcGen{10, 2, 5, std::vector<std::u16string>{}});
  EXPECT_EQ(ProcGen::FromString(u"{}").pointsPerLevel, -1);
  ExpectRoundTrip(SubSectionSpawn{});
  ExpectRoundTrip(SubSectionSpawn{3, u"keeper", 4, false});
  // Without the key, x reads as 999 and not 0.
  EXPECT_EQ(SubSectionSpawn::FromString(u"{}").x, 999);
  Condition all;
  all.requiresFlag = u"a";
  all.blockedByFlag = u"b";
  all.requiresItem = u"c";
  all.blockedByItem = u"d";
  ExpectRoundTrip(all);
  ExpectRoundTrip(Condition{});
}

}  // namespace
}  // namespace glyphrun::Data
