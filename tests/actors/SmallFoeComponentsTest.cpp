// The small foe components: the armour aura's reach, rule and shields, the drain's look on its
// holder's hits only, the worm's frame-driven crawl, the rider's head start, and the end of a
// timed gate's hard section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorRun.h"
#include "actors/Decoration.h"
#include "actors/FoeArmorPerSecondAoe.h"
#include "actors/GateHardSectionEnd.h"
#include "actors/LifeDrainWeapon.h"
#include "actors/ModifierFixture.h"
#include "actors/Weapon.h"
#include "actors/WormRider.h"
#include "actors/WormTravelComponent.h"
#include "game/level/GameCamera.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using Reason = Character::DeathReason;

// Writes small foe and decoration templates, spawns them at chosen columns and calls the update
// methods by hand, so that each call stands for one known step. Most tests set the inputs
// directly, such as the hero's column, a sprite's frame, the seconds left or the run's state, then
// read the component's fields or the foe's position after each call. The starting column of the
// hero matters, because waking and the gate's end depend on it.
class SmallFoeComponentsTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    WriteAsset("Foes/Warden",
               "{type:Enemy,id:warden,hitpoints:50,components:[{type:FoeArmorPerSecondAoe,"
               "aoeRange:10,armorGainPerTic:3,armorGainPerLevel:1,minTargetArmor:7,"
               "targetShieldSprite:Shield}],children:[{type:AsciiSprite,name:Shield}]}");
    // A cap of 12 here and none on the bare foe below, which is what separates the cap from the
    // aura's floor of 7 in the armour test.
    WriteAsset("Foes/Armoured", "{type:Enemy,id:armoured,hitpoints:50,maxArmor:12}");
    WriteAsset("Foes/Bare", "{type:Enemy,id:bare,hitpoints:50}");
    WriteAsset("Foes/Drainer",
               "{type:Enemy,id:drainer,hitpoints:50,children:[{type:Weapon,id:drain,cast:2,perf:1,"
               "cooldown:2,bulletPrefab:Actors/Shot,components:[{type:"
               "LifeDrainWeapon,drainVFX:Vfx}],children:[{type:AsciiSprite,name:Vfx,"
               "components:[{type:AsciiAnimation,looping:True}]}]}]}");
    WriteAsset("Deco/Worm",
               "{type:Decoration,id:worm,components:[{type:WormTravelComponent,awakeDistance:30},"
               "{type:AsciiSprite}]}");
    WriteAsset("Foes/Worm",
               "{type:Enemy,id:worm_foe,hitpoints:50,immobile:True,components:[{type:"
               "WormTravelComponent},{type:AsciiSprite}],children:[{type:Weapon,id:bite,"
               "bulletPrefab:Actors/Shot}]}");
    WriteAsset("Foes/Rider",
               "{type:WormRider,id:rider,hitpoints:50,walkSprite:Walk,children:[{type:Weapon,"
               "id:lance,bulletPrefab:Actors/Shot},{type:AsciiSprite,name:Walk,components:[{type:"
               "AsciiAnimation,looping:True,duration:1}]}]}");
    WriteAsset("Foes/GateEnd",
               "{type:Enemy,id:gate_end,hitpoints:50,components:[{type:GateHardSectionEnd}]}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    // The worm tests count from this column: a worm spawned at 40 starts beyond its waking
    // distance of 30.
    hero->PositionX = 0;
  }
};

// Calls the aura three times over foes that differ in distance, kind, armour and life, and
// compares each foe's armour after each call.
TEST_F(SmallFoeComponentsTest, TheAuraShieldsOtherFoesInRangeUpToTheirArmour) {
  auto* warden = Spawn<Enemy>("Foes/Warden", 20);
  // With level 2 the expected gain is 3 + 1 x 2 = 5 a tic. An armoured foe goes 5, 10, then 12 at
  // its cap; the bare one goes 5, then stops at the floor of 7.
  warden->level = 2;
  auto* aura = warden->GetComponent<FoeArmorPerSecondAoe>();
  ASSERT_NE(aura, nullptr);
  struct Case {
    const char* what;
    const char* path;
    int32_t x;
    bool alive;
    std::vector<float> armourByTic;  // after each of three tics
  };
  // Distances are measured from the warden at 20: columns 10 and 30 are exactly ten off and count
  // as in range, 31 is eleven off and does not.
  const std::vector<Case> cases = {
      {"in range, armoured", "Foes/Armoured", 25, true, {5, 10, 12}},
      {"exactly ten columns off", "Foes/Armoured", 30, true, {5, 10, 12}},
      {"ten to the left", "Foes/Armoured", 10, true, {5, 10, 12}},
      {"eleven off", "Foes/Armoured", 31, true, {0, 0, 0}},
      {"no armour of its own: the floor", "Foes/Bare", 22, true, {5, 7, 7}},
      {"the warden's own kind", "Foes/Warden", 24, true, {0, 0, 0}},
      {"dead", "Foes/Armoured", 21, false, {0, 0, 0}},
  };
  std::vector<Enemy*> foes;
  for (const Case& c : cases) {
    Enemy* foe = Spawn<Enemy>(c.path, c.x);
    // Starting from zero makes the expected values plain sums of the aura's gains.
    foe->Armor = 0;
    if (!c.alive) foe->Die(Reason::Custom);
    foes.push_back(foe);
  }
  for (size_t tic = 0; tic < 3; ++tic) {
    aura->UpdateArmor();
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].what);
      EXPECT_FLOAT_EQ(foes[i]->Armor, cases[i].armourByTic[tic]) << "tic " << tic;
    }
  }
  EXPECT_FLOAT_EQ(warden->Armor, 0) << "never its own foe";
  // Full or not, every foe in range is shielded: the three armoured ones and the bare one.
  EXPECT_EQ(aura->affectedCharacters.size(), 4u);
}

TEST_F(SmallFoeComponentsTest, ShieldsAreDrawnInPlayOnlyWhileTheWardenLives) {
  AsciiRenderProcedural* grid = MakeGrid();
  states.asciiRenderer = engine::Handle<AsciiRenderProcedural>(grid);
  auto* warden = Spawn<Enemy>("Foes/Warden", 20);
  auto* aura = warden->GetComponent<FoeArmorPerSecondAoe>();
  // A one-glyph picture, so the shield can be recognised by looking at a single cell.
  aura->targetShieldSprite->Load(std::u16string_view(u"O"));
  Enemy* foe = Spawn<Enemy>("Foes/Armoured", 24);
  aura->UpdateArmor();
  // The last drawn position is set by hand and fixes the cell where the shield is expected, column
  // 5 and row 3.
  foe->lastDrawX = 5;
  foe->lastDrawY = 3;
  auto shown = [&] {
    // Clearing first means an O left from an earlier call cannot be taken for a new one; the
    // shield is looked for after the post effects have run.
    grid->Clear();
    grid->ApplyPostEffects();
    return grid->GetCell(5, 3)->GetValue() == 'O';
  };
  GameStateId now = GameStateId::QuestScreen;
  // The lambda holds now by reference, so assigning to now below changes the state the run reports
  // without setting the function again.
  ActorRun::Running().state = [&now] { return now; };
  EXPECT_FALSE(shown()) << "outside play";
  for (const GameStateId playing : {GameStateId::Playing, GameStateId::PlayPaused}) {
    now = playing;
    EXPECT_TRUE(shown());
  }
  warden->Die(Reason::DamageTaken);
  EXPECT_FALSE(shown()) << "the warden has fallen";
  states.asciiRenderer.reset();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SmallFoeComponentsTest, TheDrainPlaysOnlyForItsHoldersHits) {
  auto* drainer = Spawn<Enemy>("Foes/Drainer", 10);
  auto* drain = drainer->weapon->GetComponent<LifeDrainWeapon>();
  ASSERT_NE(drain, nullptr);
  AsciiAnimation* vfx = drain->drainVFX.get();
  ASSERT_NE(vfx, nullptr);
  Enemy* other = Spawn<Enemy>("Actors/Foe", 12);
  // The first hit comes from a foe that does not hold the weapon: it must teach the drain its
  // owner without starting the effect.
  Damage stray = Hit(other, 1);
  hero->InflictDamage(stray);
  EXPECT_EQ(drain->myOwner.get(), drainer) << "learnt at the first damage event";
  EXPECT_FALSE(vfx->Playing()) << "someone else's hit";
  Damage own = Hit(drainer, 1);
  hero->InflictDamage(own);
  EXPECT_TRUE(vfx->Playing());
}

TEST_F(SmallFoeComponentsTest, AWormMovesOnlyOnItsStepFrames) {
  struct Case {
    std::vector<int> frames;
    int moves;
  };
  // A repeated frame counts once, so 10, 10, 10 gives one move. The sequence 12, 0, 14 gives
  // three, yet 0 on its own gives none: frame 0 moves the worm when it is reached from another
  // frame, not when it is the first. The smaller frames from 1 to 9 give no move in these cases.
  for (const Case& c : {Case{{9, 10}, 1}, Case{{10, 10, 10}, 1}, Case{{2, 4, 6, 8}, 0}, Case{{1, 3, 5}, 0},
                        Case{{12, 0, 14}, 3}, Case{{0}, 0}}) {
    SCOPED_TRACE(testing::PrintToString(c.frames));
    auto* worm = Spawn<Decoration>("Deco/Worm", 40);
    auto* crawl = worm->GetComponent<WormTravelComponent>();
    AsciiSprite* sprite = worm->mySprite.get();
    ASSERT_NE(sprite, nullptr);
    sprite->SetFrameIndex(c.frames.front());
    crawl->Update();
    EXPECT_FALSE(crawl->awake) << "the hero is 40 columns off";
    // Now exactly 30 columns away, which is already close enough to wake.
    hero->PositionX = 10;
    crawl->Update();
    ASSERT_TRUE(crawl->awake);
    EXPECT_EQ(worm->PositionX, 40) << "waking is all it does that frame";
    for (const int f : c.frames) {
      sprite->SetFrameIndex(f);
      crawl->Update();
    }
    // The crawl goes left, one column for each counted step.
    EXPECT_EQ(worm->PositionX, 40 - c.moves);
    // Puts the hero out of reach again, so the next case's worm also starts asleep.
    hero->PositionX = 0;
    worm->Die(Reason::DecorationCleanup);
  }
}

TEST_F(SmallFoeComponentsTest, AWormFoeCrawlsOnlyWhileItEngages) {
  auto* worm = Spawn<Enemy>("Foes/Worm", 40);
  auto* crawl = worm->GetComponent<WormTravelComponent>();
  // Frame 10 is a step frame, so it is sleep and not the picture that holds the worm at 40.
  worm->mySprite->SetFrameIndex(10);
  crawl->Update();
  EXPECT_EQ(worm->PositionX, 40) << "asleep";
  worm->WakeUp();
  ASSERT_EQ(worm->CurrentState(), Enemy::State::Engaging);
  worm->mySprite->SetFrameIndex(12);
  crawl->Update();
  EXPECT_EQ(worm->PositionX, 39);
}

TEST_F(SmallFoeComponentsTest, TheRiderSetsOffMidStride) {
  auto* rider = Spawn<WormRider>("Foes/Rider", 30);
  rider->WakeUp();
  ASSERT_EQ(rider->CurrentState(), Enemy::State::Engaging);
  const auto* walk = rider->walkSprite->GetComponent<AsciiAnimation>();
  // No frame is run after waking, so the elapsed time is still exactly the value the walk was
  // started with.
  EXPECT_FLOAT_EQ(walk->ElapsedTime(), WormRider::WALK_START_TIME);
}

TEST_F(SmallFoeComponentsTest, TheGateCameraStopsOnlyWhenTimeIsUpWithOneFoeLeft) {
  auto* end = Spawn<Enemy>("Foes/GateEnd", 40);
  engine::World::Get().Frame(1.0f / 60);  // Start
  auto* gate = end->GetComponent<GateHardSectionEnd>();
  Enemy* other = Spawn<Enemy>("Actors/Foe", 50);
  GameCamera& camera = level->gameCamera();
  using GS = GateHardSectionEnd::State;

  // Time is short enough here, so the second foe is the one thing that holds the gate back.
  level->secondsLeft = 0.5f;
  end->UpdateTic();
  EXPECT_EQ(gate->currentState, GS::Waiting) << "two foes left";
  // Leaves the gate's own foe as the last one.
  other->Die(Reason::DecorationCleanup);
  // Exactly one second still waits; 0.9 below ends the level, so the limit itself is not included.
  level->secondsLeft = 1.0f;
  end->UpdateTic();
  EXPECT_EQ(gate->currentState, GS::Waiting) << "a second left";
  level->secondsLeft = 0.9f;
  end->UpdateTic();
  ASSERT_EQ(gate->currentState, GS::LevelEnded);
  EXPECT_EQ(camera.CurrentState(), GameCamera::State::SpecificPos);
  EXPECT_FLOAT_EQ(camera.lerpSpeed, 0);

  // The last step depends on how far the hero is from the camera: at 28 columns past its position
  // the gate stays in LevelEnded, at 29 it is Done.
  hero->PositionX = camera.PositionX + 28;
  end->UpdateTic();
  EXPECT_EQ(gate->currentState, GS::LevelEnded);
  hero->PositionX = camera.PositionX + 29;
  end->UpdateTic();
  EXPECT_EQ(gate->currentState, GS::Done);
}

}  // namespace
}  // namespace glyphrun
