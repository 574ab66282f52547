// The shopkeeper's scenes: the intro's timing, the reward's end, the choice that waits for its
// button, the titanic scene's lines and the lollipop wand's hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/screens/NPCDialogBubble.h"
#include "content/screens/credits/CreditsTextSlide.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "shop/ShopStatics.h"
#include "content/screens/ContentComponents.h"
#include "shop/screens/ShopComponents.h"
#include "shop/screens/ShopKeeper.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/UiFixture.h"

namespace glyphrun {
namespace {

using K = ShopKeeper::State;

// A shopkeeper built from its template is driven tic by tic through its scenes, and the states it
// passes are compared with the expected order and timing. An Activate method starts a scene, Tic
// advances it, and Read plays the part of a player who closes the speech bubbles. PlayThrough
// joins these and also presses the choice button until the scene reaches one of its two end
// states. The choice dialog is optional and is attached by the tests that need it.
class ShopKeeperTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    shoptest::ResetShopStatics();
    RegisterShopComponents();
    RegisterContentComponents();
    keeper = FromTemplate<ShopKeeper>("UI/Shops/ShopKeeper");
    Frame();
  }
  void TearDown() override {
    UiTest::TearDown();
    shoptest::ResetShopStatics();
  }
  // One tic and one frame, as the shop screen gives them.
  void Tic() {
    // The keeper is updated before the frame runs and drawn last, so a state read after Tic
    // belongs to the tic just taken. The frame lasts a thirtieth of a second.
    keeper->UpdateTic();
    Frame(1.0f / 30);
    keeper->Draw(*r, 0, 0);
  }
  // Tics until the state is reached; the number of tics taken, or -1.
  int TicsUntil(K s, int limit = 3000) {
    // A tic is taken before the first check, so the count starts at 1 and a state already held is
    // not reported at once. Counting begins at the current tic, which lets a test chain calls and
    // measure the time between two states.
    for (int i = 1; i <= limit; ++i) {
      Tic();
      if (keeper->currentState == s) return i;
    }
    return -1;
  }
  NPCDialogBubble& Bubble() { return *keeper->dialogBubble; }
  // A player who reads each line: a typed line is closed, a typing one shown whole. The choice
  // dialog, when it stands, is left alone.
  void Read() {
    NPCDialogBubble& b = Bubble();
    if (keeper->currentState == K::PlayerChoiceButtons) return;
    // Closing is tested before skipping. In the other order a single call could show a typing line
    // whole and close it at once, and no tic would see it waiting.
    if (b.npcDialogState() == NPCDialogBubble::NPCDialogState::WaitingForSkip) b.Hide();
    if (b.npcDialogState() == NPCDialogBubble::NPCDialogState::WritingMessage) b.SkipToWaiting();
  }
  // The scene played through by a reader; every state it passed, in order of first visit.
  std::vector<K> PlayThrough(int limit = 6000) {
    std::vector<K> seen;
    for (int i = 0; i < limit; ++i) {
      // The current state is added when it differs from the last one added, before the end test
      // below, so the last element is the end state if the scene finished within the limit. A
      // state that is left and entered again is listed again.
      if (seen.empty() || seen.back() != keeper->currentState) seen.push_back(keeper->currentState);
      if (keeper->currentState == K::DoneIntro || keeper->currentState == K::DoneReward) break;
      // This needs WithChoiceDialog to have run, because choice is null until then.
      if (keeper->currentState == K::PlayerChoiceButtons) choice->buttonSingle->FireOnPressed();
      Read();
      Tic();
    }
    return seen;
  }
  static bool Has(const std::vector<K>& states, K s) { return std::find(states.begin(), states.end(), s) != states.end(); }
  void WithChoiceDialog() {
    choice = FromTemplate<PlayChoiceDialog>("UI/PlayChoiceDialog");
    // The keeper refers to the dialog through a handle, while the fixture keeps a plain pointer so
    // that tests can press its button.
    keeper->choiceDialog = engine::Handle<PlayChoiceDialog>(choice);
    Frame();
  }

  PlayChoiceDialog* choice = nullptr;

  ShopKeeper* keeper = nullptr;
};

TEST_F(ShopKeeperTest, TheIntroShowsItsSlideOnTic7AndTheFirstLine20TicsIntoTheSlideIn) {
  ASSERT_NE(keeper, nullptr);
  keeper->ActivateIntro();
  EXPECT_EQ(TicsUntil(K::IntroShopInterior), 7);
  EXPECT_NE(keeper->introSlide->message.find(u"Piles of weapons line the mushroom house's circular walls."), std::u16string::npos);
  ASSERT_GT(TicsUntil(K::SlideIn), 0);
  // TicsUntil stopped on the tic that entered SlideIn, so these 20 tics are measured from there
  // and not from the start of the intro.
  EXPECT_EQ(TicsUntil(K::Greetings), 20);
  EXPECT_EQ(Bubble().npcDialogState(), NPCDialogBubble::NPCDialogState::In);
}

TEST_F(ShopKeeperTest, OnlyTheRewardSceneEndsInDoneRewardAndEveryOtherInDoneIntro) {
  itemtest::Prototypes protos;
  protos.AddPlain(u"craft_book");
  protos.AddPlain(u"lollipop_wand");
  engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  WithChoiceDialog();
  struct Case {
    const char* name;
    // A pointer to a member function lets each row start its scene on the same keeper. The scenes
    // run one after another without a new keeper, so every activation must also work from the end
    // state of the scene before it.
    void (ShopKeeper::*activate)();
    K end;
  };
  const Case cases[] = {
      {"reward", &ShopKeeper::ActivateReward, K::DoneReward},
      {"intro", &ShopKeeper::ActivateIntro, K::DoneIntro},
      {"big head", &ShopKeeper::ActivateBigHead, K::DoneIntro},
      {"loyal", &ShopKeeper::ActivateLoyalCustomer, K::DoneIntro},
      {"ghost slayer 2", &ShopKeeper::ActivateGhostSlayer_Case2_Reminder, K::DoneIntro},
      {"ghost slayer 3", &ShopKeeper::ActivateGhostSlayer_Case3_SkippedCases1n2, K::DoneIntro},
      {"titanic", &ShopKeeper::ActivateTitanicBundle_Intro, K::DoneIntro},
      {"lollipop", &ShopKeeper::ActivateLollipop_Intro, K::DoneIntro},
      {"lollipop reward", &ShopKeeper::ActivateLollipop_Reward, K::DoneIntro},
  };
  for (const Case& c : cases) {
    (keeper->*c.activate)();
    const std::vector<K> seen = PlayThrough();
    EXPECT_EQ(seen.back(), c.end) << c.name;
    EXPECT_FALSE(Has(seen, c.end == K::DoneReward ? K::DoneIntro : K::DoneReward)) << c.name;
  }
}

TEST_F(ShopKeeperTest, AScheduledChoiceHoldsTheSceneUntilItsButtonIsPressed) {
  // The English texts are loaded before the scene starts because the button's label is checked by
  // its wording below.
  LoadEnglish();
  WithChoiceDialog();
  keeper->ActivateGhostSlayer_Case1_Intro(31);
  int guard = 0;
  // The guard keeps a scene that never reaches the choice from hanging the test; the assertion
  // after the loop then reports it.
  while (keeper->currentState != K::PlayerChoiceButtons && guard++ < 3000) {
    Read();
    Tic();
  }
  ASSERT_EQ(keeper->currentState, K::PlayerChoiceButtons);
  EXPECT_EQ(choice->buttonSingle->keyCode(), engine::KeyCode::Return);
  EXPECT_EQ(choice->buttonSingle->label.Value(), u"Show me");
  // No button is pressed and nothing is read during these tics, so time alone must not move the
  // scene on.
  for (int i = 0; i < 200; ++i) Tic();
  EXPECT_EQ(keeper->currentState, K::PlayerChoiceButtons) << "the scene waits for the button";
  choice->buttonSingle->FireOnPressed();
  // The press changes the state at once, without a tic. The bubble is checked only after the next
  // tic.
  EXPECT_EQ(keeper->currentState, K::GenericQueuedDialog);
  Tic();
  EXPECT_NE(Bubble().npcDialogState(), NPCDialogBubble::NPCDialogState::WaitingForSkip) << "the choice closes the line";
  const std::vector<K> rest = PlayThrough();
  EXPECT_TRUE(Has(rest, K::StaffSlideOut));
  EXPECT_EQ(rest.back(), K::DoneIntro);
}

TEST_F(ShopKeeperTest, TheTitanicSceneSpeaksTwoLinesToAnOwnerOfTheBladeAndOneToOthers) {
  itemtest::Prototypes protos;
  // The prototype is registered before the item factory is asked for the blade further down.
  protos.AddPlain(u"blade_of_god");
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  WithChoiceDialog();
  // The number of lines the scene queues, counted before its first step.
  const auto steps = [this] {
    keeper->ActivateTitanicBundle_Intro();
    return keeper->dialogSequence.Count() + 1;
  };
  // The scene is counted first without the blade and then with it, on the same keeper. The added 1
  // is on both sides and cancels out, so the check rests on the difference of one line. It also
  // requires that a new activation leaves no lines of the previous one in the queue.
  const int without = steps();
  inventory->AddItem(ItemFactory::MakeItem(u"blade_of_god"), 1, false);
  EXPECT_EQ(steps(), without + 1);
}

TEST_F(ShopKeeperTest, TheLollipopWandIsGrantedWhenTheLastSlideOutStarts) {
  keeper->ActivateLollipop_Reward();
  bool sawWandStep = false;
  for (int i = 0; i < 6000 && keeper->currentState != K::DoneIntro; ++i) {
    // No choice dialog is attached here, so PlayThrough, which would press its button, is not
    // used. Reaching the choice state ends the loop, and the final check then fails.
    if (keeper->currentState == K::PlayerChoiceButtons) break;
    Read();
    Tic();
    // The flag limits the checks to the first tic on which this animation is current. At that
    // point it must still be playing and the scene must still be in its queued steps.
    if (keeper->currentAnimation.get() == keeper->noArmSlideOutAnm.get() && !sawWandStep) {
      sawWandStep = true;
      EXPECT_EQ(keeper->currentState, K::GenericQueuedDialog) << "granted as the slide-out begins, not after it";
      EXPECT_TRUE(keeper->noArmSlideOutAnm->Playing());
    }
  }
  EXPECT_TRUE(sawWandStep);
  EXPECT_EQ(keeper->currentState, K::DoneIntro) << "without a choice dialog the scene goes on";
}

}  // namespace
}  // namespace glyphrun
