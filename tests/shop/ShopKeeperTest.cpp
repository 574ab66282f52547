// The shopkeeper's scenes: the intro's timing, the reward's end, the choice that waits for its
// button, the titanic scene's lines and the lollipop wand's hand-over.
#include <gtest/gtest.h>

#include "content/screens/NPCDialogBubble.h"
#include "content/screens/credits/CreditsTextSlide.h"
#include "items/Inventory.h"
#include "items/ItemTestSupport.h"
#include "shop/ShopStatics.h"
#include "content/screens/ContentComponents.h"
#include "shop/screens/ShopComponents.h"
#include "shop/screens/ShopKeeper.h"
#include "ui/UiFixture.h"

namespace glyphrun {
namespace {

using K = ShopKeeper::State;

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
    keeper->UpdateTic();
    Frame(1.0f / 30);
    keeper->Draw(*r, 0, 0);
  }
  // Tics until the state is reached; the number of tics taken, or -1.
  int TicsUntil(K s, int limit = 3000) {
    for (int i = 1; i <= limit; ++i) {
      Tic();
      if (keeper->currentState == s) return i;
    }
    return -1;
  }
  NPCDialogBubble& Bubble() { return *keeper->dialogBubble; }

  ShopKeeper* keeper = nullptr;
};

TEST_F(ShopKeeperTest, TheIntroShowsItsSlideOnTic7AndTheFirstLine20TicsIntoTheSlideIn) {
  ASSERT_NE(keeper, nullptr);
  keeper->ActivateIntro();
  EXPECT_EQ(TicsUntil(K::IntroShopInterior), 7);
  EXPECT_NE(keeper->introSlide->message.find(u"Piles of weapons line the mushroom house's circular walls."), std::u16string::npos);
  ASSERT_GT(TicsUntil(K::SlideIn), 0);
  EXPECT_EQ(TicsUntil(K::Greetings), 20);
  EXPECT_EQ(Bubble().npcDialogState(), NPCDialogBubble::NPCDialogState::In);
}

}  // namespace
}  // namespace glyphrun
