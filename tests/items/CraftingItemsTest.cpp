// The loose enchantment's name and record, the ki crystal icon's frames, and the set pop-up's
// reveals: taps skip a reveal but not the reward sequence.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "items/screens/CosmeticSetUI.h"
#include "items/EnchantmentWeapon.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/StoneIcons.h"
#include "ui/screens/Hud.h"

namespace glyphrun {
namespace {

using itemtest::Prototypes;
using UiState = CosmeticSetUI::State;

// The name follows the rarity, so SetRarity must rename the item as well: bonus 1 gives "Common"
// and bonus 16 gives "Transcendent".
TEST(CraftingItemsTest, ALooseEnchantmentIsNamedByItsFirstAndKeepsASeedBelowFive) {
  Prototypes protos;
  protos.Add(u"{type:EnchantmentWeapon,id:enchantment,handType:CannotEquip}");
  Item* loose = ItemFactory::MakeEnchantmentWithBonus(1);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->displayName, u"Common Enchantment");
  loose->SetRarity(ItemData::Rarity(16));
  EXPECT_EQ(loose->displayName, u"Transcendent Enchantment");
  // The seed is reduced modulo 5 on its way through the text, so 17 comes back as 2.
  loose->EditRarity()->selectedStatSeed = 17;
  Item* back = ItemFactory::ItemFromString(loose->ToString());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->rarity()->selectedStatSeed, 2);
}

// The frame is the number of thresholds that the count exceeds, and reaching one is not enough: 5
// exceeds only 0 and gives frame 1, while 6 also exceeds 5 and gives frame 2. The result is capped
// at the last frame, and without thresholds it stays 0.
TEST(CraftingItemsTest, TheKiCrystalFrameFollowsTheCount) {
  const std::vector<int32_t> thresholds = {0, 5, 20};
  struct Case {
    int32_t count;
    int frame;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{20, 2}, Case{21, 3}, Case{999, 3}})
    EXPECT_EQ(KiCrystalIcon::FrameForCount(thresholds, 4, c.count), c.frame) << c.count;
  EXPECT_EQ(KiCrystalIcon::FrameForCount(thresholds, 2, 999), 1);  // no frame beyond the last
  EXPECT_EQ(KiCrystalIcon::FrameForCount({}, 4, 999), 0);
}

// A set of three: the first owned before, the other two just gained.
std::shared_ptr<CosmeticController::SetUnlock> Unlock(bool complete) {
  auto unlock = std::make_shared<CosmeticController::SetUnlock>();
  unlock->requirements.resize(3);
  // The fourth slot, after the three requirements, belongs to the reward; unlockPending uses the
  // same layout.
  unlock->ownership = {true, false, false, false};
  unlock->unlockPending = {false, true, true, complete};
  // Listed in the order gained, so member 2 is revealed before member 1.
  unlock->unlockIndexes = {2, 1};
  unlock->unlockReward = complete;
  return unlock;
}

TEST(CraftingItemsTest, TapsSkipTheRevealsButNotTheReward) {
  CosmeticSetUI ui;
  ui.Setup(Unlock(true));
  std::vector<UiState> path;
  int tics = 0;
  bool resourcesOffForTheReward = false;
  // The limit on tics ends the test with a failure if the sequence never reaches Done.
  while (ui.currentState != UiState::Done && tics < 2000) {
    ui.UpdateTic(true);
    ++tics;
    // A state is recorded only when it changes, so path holds the order of states and not their
    // length.
    if (path.empty() || path.back() != ui.currentState) path.push_back(ui.currentState);
    if (ui.currentState == UiState::OrbitingReward) resourcesOffForTheReward = !Hud::IsEnabled(Hud::Flag::RESOURCES);
  }
  EXPECT_TRUE(resourcesOffForTheReward) << "the reward flies over the place of the resource counters";
  // Revealed in the order gained, one tap per state, then the reward plays out in full.
  EXPECT_EQ(path, (std::vector<UiState>{UiState::ShrinkingCircle, UiState::FadeFromWhiteRequirement,
                                        UiState::ShrinkingCircle, UiState::FadeFromWhiteRequirement,
                                        UiState::PrepareReward, UiState::OrbitingReward,
                                        UiState::FadeFromWhiteReward, UiState::Done}));
  // The four reveal states take one tic each because every tic is a tap. The reward then runs its
  // full 1 + 20 + 240 + 62 = 323 tics despite the taps, 327 in all.
  EXPECT_EQ(tics, 4 + 1 + 20 + 8 * 30 + 62);
  ASSERT_NE(ui.unlockData, nullptr);
  // Each reveal marks its member as owned in the shared unlock data.
  EXPECT_TRUE(ui.unlockData->ownership[1] && ui.unlockData->ownership[2]);
  // Hiding the pop-up gives the resource counters back.
  ui.Hide();
  EXPECT_TRUE(Hud::IsEnabled(Hud::Flag::RESOURCES));

  CosmeticSetUI partial;
  partial.Setup(Unlock(false));
  // Without taps a reveal takes 14 + 45 = 59 tics, so two take 118, and the loop runs 20 more.
  // With the reward still locked, the last reveal leads straight to Done.
  for (int i = 0; i < 2 * (14 + 45) + 20; ++i) partial.UpdateTic(false);
  EXPECT_EQ(partial.currentState, UiState::Done);
  EXPECT_EQ(partial.previousState, UiState::FadeFromWhiteRequirement);
}

}  // namespace
}  // namespace glyphrun
