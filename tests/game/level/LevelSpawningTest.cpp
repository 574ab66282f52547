// Section contents: capped random entries, the point budget, the skewed starting level,
// spreading, fixed entries that name a quest encounter, the second wave and the chance test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "engine/World.h"

namespace glyphrun {
namespace {

using testing_support::LevelFixture;

// Checks what a section puts into the level and when its second wave is released. SpawnSection
// starts a run of a quest for its encounters, then spawns a separately parsed section at origin 0,
// so columns there carry no section offset. The wave tests instead use sections inside the quest
// and reach them through deaths and Tic. Tests that must prove no random draw was taken compare
// the next draw with that of a generator restarted from the run's seed.
class LevelSpawningTest : public LevelFixture {
 protected:
  // The section contents of one record, spawned at origin 0 in a run of the quest.
  std::vector<Character*> SpawnSection(const std::string& questText, const std::string& sectionText) {
    // The run comes first because the section names its encounters by id and the level looks them
    // up in the current quest.
    StartRun(MakeQuest(questText));
    const auto section = Data::QuestSection::FromString(engine::Utf8ToUtf16(sectionText));
    // Emptied before the spawn so that it holds only this section's actors, and again after they
    // are copied out. The actors themselves stay in the level.
    level->_workCharacters.clear();
    level->SpawnQuestSectionContents(&section, 0);
    std::vector<Character*> out;
    for (const auto& h : level->_workCharacters) out.push_back(h.get());
    level->_workCharacters.clear();
    return out;
  }
  // The generator's next draw, from a copy of nothing: the run's draws are compared by what comes next.
  static int NextDraw() { return Level::RNG().Next(0, 1000000); }
};

// Encounter a costs 3 points; b has none, so a point budget never buys it, though random entries
// may name it.
constexpr const char* FOES =
    "{id:q,walkLimitTop:8,walkLimitBot:13,encounters:[{id:a,prefab:Foes/Grunt,points:3},{id:b,prefab:Foes/"
    "Boss}]}";

TEST_F(LevelSpawningTest, CapsKeepAnIdOutOnceItsCountIsSpent) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    engine::EngineRandom::ResetShared(seed);
    // Once the single allowed a is spent, both of its places in rndIds drop out and b fills the
    // rest, so the count of three is still reached.
    const auto spawned = SpawnSection(FOES, "{rndCount:3,rndIds:[a,a,b],maxPerId:{a:1},maxX:10}");
    ASSERT_EQ(spawned.size(), 3u);
    int grunts = 0;
    // Spawned actors carry the id from their template, grunt, and not the encounter's id a.
    for (Character* c : spawned) grunts += c->id == u"grunt" ? 1 : 0;
    EXPECT_LE(grunts, 1) << "seed " << seed;
  }
}

TEST_F(LevelSpawningTest, AZeroCapSpawnsAndDrawsNothing) {
  StartRun(MakeQuest(FOES));
  // FOES has no sections, so the reset spawns nothing and the generator still stands at the start
  // of this seed.
  const int32_t seed = level->rngSeed;
  const auto section = Data::QuestSection::FromString(u"{rndCount:3,rndIds:[a],maxPerId:{a:0}}");
  level->SpawnQuestSectionContents(&section, 0);
  EXPECT_TRUE(level->_workCharacters.empty());
  EXPECT_TRUE(level->enemies.empty());
  // Drawn before the generator is restarted. Had the spawn taken a draw, this would be the second
  // number of the sequence and not the first.
  const int after = NextDraw();
  level->InitializeRNGWithSeed(seed);
  EXPECT_EQ(after, NextDraw()) << "no draw was taken";
}

TEST_F(LevelSpawningTest, BudgetOfTenWithAThreePointFoeLeavesSevenFourOneThenAcceptsTheCheaperLevel) {
  const auto spawned = SpawnSection(
      "{id:q,walkLimitTop:8,walkLimitBot:13,encounters:[{id:a,prefab:Foes/"
      "Grunt,points:3},{id:free,prefab:Foes/Boss}]}",
      "{procGen:{points:10,maxLevel:1},maxX:20}");
  // The budget runs 10, 7, 4, 1. The last foe costs 2 with only 1 point left, so the final
  // purchase may overdraw the budget.
  ASSERT_EQ(spawned.size(), 4u) << "three at cost 3, then one at effective level 0 for cost 2";
  for (Character* c : spawned) {
    EXPECT_EQ(c->id, u"grunt") << "an encounter without points is never a candidate";
    EXPECT_EQ(c->level, 0) << "levels below 6 are not set";
  }
}

TEST_F(LevelSpawningTest, AFreeCostStillSpendsAPointSoTheBudgetEnds) {
  // One point at starting level 0 costs 0: without a least spend the budget never runs out.
  const auto spawned =
      SpawnSection("{id:q,walkLimitTop:8,walkLimitBot:13,encounters:[{id:a,prefab:Foes/Grunt,points:1}]}",
                   "{procGen:{points:5,maxLevel:0},maxX:20}");
  EXPECT_LE(spawned.size(), 5u);
  // The upper bound alone would also hold if nothing had spawned.
  EXPECT_FALSE(spawned.empty());
}

TEST_F(LevelSpawningTest, StartingLevelSkewsHighAndBudgetLevelsSetFromSix) {
  StartRun(MakeQuest(FOES));
  std::map<int, int> counts;
  for (int i = 0; i < 5000; ++i) ++counts[level->RndStartingLevel(10)];
  // Even odds over ten levels would give the top one a tenth of the draws; here it gets about
  // three tenths, and level 1 fewer than 10 of 5000.
  EXPECT_NEAR(counts[10] / 5000.0, 0.30, 0.03);
  EXPECT_LT(counts[1], 10);
  // Levels run from 1 to 10 with both ends included; the neighbours 0 and 11 never come up.
  EXPECT_EQ(counts[0] + counts[11], 0);

  const auto spawned = SpawnSection(FOES, "{procGen:{points:40,maxLevel:10},maxX:20}");
  ASSERT_FALSE(spawned.empty());
  // The actor's level is the effective level less 5: 6 gives 1 and 10 gives 5, while lower ones
  // leave it at 0.
  for (Character* c : spawned)
    EXPECT_LE(c->level, 5) << "effective levels up to 10 give actor levels up to 5";
}

TEST_F(LevelSpawningTest, TwoFoesOnOneColumnMoveApartOneColumnEachPerPass) {
  StartRun(MakeQuest(FOES));
  // The foes are only in this list and not in the level, so nothing but the spreading moves them.
  Level::CharacterList list;
  for (const char* name : {"A", "B"}) {
    auto* foe = engine::World::Get().CreateGameObject(name)->AddComponent<Enemy>();
    foe->PositionX = 100;
    foe->PositionZ = 10;
    list.emplace_back(foe);
  }
  // Ten passes of one column each take the pair from 100 to 90 and 110. On equal columns the
  // earlier entry goes left.
  level->SpreadOutEnemies(list, 0, 200, 10, 10);
  EXPECT_EQ(list[1]->PositionX - list[0]->PositionX, 20);
  EXPECT_EQ(list[0]->PositionX, 90);
}

TEST_F(LevelSpawningTest, FixedEntryNamingAQuestEncounterUsesItsTemplateWithItsOwnLevelAndInstance) {
  const auto spawned = SpawnSection(
      "{id:q,walkLimitTop:8,walkLimitBot:13,encounters:[{id:tree,prefab:Decorations/"
      "Tree,instanceId:shared}]}",
      "{fixed:[{id:tree,x:12,y:9,level:9,args:{requiredForLevelCompletion:true}},{id:nothing,x:1}]}");
  // The unknown id is logged and skipped, and the entry beside it still spawns.
  ASSERT_EQ(spawned.size(), 1u);
  Character* tree = spawned[0];
  EXPECT_EQ(tree->id, u"tree");
  EXPECT_EQ(tree->PositionX, 12);
  EXPECT_EQ(tree->PositionZ, 9);
  // The entry's level 9 less 5.
  EXPECT_EQ(tree->level, 4);
  EXPECT_TRUE(tree->requiredForLevelCompletion);
  EXPECT_EQ(tree->instanceId, u"shared") << "the encounter's own instance id wins when it has one";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Could not find encounter with id nothing");
}

TEST_F(LevelSpawningTest, SecondWaveComesAfterTheThirdFoeWithoutAnInstanceAndNotForCleanups) {
  StartRun(MakeQuest(
      "{id:q,walkLimitTop:8,walkLimitBot:13,encounters:[{id:a,prefab:Foes/Grunt}],"
      "sections:[{subSectionSpawn:{foesDefeated:3},subSection:{fixed:[{id:a,x:60,y:10}]}},{rndCount:0}]}"));
  ASSERT_EQ(level->sectionIndex(), 0);
  // The foe has to be added to the level before it dies, or its death would not be counted there.
  // Column 500 keeps it far from the hero.
  auto kill = [this](Character::DeathReason reason) {
    auto* foe = engine::World::Get().CreateGameObject("Foe")->AddComponent<Enemy>();
    foe->PositionX = 500;
    level->AddCharacter(foe);
    foe->Die(reason);
  };
  kill(Character::DeathReason::DamageTaken);
  kill(Character::DeathReason::DecorationCleanup);
  kill(Character::DeathReason::DamageTaken);
  // Two deaths count so far; the clean-up in between does not. A wave released too early would
  // show up here.
  EXPECT_TRUE(level->enemies.empty());
  kill(Character::DeathReason::DamageTaken);
  // No tic runs in between: the wave is spawned within the third foe's death.
  ASSERT_EQ(level->enemies.size(), 1u) << "released by the third counted death";
  // Section 0 starts 24 columns back, so x 60 becomes 36.
  EXPECT_EQ(level->enemies[0]->PositionX, 36);
  // The index is remembered so that the wave can't come twice, and the counter returns to 0.
  EXPECT_TRUE(level->_spawnedSubSectionIndexes.contains(0));
  EXPECT_EQ(level->foesDefeatedForSubSection, 0);
}

// A section's named foe dies before the hero reaches its section (it spawned one ahead and came
// to the hero): its wave comes when the hero gets there, once; another name counts nothing.
TEST_F(LevelSpawningTest, SecondWaveOfANamedFoeKilledAheadWaitsForTheHero) {
  StartRun(MakeQuest(
      "{id:q,walkLimitTop:8,walkLimitBot:13,encounters:[{id:a,prefab:Foes/Grunt}],"
      "sections:[{rndCount:0},{subSectionSpawn:{instanceId:boss},subSection:{fixed:[{id:a,x:60,y:10}]}},"
      "{rndCount:0}]}"));
  ASSERT_EQ(level->sectionIndex(), 0);
  // Both foes die while the hero is still in section 0, one section before the wave that waits for
  // boss.
  for (const char16_t* name : {u"other", u"boss"}) {
    auto* foe = engine::World::Get().CreateGameObject("Foe")->AddComponent<Enemy>();
    foe->instanceId = name;
    foe->PositionX = 30;
    level->AddCharacter(foe);
    foe->Die(Character::DeathReason::DamageTaken);
  }
  Tic();
  EXPECT_TRUE(level->enemies.empty()) << "not before the hero is in its section";
  // Column 20 is the threshold of section 0. The loop below is bounded, so a section that never
  // advances fails the check and does not hang.
  hero->PositionX = 20;
  for (int i = 0; i < 3 && level->sectionIndex() < 1; ++i) Tic();
  ASSERT_EQ(level->sectionIndex(), 1);
  Tic();
  ASSERT_EQ(level->enemies.size(), 1u) << "released on arrival";
  // The wave is placed by its own section: 69 - 24 + 60 = 105.
  EXPECT_EQ(level->enemies[0]->PositionX, 105);
  Tic();
  EXPECT_EQ(level->enemies.size(), 1u);
}

// Walking on past the last section's threshold while its named foe lives moves the index beyond
// the last section; the foe's death still releases that section's wave.
TEST_F(LevelSpawningTest, SecondWaveOfTheLastSectionAfterTheHeroWalkedPastItsThreshold) {
  StartRun(
      MakeQuest("{id:q,walkLimitTop:8,walkLimitBot:13,encounters:[{id:a,prefab:Foes/Grunt}],"
                "sections:[{subSectionSpawn:{instanceId:boss},subSection:{fixed:[{id:a,x:60,y:10}]}}]}"));
  auto* boss = engine::World::Get().CreateGameObject("Foe")->AddComponent<Enemy>();
  boss->instanceId = u"boss";
  boss->PositionX = 40;
  level->AddCharacter(boss);
  // Past the threshold at 20 with the boss still alive, which moves the index to 1 although the
  // only section is 0.
  hero->PositionX = 30;
  for (int i = 0; i < 3 && level->sectionIndex() < 1; ++i) Tic();
  ASSERT_EQ(level->sectionIndex(), 1) << "past the only section";
  boss->Die(Character::DeathReason::DamageTaken);
  ASSERT_EQ(level->enemies.size(), 1u);
  // Column 36 is 60 - 24, so the wave is placed from section 0 even though the index has moved on.
  EXPECT_EQ(level->enemies[0]->PositionX, 36);
}

TEST_F(LevelSpawningTest, SecondWaveByPositionOnce) {
  StartRun(
      MakeQuest("{id:q,walkLimitTop:8,walkLimitBot:13,encounters:[{id:a,prefab:Foes/Grunt}],"
                "sections:[{subSectionSpawn:{x:40},subSection:{fixed:[{id:a,x:60,y:10}]}},{rndCount:0}]}"));
  // The trigger column 40 is given in section terms, so it stands at 16 for the hero; 15 is the
  // last column without a wave.
  hero->PositionX = 15;
  Tic();
  EXPECT_TRUE(level->enemies.empty());
  hero->PositionX = 16;  // 40 - 24
  Tic();
  EXPECT_EQ(level->enemies.size(), 1u);
  // The hero still stands on the trigger, yet the wave does not come again.
  Tic();
  EXPECT_EQ(level->enemies.size(), 1u);
}

TEST_F(LevelSpawningTest, CertainChancesDrawNothing) {
  StartRun(MakeQuest(FOES));
  const int32_t seed = level->rngSeed;
  // A chance of 1 or more is answered without the generator, so such entries don't shift the draws
  // after them.
  EXPECT_TRUE(level->EvaluateRandom(1));
  EXPECT_TRUE(level->EvaluateRandom(2.5f));
  const int after = NextDraw();
  level->InitializeRNGWithSeed(seed);
  EXPECT_EQ(after, NextDraw());
  // Tested after the comparison, so it does not matter here whether a chance below 0 takes a draw.
  EXPECT_FALSE(level->EvaluateRandom(-1));
}

TEST_F(LevelSpawningTest, RandomEncounterPicksByIncidenceAndSkipsEmptyAreas) {
  StartRun(
      MakeQuest("{id:q,seconds:10,walkLimitTop:8,walkLimitBot:13,emptyAreas:[{begin:69,end:80}],"
                "encounters:[{id:a,prefab:Foes/Grunt,incidence:0},{id:b,prefab:Foes/Boss,incidence:5}]}"));
  // Columns 69 to 80 are closed. With the hero at 0 the spawn column is 69, the first of them, so
  // the begin column belongs to the area.
  EXPECT_TRUE(level->IsInEmptyArea(75));
  EXPECT_FALSE(level->IsInEmptyArea(81));
  Tic();
  EXPECT_TRUE(level->enemies.empty()) << "column hero x + 69 is in an empty area";
  // Moves the spawn column to 20 + 69 = 89, beyond the area.
  hero->PositionX = 20;
  Tic();
  ASSERT_EQ(level->enemies.size(), 1u);
  // Incidence 0 is never picked, which leaves b, whose template carries the id boss.
  EXPECT_EQ(level->enemies[0]->id, u"boss");
  EXPECT_EQ(level->enemies[0]->PositionX, 89);
}

TEST_F(LevelSpawningTest, BrokenEncounterTemplatesLogAndSpawnNothing) {
  // A template that loads but holds no actor, to tell that failure from a missing file.
  WriteAsset("Props/NotAnActor", "{type:Background}");
  StartRun(MakeQuest("{id:q,walkLimitTop:8,walkLimitBot:13}"));
  Data::Encounter missing;
  missing.prefab = u"Foes/Nowhere";
  EXPECT_EQ(level->SpawnEncounter(missing, 0, 0), nullptr);
  Data::Encounter notActor;
  notActor.prefab = u"Props/NotAnActor";
  EXPECT_EQ(level->SpawnEncounter(notActor, 0, 0), nullptr);
  EXPECT_EQ(level->SpawnEncounter(Data::Encounter{}, 0, 0), nullptr);
  // Only the hero: a failed spawn leaves nothing behind in the level.
  EXPECT_EQ(level->characters.size(), 1u);
  bool named = false;
  // The other failures may log as well, so the message is searched for and not expected at a fixed
  // place.
  for (const auto& e : errors)
    named = named || e == "Instantiated encounter at path Props/NotAnActor however it is not a Character.";
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace glyphrun
