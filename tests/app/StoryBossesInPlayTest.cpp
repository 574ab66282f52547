// The bosses of the caves, the forest, the crypt, the mine and the ridge as the shipped locations
// bring them, started as --quest starts them: the spider works its claws, the forest's boss shows
// its closing prompt once, which Return closes, the crypt's Pallas loses his arm before his second
// stage falls and Poena works her mirror, the mine's master shouts and the guardian pins the hero
// before it falls, the ridge's Yeti breaks out of its armour and its giant turns its clock, and
// from one star the valley's Xyloalgus falls. The hero is kept standing, so every boss is
// reached; nothing logs an error.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "app/ShippedGameHarness.h"
#include "content/screens/FirstSlaveMasterEnemy.h"
#include "content/screens/Xyloalgus.h"
#include "content/story/bosses/BronzeGuardian.h"
#include "content/story/bosses/GiantIceElemental.h"
#include "content/story/bosses/Pallas.h"
#include "content/story/bosses/Poena.h"
#include "content/story/bosses/SpiderBoss.h"
#include "content/story/bosses/Yeti.h"
#include "game/quests/ProgressFlags.h"

namespace glyphrun {
namespace {

class StoryBossesInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}

  // The location from its start to the tab after it, with a sword, looking at the run after
  // every frame of play; a prompt gets the key a player would press.
  void Play(const std::string& questId, const std::function<void(Level&)>& look, bool workstation = false,
            bool bowToo = false) {
    options.questId = questId;
    Start();
    // The road's prizes lie only once the workstation is shown.
    if (workstation) ProgressFlags::SetFlag(u"show_workstation", true);
    ASSERT_TRUE(RunUntil([this] { return state() == State::Playing && machine().hero; }, 3000));
    if (workstation) {
      // The road's strong sword, as the road walk carries it; beside it, a bow of its strength.
      auto* blade = dynamic_cast<Weapon*>(
          Inventory::singleton()->AddItem(ItemFactory::MakeItemWithLevel(u"sword", 20), 1, false));
      ASSERT_NE(blade, nullptr);
      if (bowToo) {
        auto* bow = dynamic_cast<Weapon*>(
            Inventory::singleton()->AddItem(ItemFactory::MakeItemWithLevel(u"bow", 20), 1, false));
        ASSERT_NE(bow, nullptr);
        machine().hero->EquipRight(bow);
        machine().hero->EquipLeft(blade);
      } else {
        machine().hero->EquipRight(blade);
      }
    } else {
      GiveAndEquip(u"sword");
    }
    engine::ScopedSubscription boss = Enemy::OnBossDefeated.SubscribeScoped(
        [&](Enemy* foe, Character::DeathReason, const Damage*) { bosses.push_back(foe->id); });
    int frames = 0;
    for (; frames < 30000 && !BackOnATab(); ++frames) {
      if (state() == State::Playing && machine().level) {
        Hero* hero = machine().hero.get();
        if (hero && hero->Alive()) hero->SetHitpoints(hero->MaxHitpoints);
        look(*machine().level);
      }
      if (state() == State::PlayChoiceDialog && !inPrompt) ++prompts;
      inPrompt = state() == State::PlayChoiceDialog;
      // A found stone's screen waits for a tap on the stone.
      if (state() == State::Soulstone && frames % 30 == 15) {
        TapStone();
        continue;
      }
      Frame(PromptKey());
    }
    EXPECT_TRUE(BackOnATab()) << questId << " stuck in "
                              << engine::Utf16ToUtf8(GameStates::StateName(state()));
    EXPECT_TRUE(machine().level->levelComplete) << questId;
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }

  std::vector<std::u16string> bosses;
  int prompts = 0;
  bool inPrompt = false;
};

TEST_F(StoryBossesInPlayTest, TheCavesSpiderArmsItsClawsAndFalls) {
  std::set<SpiderBoss::Behavior> seen;
  Play("caustic_caves", [&](Level& level) {
    for (const auto& h : level.enemies)
      if (const auto* spider = dynamic_cast<const SpiderBoss*>(h.get())) seen.insert(spider->behavior);
  });
  EXPECT_TRUE(seen.contains(SpiderBoss::Behavior::Bite));
  EXPECT_TRUE(seen.contains(SpiderBoss::Behavior::ArmingClaws));
  EXPECT_TRUE(seen.contains(SpiderBoss::Behavior::Claws));
  EXPECT_EQ(bosses, std::vector<std::u16string>{u"spider_boss"});
}

TEST_F(StoryBossesInPlayTest, TheForestsBossShowsItsPromptOnceOnAFirstPass) {
  bool met = false;
  Play("fungus_forest", [&](Level& level) {
    for (const auto& h : level.enemies) met = met || (h && h->id == u"mushroom_boss");
  });
  EXPECT_TRUE(met);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(bosses, std::vector<std::u16string>{u"mushroom_boss"});
}

TEST_F(StoryBossesInPlayTest, FromOneStarTheForestsBossBringsThePair) {
  options.stars = 1;
  std::set<std::u16string> met;
  Play("fungus_forest", [&](Level& level) {
    for (const auto& h : level.enemies)
      if (h && h->id.starts_with(u"mushroom_boss")) met.insert(h->id);
  });
  EXPECT_EQ(met, (std::set<std::u16string>{u"mushroom_boss_herald", u"mushroom_boss_fat",
                                           u"mushroom_boss_skinny"}));
  EXPECT_EQ(prompts, 0);
  ASSERT_EQ(bosses.size(), 1u) << "the pair is beaten once";
  EXPECT_TRUE(bosses[0] == u"mushroom_boss_fat" || bosses[0] == u"mushroom_boss_skinny");
}

TEST_F(StoryBossesInPlayTest, TheCryptsPallasLosesHisArmAndRisesOnceMore) {
  bool armed = false, regrowing = false, risen = false;
  Play(
      "undead_crypt",
      [&](Level& level) {
        for (const auto& h : level.enemies) {
          if (const auto* pallas = dynamic_cast<const Pallas*>(h.get())) {
            armed = armed || pallas->swordArm;
            regrowing = regrowing || pallas->armRespawnRemaining > 0;
          }
          risen = risen || (h && h->id == u"skeleton_boss_stage_2");
        }
      },
      true);
  EXPECT_TRUE(Inventory::HasItemById(u"bronze_key")) << "the second stage hands over the key";
  EXPECT_TRUE(armed);
  EXPECT_TRUE(regrowing);
  EXPECT_TRUE(risen);
  EXPECT_EQ(bosses, (std::vector<std::u16string>{u"poena", u"skeleton_boss_stage_2"}));
}

TEST_F(StoryBossesInPlayTest, TheCryptsPoenaRaisesHerMirrorAndDropsItToAttack) {
  bool mirrored = false, opened = false;
  Play("undead_crypt", [&](Level& level) {
    for (const auto& h : level.enemies)
      if (const auto* poena = dynamic_cast<const Poena*>(h.get()); poena && poena->Alive()) {
        mirrored = mirrored || poena->HasMirror();
        opened = opened || (poena->CurrentState() == Enemy::State::Attacking && !poena->HasMirror());
      }
  });
  EXPECT_TRUE(mirrored);
  EXPECT_TRUE(opened);
  EXPECT_EQ(bosses.front(), u"poena");
}

TEST_F(StoryBossesInPlayTest, TheRidgesYetiBreaksOutOfItsArmourAndFallsWithTheTriskelion) {
  std::set<Yeti::YetiState> seen;
  Play(
      "icy_ridge",
      [&](Level& level) {
        for (const auto& h : level.enemies)
          if (const auto* yeti = dynamic_cast<const Yeti*>(h.get())) seen.insert(yeti->yetiState());
      },
      true);
  EXPECT_TRUE(seen.contains(Yeti::YetiState::Asleep));
  EXPECT_TRUE(seen.contains(Yeti::YetiState::ApplyingChill));
  EXPECT_TRUE(Inventory::HasItemById(u"triskelion_stone")) << "the Yeti's prize";
  EXPECT_EQ(bosses, std::vector<std::u16string>{u"yeti"});
}

TEST_F(StoryBossesInPlayTest, FromOneStarTheRidgesGiantTurnsItsClockBeforeTheYeti) {
  options.stars = 1;
  std::set<GiantIceElemental::BossState> clock;
  Play("icy_ridge", [&](Level& level) {
    for (const auto& h : level.enemies)
      if (const auto* giant = dynamic_cast<const GiantIceElemental*>(h.get()))
        clock.insert(giant->currentBossState);
  });
  EXPECT_TRUE(clock.contains(GiantIceElemental::BossState::Idle));
  EXPECT_TRUE(clock.contains(GiantIceElemental::BossState::PreAttack1));
  EXPECT_EQ(bosses, (std::vector<std::u16string>{u"giant_ice_elemental", u"yeti"}));
}

TEST_F(StoryBossesInPlayTest, TheMinesMasterShoutsAndTheGuardianPinsTheHeroThenFallsBeforeItsFuse) {
  using GS = BronzeGuardian::GuardianState;
  std::set<GS> seen;
  std::set<FirstSlaveMasterEnemy::NpcState> master;
  Play(
      "bronze_mine",
      [&](Level& level) {
        for (const auto& h : level.enemies) {
          if (const auto* g = dynamic_cast<const BronzeGuardian*>(h.get())) seen.insert(g->guardianState());
          if (const auto* m = dynamic_cast<const FirstSlaveMasterEnemy*>(h.get()))
            master.insert(m->currentNpcState);
        }
      },
      true, true);
  EXPECT_TRUE(master.contains(FirstSlaveMasterEnemy::NpcState::GetBackToWork));
  EXPECT_TRUE(master.contains(FirstSlaveMasterEnemy::NpcState::Done));
  for (const GS state : {GS::PreWakeupDelay, GS::Idle, GS::KnockUp, GS::Stuck}) {
    EXPECT_TRUE(seen.contains(state)) << engine::Utf16ToUtf8(EnumToName(state));
  }
  EXPECT_FALSE(seen.contains(GS::Boom));
  EXPECT_EQ(bosses, std::vector<std::u16string>{u"bronze_guardian"});
  EXPECT_TRUE(Inventory::HasItemById(u"fissure_stone")) << "the guardian hands over the fissure stone";
}

TEST_F(StoryBossesInPlayTest, FromOneStarTheValleysXyloalgusFalls) {
  options.stars = 1;
  bool met = false;
  bool fell = false;
  Play("virovova_valley", [&](Level& level) {
    for (const auto& h : level.enemies) {
      if (const auto* xylo = dynamic_cast<const Xyloalgus*>(h.get())) {
        met = true;
        fell = fell || !xylo->Alive();
      }
    }
  });
  EXPECT_TRUE(met);
  EXPECT_TRUE(fell);
}

}  // namespace
}  // namespace glyphrun
