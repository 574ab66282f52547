// Quest records: every field through text and back, the losses the format has (unset texts
// come back empty, unset cost lists empty, flag changes are not written), the reader's own
// defaults, the timer rule, copying unset values and encounter lookup along a sequel chain.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"
#include "foundation/Features.h"
#include "foundation/core/FormatError.h"
#include "foundation/records/QuestCollection.h"
#include "foundation/records/QuestStats.h"
#include "foundation/records/RecordTestSupport.h"
#include "foundation/records/RecordText.h"

namespace glyphrun::Data {
namespace {

using testing::ExpectRoundTrip;
using testing::LogCapture;

// Writes quests and their smaller records to text, reads them back and compares. FullQuest is the
// common base: a test takes one copy to write and another to expect, and changes each to show what
// the format loses or adds. MakeEncounter gives its encounter one empty condition because the
// reader would add it, which keeps the two sides equal. Later tests read short texts to fix
// defaults, copying between quests and lookup through sequelRoot, and the last ones cover the
// timer and the play statistics.
Encounter MakeEncounter(const char16_t* id, int32_t level) {
  Encounter e;
  e.id = id;
  e.prefab = u"Foes/" + std::u16string(id);
  e.level = level;
  e.conditions = std::vector<Condition>{Condition{}};
  return e;
}

// Every field set to something other than its defaults, in forms the writer can carry.
Quest FullQuest() {
  Quest q;
  q.name = u"tid_rocky_plateau";
  q.id = u"rocky_plateau";
  q.sequel = u"rocky_root";
  q.level = 3;
  q.releaseDate = engine::DateTime::FromParts(2024, 6, 15, 13, 45, 0);
  q.lockedMessage = u"tid_locked";
  q.procGenLevel = 12;
  // Empty, not unset, because an unset text comes back empty and the comparison would then fail.
  // The item id of stone is set to empty for the same reason.
  q.iconId = u"";
  q.seconds = 45;
  q.resourceCollected = Resource::CrystalPowder;
  Cost stone;
  stone.resource = Resource::Stone;
  stone.amount = 25;
  stone.itemId = u"";
  stone.level = 1;
  Cost sword;
  sword.itemId = u"sword";
  sword.level = 4;
  sword.itemId = u"sword";
  sword.requiresFlag = u"show_items";
  sword.blockedByFlag = u"has_sword";
  q.costs = std::vector<Cost>{stone};
  q.rewards = std::vector<Cost>{stone, sword};
  q.deathHeadstone = false;
  q.requiredQuests = std::vector<std::u16string>{u"intro", u"waterfall"};
  q.requiredFlags = std::vector<std::u16string>{u"show_locations"};
  // An empty list is not the same as an unset one, and the round trip has to keep it so.
  q.requiredItems = std::vector<std::u16string>{};
  q.safe = true;
  // One-shot and workstation quests gain a timer when they have none, so this sample needs the
  // timeProgress set at the end to come back equal.
  q.oneShot = q.workstation = q.isGate = q.isGateShop = true;
  q.restoreAIonInventoryBack = false;
  q.customCompletionLogic = q.hideHUD = q.hideTopHUD = q.twoWay = q.hideTwoWay = true;
  q.showNewIndicator = false;
  q.customIndicator = u"tid_new";
  q.markAsSeen = true;
  q.sort = -4;
  q.background = u"Backdrops/plateau";
  q.foreground = u"Backdrops/plateau_front";
  q.walkLimitTop = 2;
  q.walkLimitBot = 9;
  q.initialHeroX = 5;
  q.initialHeroZ = 6;
  q.cameraLimitX = 400;
  q.cameraLimitSection = 7;
  q.minWalkToSpawn = 4;
  q.maxWalkToSpawn = 21;
  q.encounters = Data::SharedRecords<Encounter>({MakeEncounter(u"bat", 2), MakeEncounter(u"boar", 3)});
  q.fixedEncounters = std::vector<Encounter>{MakeEncounter(u"chest", 1)};
  q.emptyAreas = std::vector<Range>{Range{10, 20, u"f"}};
  Trigger trigger;
  trigger.type = Trigger::Type::ShowDialog;
  trigger.condition.x = 100;
  trigger.instructions = {u"tid_hello", u"2"};
  q.triggers = std::vector<Trigger>{trigger};
  q.expectedTreasureId = u"treasure_rocky";
  q.eliteIds = std::vector<std::u16string>{u"elite_bat"};
  q.eliteEncounters = 2;
  QuestSection section;
  section.rndCount = 2;
  section.rndIds = std::vector<std::u16string>{u"bat", u"boar"};
  // The second section is left at its defaults, so the list has to keep an entry that sets
  // nothing.
  q.sections = std::vector<QuestSection>{section, QuestSection{}};
  q.outro = StoryBit{u"tid_outro_1", u"tid_outro_2", u"", u"tid_ok"};
  q.progressBar = u"tid_progress";
  // 1500 of 60000 milliseconds have passed. The duration differs from the 45000 that seconds would
  // give, so a timer rebuilt from seconds would be noticed.
  q.timeProgress = TimeProgress{60000, 1500, true, 0};
  return q;
}

TEST(QuestRecordsTest, FullQuestRoundTripsButForFlagChanges) {
  LogCapture log;
  Quest q = FullQuest();
  // Flags are set on this side only, and expected is built without them, so the test would fail if
  // the writer began to carry flag changes.
  q.onPlay = FlagChanges{std::vector<std::u16string>{u"a"}, {}, {}, {}};
  q.onComplete = FlagChanges{{}, std::vector<std::u16string>{u"b"}, {}, {}};
  Quest expected = FullQuest();  // the flag-change records are not written
  ExpectRoundTrip(q, expected);
  EXPECT_TRUE(log.errors.empty());
}

TEST(QuestRecordsTest, LossesOfTheTextForm) {
  LogCapture log;
  // The two functions get separate fresh quests, so a change needed on both sides has to be made
  // in both. textStable is false where the record read back writes a different text from the first
  // one.
  struct Case {
    const char* name;
    void (*change)(Quest&);    // applied to the record that is written
    void (*expected)(Quest&);  // applied to the same record for what comes back
    bool textStable;
  };
  const Case cases[] = {
      {"unset texts come back empty",
       [](Quest& q) {
         q.name.reset();
         q.id.reset();
         q.sequel.reset();
         q.customIndicator.reset();
         q.background.reset();
         q.foreground.reset();
         q.expectedTreasureId.reset();
         q.iconId.reset();
         q.progressBar.reset();
       },
       [](Quest& q) {
         q.name = q.id = q.sequel = q.customIndicator = q.background = q.foreground = u"";
         q.expectedTreasureId = q.iconId = q.progressBar = u"";
       },
       true},
      {"unset cost lists come back empty",
       [](Quest& q) {
         q.costs.reset();
         q.rewards.reset();
       },
       [](Quest& q) { q.costs = q.rewards = std::vector<Cost>{}; }, true},
      {"unset optional parts stay unset",
       [](Quest& q) {
         // These parts come back unset and not empty. That includes lockedMessage, although the
         // texts in the first case turn from unset to empty.
         q.lockedMessage.reset();
         q.requiredQuests.reset();
         q.safe.reset();
         q.encounters.reset();
         q.triggers.reset();
         q.eliteIds.reset();
         q.sections.reset();
         q.outro.reset();
       },
       [](Quest& q) {
         q.lockedMessage.reset();
         q.requiredQuests.reset();
         q.safe.reset();
         q.encounters.reset();
         q.triggers.reset();
         q.eliteIds.reset();
         q.sections.reset();
         q.outro.reset();
       },
       true},
      {"a one-shot quest without a timer gains one",
       [](Quest& q) {
         // The timer has to be removed first, since one that is written is kept. With workstation
         // off, oneShot alone must bring it back.
         q.timeProgress.reset();
         q.workstation = false;
         q.seconds = 30;
       },
       [](Quest& q) {
         q.workstation = false;
         q.seconds = 30;
         // The duration comes from seconds: 30 gives 30000 milliseconds, with nothing elapsed.
         q.timeProgress = TimeProgress{30000, 0, false, 0};
       },
       false},
      {"a workstation quest without a timer gains one",
       [](Quest& q) {
         // The mirror of the case above: oneShot is off, so workstation alone has to cause the
         // timer, and 2 seconds become 2000 milliseconds.
         q.timeProgress.reset();
         q.oneShot = false;
         q.seconds = 2;
       },
       [](Quest& q) {
         q.oneShot = false;
         q.seconds = 2;
         q.timeProgress = TimeProgress{2000, 0, false, 0};
       },
       false},
      {"a location quest without a timer gets none",
       [](Quest& q) {
         // With both flags off no timer is made, even though seconds is still 45.
         q.timeProgress.reset();
         q.oneShot = q.workstation = false;
       },
       [](Quest& q) {
         q.timeProgress.reset();
         q.oneShot = q.workstation = false;
       },
       true},
      {"a release date before the edition's is not written",
       [](Quest& q) { q.releaseDate = engine::DateTime::FromParts(2019, 8, 7, 23, 59, 59); },
       [](Quest& q) { q.releaseDate = Features::RELEASE_DATE; }, false},
  };
  for (const Case& c : cases) {
    // Puts the case name into failure messages, as the checks inside ExpectRoundTrip are shared by
    // the whole table.
    SCOPED_TRACE(c.name);
    Quest written = FullQuest();
    c.change(written);
    Quest expected = FullQuest();
    c.expected(expected);
    ExpectRoundTrip(written, expected, c.textStable);
  }
}

TEST(QuestRecordsTest, ReaderDefaultsDifferFromTheConstructor) {
  const Quest read = Quest::FromString(u"{id:plain}");
  const Quest built;
  EXPECT_EQ(read.seconds, 0);
  EXPECT_EQ(built.seconds, 10);
  EXPECT_EQ(read.minWalkToSpawn, 0);
  EXPECT_EQ(read.maxWalkToSpawn, 0);
  EXPECT_EQ(built.minWalkToSpawn, 3);
  EXPECT_EQ(built.maxWalkToSpawn, 20);
  // An absent camera limit reads as NO_LIMIT; 0 would be a real position.
  EXPECT_EQ(read.cameraLimitX, Quest::NO_LIMIT);
  EXPECT_TRUE(read.deathHeadstone);
  EXPECT_TRUE(read.showNewIndicator);
  EXPECT_FALSE(read.safe.has_value());
  // safe has three states: unset, false and true. IsSafe treats unset as false, while the field
  // itself still tells them apart, as the last check here shows.
  EXPECT_FALSE(read.IsSafe());
  EXPECT_EQ(read.releaseDate, Features::RELEASE_DATE);
  EXPECT_FALSE(read.costs.has_value());
  // No timer is added here, because the text sets neither oneShot nor workstation.
  EXPECT_FALSE(read.timeProgress.has_value());
  EXPECT_EQ(Quest::FromString(u"{id:x,safe:false}").safe, std::optional<bool>(false));
}

TEST(QuestRecordsTest, MalformedValuesAreReaderErrors) {
  // Each text breaks one kind of value: a number, a boolean (yes is not accepted), a resource
  // name, a date and a quote that is never closed.
  for (const char16_t* text : {u"{level:abc}", u"{oneShot:yes}", u"{resourceCollected:Gold}",
                               u"{releaseDate:soon}", u"{id:\"unclosed}"}) {
    EXPECT_THROW((void)Quest::FromString(text), FormatError) << engine::Utf16ToUtf8(text);
  }
}

TEST(QuestRecordsTest, ReleasedByTheLocalClock) {
  // The fake clock is shared by the whole process, so Reset at the end has to run before other
  // tests ask for the time.
  engine::FakeClock& clock = engine::Clock::UseFake();
  Quest q;
  q.releaseDate = engine::DateTime::FromParts(2024, 3, 1);
  // 2024 is a leap year, so this is the last second before March 1.
  clock.SetLocalNow(engine::DateTime::FromParts(2024, 2, 29, 23, 59, 59));
  EXPECT_FALSE(q.IsReleased());
  clock.SetLocalNow(engine::DateTime::FromParts(2024, 3, 1));
  // The release moment itself already counts as released.
  EXPECT_TRUE(q.IsReleased());
  engine::Clock::Reset();
}

TEST(QuestRecordsTest, CopyUnsetValues) {
  Quest root = Quest::FromString(
      u"{id:root,sort:9,level:0,deathHeadstone:true,oneShot:true,restoreAIonInventoryBack:false,"
      u"background:bg,sections:[{minLevel:3,maxLevel:8}],triggers:[{type:PlayMusic,condition:{}}],seconds:"
      u"50}");
  Quest own = Quest::FromString(u"{sequel:root,sort:3,deathHeadstone:false,level:2}");
  // Values that own was given stay, such as sort 3 and level 2; gaps are filled from root, such as
  // background.
  own.CopyUnsetValuesFrom(root);
  EXPECT_EQ(own.sort, 3);
  EXPECT_TRUE(own.deathHeadstone);  // always the other's value
  EXPECT_TRUE(own.oneShot);
  EXPECT_FALSE(own.restoreAIonInventoryBack);
  // The text of own has no id, so it takes the root's id as well.
  EXPECT_EQ(own.id, u"root");
  EXPECT_EQ(own.level, 2);
  EXPECT_EQ(own.background, u"bg");
  EXPECT_EQ(own.seconds, 0);  // not copied
  // safe is set in neither quest, yet after the copy it holds false instead of being unset.
  EXPECT_TRUE(own.safe.has_value());
  EXPECT_FALSE(*own.safe);
  ASSERT_TRUE(own.sections.has_value());
  EXPECT_EQ((*own.sections)[0].minLevel, 3);
  (*own.sections)[0].minLevel = 5;  // a deep copy: the root keeps its own
  EXPECT_EQ((*root.sections)[0].minLevel, 3);

  Quest unsorted = Quest::FromString(u"{sequel:root}");
  unsorted.CopyUnsetValuesFrom(root);
  // Without a sort of its own the quest takes the root's 9, where own above kept its 3.
  EXPECT_EQ(unsorted.sort, 9);

  Quest derived;  // made in code: keeps the constructor's time limit
  derived.CopyUnsetValuesFrom(root);
  EXPECT_EQ(derived.seconds, 10);
}

TEST(QuestRecordsTest, EncounterLookupAlongTheSequelChain) {
  LogCapture log;
  auto root = std::make_shared<Quest>(Quest::FromString(
      u"{id:root,encounters:[{id:bat,level:2},{id:boar,level:3}],fixedEncounters:[{id:chest}]}"));
  // The second encounter has no id, so the lookup has to pass over it without matching. The boar
  // is in both quests at different levels, to show which one is found.
  Quest sequel = Quest::FromString(u"{id:root,sequel:root,level:1,encounters:[{id:boar,level:9},{level:4}]}");
  // Lookup and names go through this pointer. The sequel key in the text holds only an id, so the
  // link is made by hand here.
  sequel.sequelRoot = root;
  ASSERT_TRUE(sequel.GetEncounter(u"bat").has_value());
  EXPECT_EQ(sequel.GetEncounter(u"bat")->level, 2);         // the root's
  EXPECT_EQ(sequel.GetEncounter(u"boar")->level, 9);        // its own wins
  EXPECT_FALSE(sequel.GetEncounter(u"chest").has_value());  // fixed encounters do not count
  // Neither quest has a name, so the result is unset until overrideName is given.
  EXPECT_EQ(sequel.Name(), std::nullopt);
  sequel.overrideName = u"tid_override";
  EXPECT_EQ(sequel.Name(), u"tid_override");
}

TEST(QuestRecordsTest, SmallQuestRecordsRoundTrip) {
  LogCapture log;
  Cost cost;
  cost.resource = Resource::PalmLeaves;
  // A negative amount has to keep its sign.
  cost.amount = -3;
  cost.itemId = u"rope";
  cost.level = 2;
  ExpectRoundTrip(cost);
  Cost unset;  // unset item comes back empty; unset flags stay unset
  Cost unsetBack = unset;
  unsetBack.itemId = u"";
  ExpectRoundTrip(unset, unsetBack);
  EXPECT_EQ(Cost::FromString(u"{resource:Coin}").level, 1);

  // The comma in the second text and the leading space in the third must survive, so these texts
  // are not trimmed on reading.
  ExpectRoundTrip(StoryBit{u"a", u"b, c", u" d", u"OK"});
  ExpectRoundTrip(StoryBit{}, StoryBit{u"", u"", u"", u""});
  ExpectRoundTrip(TimeProgress{1000, 10, true, 0});
  // Unset and empty lists stand side by side, and each must come back as what it was.
  ExpectRoundTrip(
      FlagChanges{std::vector<std::u16string>{u"a", u"b"}, {}, std::vector<std::u16string>{}, {}});
  ExpectRoundTrip(QuestGroup{u"group", std::vector<std::u16string>{u"q1", u"q2"}});
  ExpectRoundTrip(QuestGroup{}, QuestGroup{u"", std::nullopt});

  QuestCollection collection;
  // A quest read once already carries the empty texts its unset ones become.
  const Quest second = Quest::FromString(Quest::FromString(u"{id:second}").ToString());
  collection.quests = std::vector<Quest>{FullQuest(), second};
  collection.questGroups = std::vector<QuestGroup>{QuestGroup{u"g", std::vector<std::u16string>{u"second"}}};
  ExpectRoundTrip(collection);
  // A collection whose quests were never set reads back with an empty list.
  EXPECT_TRUE(QuestCollection::FromString(QuestCollection{}.ToString()).quests == std::vector<Quest>{});
}

TEST(QuestRecordsTest, TimerUpdateStopsAtTheDuration) {
  TimeProgress t{1000, 900, true, 0};
  EXPECT_FALSE(t.IsComplete());
  t.Update(50);
  EXPECT_EQ(t.elapsedMilliseconds, 950);
  // 950 plus the largest int32 value does not fit in 32 bits, so a plain addition would overflow
  // before it could be compared with the duration. The elapsed time has to end at exactly 1000.
  t.Update(2147483647);  // no wrap-around
  EXPECT_EQ(t.elapsedMilliseconds, 1000);
  EXPECT_TRUE(t.IsComplete());
}

TEST(QuestStatsTest, ShortKeysWrittenLongKeysRead) {
  LogCapture log;
  QuestStats s;
  s.questId = u"rocky_plateau3";
  s.lastPlayedDifficulty = 3;
  s.bestTime = 900;
  s.averageTime = 1234.5f;
  // 0.1 has no exact binary form, so the writer has to give enough digits for the reader to arrive
  // at the same float.
  s.averageHPLost = 0.1f;
  s.averageHPGained = 2;
  s.averageKiGained = 3;
  s.averageXpGained = 4.25f;
  s.averageResGained = 5;
  s.averageDamageDealt = 1e-3f;
  ExpectRoundTrip(s);
  QuestStats zeros;
  zeros.questId = u"x";
  ExpectRoundTrip(zeros);
  // Values of zero are left out of the text and read back as zero.
  EXPECT_EQ(zeros.ToString().find(u"lpDiff"), std::u16string::npos);
  EXPECT_EQ(zeros.ToString().find(u"aRg"), std::u16string::npos);

  // Texts with the long keys are still read, but writing the record again uses the short ones:
  // bestTime:77 goes out as bT:77.
  const QuestStats old = QuestStats::FromString(
      u"{id:q,lastPlayedDifficulty:2,bestTime:77,averageTime:1.5,averageHPLost:2,averageHPGained:3,"
      u"averageKiGained:4,averageXpGained:99,averageResGained:6}");
  EXPECT_EQ(old.lastPlayedDifficulty, 2);
  EXPECT_EQ(old.bestTime, 77);
  EXPECT_EQ(old.averageTime, 1.5f);
  EXPECT_EQ(old.averageXpGained, 0);  // never read from the long keys
  EXPECT_EQ(old.averageResGained, 6);
  const std::u16string rewritten = old.ToString();
  EXPECT_EQ(rewritten.find(u"bestTime"), std::u16string::npos);
  EXPECT_NE(rewritten.find(u"bT:77"), std::u16string::npos);

  QuestStats cleared = s;
  // Clearing keeps the quest id and the last played difficulty and puts the other fields back to
  // what a new record has.
  cleared.ClearProgress();
  QuestStats expected;
  expected.questId = s.questId;
  expected.lastPlayedDifficulty = 3;
  EXPECT_TRUE(cleared == expected);
}

}  // namespace
}  // namespace glyphrun::Data
