// The mine's bronze guardian: its slow wake, the knock-up, pin and recovery of the hero, the
// hammer levels and the fuse, the explosion on the top level's blow, its white-out and the end
// of the run, and a death while the hero is pinned in the air.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorRun.h"
#include "actors/ModifierFixture.h"
#include "actors/RunTransitions.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/story/bosses/BronzeGuardian.h"
#include "engine/Assets.h"
#include "engine/World.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/ColorConstants.h"
#include "render/effects/TransitionManager.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using GS = BronzeGuardian::GuardianState;

constexpr int32_t GX = 40;

// Colours are copied, never computed, so they match exactly.
std::string Rgb(const engine::Color& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class BronzeGuardianTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterContentComponents();
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
    hero->PositionZ = 0;
    RunTransitions::transitionToState = [this](GameStateId s, int32_t type) {
      transitions.emplace_back(s, type);
    };
  }
  void TearDown() override {
    RunTransitions::transitionToState = nullptr;
    AdditionalSettings::SetIsScreenFlash(true);
    ModifierFixture::TearDown();
  }

  // Four hammer levels, each with its own weapon whose cooldown outlasts a whole cycle.
  BronzeGuardian* Guardian(int32_t maxPower) {
    std::string levels, parts;
    for (int l = 0; l < 4; ++l) {
      const std::string n = std::to_string(l);
      levels += std::string(l ? "," : "") + "{idle:I" + n + ",cast:C" + n + ",perf:P" + n + ",death:D" + n +
                ",powerUp:U" + n + ",weapon:H" + n + "}";
      parts += ",{type:AsciiSprite,name:I" + n +
               (l == 3 ? ",components:[{type:AsciiAnimation,looping:True}]" : "") +
               "},{type:AsciiSprite,name:C" + n + "},{type:AsciiSprite,name:P" + n +
               "},{type:AsciiSprite,name:D" + n + "},{type:AsciiSprite,name:U" + n +
               ",components:[{type:AsciiAnimation}]}" + ",{type:Weapon,name:H" + n + ",id:h" + n +
               ",baseRange:25,cast:2,perf:1,cooldown:300,bulletPrefab:Actors/Shot}";
    }
    const std::string path = "Foes/Guardian" + std::to_string(maxPower);
    WriteAsset(
        path,
        "{type:BronzeGuardian,id:bronze_guardian,hitpoints:500,immobile:True,wakeupDistance:30,wakeupTics:5,"
        "floatingTextPrefab:Texts/Floating,maxHammerPower:" +
            std::to_string(maxPower) + ",powerUpEyeFlash:Eye,hammerPowers:[" + levels +
            "],children:[{type:AsciiSprite,name:Eye,components:[{type:AsciiAnimation}]}" + parts + "]}");
    // Templates are read once: the new file must be found.
    engine::Assets::SetRoots(engine::Assets::Roots());
    auto* g = Spawn<BronzeGuardian>(path, GX);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return g;
  }

  // The guardian alone ticks until it enters the state; the tics taken, or -1 past the limit.
  static int TicsUntil(BronzeGuardian& g, GS state, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      g.UpdateTic();
      if (g.guardianState() == state) return i;
    }
    return -1;
  }

  // Woken from the hero's column and ticked into Idle.
  void Wake(BronzeGuardian& g) {
    hero->PositionX = GX - 25;
    ASSERT_NE(TicsUntil(g, GS::Idle), -1);
  }

  std::vector<std::pair<GameStateId, int32_t>> transitions;
};

TEST_F(BronzeGuardianTest, ItWakesOnlyOnARequestAfterItsDelayAndPutsTheHeroOnItsLimit) {
  BronzeGuardian* g = Guardian(3);
  EXPECT_EQ(level->heroLimitX, GX - 20);
  g->SetState(Enemy::State::WakingUp);
  EXPECT_EQ(g->guardianState(), GS::PreWakeupDelay);
  EXPECT_EQ(g->CurrentState(), Enemy::State::Sleeping) << "the first request only starts the delay";
  for (int n = 1; n < BronzeGuardian::PRE_WAKEUP_TICS; ++n) {
    g->SetState(Enemy::State::WakingUp);
    g->UpdateTic();
    ASSERT_EQ(g->guardianState(), GS::PreWakeupDelay) << n;
    ASSERT_EQ(g->CurrentState(), Enemy::State::Sleeping) << "a second request in the delay is ignored";
  }
  // A hero who slipped past the limit is put back on it as the guardian stands up.
  hero->PositionX = GX - 5;
  g->UpdateTic();
  EXPECT_EQ(g->guardianState(), GS::Idle);
  EXPECT_EQ(hero->PositionX, GX - 20);
  g->SetState(Enemy::State::WakingUp);
  EXPECT_EQ(g->CurrentState(), Enemy::State::WakingUp);
}

TEST_F(BronzeGuardianTest, ABlowLiftsPinsAndThrowsTheHeroBackThenThePowerUpRaisesTheHammer) {
  BronzeGuardian* g = Guardian(3);
  Wake(*g);
  ASSERT_NE(TicsUntil(*g, GS::KnockUp), -1);
  EXPECT_EQ(g->weapon.get()->id, u"h0");
  // round(3 clamp01(t) + 6 (1 - (2t - 1)^2)), t = n / 10, halves to even: an 8-cell arc ending at 3.
  const int knockUp[] = {2, 4, 6, 7, 8, 8, 7, 6, 5, 3};
  for (int n = 1; n <= 10; ++n) {
    g->UpdateTic();
    EXPECT_EQ(hero->PositionY, knockUp[n - 1]) << "knock-up tic " << n;
  }
  EXPECT_EQ(g->guardianState(), GS::Stuck);
  EXPECT_EQ(level->heroLimitX, GX - 3) << "pinned, the hero may come close";
  struct Case {
    int32_t d, height;
  };
  for (const Case c :
       {Case{20, 3}, Case{18, 3}, Case{17, 1}, Case{14, 1}, Case{13, 2}, Case{9, 2}, Case{8, 3}}) {
    hero->PositionX = GX - c.d;
    g->UpdateTic();
    EXPECT_EQ(hero->PositionY, c.height) << "pinned " << c.d << " columns off";
  }
  hero->PositionX = GX - 10;
  hero->PositionY = 2;
  EXPECT_EQ(TicsUntil(*g, GS::Recovering), g->stuckDuration - 7);
  EXPECT_EQ(hero->PositionY, 2) << "no height is set on the last pinned tic";
  EXPECT_EQ(TicsUntil(*g, GS::PrePowerUpDelay), BronzeGuardian::RECOVER_TICS);
  EXPECT_EQ(hero->PositionX, GX - 20);
  EXPECT_EQ(hero->PositionY, 0);
  EXPECT_EQ(TicsUntil(*g, GS::PoweringUp), BronzeGuardian::PRE_POWER_UP_TICS);
  EXPECT_EQ(g->mySprite.get(), g->hammerPowers[0].powerUp.get());
  for (int n = 1; n < BronzeGuardian::POWER_UP_TICS; ++n) g->UpdateTic();
  EXPECT_EQ(FloatingTexts(), std::vector<std::u16string>{u"POWER UP"});
  EXPECT_EQ(g->currentHammerPower, 0);
  g->UpdateTic();
  EXPECT_EQ(g->guardianState(), GS::Idle);
  EXPECT_EQ(g->currentHammerPower, 1);
  EXPECT_EQ(g->weapon.get()->id, u"h1");
  EXPECT_EQ(g->weapon->CurrentState(), Weapon::State::Cooldown);
  EXPECT_EQ(g->idleSprite.get(), g->hammerPowers[1].idle.get());
  EXPECT_EQ(g->mySprite.get(), g->idleSprite.get());
  // A level beyond the array is the last one; the top level's picture starts its animations.
  g->SetPower(9);
  EXPECT_EQ(g->currentHammerPower, 3);
  EXPECT_TRUE(g->hammerPowers[3].idle->GetComponent<AsciiAnimation>()->Playing());
}

TEST_F(BronzeGuardianTest, TheFourthBlowExplodesAtTheTopLevelAndNeverBelowIt) {
  for (const int32_t maxPower : {3, 2}) {
    SCOPED_TRACE(maxPower);
    BronzeGuardian* g = Guardian(maxPower);
    Wake(*g);
    int blows = 0;
    auto sub = Character::OnCharacterAttackEnded.SubscribeScoped([&](Character* c, Character*, Weapon*) {
      if (c == g) ++blows;
    });
    int boomAt = -1;
    for (int i = 0; i < 2400 && boomAt < 0; ++i) {
      g->UpdateTic();
      if (g->guardianState() == GS::Boom) boomAt = blows;
    }
    if (maxPower == 3) {
      EXPECT_EQ(boomAt, 4);
      EXPECT_EQ(g->currentHammerPower, 3);
    } else {
      EXPECT_EQ(boomAt, -1);
      EXPECT_GE(blows, 5);
      EXPECT_EQ(g->currentHammerPower, 2);
    }
    g->Die(Character::DeathReason::DecorationCleanup);
  }
}

TEST_F(BronzeGuardianTest, TheBoomThrowsTheHeroOutFlashesWhitesOutAndEndsTheRun) {
  AsciiRenderProcedural* r = MakeGrid();
  ActorRun::Running().state = [] { return GameStateId::Playing; };
  BronzeGuardian* g = Guardian(3);
  states.userCanLeaveQuest = true;
  hero->PositionX = GX - 20;
  g->SetPower(3);
  Character::FireAttackEnded(g, hero, g->weapon.get());
  ASSERT_EQ(g->guardianState(), GS::Boom);
  EXPECT_EQ(hero->PositionX, GX - 60);
  EXPECT_EQ(hero->PositionY, 100);
  EXPECT_EQ(hero->frozenTics, 90);
  EXPECT_FALSE(states.userCanLeaveQuest) << "no pause from the blast on";
  Damage hit;
  hit.amount = 50;
  g->InflictDamage(hit);
  EXPECT_EQ(g->Hitpoints(), g->MaxHitpoints) << "no damage once it has blown";

  // Each tic: the guardian draws (the first draw in Boom registers the effect), then the grid's
  // effects run over a cell left with white on blue.
  const std::string blue = Rgb(ColorConstants::blue), white = Rgb(ColorConstants::white);
  auto frame = [&] {
    g->UpdateTic();
    g->Draw(*r, 0, 0);
    AsciiCellProcedural* cell = r->GetCell(0, 0, true);
    cell->SetForeground(ColorConstants::white);
    cell->SetBackground(ColorConstants::blue);
    r->ApplyPostEffects();
    return std::pair{Rgb(cell->GetForeground()), Rgb(cell->GetBackground())};
  };
  for (int n = 1; n <= 12; ++n) {
    const auto [fg, bg] = frame();
    SCOPED_TRACE(n);
    if (n == 1 || n == 4 || n == 5) {
      EXPECT_EQ(fg, blue) << "the flash swaps in the background";
      EXPECT_EQ(bg, white);
    } else if (n >= 9) {
      EXPECT_EQ(fg, white);
      EXPECT_EQ(bg, white);
    } else {
      EXPECT_EQ(fg, white);
      EXPECT_EQ(bg, blue);
    }
  }
  AdditionalSettings::SetIsScreenFlash(false);
  EXPECT_EQ(frame().second, Rgb(ColorConstants::grey)) << "with screen flashes off, grey";
  EXPECT_TRUE(transitions.empty());
  EXPECT_EQ(TicsUntil(*g, GS::GameOver), BronzeGuardian::BOOM_TICS - 13);
  EXPECT_EQ(transitions,
            (std::vector<std::pair<GameStateId, int32_t>>{
                {GameStateId::QuestScreen, static_cast<int32_t>(TransitionManager::Type::WhiteToBlack)}}));
  EXPECT_FALSE(g->lastRenderer);
  AsciiCellProcedural* cell = r->GetCell(0, 0, true);
  cell->SetBackground(ColorConstants::blue);
  r->ApplyPostEffects();
  EXPECT_EQ(Rgb(cell->GetBackground()), blue) << "the effect has left the grid";
}

TEST_F(BronzeGuardianTest, KilledWhileTheHeroIsPinnedItBringsHimDownFirstThenLiesDead) {
  BronzeGuardian* g = Guardian(3);
  auto& achievements = AchievementController::singleton();
  const int before = achievements.guardianDefeatsReported;
  Wake(*g);
  ASSERT_NE(TicsUntil(*g, GS::Stuck), -1);
  hero->PositionX = GX - 3;
  g->UpdateTic();
  ASSERT_EQ(hero->PositionY, 3);
  g->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(g->guardianState(), GS::Recovering);
  EXPECT_EQ(achievements.guardianDefeatsReported, before + 1);
  EXPECT_EQ(TicsUntil(*g, GS::Dead), BronzeGuardian::RECOVER_TICS);
  EXPECT_EQ(hero->PositionX, GX - 20);
  EXPECT_EQ(hero->PositionY, 0);
  EXPECT_EQ(level->heroLimitX, GX - 16);
  g->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(achievements.guardianDefeatsReported, before + 1);
  // Its body gone, so is its limit: the hero may walk on to what its fall dropped.
  engine::World::Get().Destroy(&g->gameObject());
  engine::World::Get().Frame(0);
  EXPECT_EQ(level->heroLimitX, INT32_MAX);

  // On the ground, it is dead at once.
  BronzeGuardian* other = Guardian(3);
  other->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(other->guardianState(), GS::Dead);
}

}  // namespace
}  // namespace glyphrun
