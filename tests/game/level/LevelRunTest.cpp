// A run's reset, its lists and draw order, the sectioned and the timed completion counts,
// the two-way hold, and that a seeded run repeats itself tic for tic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "abilities/Summon.h"
#include "actors/Bullet.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "actors/WayPoint.h"
#include "engine/World.h"
#include "game/level/GameCamera.h"
#include "items/Pickup.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::LevelFixture;

// Drives whole runs and checks what the level holds after each step. A test starts a run, adds
// actors from Make or lets the quest spawn them, then calls Tic and reads the section index, the
// completion count and the actor lists. Many expected numbers follow from one layout: sections lie
// 69 columns apart and the hero leaves section n at column 69 x n + 20. Completion needs 31 ready
// tics, the first 30 of which only count up.
class LevelRunTest : public LevelFixture {
 protected:
  // The actor exists in the world but not yet in the level. Tests set its id, tags or tiebreaker
  // first and then call AddCharacter, which sorts it by those values. The default depth 10 lies
  // inside the walk band 8 to 13 used by the quests here.
  template <class T>
  T* Make(const char* name, int x, int z = 10) {
    T* actor = engine::World::Get().CreateGameObject(name)->AddComponent<T>();
    actor->PositionX = x;
    actor->PositionZ = z;
    return actor;
  }
  // Kills every foe as the hero would (deaths leave the level through the actor's clean-up).
  void KillAllFoes() {
    // Dying takes a foe out of level->enemies, so the foes are collected first and the list is not
    // walked while it shrinks.
    std::vector<Enemy*> foes;
    for (const auto& e : level->enemies) {
      if (e) foes.push_back(e.get());
    }
    for (Enemy* e : foes) e->Die(Character::DeathReason::DamageTaken);
  }
};

// A fixed entry lands on column 69 x section - 24 + x, which gives 6, 75 and 114 for these three
// foes.
constexpr const char* THREE_SECTIONS =
    "{id:three,walkLimitTop:8,walkLimitBot:13,encounters:[{id:grunt,prefab:Foes/Grunt}],"
    "sections:[{fixed:[{id:grunt,x:30,y:10}]},{fixed:[{id:grunt,x:30,y:10}]},{fixed:[{id:grunt,x:0,y:11}]}]}";

TEST_F(LevelRunTest, ResetLeavesOnlyTheHeroAndTheStartSpawnsAndKeepsExperience) {
  level->XpEarned = 40;
  StartRun(MakeQuest("{id:a,seconds:10}"));
  // The first run is dirtied with a foe and a low hero limit, so the checks after the second reset
  // can tell cleared values from untouched ones.
  level->AddCharacter(Make<Enemy>("Old foe", 50));
  level->heroLimitX = 7;
  StartRun(MakeQuest("{id:a,seconds:10,walkLimitTop:8,walkLimitBot:13}"));
  ASSERT_EQ(level->characters.size(), 1u);
  EXPECT_EQ(level->characters[0].get(), hero);
  EXPECT_TRUE(level->enemies.empty());
  EXPECT_EQ(level->heroLimitX, INT32_MAX);
  EXPECT_EQ(level->XpEarned, 40);
  // The middle is rounded down: (8 + 13) / 2 is 10.5 and gives 10.
  EXPECT_EQ(hero->PositionZ, 10) << "initialHeroZ 0 starts in the middle of the walk band 8 to 13";
  EXPECT_EQ(heroAI->moveStepAccumulatorX, 30);
  EXPECT_EQ(heroAI->moveStepAccumulatorZ, 30);
  // The level's own seed stays in the range 0 to 9999, whichever seed the shared source was given,
  // 0 included.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    StartRun(MakeQuest("{id:a}"), seed);
    EXPECT_GE(level->rngSeed, 0);
    EXPECT_LT(level->rngSeed, 10000);
  }
}

TEST_F(LevelRunTest, OldActorsAreDestroyedAtOnceAndLivingSummonsStayForASubquest) {
  StartRun(MakeQuest("{id:a}"));
  auto* foe = Make<Enemy>("Foe", 50);
  auto* summon = Make<Summon>("Ally", 5);
  level->AddCharacter(foe);
  level->AddCharacter(summon);
  // Handles are taken before the reset because the plain pointers can't be used once their objects
  // are destroyed; a handle can still be asked.
  engine::Handle<Enemy> foeHandle(foe);
  engine::Handle<Summon> summonHandle(summon);
  StartRun(MakeQuest("{id:b}"), 1, true);
  EXPECT_FALSE(foeHandle) << "destroyed during the reset, not at the end of the frame";
  ASSERT_TRUE(summonHandle);
  EXPECT_EQ(level->summons.size(), 1u);
  // The hero and the surviving summon.
  EXPECT_EQ(level->characters.size(), 2u);

  // The same reset without the subquest flag drops the summon too.
  StartRun(MakeQuest("{id:c}"), 1, false);
  EXPECT_FALSE(summonHandle);
  EXPECT_TRUE(level->summons.empty());
}

TEST_F(LevelRunTest, ActorsJoinTheirKindListsAndMoveTheWayPointFrontier) {
  StartRun(MakeQuest("{id:a}"));
  auto* first = Make<WayPoint>("W1", 100);
  level->AddCharacter(first);
  // With no way point before it, the first gets the range 150. The second gets its distance from
  // the first, 160 - 100 = 60.
  EXPECT_EQ(first->disabledAbilitiesRange, 150);
  auto* second = Make<WayPoint>("W2", 160);
  level->AddCharacter(second);
  EXPECT_EQ(second->disabledAbilitiesRange, 60);

  auto* stone = Make<Pickup>("Stone", 500);
  // Make loads no template, so the id is set by hand, before the level sees the pickup. A head
  // stone leaves the frontier at 160, while the plain coin on the same column moves it to 500.
  stone->id = u"head_stone";
  level->AddCharacter(stone);
  EXPECT_EQ(level->preWaypointX, 160);
  auto* coin = Make<Pickup>("Coin", 500);
  level->AddCharacter(coin);
  EXPECT_EQ(level->preWaypointX, 500);

  auto* shot = Make<Bullet>("Shot", 1);
  // The tag decides between enemyBullets and bullets, so it must be there before the shot is
  // added; removal has to find the same list again.
  shot->tags = {u"enemy"};
  level->AddCharacter(shot);
  EXPECT_EQ(level->enemyBullets.size(), 1u);
  EXPECT_TRUE(level->bullets.empty());
  level->RemoveCharacter(shot);
  EXPECT_TRUE(level->enemyBullets.empty());

  auto* holdA = Make<Decoration>("HoldA", 1);
  auto* holdB = Make<Decoration>("HoldB", 2);
  // The hold is a counter and not a flag: two tagged decorations raise it to 2, and removing one
  // leaves 1, so the run stays held.
  holdA->tags = holdB->tags = {u"prevent_level_complete"};
  level->AddCharacter(holdA);
  level->AddCharacter(holdB);
  level->RemoveCharacter(holdA);
  EXPECT_EQ(level->preventLevelComplete, 1);
  EXPECT_EQ(level->decorations.size(), 1u);
}

TEST_F(LevelRunTest, DrawOrderByDepthKeyThenTiebreakerThenLargerXFirst) {
  struct Case {
    int zA, tbA, xA, zB, tbB, xB;
    bool aFirst;
  };
  // The smaller key is drawn first. A tiebreaker of 150 raises the key by one, and 99 does not
  // raise it.
  const std::vector<Case> cases = {
      {10, 0, 0, 10, 150, 0, true},   // keys 10 and 11
      {10, 0, 5, 10, 0, 9, false},    // equal: the larger x first
      {11, 0, 0, 10, 99, 0, false},   // keys 11 and 10
      {10, 20, 0, 10, 10, 0, false},  // equal keys: the smaller tiebreaker first
  };
  for (const Case& c : cases) {
    StartRun(MakeQuest("{id:a}"));
    hero->PositionZ = -100;  // always first, out of the way
    auto* b = Make<Decoration>("B", c.xB, c.zB);
    b->sortTiebreaker = c.tbB;
    auto* a = Make<Decoration>("A", c.xA, c.zA);
    a->sortTiebreaker = c.tbA;
    // B goes in first, so an A that belongs in front can't get there merely by the order of
    // adding.
    level->AddCharacter(b);
    level->AddCharacter(a);
    level->SortCharacter(a);
    ASSERT_EQ(level->characters.size(), 3u);
    // Slot 0 belongs to the hero at depth -100, which leaves slots 1 and 2 for the pair.
    EXPECT_EQ(level->characters[1].get() == a, c.aFirst) << c.zA << "/" << c.tbA << "/" << c.xA;
  }
}

TEST_F(LevelRunTest, SpritePlacedInTheWorldShiftsItsPivot) {
  StartRun(MakeQuest("{id:a}"));
  auto* sprite = engine::World::Get().CreateGameObject("Sprite")->AddComponent<AsciiSprite>();
  sprite->pivotX = 3;
  sprite->pivotY = 2;
  level->AddSprite(sprite, 100, 0, 10);
  // The world place is subtracted from the pivot: 3 - 100 = -97 across, and 2 - 10 = -8 down,
  // where the depth counts as rows.
  EXPECT_EQ(sprite->pivotX, -97);
  EXPECT_EQ(sprite->pivotY, -8);
  EXPECT_EQ(level->asciiObjects.size(), 1u);
  level->RemoveSprite(sprite);
  EXPECT_TRUE(level->asciiObjects.empty());
}

TEST_F(LevelRunTest, SectionedRunCompletesOnItsThirtyFirstReadyTic) {
  // A section with a random count of 0 spawns nothing, so the run is ready from its first tic.
  StartRun(MakeQuest("{id:one,sections:[{rndCount:0}]}"));
  EXPECT_EQ(level->sectionIndex(), 0);
  for (int tic = 1; tic <= 30; ++tic) {
    Tic();
    ASSERT_FALSE(level->levelComplete) << "tic " << tic;
  }
  Tic();
  EXPECT_TRUE(level->levelComplete);
  const int time = level->gameTime();
  Tic();
  EXPECT_EQ(level->gameTime(), time) << "a complete run does nothing more";
}

TEST_F(LevelRunTest, CompletionWaitsForTheCompletableTestAndCountsFromThen) {
  StartRun(MakeQuest("{id:one,sections:[{rndCount:0}]}"));
  bool answer = false;
  // The test captures a local by reference, so the level may only be stepped while this body runs.
  level->completable = [&answer] { return answer; };
  for (int tic = 0; tic < 100; ++tic) Tic();
  EXPECT_FALSE(level->levelComplete);
  // The count has not started, so the hundred tics spent waiting give no head start: 30 more are
  // not enough and the 31st completes.
  EXPECT_EQ(level->endLevelDelay, 0);
  answer = true;
  for (int tic = 0; tic < 30; ++tic) Tic();
  EXPECT_FALSE(level->levelComplete);
  Tic();
  EXPECT_TRUE(level->levelComplete);
}

TEST_F(LevelRunTest, TimedRunOfTenSecondsSpawnsUntilTic150RunsOutOn300AndCompletesOn330) {
  // Ten seconds are 300 tics at 30 a second. The walk distances of 0 let a foe appear on each tic
  // of the first half, hence 150 kills by tic 150.
  StartRun(
      MakeQuest("{id:field,seconds:10,walkLimitTop:8,walkLimitBot:13,minWalkToSpawn:0,maxWalkToSpawn:0,"
                "encounters:[{id:grunt,prefab:Foes/Grunt,incidence:1}]}"));
  int lastSpawnTic = 0;
  int zeroTic = 0;
  int completeTic = 0;
  // The upper bound ends the loop when a run never completes; completeTic then stays 0 and the
  // check below fails.
  for (int tic = 1; tic <= 400 && !completeTic; ++tic) {
    Tic();
    // Looked at before the kill, which empties the list again.
    if (!level->enemies.empty()) lastSpawnTic = tic;
    KillAllFoes();
    if (!zeroTic && level->secondsLeft == 0) zeroTic = tic;
    if (level->levelComplete) completeTic = tic;
  }
  EXPECT_EQ(lastSpawnTic, 150);
  EXPECT_EQ(zeroTic, 300);
  // Tic 300 is the first ready one, so the 31st is tic 330.
  EXPECT_EQ(completeTic, 330);
  EXPECT_EQ(level->enemiesKilled, 150);
}

TEST_F(LevelRunTest, TwoWayRunHoldsTheHeroUntilTheFoeBehindDies) {
  StartRun(MakeQuest("{id:two,twoWay:true,sections:[{rndCount:0},{rndCount:0},{rndCount:0}]}"));
  ASSERT_EQ(level->sectionIndex(), 0);
  // An unusual limit, so that the later check shows the old value is restored and not replaced by
  // a default.
  level->heroLimitX = 500;
  auto* foe = Make<Enemy>("Behind", 5);
  level->AddCharacter(foe);
  // Column 30 is past the first threshold, 20, while the foe at column 5 is behind the hero. The
  // limit drops to that threshold and the hero is moved back onto it.
  hero->PositionX = 30;
  Tic();
  EXPECT_TRUE(level->_isBlockingSectionAdvance);
  EXPECT_EQ(level->heroLimitX, 20);
  EXPECT_EQ(hero->PositionX, 20) << "put back on the limit";
  EXPECT_EQ(level->sectionIndex(), 0);

  foe->Die(Character::DeathReason::DamageTaken);
  // Standing exactly on 20 is enough to advance once nothing holds the section.
  hero->PositionX = 20;
  Tic();
  EXPECT_FALSE(level->_isBlockingSectionAdvance);
  EXPECT_EQ(level->heroLimitX, 500);
  EXPECT_EQ(level->sectionIndex(), 1) << "the section advances on the same tic";
}

TEST_F(LevelRunTest, AFoeArrivingInTheLastSectionAdvancesTheIndexAndRestartsTheCount) {
  StartRun(MakeQuest("{id:one,sections:[{rndCount:0}]}"));
  // Past the threshold at 20 but short of the next one at 89, which is what the two tics after the
  // foe's arrival depend on.
  hero->PositionX = 25;
  for (int tic = 0; tic < 20; ++tic) Tic();
  EXPECT_EQ(level->endLevelDelay, 20);
  level->AddCharacter(Make<Enemy>("Late", 40));
  Tic();
  EXPECT_EQ(level->sectionIndex(), 1) << "past the threshold with a foe left: the index moves on";
  EXPECT_EQ(level->endLevelDelay, 20) << "a hold past the threshold leaves the count";
  Tic();
  EXPECT_EQ(level->endLevelDelay, 0) << "the hero is now below the next threshold";
}

TEST_F(LevelRunTest, ThreeSectionQuestSpawnsAheadAdvancesAndCompletes) {
  StartRun(MakeQuest(THREE_SECTIONS));
  // The reset spawns the current section and the one ahead. Section 2 follows only when the index
  // reaches 1.
  ASSERT_EQ(level->enemies.size(), 2u) << "sections 0 and 1";
  EXPECT_EQ(level->enemies[0]->PositionX, 6);   // 30 - 24
  EXPECT_EQ(level->enemies[1]->PositionX, 75);  // 30 + 45
  EXPECT_EQ(level->gameCamera().PositionX, 0);

  // The scripted hero walks right one column per tic and clears each foe it reaches.
  int completeTic = 0;
  std::vector<int> sectionTics;
  int lastSection = level->sectionIndex();
  for (int tic = 1; tic <= 600 && !completeTic; ++tic) {
    // The hero moves before the tic, so on tic n the level sees him at column n and columns can be
    // read as tics.
    hero->PositionX += 1;
    std::vector<Enemy*> reached;
    for (const auto& e : level->enemies) {
      if (e && e->PositionX <= hero->PositionX) reached.push_back(e.get());
    }
    // Reached foes die before Tic, so the level already counts that tic without them.
    for (Enemy* e : reached) e->Die(Character::DeathReason::DamageTaken);
    Tic();
    if (level->sectionIndex() != lastSection) {
      lastSection = level->sectionIndex();
      sectionTics.push_back(tic);
      if (lastSection == 1) {
        // The foe at column 6 is dead by now, leaving those of sections 1 and 2.
        ASSERT_EQ(level->enemies.size(), 2u);
        EXPECT_EQ(level->enemies.back()->PositionX, 114) << "section 2 spawns at 69 x 2 - 24";
      }
    }
    if (level->levelComplete) completeTic = tic;
  }
  // The thresholds are 20 and 20 + 69 = 89.
  EXPECT_EQ(sectionTics, (std::vector<int>{20, 89}));
  EXPECT_EQ(level->enemiesKilled, 3);
  // The last foe, at 114, falls on tic 114: that is the first ready tic, and the 31st completes.
  EXPECT_EQ(completeTic, 114 + 30);
}

// Everything a run shows and decides, tic by tic, so that two runs can be compared.
std::vector<std::string> Trace(Level& level, Hero& hero, int tics) {
  // The characters are written in list order, so a difference in draw order shows up as well as
  // one in place, depth or level. Emptied handles are skipped.
  std::vector<std::string> out;
  for (int tic = 0; tic < tics; ++tic) {
    hero.PositionX += 1;
    level.UpdateTic();
    level.LateUpdateTic();
    std::string line =
        std::to_string(level.sectionIndex()) + " cam" + std::to_string(level.gameCamera().PositionX);
    for (const auto& c : level.characters) {
      if (c)
        line += " " + std::to_string(c->PositionX) + "," + std::to_string(c->PositionZ) + "," +
                std::to_string(c->level);
    }
    out.push_back(line);
  }
  return out;
}

TEST_F(LevelRunTest, SameSeedGivesTheSameRunAndAnotherSeedAnother) {
  // The three sections draw in different ways, by random entries with a level range, by a point
  // budget and by random entries alone, so a stray draw in one of them shifts what follows.
  const char* random =
      "{id:rnd,walkLimitTop:8,walkLimitBot:13,encounters:[{id:grunt,prefab:Foes/Grunt,points:2},"
      "{id:boss,prefab:Foes/Boss,points:4}],sections:[{rndCount:3,rndIds:[grunt,boss],minX:0,maxX:40,"
      "minLevel:6,maxLevel:12},{procGen:{points:12,maxLevel:8},minX:5,maxX:50},{rndCount:2,rndIds:[grunt],"
      "maxX:30}]}";
  StartRun(MakeQuest(random), 77);
  const auto first = Trace(*level, *hero, 150);
  // The trace has walked the hero 150 columns, and his place is part of each line, so he is put
  // back before the next run.
  hero->PositionX = 0;
  StartRun(MakeQuest(random), 77);
  const auto second = Trace(*level, *hero, 150);
  EXPECT_EQ(first, second);
  hero->PositionX = 0;
  StartRun(MakeQuest(random), 78);
  // Both seeds are fixed, so this comparison gives the same answer each time the test runs.
  EXPECT_NE(Trace(*level, *hero, 150), first);
}

TEST_F(LevelRunTest, DiagnosticsLineNamesTheCounts) {
  StartRun(MakeQuest("{id:field,seconds:10}"));
  // A timed quest has no sections and shows section index -2. The single character is the hero,
  // and no tic has run, so the full ten seconds remain.
  EXPECT_EQ(engine::Utf16ToUtf8(level->DiagnosticsString()),
            "cmpF sect-2 endDl0 prvnt0 : chr1 enm0 pkp0 dco0 way0 hrv0 s10.00");
}

}  // namespace
}  // namespace glyphrun
