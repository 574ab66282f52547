// The small scenery as the shipped locations bring it, started as --quest starts them: the
// plateau's dig sign, the forest's shop sign with its name, the ridge's drifting mist, and the
// temple's snow, which its gate stops, and its wall of bricks. Nothing logs an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "actors/Decoration.h"
#include "actors/Hero.h"
#include "app/ShippedGameHarness.h"
#include "content/screens/RockyDigSign.h"
#include "content/screens/ShopOutdoorSign.h"
#include "content/story/scenery/SimpleWrapAroundDeco.h"
#include "content/story/scenery/TempleEntranceSnowLogic.h"
#include "content/story/scenery/TempleWallGenerator.h"
#include "engine/World.h"
#include "game/quests/ProgressFlags.h"
#include "render/sprites/FullScreenSnow.h"

namespace glyphrun {
namespace {

class SmallSceneryInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}

  // The location from its start to the tab after it, with the road's strong sword and the hero
  // kept standing, looking at the run after every frame of play. The scenery comes once the
  // workstation is shown; the plateau's guide is answered as a player would.
  void Play(const std::string& questId, const std::function<void(Level&)>& look) {
    options.questId = questId;
    Start();
    ProgressFlags::SetFlag(u"show_workstation", true);
    ASSERT_TRUE(RunUntil([this] { return state() == State::Playing && machine().hero; }, 3000));
    // The forest's quest stone is had: its pick-up would open the quest board.
    Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"quest_stone"), 1, false);
    auto* blade = dynamic_cast<Weapon*>(
        Inventory::singleton()->AddItem(ItemFactory::MakeItemWithLevel(u"sword", 20), 1, false));
    ASSERT_NE(blade, nullptr);
    machine().hero->EquipRight(blade);
    for (int frames = 0; frames < 30000 && !BackOnATab(); ++frames) {
      if (state() == State::Playing && machine().level) {
        Hero* hero = machine().hero.get();
        if (hero && hero->Alive()) hero->SetHitpoints(hero->MaxHitpoints);
        look(*machine().level);
      }
      if (AnswerName()) continue;
      if (state() == State::Soulstone && frames % 30 == 15) {
        TapStone();
        continue;
      }
      Frame(PromptKey());
    }
    EXPECT_TRUE(BackOnATab()) << questId << " stuck in "
                              << engine::Utf16ToUtf8(GameStates::StateName(state()));
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }

  template <class T>
  static T* Find(Level& level) {
    for (const auto& h : level.decorations)
      if (Decoration* d = h.get())
        if (auto* c = d->template GetComponent<T>()) return c;
    return nullptr;
  }

  bool OnScreen(const std::u16string& text) {
    for (const std::u16string& row : Screen())
      if (row.find(text) != std::u16string::npos) return true;
    return false;
  }
};

TEST_F(SmallSceneryInPlayTest, ThePlateausDigSignAndTheForestsShopSign) {
  bool dig = false;
  Play("rocky_plateau", [&](Level& level) { dig = dig || Find<RockyDigSign>(level); });
  EXPECT_TRUE(dig);

  bool sign = false, named = false;
  Play("fungus_forest", [&](Level& level) {
    sign = sign || Find<ShopOutdoorSign>(level);
    named = named || (sign && OnScreen(u"Mushroom Shop"));
  });
  EXPECT_TRUE(sign);
  EXPECT_TRUE(named) << "the sign shows the shop's name";
}

TEST_F(SmallSceneryInPlayTest, TheRidgesMistDriftsAlong) {
  int lowest = 1 << 30, highest = -(1 << 30);
  Play("icy_ridge", [&](Level& level) {
    for (const auto& h : level.decorations)
      if (const auto* mist = dynamic_cast<const SimpleWrapAroundDeco*>(h.get())) {
        lowest = std::min(lowest, mist->PositionX);
        highest = std::max(highest, mist->PositionX);
      }
  });
  EXPECT_LT(lowest, 30) << "it drifted left";
  EXPECT_GT(highest, 100) << "and jumped ahead of the hero";
}

TEST_F(SmallSceneryInPlayTest, TheTemplesGateStopsItsSnowAndItsWallStandsRoundThePit) {
  bool snowing = false, stopped = false;
  size_t bricks = 0;
  Play("temple", [&](Level& level) {
    engine::GameObject* layer = engine::World::Get().FindObject("SnowLayer");
    if (const auto* snow = layer ? layer->GetComponent<FullScreenSnow>() : nullptr) {
      snowing = snowing || snow->simulating;
      stopped = stopped || (snowing && !snow->simulating);
    }
    if (const auto* wall = Find<TempleWallGenerator>(level)) bricks = std::max(bricks, wall->cubes.size());
  });
  EXPECT_TRUE(snowing);
  EXPECT_TRUE(stopped) << "the gate stops the snow";
  EXPECT_EQ(bricks, 8u * 37u);
}

}  // namespace
}  // namespace glyphrun
