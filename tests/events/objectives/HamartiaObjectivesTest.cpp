// Hamartia's invading foe: the day's kind, goal and star requirement (progress kept), which
// sections get an invader and where it stands, and which defeats count.
#include <gtest/gtest.h>

#include <algorithm>

#include "HamartiaDay.h"
#include "ObjectiveFixture.h"
#include "engine/Clock.h"
#include "events/controllers/HamartiaEventController.h"
#include "events/objectives/HamartiaObjectives.h"

namespace glyphrun {
namespace {

using testing_support::ObjectiveFixture;
using R = Character::DeathReason;

// Drives an invading-foe objective through static events instead of playing a level: a day is put
// on the fake clock, Run starts a quest from a record, Section raises the next-section event, and
// the tests read the objective's fields and level->characters. The foes go only into the raised
// list, so growth of level->characters shows the invader alone. Day moves the clock without
// telling the objective; a new day reaches it through Init, UpdateHamartiaDay or a section that
// passes the star test.
class HamartiaInvaderTest : public ObjectiveFixture {
 protected:
  void SetUp() override {
    ObjectiveFixture::SetUp();
    clock = &engine::Clock::UseFake();
    WriteAsset("Quests/Temple/Enemies/CyanCultSorcerer", "{type:Enemy,id:cyan_cult_sorcerer,glyph:S}");
    WriteAsset("Quests/FungusForest/Boss/YellowFluff", "{type:Enemy,id:yellow_fluff,glyph:F}");
    Day(u"temple");
  }
  // End comes first, while the level and world are still up. It has to bear a call without Init
  // and a second call, since some tests never start the member and one ends it itself.
  void TearDown() override {
    invader.End();
    engine::Clock::Reset();
    ObjectiveFixture::TearDown();
  }
  void Day(std::u16string_view weak) { SetHamartiaDay(*clock, weak); }
  void Run(std::string_view record) { StartRun(MakeQuest(record)); }
  void Section(std::vector<Character*> spawned) {
    Level::CharacterList list;
    for (Character* c : spawned) list.emplace_back(c);
    Level::OnNextSection.Raise(level, 1, list);
  }
  engine::FakeClock* clock = nullptr;
  HamartiaObjectiveInvadingFoe invader;
};

// The member is built before SetUp, so 120 and 6 are what it holds before Init. Afterwards the day
// decides: forest 75 with 6 stars, crypt 75 with 7, temple 150 with 5.
TEST_F(HamartiaInvaderTest, TheDaySetsKindGoalAndRequirementAndKeepsTheProgress) {
  EXPECT_EQ(invader.goal, 120);
  EXPECT_EQ(invader.minimumStarsRequirement, 6);
  Day(u"fungus_forest");
  invader.Init();
  EXPECT_EQ(invader.foeId, u"fluff");
  EXPECT_EQ(invader.templatePath, u"Quests/FungusForest/Boss/YellowFluff");
  EXPECT_EQ(invader.goal, 75);
  EXPECT_EQ(invader.minimumStarsRequirement, 6);
  EXPECT_TRUE(invader.hasChangedDescription);
  EXPECT_FALSE(invader.description.empty());
  EXPECT_TRUE(invader.extraInfo.has_value()) << "the note names the day's foe (in English: the shipped test)";

  // Progress and flag are set by hand, so that a write on an unchanged day would show.
  invader.progress = 40;
  invader.hasChangedDescription = false;
  EXPECT_FALSE(invader.UpdateHamartiaDay()) << "the same day changes nothing";
  EXPECT_FALSE(invader.hasChangedDescription);
  Day(u"undead_crypt");
  EXPECT_TRUE(invader.UpdateHamartiaDay());
  // Forest and crypt share the goal 75, so the foe and the 7 stars are what prove the change.
  EXPECT_EQ(invader.foeId, u"ghost_tomb");
  EXPECT_EQ(invader.goal, 75);
  EXPECT_EQ(invader.minimumStarsRequirement, 7);
  Day(u"temple");
  EXPECT_TRUE(invader.UpdateHamartiaDay());
  EXPECT_EQ(invader.goal, 150);
  EXPECT_EQ(invader.minimumStarsRequirement, 5);
  EXPECT_EQ(invader.progress, 40) << "a new goal, the same progress";
  EXPECT_EQ(invader.templatePath, u"Quests/Temple/Enemies/CyanCultSorcerer");
}

// Stars pass at the exact requirement, 5 on a temple day and 6 on a forest day, wherever the quest
// is. The level 9 rows clear it, so their zero comes from the one condition each row names.
TEST_F(HamartiaInvaderTest, WhichSectionsGetAnInvader) {
  struct Case {
    const char* name;
    std::u16string_view day;
    const char* record;
    bool custom;
    bool boss;
    bool onlyNonFoes;
    int expected;
  } cases[] = {
      {"temple day, five stars", u"temple", "{id:rocky_plateau,level:5}", false, false, false, 1},
      {"forest day, five stars", u"fungus_forest", "{id:fungus_forest,level:5}", false, false, false, 0},
      {"forest day, six stars, elsewhere", u"fungus_forest", "{id:temple,level:6}", false, false, false, 1},
      {"a safe location", u"temple", "{id:temple,level:9,safe:True}", false, false, false, 0},
      {"a custom quest", u"temple", "{id:temple,level:9}", true, false, false, 0},
      {"a boss among the foes", u"temple", "{id:temple,level:9}", false, true, false, 0},
      {"no foe in the section", u"temple", "{id:temple,level:9}", false, false, true, 0},
  };
  for (const Case& c : cases) {
    Day(c.day);
    Run(c.record);
    level->questData->isCustomQuest = c.custom;
    // A fresh objective per case, started after Day so that Init takes that case's day. The
    // fixture's own member is not started here and cannot add a second invader.
    HamartiaObjectiveInvadingFoe o;
    o.Init();
    std::vector<Character*> spawned;
    if (c.onlyNonFoes) {
      // A bare Character that is no Enemy and gets no tags: the section is not empty, yet it holds
      // no foe.
      spawned.push_back(engine::World::Get().CreateGameObject("Tree")->AddComponent<Character>());
    } else {
      spawned.push_back(Foe(u"rat", {u"enemy"}, 10));
      if (c.boss) spawned.push_back(Foe(u"spider", {u"boss"}, 20));
    }
    const size_t before = level->characters.size();
    Section(spawned);
    EXPECT_EQ(static_cast<int>(level->characters.size() - before), c.expected) << c.name;
    // Ended before it goes out of scope, so its handlers do not answer the next case's section.
    o.End();
  }
  Section({});
  // The streamed message is evaluated only on failure, so front() is not reached while the list is
  // empty.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The requirement of the objective's last day decides; a new day is taken only past that test.
TEST_F(HamartiaInvaderTest, TheStarTestUsesTheRequirementHeldBeforeTheDayChanges) {
  Day(u"fungus_forest");
  invader.Init();
  Run("{id:caustic_caves,level:5}");
  // Only the clock moves here. The section compares 5 stars with the held 6 and fails, so the
  // forest's foe stays although the temple asks for 5.
  Day(u"temple");
  const size_t before = level->characters.size();
  Section({Foe(u"rat", {u"enemy"}, 10)});
  EXPECT_EQ(level->characters.size(), before) << "still the forest's six stars";
  EXPECT_EQ(invader.foeId, u"fluff");

  // Six stars pass the held requirement, so this section takes the temple day and its 5 stars with
  // it.
  Run("{id:caustic_caves,level:6}");
  Section({Foe(u"rat", {u"enemy"}, 10)});
  ASSERT_EQ(invader.foeId, u"cult_sorcerer");
  Run("{id:caustic_caves,level:5}");
  Section({Foe(u"rat", {u"enemy"}, 10)});
  int sorcerers = 0;
  for (const auto& c : level->characters) sorcerers += c && c->id == u"cyan_cult_sorcerer" ? 1 : 0;
  EXPECT_EQ(sorcerers, 1) << "the temple's five stars hold from the next section";
}

// Position comes from the rightmost foe, level from the highest in the section but at least 1. In
// the first case the foe at x 12 gives level 9 while those at 30 have 3. The band -3 to 0 gives -3
// / 2 = -1, where rounding down would give -2.
TEST_F(HamartiaInvaderTest, TheInvaderStandsAtTheRightmostInTheBandsMiddleAtTheHighestLevel) {
  invader.Init();
  struct Case {
    int top, bot, z;
    int lowLevel, highLevel, level;
  } cases[] = {{5, 12, 8, 3, 9, 9}, {4, 9, 6, 0, 0, 1}, {-3, 0, -1, 0, 2, 2}};
  for (const Case& c : cases) {
    Run("{id:temple,level:5,walkLimitTop:" + std::to_string(c.top) +
        ",walkLimitBot:" + std::to_string(c.bot) + "}");
    Enemy* left = Foe(u"rat", {u"enemy"}, 12, c.highLevel);
    Enemy* low = Foe(u"rat", {u"enemy"}, 30, c.lowLevel);
    Enemy* later = Foe(u"bat", {u"enemy"}, 30, c.lowLevel);
    low->PositionY = 1;
    later->PositionY = 2;
    Section({left, low, later});
    Character* made = nullptr;
    for (const auto& ch : level->characters) {
      if (ch && ch->id == u"cyan_cult_sorcerer") made = ch.get();
    }
    ASSERT_NE(made, nullptr) << c.top;
    EXPECT_EQ(made->PositionX, 30);
    EXPECT_EQ(made->PositionY, 2) << "the later of two at one x";
    EXPECT_EQ(made->PositionZ, c.z) << "(top + bottom) / 2, truncated: " << c.top << " " << c.bot;
    EXPECT_EQ(made->level, c.level);
    // Removed so that the search in the next case can find only its own invader.
    engine::World::Get().Destroy(&made->gameObject());
  }
}

TEST_F(HamartiaInvaderTest, ATemplateWithoutACharacterOrNoneAtAllPlacesNothing) {
  Day(u"fungus_forest");
  // Replaces the forest enemy written in SetUp, so the template exists but yields no Character.
  WriteAsset("Quests/FungusForest/Boss/YellowFluff", "{type:Background}");
  invader.Init();
  Run("{id:temple,level:9}");
  const size_t before = level->characters.size();
  Section({Foe(u"rat", {u"enemy"}, 10)});
  Day(u"bronze_mine");  // this fixture has no geyser template
  Section({Foe(u"rat", {u"enemy"}, 10)});
  // The new foe shows that the section passed the star test and took the day; only the placing
  // failed.
  EXPECT_EQ(invader.foeId, u"fire_geyser");
  EXPECT_EQ(level->characters.size(), before);
}

// The id has to carry ghost_tomb in the same letter case, with or without a colour before it, and
// the reason has to be one that counts.
TEST_F(HamartiaInvaderTest, DefeatsOfTheDaysKindCountWhereverTheyComeFrom) {
  Day(u"undead_crypt");
  invader.Init();
  struct Case {
    std::u16string_view id;
    R reason;
    int counts;
  } cases[] = {
      {u"cyan_ghost_tomb", R::DamageTaken, 1},
      {u"cyan_ghost_tomb", R::Unmake, 1},
      {u"cyan_ghost_tomb", R::Custom, 1},
      {u"cyan_ghost_tomb", R::LifetimeEnded, 0},
      {u"cyan_ghost_tomb", R::DecorationCleanup, 0},
      {u"cyan_ghost_tomb", R::SharedDeath, 0},
      {u"ghost_tomb", R::DamageTaken, 1},  // the crypt's own, never placed by the objective
      {u"Ghost_Tomb", R::DamageTaken, 0},
      {u"big_tomb", R::DamageTaken, 0},
  };
  for (const Case& c : cases) {
    const int before = invader.progress;
    Die(Foe(std::u16string(c.id)), c.reason);
    EXPECT_EQ(invader.progress - before, c.counts)
        << engine::Utf16ToUtf8(c.id) << " " << static_cast<int>(c.reason);
  }
  invader.End();
  const int ended = invader.progress;
  // This id and reason added 1 in the table, so unchanged progress here comes from End.
  Die(Foe(u"ghost_tomb"), R::DamageTaken);
  Run("{id:temple,level:9}");
  const size_t before = level->characters.size();
  Section({Foe(u"rat", {u"enemy"}, 10)});
  EXPECT_EQ(invader.progress, ended) << "End removes both handlers";
  EXPECT_EQ(level->characters.size(), before);
}

}  // namespace
}  // namespace glyphrun
