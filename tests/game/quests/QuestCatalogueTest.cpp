// The quest catalogue: file order, derived star levels, sequel chains, groups, and the
// reports for broken files and for ids that another id followed by digits would shadow.
#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "foundation/ExceptionHandlingUI.h"

namespace glyphrun {
namespace {

using testing_quests::QuestTest;

using QuestCatalogueTest = QuestTest;

// One budget section with two levels per step; a second quest whose budget follows the
// running sum of the levels.
constexpr const char16_t* kDerived =
    uR"({quests:[
  {id:cave,procGenLevel:3,sections:[
    {procGen:{points:10,pointsPerLevel:2,maxLevel:0},fixed:[{id:a,level:0},{id:b,level:2}]},
    {procGen:{points:5,pointsPerLevel:1,maxLevel:7}}]},
  {id:mine,procGenLevel:2,sections:[{procGen:{points:10,maxLevel:0}}]}]})";

// Each star level is a full record of its own in the catalogue. procGenLevel:3 gives cave its base
// plus three derived records and procGenLevel:2 gives mine its base plus two, so 4 + 3 = 7.
TEST_F(QuestCatalogueTest, DerivedLevelsFollowTheirBaseAndChainBehindIt) {
  Load(kDerived);
  ASSERT_EQ(quests->AllQuestData().size(), 7u);  // cave 0-3, mine 0-2
  const auto root = quests->GetQuestById(u"cave");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->level, 0);

  const auto level2 = quests->GetQuestByIdAndDifficulty(u"cave", 2);
  ASSERT_TRUE(level2);
  EXPECT_EQ(level2->level, 2);
  // The reference points into the record that level2 holds, so level2 has to outlive it.
  const auto& sections = *level2->sections;
  // Two steps above the base at pointsPerLevel 2: 10 + 2 * 2 = 14. The section's maxLevel equals
  // the base level 0, so it moves up as well, to 2.
  EXPECT_EQ(sections[0].procGen->points, 14);
  EXPECT_EQ(sections[0].procGen->maxLevel, 2);
  EXPECT_EQ((*sections[0].fixedEncounters)[0].level, 2);  // at the base level: moves up
  EXPECT_EQ((*sections[0].fixedEncounters)[1].level, 2);  // at its own level: stays
  EXPECT_EQ(sections[1].procGen->points, 5);              // not at the base level: unchanged
  EXPECT_EQ(sections[1].procGen->maxLevel, 7);
  EXPECT_EQ(root->sections->at(0).procGen->points, 10);  // the base keeps its own copy

  // Without pointsPerLevel each step adds its own level to the budget of the step before: 10 + 1 =
  // 11 at level 1, then 11 + 2 = 13 at level 2.
  EXPECT_EQ(quests->GetQuestByIdAndDifficulty(u"mine", 1)->sections->at(0).procGen->points, 11);
  EXPECT_EQ(quests->GetQuestByIdAndDifficulty(u"mine", 2)->sections->at(0).procGen->points, 13);

  // One past the last derived level gives null and a warning. The warning is checked before the
  // two yes-or-no queries below, so it can't come from them.
  EXPECT_EQ(quests->GetQuestByIdAndDifficulty(u"cave", 4), nullptr);
  EXPECT_TRUE(log.HasWarning("Couldn't find quest cave with difficulty 4"));
  EXPECT_TRUE(quests->HasQuestByIdAndDifficulty(u"cave", 3));
  EXPECT_FALSE(quests->HasQuestByIdAndDifficulty(u"cave", 4));
}

// A sequel names its root instead of giving an id. The five entries cover one that overrides a
// value, one that overrides nothing, one with a gap in the levels before it and one whose root
// doesn't exist.
TEST_F(QuestCatalogueTest, SequelsTakeTheRootsValuesButKeepTheirOwnTriggers) {
  Load(
      uR"({quests:[
    {id:hill,sort:9,triggers:[{type:SetFlags,condition:{x:5},instructions:[f]}],seconds:40},
    {sequel:hill,level:1,sort:3,deathHeadstone:False},
    {sequel:hill,level:2},
    {sequel:hill,level:5},
    {sequel:nowhere,level:1}]})");
  const auto one = quests->GetQuestByIdAndDifficulty(u"hill", 1);
  const auto two = quests->GetQuestByIdAndDifficulty(u"hill", 2);
  ASSERT_TRUE(one && two);
  // The sequel entry has no id of its own; it answers to the root's id and is told apart by its
  // level.
  EXPECT_EQ(one->id, u"hill");
  // A value the sequel's own entry gives wins over the root's 9; level 2 gives none and so takes
  // 9.
  EXPECT_EQ(one->sort, 3);
  EXPECT_EQ(two->sort, 9);
  EXPECT_TRUE(one->deathHeadstone);  // always the root's
  EXPECT_FALSE(one->triggers.has_value());
  EXPECT_EQ(one->seconds, 0);  // not taken from the root
  EXPECT_EQ(one->sequelRoot.lock(), quests->GetQuestById(u"hill"));
  // Level 5 has no level 4 before it: it is not linked, but still takes the root's values.
  EXPECT_TRUE(log.HasWarning("Couldn't find quest hill with difficulty 4"));
  // Being unlinked hides level 5 from lookups by id and level, yet its record stays in the full
  // list. Index 3 is its place in the file, after the root and levels 1 and 2.
  EXPECT_FALSE(quests->HasQuestByIdAndDifficulty(u"hill", 5));
  EXPECT_EQ(quests->AllQuestData()[3]->sort, 9);
  EXPECT_TRUE(log.HasError("Quest is a sequel with id nowhere, but the root quest was not found."));
  // The entry without a root is reported but keeps its record too, so all five entries count.
  EXPECT_EQ(quests->AllQuestData().size(), 5u);
}

// Both the quest shared and the group g are defined in the additional file and again in the main
// one, which shows which definition wins.
TEST_F(QuestCatalogueTest, AdditionalFilesComeFirstAndGroupsAreChecked) {
  quests->LoadQuestData(
      uR"({quests:[{id:shared,sort:1},{id:main}],questGroups:[{id:g,grouped_quest_ids:[main]}]})",
      std::u16string(u"{quests:[{id:bench,workstation:True}]}"),
      {uR"({quests:[{id:shared,sort:2}],questGroups:[{id:g,grouped_quest_ids:[shared]},
                              {id:"",grouped_quest_ids:[x]},{grouped_quest_ids:[x]},{id:nolist}]})"});
  std::vector<std::u16string> order;
  for (const auto& q : quests->AllQuestData()) order.push_back(*q->id);
  // Additional files come first, then the main file, then the workstation file. A repeated id is
  // not merged: both shared records stay in the list, and the lookup by id below finds the earlier
  // one, with sort 2.
  EXPECT_EQ(order, (std::vector<std::u16string>{u"shared", u"shared", u"main", u"bench"}));
  EXPECT_EQ(quests->GetQuestById(u"shared")->sort, 2);
  // Five group entries go in and one comes out. The main file's g comes second and is refused with
  // an error, and the entries without a usable id or a list are left out.
  ASSERT_EQ(quests->QuestGroups().size(), 1u);
  EXPECT_EQ(quests->GetQuestGroupById(u"g")->groupedQuestIds, std::vector<std::u16string>{u"shared"});
  EXPECT_TRUE(log.HasError("Quest group g is defined twice"));
}

// Three kinds of failure in one load: no main file at all, a level that isn't a number, and an
// additional file without a quests list. Only the last additional file is whole.
TEST_F(QuestCatalogueTest, BrokenFilesAreReportedAndTheOthersStillLoad) {
  quests->LoadQuestData(std::nullopt, std::u16string(u"{quests:[{id:x,level:oops}]}"),
                        {std::u16string(u"{questGroups:[{id:g,grouped_quest_ids:[ok]}]}"),
                         std::u16string(u"{quests:[{id:ok}]}")});
  // Reports are looked up by their full message, and the one for an additional file carries that
  // file's entire text.
  const auto& reports = ExceptionHandlingUI::stackTraces;
  EXPECT_TRUE(reports.contains(u"Failed to load ftue quests."));
  EXPECT_TRUE(reports.contains(u"Failed to load workstation quests."));
  EXPECT_TRUE(
      reports.contains(u"Failed to load additional quest {questGroups:[{id:g,grouped_quest_ids:[ok]}]}"));
  EXPECT_TRUE(log.HasError("The workstation quest file could not be read"));
  EXPECT_TRUE(quests->QuestExists(u"ok"));
  // The group comes from the very file reported above: lacking quests doesn't cost a file its
  // groups.
  EXPECT_TRUE(quests->GetQuestGroupById(u"g"));
}

// An id and a level are written together elsewhere, so zone at level 2 would read the same as the
// quest zone2. zone_b and ridge10x don't clash, because what follows the shorter id isn't digits
// alone; hence exactly one error.
TEST_F(QuestCatalogueTest, IdsThatAreAnotherIdFollowedByDigitsAreReported) {
  Load(u"{quests:[{id:zone},{id:zone2},{id:zone_b},{id:ridge},{id:ridge10x}]}");
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("zone2"), std::string::npos);
  // The trailing space makes this match the shorter id itself and not the start of zone2.
  EXPECT_NE(log.errors[0].find("zone "), std::string::npos);
}

TEST_F(QuestCatalogueTest, MissingIdsGiveNeutralAnswers) {
  Load(u"{quests:[{id:one}]}");
  EXPECT_EQ(quests->GetQuestById(u"storm_street"), nullptr);
  EXPECT_TRUE(log.HasWarning("Couldn't find quest storm_street"));
  EXPECT_EQ(quests->GetReleaseDateForQuestByIdAndDifficulty(u"storm_street", 0),
            engine::DateTime::MinValue());
  quests->MakeAvailable(std::u16string_view(u"storm_street"));
  quests->TryToUnlock(std::u16string_view(u"storm_street"));
  quests->MakeUnavailable(std::u16string_view(u"storm_street"));
  EXPECT_TRUE(log.HasError("Tried to make quest storm_street available but it was not found."));
  EXPECT_TRUE(log.HasError("Tried to unlock quest storm_street but it was not found."));
  EXPECT_TRUE(log.HasError("Tried to make quest storm_street un-available but it was not found."));
  EXPECT_TRUE(quests->AvailableQuests().empty());
}

// The event fires during the load, so the subscription has to come first. It passes the derived
// levels too: a, plus b at levels 0, 1 and 2, makes 4.
TEST_F(QuestCatalogueTest, LoadedEventCarriesTheRecords) {
  size_t seen = 0;
  quests->OnQuestsLoaded.Subscribe(
      [&seen](const std::vector<QuestController::QuestPtr>& all) { seen = all.size(); });
  Load(u"{quests:[{id:a},{id:b,procGenLevel:2}]}");
  EXPECT_EQ(seen, 4u);
}

}  // namespace
}  // namespace glyphrun
