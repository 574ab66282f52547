// The bridges from their shipped templates: the broken bridge's message 10 tics after the hero
// comes within 12 columns (a hero past it counts), its button completing the location, and the
// mended bridge's skip button offered only once the temple was played.
#include <string>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "content/screens/BridgeCrossLogic.h"
#include "content/screens/BrokenBridgeLogic.h"
#include "content/screens/ContentComponents.h"
#include "engine/Templates.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using BS = BrokenBridgeLogic::State;

// Tests the two bridge scenes by building their logic from templates over a small set of quests
// and calling UpdateTic by hand. The broken bridge compares its column with the hero's, waits, and
// opens the choice dialog held in GameStates, whose button completes the level's quest. The mended
// bridge settles at its start whether to show the skip button, going by the temple's record in the
// QuestController, then counts it down.
constexpr int BRIDGE_X = 50;

class BridgesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    LoadEnglish();
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    states.playChoiceDialog =
        engine::Handle<PlayChoiceDialog>(FromTemplate<PlayChoiceDialog>("UI/PlayChoiceDialog"));
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    Frame();
    quests->LoadQuestData(
        u"{quests:[{id:broken_bridge,sections:[{}]},{id:cross_bridge,sections:[{}]},{id:temple}]}",
        u"{quests:[]}", {});
    errors.clear();
  }
  void TearDown() override {
    // Cleared before the fixture and its states member are destroyed, so the singleton does not
    // keep a dangling pointer.
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  BrokenBridgeLogic* Broken() {
    // Set before the bridge is made, since this is the location its button completes.
    level->questData = quests->GetQuestById(u"broken_bridge");
    auto* bridge = FromTemplate<BrokenBridgeLogic>("Level/Story/BrokenBridgeLogic");
    bridge->PositionX = BRIDGE_X;
    Frame();
    return bridge;
  }

  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  GameStates states;
};

TEST_F(BridgesTest, TheMessageOpensOnTheTenthTicAfterTheHeroComesNear) {
  struct Case {
    int heroX;
    bool near;
  };
  // 13 columns short is too far and 12 is near enough, so the limit itself counts. A hero 5
  // columns past the bridge is near as well.
  for (const Case c : {Case{BRIDGE_X - 13, false}, Case{BRIDGE_X - 12, true}, Case{BRIDGE_X + 5, true}}) {
    BrokenBridgeLogic* bridge = Broken();
    hero->PositionX = c.heroX;
    // A round that opened the dialog leaves the game in the dialog state, so play is restored
    // before the next.
    states.SetState(GameStates::State::Playing);
    int dialogAt = -1;
    for (int tic = 1; tic <= 40 && dialogAt < 0; ++tic) {
      bridge->UpdateTic();
      if (bridge->currentState == BS::Dialog) dialogAt = tic;
    }
    // The first tic notices the hero and ten more pass before the message, which makes 11; -1
    // means it did not open within 40.
    EXPECT_EQ(dialogAt, c.near ? 11 : -1) << c.heroX;
    EXPECT_EQ(states.CurrentState() == GameStates::State::PlayChoiceDialog, c.near) << c.heroX;
    engine::World::Get().Destroy(&bridge->gameObject());
    Frame();
  }
}

TEST_F(BridgesTest, ItsLeaveButtonCompletesTheLocation) {
  BrokenBridgeLogic* bridge = Broken();
  hero->PositionX = BRIDGE_X;
  for (int tic = 0; tic < 11; ++tic) bridge->UpdateTic();
  ASSERT_EQ(bridge->currentState, BS::Dialog);
  DialogButton* leave = states.playChoiceDialog->buttonSingle.get();
  ASSERT_NE(leave, nullptr);
  // Raised directly with the button as sender, so the press needs no pointer input.
  leave->OnPressed.Raise(leave);
  EXPECT_TRUE(quests->HasCompleted(u"broken_bridge"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(BridgesTest, TheMendedBridgeOffersItsSkipButtonOnlyOnceTheTempleWasPlayed) {
  level->questData = quests->GetQuestById(u"cross_bridge");
  auto* first = FromTemplate<BridgeCrossLogic>("Level/Story/BridgeCrossLogic");
  Frame();
  EXPECT_FALSE(first->showingSkipButton);
  // Marked after the first bridge had its frame, so the two bridges differ in what they found at
  // their start.
  quests->MarkAsPlayed(u"temple");
  auto* later = FromTemplate<BridgeCrossLogic>("Level/Story/BridgeCrossLogic");
  Frame();
  ASSERT_TRUE(later->showingSkipButton);
  EXPECT_EQ(later->showingSkipRemaining, 75);
  // One tic takes one off the count, so 75 tics bring it exactly to 0.
  for (int i = 0; i < 75; ++i) later->UpdateTic();
  EXPECT_EQ(later->showingSkipRemaining, 0);
}

}  // namespace
}  // namespace glyphrun::uitest
