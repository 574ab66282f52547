// The cauldron and the fissure stone as the shipped game makes and uses them: opened from the
// workstation tab as their rows open them, a tar brew into an empty bottle, and a sword unmade
// for ki; with golden text of the idle screens and the pure rules beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "abilities/Potion.h"
#include "app/ShippedGameHarness.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/SfxController.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFrameFlashScreen.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"
#include "ui/MainNavigationBar.h"
#include "ui/MoneyUI.h"
#include "ui/OneChoiceIconDialog.h"
#include "ui/ToggleButton.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/screens/QuestRow.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/CauldronScreen.h"
#include "ui/screens/workstations/EnchantmentProgressBar.h"
#include "ui/screens/workstations/FissureStoneScreen.h"
#include "ui/screens/workstations/GemScreen.h"
#include "ui/screens/workstations/MoondialScreen.h"
#include "ui/screens/workstations/TriskelionScreen.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {
namespace {

using WS = WorkstationScreen::State;

// Opens the workstation screens inside the started game and works them through their handlers,
// keys and pointer presses. A test goes to the tab with ToTheTab, opens a station by its quest id
// with Open, waits until the popup stands still, acts, and then compares purse, inventory and
// state with what they were before. Golden compares the whole drawn grid with a stored text, so
// the state before it must be the same in each run. Tests that expect refusals read the harness's
// list of errors. The rules at the end need no running game.
class ShippedWorkstationsTest : public ShippedGameHarness {
 protected:
  // The result is UTF-8, so a byte offset into it equals a column while the cells to its left are
  // ASCII. The substr calls in the tests below count on that.
  std::string Row(int y) {
    std::string out;
    for (int x = 0; x < grid().width; ++x) {
      const AsciiCellProcedural* c = grid().GetCell(x, y);
      out += engine::Utf16ToUtf8(
          std::u16string(1, c->unicodeValue ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue())));
    }
    return out;
  }
  std::string Screen() {
    std::string out;
    for (int y = 0; y < grid().height; ++y) out += Row(y) + "\n";
    return out;
  }
  // Leaves the game with the tab at rest and no further screen queued, which is what Open needs.
  // It returns void because the ASSERT macros need that.
  void ToTheTab() {
    StartANewGame();
    ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
    machine().navBar->SetScreen(machine().workstationScreen.get());
    ASSERT_TRUE(RunUntil(
        [this] {
          return state() == State::WorkstationScreen && !machine().isTransitioning &&
                 !machine().navBar->nextScreen;
        },
        300));
  }
  // As a press on the station's row does.
  void Open(std::u16string_view questId) {
    // The lookup gives an optional. "brew_potion" leads to the cauldron, while an id without a
    // station, such as "rocky_plateau", gives nothing and falls back to the Normal list.
    machine().workstationScreen->SetState(
        WorkstationScreen::StateForQuestId(questId).value_or(WorkstationScreen::State::Normal));
  }
  WorkstationScreen& ws() { return *machine().workstationScreen; }
  // A press on a cell as a player's tap, resting long enough for the row's touch delay.
  void Tap(int x, int y) {
    Pointer(x, y, -1);
    Pointer(x, y, 1);
    for (int i = 0; i < 12; ++i) Pointer(x, y, -1);
    Pointer(x, y, 0);
    Pointer(x, y, -1);
  }
  // The screen against its golden text in tests/app/golden; GLYPHRUN_UPDATE_GOLDEN=1 writes it anew.
  void Golden(const std::string& name) {
    // One more frame puts changes made directly on the screen objects into the grid before it is
    // read.
    Frame();
    const std::string text = Screen();
    const std::filesystem::path path =
        std::filesystem::path(GLYPHRUN_TESTS_DIR) / "app" / "golden" / (name + ".txt");
    // Any value of the variable counts, even "0". In this mode the text is written and nothing is
    // compared, so a second run without the variable does the checking.
    if (std::getenv("GLYPHRUN_UPDATE_GOLDEN")) {
      std::filesystem::create_directories(path.parent_path());
      // Written and read in binary, so that line ends stay the same on each platform and the
      // comparison is byte for byte.
      std::ofstream(path, std::ios::binary) << text;
      return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden text " << path << "; the screen:\n" << text;
    // The extra parentheses around the first argument keep this from being parsed as the
    // declaration of a function.
    const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, want) << name;
  }
};

TEST_F(ShippedWorkstationsTest, TheCauldronBrewsTarIntoAnEmptyBottle) {
  ToTheTab();
  CauldronScreen* cauldron = ws().cauldronScreen.get();
  ASSERT_NE(cauldron, nullptr);
  ASSERT_EQ(CauldronScreen::singleton(), cauldron);

  // Without a bottle the brew is refused with the report, nothing is paid.
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Tar, 20);
  Open(u"brew_potion");
  ASSERT_EQ(ws().currentState, WS::Cauldron);
  ASSERT_TRUE(RunUntil([&] { return cauldron->currentState() == CauldronScreen::State::Idle; }, 60));
  EXPECT_EQ(cauldron->mode, CauldronScreen::Mode::FTUE);
  EXPECT_EQ(ws().GetStateNumericRepresentation(), 203);
  cauldron->SetResourceEnabled(Data::Resource::Tar, true);
  EXPECT_EQ(cauldron->CostLineText(), u"≈ 20");
  // The purse holds exactly the 20 that the cost line asks, so the missing bottle is the one
  // reason left to refuse.
  cauldron->TryToBrew();
  EXPECT_EQ(cauldron->currentState(), CauldronScreen::State::Idle);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Tar), 20);
  // A refusal reaches the player as a report, which the harness gathers among the errors. For that
  // reason this test counts the reports instead of failing on each error.
  auto reports = [this] {
    return std::count_if(errors.begin(), errors.end(),
                         [](const std::string& e) { return e.find("Error reported") != std::string::npos; });
  };
  ASSERT_EQ(reports(), 1);
  // The count checked above makes front() valid. Reading the first entry also shows that no other
  // error was logged before the report.
  EXPECT_NE(errors.front().find("Failed to Brew. No potion in inventory."), std::string::npos)
      << errors.front();

  // The caves' bottle, emptied: B brews at once, the details follow 15 tics later.
  QuestController* quests = QuestController::singleton();
  quests->GrantRewards(*quests->GetQuestById(u"caustic_caves"), true);
  std::shared_ptr<Potion> potion = Potion::GetItem();
  ASSERT_NE(potion, nullptr);
  potion->SetType(Potion::Type::Empty);
  // Read again after the quest's rewards, which may hold tar themselves. The sums below start from
  // this count and not from the 20 given earlier.
  const int32_t tar = InventoryResources::singleton().GetResourceOfType(Data::Resource::Tar);
  Golden("cauldron_idle");
  const std::string idle = Screen();
  EXPECT_NE(idle.find("Tar"), std::string::npos) << idle;
  EXPECT_NE(idle.find("Brew [B]"), std::string::npos) << idle;
  // The key is tapped until the state changes, because a single press can fall in a frame that
  // runs no tic.
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::B, [&] { return cauldron->currentState() == CauldronScreen::State::Brewing; }, 30));
  EXPECT_EQ(potion->type, Potion::GetPotionForResources({Data::Resource::Tar}));
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Tar), tar - 20);
  // The bottle keeps what was paid for its content, here one entry of 20 for the single resource.
  ASSERT_EQ(potion->costs.size(), 1U);
  EXPECT_EQ(potion->costs[0].amount, 20);
  // Brewing clears the choice of resources, so tar has to be switched on again before the second
  // attempt.
  EXPECT_TRUE(cauldron->enabledResources.empty());
  ASSERT_TRUE(RunUntil([&] { return cauldron->currentState() == CauldronScreen::State::ItemDetails; }, 60));

  // Brewing the kind it holds asks nothing of the purse.
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Escape, [&] { return cauldron->currentState() == CauldronScreen::State::Idle; }, 120));
  // The brew left tar - 20, and these 20 bring the purse back to tar. An unpaid second attempt
  // must therefore leave exactly tar.
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Tar, 20);
  cauldron->SetResourceEnabled(Data::Resource::Tar, true);
  cauldron->TryToBrew();
  EXPECT_EQ(cauldron->currentState(), CauldronScreen::State::AlreadyHavePotion);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Tar), tar);
  // Still the one report from the missing bottle: holding the same kind already leads to a state
  // of its own and not to an error.
  EXPECT_EQ(reports(), 1);
}

// A workstation list longer than the screen scrolls above the talent tree's button: before,
// its rows ran under the button, which hid one of them.
TEST_F(ShippedWorkstationsTest, ALongListStopsAboveTheTalentTreesButton) {
  ToTheTab();
  QuestController* quests = QuestController::singleton();
  // Thirteen stations made available by hand, without playing the quests that lead to them.
  for (const char16_t* id : {u"anvil", u"brew_potion", u"break_apart_items", u"fuse_enchantments", u"mutate",
                             u"upgrade_cauldron", u"craft_foe_book", u"craft_goal_book", u"dig_cave",
                             u"prospect_cliff", u"clean_sword", u"utility_belt", u"craft_anvil"})
    quests->MakeAvailable(id);
  // The quests were changed behind the screen's back, so the list is rebuilt here before the
  // frames that lay it out and draw it.
  ws().UpdateContents();
  for (int i = 0; i < 30; ++i) Frame();
  const ScrollContainer* list = ws().scrollContainer.get();
  const DialogButton* button = ws().talentTreeButton.get();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(button, nullptr);
  // Guards the test itself: with a short list the check below would pass without showing anything.
  ASSERT_GT(quests->AvailableWorkstationQuests().size(), 10u);
  // Positions grow downwards, so the list's bottom edge may touch the button's top but not pass
  // it.
  EXPECT_LE(list->PositionY + list->Height, button->PositionY);
  const std::string screen = Screen();
  const size_t at = screen.find("Talent Tree [T]");
  ASSERT_NE(at, std::string::npos) << screen;
  // The button's top line is its own border, not a row's across it.
  const size_t lineStart = screen.rfind('\n', at);
  // lineStart is the newline before the label's line. Searching from one place earlier finds the
  // newline before that, so the text between the two is the line above the label.
  const size_t above = screen.rfind('\n', lineStart - 1);
  // The pair is a top right corner followed at once by a horizontal line. It would appear where a
  // row's border runs on beyond the button's own corner.
  EXPECT_EQ(screen.substr(above + 1, lineStart - above - 1).find("\u2510\u2500"), std::string::npos) << screen;
}

TEST_F(ShippedWorkstationsTest, TheRoadOpensEachStationWithItsStone) {
  ToTheTab();
  QuestController* quests = QuestController::singleton();
  // Each entry names a location, the station it opens and the stone it gives; an empty stone means
  // that no item is checked.
  for (const auto& [location, station, stone] :
       std::vector<std::tuple<std::u16string, std::u16string, std::u16string>>{
           {u"fungus_forest", u"brew_potion", u""},
           // The mine's and the ridge's stones are their bosses' prizes, not rewards.
           {u"bronze_mine", u"break_apart_items", u""},
           {u"icy_ridge", u"fuse_enchantments", u""}}) {
    // The station must be closed beforehand, or finding it open afterwards would prove nothing.
    EXPECT_FALSE(quests->IsAvailable(station)) << engine::Utf16ToUtf8(station);
    const auto quest = quests->GetQuestById(location);
    ASSERT_NE(quest, nullptr);
    // Completing a quest and granting its rewards are separate calls. Both are made before the
    // station is looked for.
    quests->ProcessOnComplete(*quest);
    quests->GrantRewards(*quest, true);
    EXPECT_TRUE(quests->IsAvailable(station)) << engine::Utf16ToUtf8(station);
    if (!stone.empty()) {
      EXPECT_TRUE(Inventory::HasItemById(stone)) << engine::Utf16ToUtf8(stone);
    }
  }
  // The Moondial and its station come with the final boss's end, not with the temple.
  const auto temple = quests->GetQuestById(u"temple");
  ASSERT_NE(temple, nullptr);
  // The same two calls as for the locations above, so the closed station and the absent stone come
  // from the temple's own data and not from a skipped step.
  quests->ProcessOnComplete(*temple);
  quests->GrantRewards(*temple, true);
  EXPECT_FALSE(quests->IsAvailable(u"mutate"));
  EXPECT_FALSE(Inventory::HasItemById(u"moon_stone"));
  // IsAvailable answers for a single id. This looks through the list of stations as well, where
  // the one opened by the first location must appear.
  bool listed = false;
  for (const auto& q : quests->AvailableWorkstationQuests()) listed = listed || q->id == u"brew_potion";
  EXPECT_TRUE(listed);
}

TEST_F(ShippedWorkstationsTest, TheCauldronsTogglesAndUpgradeShow) {
  ToTheTab();
  CauldronScreen* cauldron = ws().cauldronScreen.get();
  ASSERT_NE(cauldron, nullptr);
  using R = Data::Resource;
  // A third resource drops the first; two cost 10 each, joined by "  +  ".
  cauldron->SetResourceEnabled(R::Stone, true);
  // A single resource carries the whole price of 20; once two are enabled, it is split into 10 and
  // 10.
  EXPECT_EQ(cauldron->ComputeCostPerResource(), 20);
  cauldron->SetResourceEnabled(R::Wood, true);
  cauldron->SetResourceEnabled(R::Tar, true);
  // The comparison also fixes the order, which is the order of enabling: Stone, Wood and Tar in
  // turn leave Wood and Tar.
  EXPECT_EQ(cauldron->enabledResources, (std::vector<R>{R::Wood, R::Tar}));
  // Nobody pressed this button. It has to go off by itself when its resource is pushed out of the
  // list.
  EXPECT_FALSE(cauldron->stoneToggleButton->isOn());
  EXPECT_EQ(cauldron->ComputeCostPerResource(), 10);
  EXPECT_NE(cauldron->CostLineText().find(u"  +  "), std::u16string::npos);

  // The show plays once, on the first opening after the upgrade.
  QuestController* quests = QuestController::singleton();
  // Completed before the station is opened, because the opening is what finds the upgrade and sets
  // upgradePending.
  quests->MarkAsCompleted(*quests->GetQuestById(u"upgrade_cauldron"));
  ASSERT_TRUE(quests->HasCompleted(u"upgrade_cauldron"));
  Open(u"brew_potion");
  EXPECT_TRUE(cauldron->upgradePending);
  ASSERT_TRUE(RunUntil([&] { return cauldron->currentState() == CauldronScreen::State::Upgrading; }, 60));
  // The wood toggle appears partway through the show, which gives the golden text a fixed moment
  // to be taken at.
  ASSERT_TRUE(RunUntil([&] { return cauldron->drawWoodToggle; }, 80));
  Golden("cauldron_upgrade_show");
  const std::string show = Screen();
  EXPECT_NE(show.find("Wood"), std::string::npos) << show;
  // The show ends in one burst above the backdrop's left edge + 39.
  AsciiParticleEmitter* burst = cauldron->particleEmitter.get();
  ASSERT_NE(burst, nullptr);
  int bursts = 0;
  // Counts emissions and not particles. The handler writes to a local variable, and the
  // subscription is ended by hand before the screen is opened again.
  engine::ScopedSubscription counting =
      burst->OnParticlesEmitted.SubscribeScoped([&](const std::vector<AsciiParticle*>&) { ++bursts; });
  ASSERT_TRUE(RunUntil([&] { return cauldron->currentState() == CauldronScreen::State::Idle; }, 80));
  EXPECT_TRUE(cauldron->drawAutoRefill);
  EXPECT_EQ(bursts, 1);
  // The backdrop begins 30 columns left of the middle, so the burst stands 9 columns right of the
  // middle (-30 + 39). Its row works out as -2.
  EXPECT_EQ(burst->transform().localPosition.x, static_cast<float>(grid().width / 2 - 30 + 39));
  EXPECT_EQ(burst->transform().localPosition.y, static_cast<float>(1 - 3));
  counting.Unsubscribe();
  // The station has to close fully before it can be opened anew; this second opening must find the
  // show already played.
  cauldron->Hide();
  ASSERT_TRUE(RunUntil([&] { return ws().currentState == WS::Normal; }, 60));
  Open(u"brew_potion");
  EXPECT_FALSE(cauldron->upgradePending);
}

TEST_F(ShippedWorkstationsTest, TheCauldronBubblesAndItsSoundFollowTheSlide) {
  ToTheTab();
  CauldronScreen* cauldron = ws().cauldronScreen.get();
  ASSERT_NE(cauldron, nullptr);
  // Nine bubbles, each copy three columns right of the one before.
  ASSERT_EQ(cauldron->bubbles.size(), 9u);
  const int pivot = cauldron->bubbles[0]->Sprite->pivotX;
  // A pivot is taken off the drawing position, so a smaller one moves the sprite to the right.
  // Bubble 4 has the first pivot less 12 and stands 12 columns further on.
  for (int i = 1; i < 9; ++i) EXPECT_EQ(cauldron->bubbles[i]->Sprite->pivotX, pivot - 3 * i) << i;
  engine::AudioSource* sound = cauldron->bubbleSound.get();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->enabled());
  // A volume other than 1 makes a forgotten factor visible. Without an ambiance controller the
  // expected factor stays 1.
  if (AmbianceController* ambiance = AmbianceController::singleton()) ambiance->SetVolume(0.8f);
  const float v = AmbianceController::singleton() ? AmbianceController::singleton()->volume() : 1.0f;
  SfxController* sfx = SfxController::singleton();
  ASSERT_NE(sfx, nullptr);
  // The share of the fade after the tics spent in the current state: 0.4 after 4 tics, and 1 from
  // tic 10 on.
  auto fade = [&] { return std::min(static_cast<float>(cauldron->stateElapsedTics()) / 10.0f, 1.0f); };

  // The pass with effects off shows that the setting decides whether the source is enabled, while
  // its volume follows the slide just the same.
  for (const bool effects : {true, false}) {
    sfx->SetEnabled(effects);
    Open(u"brew_potion");
    EXPECT_EQ(sound->enabled(), effects);
    // Fades in while sliding in, full once settled, fades out sliding away, silent when gone.
    EXPECT_FLOAT_EQ(sound->volume(), 0);
    while (cauldron->currentState() == CauldronScreen::State::In) {
      Frame();
      // Asked again after the frame, because that frame may have ended the slide. The elapsed tics
      // then belong to the next state and the formula no longer holds.
      if (cauldron->currentState() == CauldronScreen::State::In) {
        EXPECT_NEAR(sound->volume(), v * fade(), 1e-5f);
      }
    }
    ASSERT_TRUE(RunUntil([&] { return cauldron->currentState() == CauldronScreen::State::Idle; }, 60));
    EXPECT_FLOAT_EQ(sound->volume(), v);
    cauldron->Hide();
    while (cauldron->currentState() == CauldronScreen::State::Out) {
      Frame();
      if (cauldron->currentState() == CauldronScreen::State::Out) {
        // The way out mirrors the way in: 4 tics after leaving, a volume of 0.8 has come down to
        // 0.8 * 0.6 = 0.48.
        EXPECT_NEAR(sound->volume(), v * (1 - fade()), 1e-5f);
      }
    }
    EXPECT_EQ(cauldron->currentState(), CauldronScreen::State::Disabled);
    EXPECT_FLOAT_EQ(sound->volume(), 0);
    // Closing disables the source even in the pass with effects on, so enabled() must be false
    // here both times.
    EXPECT_FALSE(sound->enabled());
    ASSERT_TRUE(RunUntil([&] { return ws().currentState == WS::Normal; }, 60));
  }
  // The last pass left the effects off.
  sfx->SetEnabled(true);
}

TEST_F(ShippedWorkstationsTest, TheFissureStoneUnmakesASwordForKi) {
  ToTheTab();
  FissureStoneScreen* fissure = FissureStoneScreen::singleton();
  ASSERT_NE(fissure, nullptr);
  Item* sword = Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"sword"), 1, false);
  ASSERT_NE(sword, nullptr);
  ASSERT_TRUE(sword->canUnmake);
  // The balance before anything is unmade. Both later checks of the purse are measured from it.
  const int64_t ki = InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi);

  Open(u"break_apart_items");
  ASSERT_EQ(ws().currentState, WS::FissureStone);
  // The first opening shows the info once and remembers it.
  EXPECT_EQ(fissure->fissureState, FissureStoneScreen::FissureState::InfoDialog);
  EXPECT_EQ(engine::PreferenceStore::Instance().GetString("saw_fissure_info"), u"true");
  fissure->infoDialog->Hide();
  ASSERT_TRUE(RunUntil([&] { return fissure->fissureState == FissureStoneScreen::FissureState::Idle; }, 60));
  // Two states run side by side: fissureState tells what the stone is doing, and currentState
  // whether the popup has finished sliding in. Both must be idle before an item is chosen.
  ASSERT_TRUE(RunUntil([&] { return fissure->currentState == PopUpModalScreen::State::Idle; }, 60));
  EXPECT_EQ(ws().GetStateNumericRepresentation(), 300);

  // Called directly, as if the sword had been picked in the selection popup.
  fissure->HandleItemSelected(sword);
  ASSERT_TRUE(fissure->canUnmake);
  const int32_t value = FissureStoneScreen::ComputeUnmakeValue(sword);
  EXPECT_EQ(fissure->unmakeValue, value);
  Golden("fissure_stone_idle");
  const std::string idle = Screen();
  EXPECT_NE(idle.find("Unmake"), std::string::npos) << idle;
  // The press only asks for confirmation; the unmaking begins with the confirming call that
  // follows.
  fissure->HandleUnmakePressed();
  ASSERT_EQ(fissure->fissureState, FissureStoneScreen::FissureState::UnmakeConfirmation);
  fissure->HandleUnmakeConfirmed();
  EXPECT_EQ(fissure->fissureState, FissureStoneScreen::FissureState::Unmaking);
  // Credited once the reward has flown: 30 tics of unmaking, 18 of flight.
  while (fissure->fissureState != FissureStoneScreen::FissureState::ResultKi) Frame();
  // The result is on show but the purse has not changed yet. The ki is added by the time the state
  // is back at Idle.
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), ki);
  ASSERT_TRUE(RunUntil([&] { return fissure->fissureState == FissureStoneScreen::FissureState::Idle; }, 60));
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), ki + value);
  EXPECT_FALSE(Inventory::HasItemById(u"sword"));

  // Seen once, the info waits for the stone's painting.
  fissure->Hide();
  ASSERT_TRUE(RunUntil([&] { return ws().currentState == WS::Normal; }, 60));
  Open(u"break_apart_items");
  // The stored preference now skips the dialog, so the second opening goes straight to Idle.
  EXPECT_EQ(fissure->fissureState, FissureStoneScreen::FissureState::Idle);
  fissure->Hide();
  ASSERT_TRUE(RunUntil([&] { return ws().currentState == WS::Normal; }, 60));
  // The static flag overrides the preference for one opening, which uses it up; the last line
  // checks that it is false again.
  FissureStoneScreen::showInfoOnActivate = true;
  Open(u"break_apart_items");
  EXPECT_EQ(fissure->fissureState, FissureStoneScreen::FissureState::InfoDialog);
  EXPECT_FALSE(FissureStoneScreen::showInfoOnActivate);
}

TEST_F(ShippedWorkstationsTest, TheTriskelionRowOpensItsScreenWhichFusesThreePlusOnesIntoAPlusTwo) {
  ToTheTab();
  TriskelionScreen* trisk = TriskelionScreen::singleton();
  ASSERT_NE(trisk, nullptr) << "made by the workstation tab at start-up";
  QuestController* quests = QuestController::singleton();
  const auto ridge = quests->GetQuestById(u"icy_ridge");
  ASSERT_NE(ridge, nullptr);
  quests->ProcessOnComplete(*ridge);
  quests->GrantRewards(*ridge, true);
  // Only asks for a new layout. The ten frames after it carry it out, so that the new station has
  // a row with a place on the screen.
  ws().NeedsRefresh();
  for (int i = 0; i < 10; ++i) Frame();
  QuestRow* row = nullptr;
  // A row may be without data, so the pointer is tested before the id is read.
  for (QuestRow* r : ws().QuestRows())
    if (r->data && r->data->id == u"fuse_enchantments") row = r;
  ASSERT_NE(row, nullptr);
  // A real press on the row instead of the direct Open, so that the path from the row to the
  // screen is covered too.
  Tap(row->GetCenterX(), row->GetCenterY());
  ASSERT_EQ(ws().currentState, WS::TriskelionStone);
  EXPECT_EQ(trisk->triskelionState, TriskelionScreen::TriskelionState::InfoDialog);
  EXPECT_EQ(engine::PreferenceStore::Instance().GetString("saw_triskelion_info"), u"true");
  trisk->infoDialog->Hide();
  ASSERT_TRUE(
      RunUntil([&] { return trisk->triskelionState == TriskelionScreen::TriskelionState::Idle; }, 60));
  ASSERT_TRUE(RunUntil([&] { return trisk->currentState == PopUpModalScreen::State::Idle; }, 60));
  EXPECT_EQ(ws().GetStateNumericRepresentation(), 400);

  // Makes an item of quality 1, which is its +1, and gives back the pointer that the inventory
  // returns for it.
  auto plusOne = [](const std::u16string& id, int count) {
    Item* item = ItemFactory::MakeItem(id);
    ItemData::Rarity rarity(1);
    rarity.quality = 1;
    item->SetRarity(rarity);
    return Inventory::singleton()->AddItem(item, count, false);
  };
  Item* sword = plusOne(u"sword", 1);
  // Three enchantments in one stack, hence the same pointer goes into three frames below.
  Item* boosts = plusOne(u"enchantment", 3);
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, 3);
  const int64_t ki = InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi);
  // HandleItemSelected fills whichever frame selectedFrame names, so the frame must be set anew
  // before each call.
  for (const auto& [slot, item] :
       {std::pair{trisk->centerFrame, sword}, std::pair{trisk->topFrame, boosts},
        std::pair{trisk->leftFrame, boosts}, std::pair{trisk->rightFrame, boosts}}) {
    trisk->selectedFrame = slot;
    trisk->HandleItemSelected(item);
  }
  trisk->UpdateProgressBar();
  ASSERT_TRUE(trisk->canFuse);
  EXPECT_EQ(trisk->fuseKiCost, 3);
  for (int i = 0; i < 60; ++i) Frame();  // the bar eases to its target by the frame
  Golden("triskelion_idle");
  Frame(engine::KeyCode::F);
  ASSERT_EQ(trisk->triskelionState, TriskelionScreen::TriskelionState::Fusing);
  // The price of 3 ki is taken when the fusing starts, not when the result appears.
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), ki - 3);
  ASSERT_TRUE(
      RunUntil([&] { return trisk->triskelionState == TriskelionScreen::TriskelionState::Idle; }, 200));
  // The result lies in the centre frame, where the sword was: a +1 sword and three +1 enchantments
  // have become one +2 item.
  Item* made = trisk->centerFrame->item();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRarityBonus(), 2);
  EXPECT_FALSE(Inventory::HasItemById(u"enchantment")) << "the three enchantments are used up";
  trisk->Hide();
  ASSERT_TRUE(RunUntil([&] { return ws().currentState == WS::Normal; }, 60));
}

// An event controller for which exactly one event is running, the doubled ki. It takes effect once
// it is added as a component to an object in the world.
class DoubleKi : public EventController {
 public:
  [[nodiscard]] bool IsEventActive(std::u16string_view id) const override { return id == u"2xKi"; }
};

// Builds a fire sword that is not yet in the inventory, so callers can still change it and then
// add it themselves. The price checks below depend on its exact level.
Item* FireSword(int level) {
  Item* sword = ItemFactory::MakeItemWithLevelAndAbilities(u"sword", level, ItemData::Element::Fire, 7,
                                                           std::nullopt, std::nullopt, std::nullopt, true);
  sword->level = level;  // the level itself, not the level the factory scales by the element
  return sword;
}

TEST_F(ShippedWorkstationsTest, UnmakingDoublesTwiceDuringTwoTimesKi) {
  ToTheTab();
  FissureStoneScreen* fissure = FissureStoneScreen::singleton();
  ASSERT_NE(fissure, nullptr);
  Item* sword = Inventory::singleton()->AddItem(FireSword(8), 1, false);
  ItemData::Rarity rarity(ItemData::Rarity::Type::Common);
  rarity.quality = 3;
  sword->SetRarity(rarity);
  // The plain value, taken before the event controller exists, so that the doublings can be told
  // apart.
  EXPECT_EQ(FissureStoneScreen::ComputeUnmakeValue(sword), 400);
  engine::World::Get().CreateGameObject("Events")->AddComponent<DoubleKi>();
  const int64_t ki = InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi);
  // Marks the info as already seen, so that the station opens without its dialog.
  engine::PreferenceStore::Instance().SetString("saw_fissure_info", u"true");
  Open(u"break_apart_items");
  ASSERT_TRUE(RunUntil([&] { return fissure->currentState == PopUpModalScreen::State::Idle; }, 60));
  fissure->HandleItemSelected(sword);
  ASSERT_TRUE(fissure->canUnmake);
  // The first doubling happens when the item is chosen: 400 becomes 800, which the reward label
  // shows.
  EXPECT_EQ(fissure->unmakeValue, 800);
  EXPECT_EQ(fissure->unmakeReward.Value(), u"+@800 ");
  fissure->HandleUnmakePressed();
  // The second doubling shows in the question: 800 becomes 1,600, written with a thousands
  // separator.
  EXPECT_NE(fissure->unmakeConfirmationDialog->question.initialString.find(u"1,600"), std::u16string::npos)
      << engine::Utf16ToUtf8(fissure->unmakeConfirmationDialog->question.initialString);
  fissure->HandleUnmakeConfirmed();
  ASSERT_TRUE(RunUntil([&] { return fissure->fissureState == FissureStoneScreen::FissureState::Idle; }, 200));
  // What is credited matches the question and not the label: 400 * 2 * 2 = 1600.
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), ki + 1600);
}

TEST_F(ShippedWorkstationsTest, TheFissureStonesArcCrackAndDragEffect) {
  ToTheTab();
  FissureStoneScreen* fissure = FissureStoneScreen::singleton();
  Inventory* inventory = Inventory::singleton();
  engine::PreferenceStore::Instance().SetString("saw_fissure_info", u"true");
  // Splitting is paid in the resource of the current scene, so the purse is filled well above the
  // price.
  InventoryResources::singleton().AddResourceOfType(GameStates::GetResourceByGameScene(), 1000);
  // The crack follows the level of the stone that the player holds, so an existing stone is used
  // and one is added only if there is none.
  Item* stone = inventory->GetFirstItemWithId(u"fissure_stone");
  if (!stone) stone = inventory->AddItem(ItemFactory::MakeItem(u"fissure_stone"), 1, false);
  ASSERT_NE(stone, nullptr);
  Open(u"break_apart_items");
  ASSERT_TRUE(RunUntil([&] { return fissure->currentState == PopUpModalScreen::State::Idle; }, 60));

  // The crack shows from level 2 on, in the colour of the stone's level.
  const int cx = grid().width / 2 - 22, cy = 10;
  for (const int level : {1, 2, 3}) {
    stone->level = level;
    Frame();
    const AsciiCellProcedural* cell = grid().GetCell(cx, cy);
    // Both sides are yes or no: the slash must be there at levels 2 and 3 and must be missing at
    // level 1.
    EXPECT_EQ(Row(cy).substr(cx, 1) == "/", level > 1) << level << "\n" << Screen();
    if (level > 1) {
      // Uncoloured cells take the tint on their fallback colour and again as the tint.
      const engine::Color tint = ColorConstants::GetColorForLevel(level);
      const engine::Color want = tint * tint;
      EXPECT_NEAR(cell->GetForeground().r, want.r, 0.01f) << level;
      EXPECT_NEAR(cell->GetForeground().g, want.g, 0.01f) << level;
      EXPECT_NEAR(cell->GetForeground().b, want.b, 0.01f) << level;
    }
  }
  // Upgraded, the info dialog shows the stone's icon and the upgraded message.
  stone->level = 2;
  fissure->infoButton->OnPressed.Raise(fissure->infoButton.get());
  ASSERT_NE(fissure->infoDialog.get(), nullptr);
  EXPECT_EQ(fissure->infoDialog->icon.get(), fissure->upgradedInfoIcon.get());
  // Two null pointers would pass the comparison above, so the icon is also checked to exist.
  EXPECT_NE(fissure->upgradedInfoIcon.get(), nullptr);
  fissure->infoDialog->Hide();
  ASSERT_TRUE(RunUntil([&] { return fissure->fissureState == FissureStoneScreen::FissureState::Idle; }, 120));
  stone->level = 1;

  // The drag effect bursts from each marker of its sprite, placed at the button's top-left.
  Item* sword = inventory->AddItem(FireSword(2), 1, false);
  fissure->HandleItemSelected(sword);
  ASSERT_TRUE(fissure->canSplitApart);
  // Draws the split button once, so that its last drawn position is up to date for the comparison
  // below.
  Frame();
  DialogButton* split = fissure->splitButton.get();
  ASSERT_NE(fissure->itemDragVfx.get(), nullptr);
  AsciiParticleEmitter* drag = fissure->itemDragVfx->GetComponent<AsciiParticleEmitter>();
  ASSERT_NE(drag, nullptr);
  std::vector<std::pair<float, float>> at;
  {
    // The block ends the subscription before the list is read, so later bursts cannot add to it.
    engine::ScopedSubscription where =
        drag->OnParticlesEmitted.SubscribeScoped([&](const std::vector<AsciiParticle*>&) {
          at.emplace_back(drag->transform().localPosition.x, drag->transform().localPosition.y);
        });
    fissure->EmitFromButton(split);
    // Without a button nothing may burst; the count of ten below would show an extra one.
    fissure->EmitFromButton(nullptr);
  }
  ASSERT_EQ(at.size(), 10u);  // the markers of its sprite
  // Pairs compare by x first and then by y, so this picks the topmost of the leftmost markers. It
  // must lie on the corner of the button's click area, which is the drawn corner less the padding.
  EXPECT_EQ(std::min_element(at.begin(), at.end())->first,
            static_cast<float>(split->lastDrawnX() - split->clickPaddingLeft));
  EXPECT_EQ(std::min_element(at.begin(), at.end())->second,
            static_cast<float>(split->lastDrawnY() - split->clickPaddingTop));

  // A split plays the arc over the item; automated runs silence its flash.
  AsciiAnimation* arc = fissure->electricityArcAnm.get();
  SpriteFrameFlashScreen* flash = fissure->electricityArcFlash.get();
  ASSERT_NE(arc, nullptr);
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->enabled());
  fissure->HandleSplitPressed();
  ASSERT_EQ(fissure->fissureState, FissureStoneScreen::FissureState::Splitting);
  EXPECT_TRUE(arc->Playing());
  Frame();
  std::string bolts;
  // Collects three columns of rows 3 to 9, left of the middle, where the arc is drawn. A single
  // stroke among them is enough.
  for (int y = 3; y <= 9; ++y) bolts += Row(y).substr(grid().width / 2 - 8, 3);
  EXPECT_NE(bolts.find_first_of("/\\|"), std::string::npos) << Screen();
  // Switching automation on must silence the flash and switching it off must bring it back, so the
  // setting is tried both ways.
  fissure->SetAutomationEnabled(true);
  EXPECT_FALSE(flash->enabled());
  fissure->SetAutomationEnabled(false);
  EXPECT_TRUE(flash->enabled());
}

TEST_F(ShippedWorkstationsTest, SplitsRefundWhenNothingComesAndMassBreakingHonoursVetoes) {
  ToTheTab();
  FissureStoneScreen* fissure = FissureStoneScreen::singleton();
  Inventory* inventory = Inventory::singleton();
  engine::PreferenceStore::Instance().SetString("saw_fissure_info", u"true");
  InventoryResources::singleton().AddResourceOfType(GameStates::GetResourceByGameScene(), 1000);
  Open(u"break_apart_items");
  ASSERT_TRUE(RunUntil([&] { return fissure->currentState == PopUpModalScreen::State::Idle; }, 60));

  // Paid at the press; a split that yields nothing gives the price back.
  Item* sword = inventory->AddItem(FireSword(2), 1, false);
  fissure->HandleItemSelected(sword);
  ASSERT_TRUE(fissure->canSplitApart);
  // Taken before the press, because the press already pays. The refund has to lead back to exactly
  // this amount.
  const int64_t before =
      InventoryResources::singleton().GetResourceOfType(GameStates::GetResourceByGameScene());
  fissure->HandleSplitPressed();
  ASSERT_EQ(fissure->fissureState, FissureStoneScreen::FissureState::Splitting);
  // Changed while the split is under way, after the price was paid, so the split ends with no
  // pieces.
  sword->signature = u"Ada";  // signed: no longer splittable
  ASSERT_TRUE(RunUntil([&] { return fissure->fissureState == FissureStoneScreen::FissureState::Idle; }, 80));
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(GameStates::GetResourceByGameScene()), before);
  // Unsigned again, the sword can be split once more in the steps below.
  sword->signature.clear();

  // Four zero-star swords: splitting one leads to the offer; a veto on the second of the run ends it.
  for (auto e : {ItemData::Element::Ice, ItemData::Element::Poison, ItemData::Element::Vigor}) {
    Item* more = FireSword(2);
    more->element = e;
    inventory->AddItem(more, 1, false);
  }
  // The fire sword and the three others, each of a different element.
  ASSERT_GE(inventory->GetZeroStarBreakableItemCount(), 4);
  fissure->HandleItemSelected(sword);
  fissure->HandleSplitPressed();
  ASSERT_TRUE(
      RunUntil([&] { return fissure->fissureState == FissureStoneScreen::FissureState::ResultItems; }, 80));
  // The rune piece counts as splittable but yields nothing: "break completely" ends its run.
  ASSERT_TRUE(fissure->breakCompletelyButton->enabled());
  fissure->HandleBreakCompletelyButtonPressed();
  ASSERT_TRUE(RunUntil([&] { return fissure->fissureState == FissureStoneScreen::FissureState::Idle; }, 80));
  // The run has to switch its own automation off when it stops; otherwise the next run would start
  // with it still on.
  EXPECT_FALSE(fissure->automationEnabled);
  // Offered mass breaking (as after pieces that break no further).
  fissure->result.reset();
  fissure->canBreakAllZeroStarItems = true;
  fissure->zeroStarBreakableItemCount = inventory->GetZeroStarBreakableItemCount();
  int asked = 0;
  // Raised before each item is broken, with a chance to stop it. The first passes, and the second
  // sets craftInterrupted, which ends the run with asked at 2.
  engine::ScopedSubscription veto = fissure->OnPreFissure.SubscribeScoped([&](Item*, int32_t) {
    if (++asked == 2) fissure->craftInterrupted = true;
  });
  fissure->HandleBreakCompletelyButtonPressed();
  EXPECT_TRUE(fissure->isActiveBreakAllZeroStarItems);
  Frame();
  Frame();
  EXPECT_FALSE(fissure->canBack);  // uncloseable while it runs
  ASSERT_TRUE(RunUntil([&] { return !fissure->isActiveBreakAllZeroStarItems; }, 300));
  EXPECT_EQ(asked, 2);
  // The vetoed item is still there, so at least one breakable item must remain.
  EXPECT_GE(inventory->GetZeroStarBreakableItemCount(), 1);
  veto.Unsubscribe();

  // The skip breaks what is left at once.
  fissure->automationQueue.clear();
  fissure->canBreakAllZeroStarItems = true;
  // Runs to its end within the call, with no frames between the items, and so differs from the run
  // above that goes on frame by frame.
  EXPECT_TRUE(fissure->CompleteMassSplitting());
  EXPECT_EQ(inventory->GetFirstZeroStarBreakableItem(), nullptr);
}

TEST_F(ShippedWorkstationsTest, TheGemScreenSetsGemsIntoALentSword) {
  ToTheTab();
  Inventory* inventory = Inventory::singleton();
  // One stack of three, so that lending a copy can be told apart from handing over the whole
  // stack.
  Item* swords = inventory->AddItem(ItemFactory::MakeItem(u"sword"), 3, false);
  ASSERT_TRUE(swords->isAdornable);
  for (const char16_t* id : {u"ruby_gem", u"ruby_gem", u"sapphire_gem", u"sapphire_gem"})
    inventory->AddItem(ItemFactory::MakeItem(id), 1, false);
  Open(u"adorn");
  ASSERT_EQ(ws().currentState, WS::GemScreen);
  GemScreen* gems = ws().gemScreen.get();
  ASSERT_NE(gems, nullptr);
  ASSERT_TRUE(RunUntil([&] { return gems->currentState == PopUpModalScreen::State::Idle; }, 60));
  EXPECT_EQ(ws().GetStateNumericRepresentation(), 800);

  // A stack lends one copy.
  gems->SetGemState(GemScreen::GemState::SelectingWeapon);
  gems->HandleItemSelected(swords);
  Item* lent = gems->selectedWeapon.get();
  ASSERT_NE(lent, nullptr);
  // The lent sword is an item of its own, and the stack goes from 3 to 2.
  EXPECT_NE(lent, swords);
  EXPECT_EQ(swords->count, 2);
  // Closes the selection popup and waits for the screen to return to Idle, from which the next gem
  // can be chosen.
  auto settle = [&] {
    ItemSelectionPopup::singleton()->Hide();
    ASSERT_TRUE(RunUntil([&] { return gems->gemState == GemScreen::GemState::Idle; }, 120));
  };
  settle();
  // Puts a gem into a socket the way the screen does it: the index names the socket, and its size
  // decides which of the two selection states is entered.
  auto set = [&](int index, const char16_t* gemId) {
    gems->activeGemSlotIndex = index;
    gems->SetGemState(GemScreen::IsBigGemSlot(index) ? GemScreen::GemState::SelectingBigGem
                                                     : GemScreen::GemState::SelectingSmallGem);
    gems->HandleItemSelected(inventory->GetFirstItemWithId(gemId));
    settle();
  };
  set(0, u"ruby_gem");
  set(1, u"ruby_gem");
  set(2, u"sapphire_gem");
  set(3, u"sapphire_gem");
  // Both rubies have left the inventory for the sword, so neither was copied.
  EXPECT_FALSE(Inventory::HasItemById(u"ruby_gem"));
  // Two rubies, one line; two sapphires, two.
  EXPECT_EQ(gems->GemBonusLines(), (std::vector<std::u16string>{u"+4 Damage", u"1% Unmake", u"1% Unmake"}));
  // Moves stay within a size.
  EXPECT_FALSE(gems->TryMoveGem(0, 4));
  // Sockets 2 and 5 have the same size, so the move succeeds. The gem must then be gone from 2 and
  // present in 5, moved and not copied.
  EXPECT_TRUE(gems->TryMoveGem(2, 5));
  EXPECT_FALSE(lent->gems->slots[2].has_value());
  ASSERT_TRUE(lent->gems->slots[5].has_value());
  // Dragged by the pointer onto a socket of the other size, the ruby stays; dragged off every
  // socket, it goes back to the inventory.
  Frame();
  const ItemSlot* bigB = gems->gemSlots[1].get();
  const ItemSlot* small = gems->gemSlots[4].get();
  // The middle of the second big socket, read after a frame that drew it.
  const int bx = bigB->lastDrawX() + bigB->Width / 2, by = bigB->lastDrawY() + bigB->Height / 2;
  // Each step held a few frames, so that tics see it.
  auto drag = [&](int x0, int y0, int x1, int y1) {
    Pointer(x0, y0, 1);
    for (int i = 0; i < 3; ++i) Pointer(x0, y0, -1);
    for (int i = 0; i < 3; ++i) Pointer(x1, y1, -1);
    for (int i = 0; i < 3; ++i) Pointer(x1, y1, 0);
  };
  drag(bx, by, small->lastDrawX() + 2, small->lastDrawY() + 2);
  // The drag must be over although the drop was refused; nothing may stay attached to the pointer.
  EXPECT_FALSE(gems->hasDragged);
  EXPECT_TRUE(lent->gems->slots[1].has_value());
  EXPECT_FALSE(Inventory::HasItemById(u"ruby_gem"));
  // Of the two rubies, the dragged one leaves.
  drag(bx, by, bx, 2);
  // The release far above the sockets takes the ruby out of socket 1. The equal ruby in socket 0
  // must stay, so the removal goes by socket and not by kind of gem.
  EXPECT_TRUE(lent->gems->slots[0].has_value());
  EXPECT_FALSE(lent->gems->slots[1].has_value());
  EXPECT_TRUE(Inventory::HasItemById(u"ruby_gem"));
  Golden("gem_screen_idle");
  const std::string idle = Screen();
  EXPECT_NE(idle.find("Unmake"), std::string::npos) << idle;

  // Closing returns the lent copy with its gems.
  gems->Hide();
  ASSERT_TRUE(RunUntil([&] { return ws().currentState == WS::Normal; }, 60));
  int withGems = 0;
  // Counts stacks of swords that carry gems. Just one may do so: the returned copy must not pass
  // its gems on to the two plain swords.
  for (const auto& h : inventory->GetAdornableItems())
    if (h && h->id == u"sword" && h->gems && !h->gems->IsEmpty()) ++withGems;
  EXPECT_EQ(withGems, 1);
}

TEST_F(ShippedWorkstationsTest, TheMoondialMutatesASwordAndItsSeedSurvivesASave) {
  ToTheTab();
  MoondialScreen* moondial = MoondialScreen::singleton();
  ASSERT_NE(moondial, nullptr);
  // The seed saved is where a reload picks up: two mutations after it match.
  const std::u16string saved = MoondialScreen::Serialize();
  // Mutates two fresh swords in a row and gives back their ids, with an empty text for a mutation
  // that made nothing. Two are needed to show that the seed moves on in the same way each time.
  auto twoMutations = [&] {
    std::vector<std::u16string> ids;
    for (int i = 0; i < 2; ++i) {
      const Item* made = moondial->MutateItem(ItemFactory::MakeItem(u"sword"));
      ids.push_back(made ? made->id : u"");
    }
    return ids;
  };
  MoondialScreen::Parse(saved);
  const std::vector<std::u16string> first = twoMutations();
  EXPECT_NE(first[0], u"");
  EXPECT_NE(first[0], u"sword");
  MoondialScreen::Parse(saved);
  // The same saved text must lead to the same two items in the same order.
  EXPECT_EQ(twoMutations(), first);
  // The comparison moved the seed on. Setting it back makes the mutation below start from the
  // saved seed as well.
  MoondialScreen::Parse(saved);

  Inventory* inventory = Inventory::singleton();
  Item* sword = inventory->AddItem(ItemFactory::MakeItem(u"sword"), 1, false);
  InventoryResources::singleton().AddResourceOfType(GameStates::GetResourceByGameScene(), 100);
  const int64_t purse =
      InventoryResources::singleton().GetResourceOfType(GameStates::GetResourceByGameScene());
  Open(u"mutate");
  ASSERT_EQ(ws().currentState, WS::MoondialStone);
  ASSERT_TRUE(RunUntil([&] { return moondial->currentState == PopUpModalScreen::State::Idle; }, 60));
  EXPECT_EQ(ws().GetStateNumericRepresentation(), 600);
  moondial->HandleItemSelected(sword);
  // A plain sword costs 10 for each of its levels.
  const int64_t mutated = 10 * sword->level;
  EXPECT_EQ(moondial->mutateCost, mutated);
  Golden("moondial_idle");
  moondial->HandleMutatePressed();
  ASSERT_EQ(moondial->moondialState, MoondialScreen::MoondialState::Mutating);
  ASSERT_TRUE(RunUntil([&] { return moondial->moondialState == MoondialScreen::MoondialState::Idle; }, 80));
  EXPECT_FALSE(Inventory::HasItemById(u"sword"));
  const Item* made = moondial->result.get();
  ASSERT_NE(made, nullptr);
  // The result may be any item except the sword that was put in, and it must have reached the
  // inventory.
  EXPECT_NE(made->id, u"sword");
  EXPECT_TRUE(Inventory::HasItemById(made->id));
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(GameStates::GetResourceByGameScene()),
            purse - 10 * sword->level);

  // An enchanted item is rerolled from its details: a right press on the frame, then Re-roll.
  Item* fire = FireSword(3);
  fire->SetRarity(ItemData::Rarity(5));
  Item* enchanted = inventory->AddItem(fire, 1, false);
  // Exactly the price of the reroll, so after paying it the purse must be back at the amount left
  // by the mutation.
  InventoryResources::singleton().AddResourceOfType(GameStates::GetResourceByGameScene(), 1500);
  moondial->HandleItemSelected(enchanted);
  moondial->equipFrame->OnSecondaryPressed.Raise(moondial->equipFrame.get());
  ASSERT_EQ(moondial->moondialState, MoondialScreen::MoondialState::ItemDetails);
  ItemDetailsDialog* details = MoondialScreen::itemDetailsDialog();
  // The dialog slides in first; its button is pressed once it stands still.
  ASSERT_TRUE(RunUntil([&] { return details->CurrentState() == DialogNineSlice::State::Idle; }, 60));
  ASSERT_TRUE(details->HasReroll());
  details->rerollEnchantmentButton->OnPressed.Raise(details->rerollEnchantmentButton.get());
  ASSERT_EQ(moondial->moondialState, MoondialScreen::MoondialState::ImprovedItemDialog1);
  // The reveal runs through its stages by itself, and the close button is pressed at the third.
  ASSERT_TRUE(RunUntil(
      [&] { return moondial->moondialState == MoondialScreen::MoondialState::ImprovedItemDialog3; }, 200))
      << static_cast<int>(moondial->moondialState);
  Item* rerolled = moondial->equipFrame->item();
  ASSERT_NE(rerolled, nullptr);
  // A reroll makes a new item instead of changing the old one, so pointers to the old item do not
  // show the new enchantment.
  EXPECT_NE(rerolled, enchanted);
  EXPECT_EQ(moondial->improvedItemDetailsDialog->item(), rerolled);
  moondial->improvedItemDetailsDialog->closeButton->OnPressed.Raise(
      moondial->improvedItemDetailsDialog->closeButton.get());
  ASSERT_TRUE(RunUntil([&] { return moondial->moondialState == MoondialScreen::MoondialState::Idle; }, 60));
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(GameStates::GetResourceByGameScene()),
            purse - mutated);
}

TEST_F(ShippedWorkstationsTest, MoondialPricesAndRunestones) {
  ToTheTab();
  MoondialScreen* moondial = MoondialScreen::singleton();
  Item* stones = ItemFactory::MakeItem(u"sword");
  stones->level = 4;
  // Level 4 times 10 for each of three swords gives 120.
  EXPECT_EQ(MoondialScreen::ComputeMutateCost(stones, 3), 120);
  Item* rune = ItemFactory::MakeItemWithLevelAndAbilities(u"runestone", 1, ItemData::Element::Ice, 1,
                                                          std::nullopt, std::nullopt, std::nullopt, true);
  ASSERT_NE(rune, nullptr);
  rune->level = 5;
  // A runestone is dearer: 400 for two of level 5 is 40 for each level and piece, four times the
  // sword's rate.
  EXPECT_EQ(MoondialScreen::ComputeMutateCost(rune, 2), 400);
  Item* fire = FireSword(4);
  // The count of 7 does not enter the price of an enchanted sword: a single one costs the same 275
  // further down.
  EXPECT_EQ(MoondialScreen::ComputeMutateCost(fire, 7), 275);
  EXPECT_EQ(MoondialScreen::ComputeMutateCost(nullptr, 1), 0);
  for (const auto& [from, to] : std::vector<std::pair<ItemData::Element, ItemData::Element>>{
           {ItemData::Element::Ice, ItemData::Element::Poison},
           {ItemData::Element::Air, ItemData::Element::Vigor}}) {
    rune->element = from;
    // MutateItem leaves the stone it is given as it was, which lets the loop use the same rune for
    // both elements. The new stone keeps the id and changes the element.
    Item* next = moondial->MutateItem(rune);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->id, u"runestone");
    EXPECT_EQ(next->element, to);
  }

  // A mutation with nothing to make is logged and costs nothing; the frame keeps its item.
  Item* odd = FireSword(4);
  // No item has this id, so the mutation finds nothing to turn it into.
  odd->id = u"no_such_blade";
  InventoryResources::singleton().AddResourceOfType(GameStates::GetResourceByGameScene(), 500);
  const int64_t purse =
      InventoryResources::singleton().GetResourceOfType(GameStates::GetResourceByGameScene());
  Open(u"mutate");
  ASSERT_TRUE(RunUntil([&] { return moondial->currentState == PopUpModalScreen::State::Idle; }, 60));
  moondial->HandleItemSelected(odd);
  ASSERT_EQ(moondial->mutateCost, 275);
  // The failed mutation is expected to log an error, so the test compares the number of entries
  // before and after.
  const size_t logged = errors.size();
  moondial->HandleMutatePressed();
  // Back at Idle within the same call, with no Mutating state in between.
  EXPECT_EQ(moondial->moondialState, MoondialScreen::MoondialState::Idle);
  EXPECT_GT(errors.size(), logged);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(GameStates::GetResourceByGameScene()), purse);
  EXPECT_EQ(moondial->equipFrame->item(), odd);
}

// Like the controller for the doubled ki, but with "wand_abilities" as its one running event.
class WandAbilities : public EventController {
 public:
  [[nodiscard]] bool IsEventActive(std::u16string_view id) const override { return id == u"wand_abilities"; }
};

TEST_F(ShippedWorkstationsTest, MoondialRerollsForItsPriceAndMutatesFreeDuringWandAbilities) {
  ToTheTab();
  MoondialScreen* moondial = MoondialScreen::singleton();
  InventoryResources& store = InventoryResources::singleton();
  const Data::Resource resource = GameStates::GetResourceByGameScene();
  // Empties the purse, so the amounts below can be checked as exact numbers.
  store.RemoveResourceOfType(resource, store.GetResourceOfType(resource));
  Inventory* inventory = Inventory::singleton();
  Item* fire = FireSword(3);
  fire->SetRarity(ItemData::Rarity(5));
  Item* enchanted = inventory->AddItem(fire, 1, false);
  ASSERT_EQ(enchanted->ComputeRerollCost(), 1500);
  Open(u"mutate");
  ASSERT_TRUE(RunUntil([&] { return moondial->currentState == PopUpModalScreen::State::Idle; }, 60));
  moondial->HandleItemSelected(enchanted);
  moondial->ShowItemDetails(enchanted);
  ItemDetailsDialog* details = MoondialScreen::itemDetailsDialog();
  ASSERT_TRUE(RunUntil([&] { return details->CurrentState() == DialogNineSlice::State::Idle; }, 60));
  ASSERT_TRUE(details->HasReroll());
  EXPECT_EQ(details->rerollCost.Value(), MoneyUI::BuildResourceString(1500, resource));

  // One short of the price: the cost blinks, nothing changes.
  store.AddResourceOfType(resource, 1499);
  // The press goes through the button's own event, so the check of the purse behind it is tested
  // as well.
  details->rerollEnchantmentButton->OnPressed.Raise(details->rerollEnchantmentButton.get());
  EXPECT_EQ(details->insufficientKiForReroll, 10);
  EXPECT_EQ(moondial->moondialState, MoondialScreen::MoondialState::ItemDetails);
  EXPECT_EQ(store.GetResourceOfType(resource), 1499);
  EXPECT_EQ(moondial->equipFrame->item(), enchanted);

  // Enough: paid, the old item replaced by the new in the inventory and the frame.
  store.AddResourceOfType(resource, 1);
  // With 1499 + 1 the purse holds exactly the price, which must be enough.
  details->rerollEnchantmentButton->OnPressed.Raise(details->rerollEnchantmentButton.get());
  EXPECT_EQ(store.GetResourceOfType(resource), 0);
  ASSERT_EQ(moondial->moondialState, MoondialScreen::MoondialState::ImprovedItemDialog1);
  Item* rerolled = moondial->improvedItemDetailsDialog->item();
  ASSERT_NE(rerolled, nullptr);
  EXPECT_EQ(moondial->equipFrame->item(), rerolled);
  // During the reveal the first dialog still shows the old item, while the second one and the
  // frame already hold the new one.
  EXPECT_EQ(details->item(), enchanted);
  // Without a reroll on offer, a second press during the reveal cannot buy another.
  EXPECT_FALSE(details->hasReroll);
  // Looking it up by its group must give this very item, so the frame and the inventory share one
  // object.
  EXPECT_EQ(inventory->GetItem(rerolled->GetGroupId()), rerolled);
  EXPECT_EQ(rerolled->GetRarityType(), enchanted->GetRarityType());
  // Closing the main dialog during the reveal ends it.
  details->Hide();
  ASSERT_TRUE(RunUntil([&] { return moondial->moondialState == MoondialScreen::MoondialState::Idle; }, 60));

  // A common sword during "wand_abilities": Mutate reads FREE and takes nothing.
  engine::GameObject* events = engine::World::Get().CreateGameObject("Events");
  events->AddComponent<WandAbilities>();
  Item* sword = inventory->AddItem(ItemFactory::MakeItem(u"sword"), 1, false);
  moondial->HandleItemSelected(sword);
  // The purse is empty at this point, so the mutation can go through only if it really costs
  // nothing.
  EXPECT_EQ(moondial->mutateCost, 0);
  EXPECT_EQ(moondial->mutateCostLabel.Value(), u"FREE");
  EXPECT_EQ(moondial->mutateButton->label.Value(), u"Mutate");
  moondial->HandleMutatePressed();
  ASSERT_EQ(moondial->moondialState, MoondialScreen::MoondialState::Mutating);
  ASSERT_TRUE(RunUntil([&] { return moondial->moondialState == MoondialScreen::MoondialState::Idle; }, 80));
  EXPECT_EQ(store.GetResourceOfType(resource), 0);
  engine::World::Get().Destroy(events);
}

TEST(WorkstationRules, GemBonusValuesAndShields) {
  // At most two decimals are kept and trailing zeros are dropped: 0.333 gives 0.33, and 3.0 gives
  // 3.
  for (const auto& [value, text] : std::vector<std::pair<float, std::u16string>>{
           {3.0f, u"3"}, {1.25f, u"1.25"}, {0.333f, u"0.33"}, {2.5f, u"2.5"}})
    EXPECT_EQ(GemScreen::FormatGemBonusValue(value), text) << value;
  ItemData::Gems g;
  g.slots[0] = ItemData::Gemstone{u"emerald_gem", 1, std::nullopt};
  g.slots[1] = ItemData::Gemstone{u"emerald_gem", 1, std::nullopt};
  g.slots[2] = ItemData::Gemstone{u"amethyst_gem", 1, std::nullopt};
  g.slots[3] = ItemData::Gemstone{u"amethyst_gem", 1, std::nullopt};
  const auto plain = GemScreen::BuildGemBonusAggregates(g, false);
  // Four gems of two kinds make two groups, in the order of their sockets.
  ASSERT_EQ(plain.size(), 2U);
  ASSERT_EQ(plain[0].rows.size(), 1U);
  // Two equal factors are multiplied, 1.1 * 1.1 = 1.21, and not added up to 1.2.
  EXPECT_FLOAT_EQ(plain[0].rows[0].totalValue, 1.1f * 1.1f);
  EXPECT_EQ(plain[1].rows.size(), 1U);
  const auto shield = GemScreen::BuildGemBonusAggregates(g, true);
  // The second argument asks for the shield's version: the same emeralds get another text, and the
  // amethysts gain a second row.
  EXPECT_EQ(shield[0].rows[0].templateText, u"Attacks: <stat>x Armor Damage");
  EXPECT_EQ(shield[1].rows.size(), 2U);
}

TEST(WorkstationRules, UnmakeValuesAndProgressLabels) {
  EXPECT_EQ(FissureStoneScreen::ComputeUnmakeValue(nullptr), 0);
  // The flag decides: with it a share of 0.991 reads as MAX, without it as 99%. The 100% label
  // needs the full share.
  EXPECT_EQ(EnchantmentProgressBar::LabelFor(0.991f, true), u"MAX ");
  EXPECT_EQ(EnchantmentProgressBar::LabelFor(0.991f, false), u"99% ");
  EXPECT_EQ(EnchantmentProgressBar::LabelFor(1.0f, false), u"100% ");
  EXPECT_EQ(WorkstationScreen::StateForQuestId(u"brew_potion"), WS::Cauldron);
  EXPECT_EQ(WorkstationScreen::StateForQuestId(u"break_apart_items"), WS::FissureStone);
  // A location has no station, so the lookup gives nothing instead of a default state.
  EXPECT_EQ(WorkstationScreen::StateForQuestId(u"rocky_plateau"), std::nullopt);
}

}  // namespace
}  // namespace glyphrun
