// Foes with components of their own, as the shipped locations bring them and started as
// --quest starts them: in the caves a bloater's death leaves its fumes on the hero, in the mine
// the alarm construct deploys and calls tunnel moles, in the temple the elementalist casts vigor
// on itself and burns the hero with its beam, and each run's
// closing boss raises the boss-defeated event once. The hero is kept standing, so that every
// section is reached; nothing logs an error.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "abilities/EnemyConstructAlarm.h"
#include "actors/Bullet.h"
#include "actors/BulletLaserRenderer.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "app/ShippedGameHarness.h"
#include "items/Item.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

class FoeComponentsInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}

  // Starts the location as --quest does, with a sword, and plays it to its end, looking at the
  // run after every frame.
  void Play(const std::string& questId, const std::function<void(Level&)>& look, int32_t stars = 0) {
    options.questId = questId;
    if (stars > 0) options.stars = stars;
    Start();
    ASSERT_TRUE(RunUntil([this] { return state() == State::Playing && machine().hero; }, 3000));
    GiveAndEquip(u"sword");
    bosses.clear();
    engine::ScopedSubscription boss = Enemy::OnBossDefeated.SubscribeScoped(
        [&](Enemy* foe, Character::DeathReason, const Damage*) { bosses.push_back(foe->id); });
    ASSERT_TRUE(RunUntil(
        [&] {
          if (state() == State::Playing && machine().level) {
            Hero* hero = machine().hero.get();
            if (hero && hero->Alive()) hero->SetHitpoints(hero->MaxHitpoints);
            look(*machine().level);
          }
          return BackOnATab();
        },
        30000))
        << questId;
    EXPECT_TRUE(machine().level->levelComplete) << questId;
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }

  static bool Holds(const Character& c, std::u16string_view modifierId) {
    const StatModController* controller = c.statModController.get();
    if (!controller) return false;
    for (const auto& h : controller->statModifiers) {
      if (h && !h->done && h->id == modifierId) return true;
    }
    return false;
  }

  // A modifier of that id on the character, put there by the item of that id.
  static bool HoldsFrom(const Character& c, std::u16string_view modifierId, std::u16string_view itemId) {
    const StatModController* controller = c.statModController.get();
    if (!controller) return false;
    for (const auto& h : controller->statModifiers) {
      if (h && !h->done && h->id == modifierId && h->sourceItem && h->sourceItem->id == itemId) return true;
    }
    return false;
  }

  std::vector<std::u16string> bosses;
};

TEST_F(FoeComponentsInPlayTest, TheCavesBloaterLeavesItsFumesOnTheHero) {
  bool met = false;
  bool fumes = false;
  Play("caustic_caves", [&](Level& level) {
    for (const auto& h : level.enemies) met = met || (h && h->id == u"caustic_bloater");
    fumes = fumes || Holds(*machine().hero, u"caustic_fumes");
  });
  EXPECT_TRUE(met);
  EXPECT_TRUE(fumes);
  EXPECT_EQ(bosses, std::vector<std::u16string>{u"spider_boss"});
}

// At one star: the first visit's construct falls before its call brings a mole.
TEST_F(FoeComponentsInPlayTest, TheMinesAlarmConstructDeploysAndCallsTunnelMoles) {
  bool deployed = false;
  bool alerted = false;
  std::set<const Enemy*> moles;
  Play(
      "bronze_mine",
      [&](Level& level) {
        for (const auto& h : level.enemies) {
          if (const auto* alarm = dynamic_cast<const EnemyConstructAlarm*>(h.get())) {
            deployed = deployed || alarm->alarmState != EnemyConstructAlarm::AlarmState::waiting;
            if (alarm->alarmState == EnemyConstructAlarm::AlarmState::alert && !alerted) {
              alerted = true;
              AsciiSprite* shown = alarm->mySprite.get();
              ASSERT_NE(shown, nullptr);
              EXPECT_EQ(shown->FrameCount(), 2) << "the alert's two pages";
            }
          }
          if (h && h->id == u"tunnel_mole") moles.insert(h.get());
        }
      },
      1);
  EXPECT_TRUE(deployed);
  EXPECT_TRUE(alerted);
  EXPECT_GE(moles.size(), 1u);
  EXPECT_EQ(bosses, std::vector<std::u16string>{u"bronze_guardian"});
}

TEST_F(FoeComponentsInPlayTest, TheTemplesElementalistCastsVigorOnItself) {
  bool met = false;
  bool vigor = false;
  Play("temple", [&](Level& level) {
    // Held before the last section is laid out, the zida rader is not placed behind the
    // serpent, whose found scroll would wait for the player.
    if (!Inventory::HasItemById(u"zida_rader"))
      Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"zida_rader"), 1, false);
    for (const auto& h : level.enemies) {
      if (!h || h->id != u"sun_elementalist") continue;
      met = true;
      vigor = vigor || Holds(*h, u"elementalist_buff_vigor");
    }
  });
  EXPECT_TRUE(met);
  EXPECT_TRUE(vigor);
  EXPECT_EQ(bosses, std::vector<std::u16string>{u"nagaraja"});
}

// The bolt that strikes the hero is drawn as a beam aimed at him, and the burn is the
// elementalist's own, not the sun priest's of the same pool.
TEST_F(FoeComponentsInPlayTest, TheTemplesElementalistBurnsTheHeroWithItsBeam) {
  bool aimedBeam = false;
  bool burnt = false;
  engine::ScopedSubscription struck =
      Character::OnCharacterTookDamage.SubscribeScoped([&](Character* c, const Damage& dmg) {
        const Bullet* bolt = dmg.bullet.get();
        if (!bolt || bolt->id != u"sun_elementalist_shot" || c != machine().hero.get()) return;
        aimedBeam = aimedBeam ||
                    (dynamic_cast<const BulletLaserRenderer*>(bolt->mySprite.get()) && bolt->target.get() == c);
      });
  Play("temple", [&](Level&) {
    // As above, so that the serpent's scroll does not hold the run.
    if (!Inventory::HasItemById(u"zida_rader"))
      Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"zida_rader"), 1, false);
    const Hero* hero = machine().hero.get();
    burnt = burnt || (hero && HoldsFrom(*hero, u"burn", u"sun_elementalist_attack"));
  });
  EXPECT_TRUE(aimedBeam);
  EXPECT_TRUE(burnt);
}

}  // namespace
}  // namespace glyphrun
