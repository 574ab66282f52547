// The foes' traits as a player meets them in the shipped locations: in the first run a helmet
// breaks and the thief's "-@1" rises over the hero; in the caves a bomb blows up; in the
// forest a nest sends its mites, which share its death.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "actors/Enemy.h"
#include "actors/EnemyHelmet.h"
#include "actors/EnemySuicider.h"
#include "app/ShippedGameHarness.h"
#include "game/level/FloatingText.h"

namespace glyphrun {
namespace {

class FoeTraitsInPlayTest : public ShippedGameHarness {
 protected:
  // Plays the location to its end, looking at the run after every frame.
  void PlayWatching(const std::u16string& questId, const std::function<void(Level&)>& look) {
    if (!questId.empty()) {
      machine().HandleOnQuestSelected(QuestController::singleton()->GetQuestById(questId));
      ASSERT_TRUE(RunUntil([this] { return state() == State::Playing; }, 600));
    }
    ASSERT_TRUE(RunUntil(
        [&] {
          if (state() == State::Playing && machine().level) look(*machine().level);
          return BackOnATab();
        },
        20000));
  }
};

TEST_F(FoeTraitsInPlayTest, TheFirstRunBreaksAHelmetAndTheThiefStealsXiFromTheHero) {
  StartANewGame();
  bool helmetBroken = false;
  bool stolen = false;
  PlayWatching(u"", [&](Level& level) {
    for (const auto& h : level.enemies) {
      const EnemyHelmet* helmet = h ? h->GetComponent<EnemyHelmet>() : nullptr;
      helmetBroken = helmetBroken || (helmet && helmet->currentState == EnemyHelmet::State::Broken);
    }
    for (const auto& entry : level.asciiObjects) {
      const auto* text = entry.Live() ? dynamic_cast<const FloatingText*>(entry.object) : nullptr;
      stolen = stolen || (text && text->message.Value() == u"-@1");
    }
  });
  EXPECT_TRUE(helmetBroken);
  EXPECT_TRUE(stolen);
  EXPECT_TRUE(machine().level->levelComplete);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(FoeTraitsInPlayTest, ABombBlowsUpInTheCavesAndANestSendsMitesInTheForest) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  int blasts = 0;
  std::set<const Character*> mites;
  int sharedDeaths = 0;
  int livingAtNestDeath = 0;
  engine::ScopedSubscription died = Character::OnCharacterDied.SubscribeScoped(
      [&](Character* c, Character::DeathReason reason, const Damage*) {
        if (c->GetComponent<EnemySuicider>() && c->GetComponent<EnemySuicider>()->isExploding) ++blasts;
        if (c->id == u"spore_mite" && reason == Character::DeathReason::SharedDeath) ++sharedDeaths;
        if (c->id != u"spore_nest" || !machine().level) return;
        for (const auto& h : machine().level->enemies)
          livingAtNestDeath += h && h->id == u"spore_mite" && h->Alive();
      });
  PlayWatching(u"caustic_caves", [](Level&) {});
  EXPECT_GE(blasts, 1);

  GiveAndEquip(u"sword");
  PlayWatching(u"fungus_forest", [&](Level& level) {
    for (const auto& h : level.enemies) {
      if (h && h->id == u"spore_mite") mites.insert(h.get());
    }
  });
  EXPECT_GE(mites.size(), 1u);
  EXPECT_EQ(sharedDeaths, livingAtNestDeath) << "the mites alive when their nest died died with it";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
