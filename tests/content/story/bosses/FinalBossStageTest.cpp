// The order in which a final boss form walks its attack list: the basic attacks in order as
// many loops as asked, then the last one, then again from the first. The perfected form's
// choice of a defence by the damage each element dealt, and its critical hits in the loops.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/story/bosses/FinalBossStage.h"

namespace glyphrun {
namespace {

TEST(FinalBossStageTest, AttacksLoopThroughTheBasicOnesBeforeTheLast) {
  struct Case {
    int32_t count, loops;
    std::vector<int32_t> order;
  } cases[] = {
      {3, 1, {0, 1, 2, 0, 1, 2, 0}},
      {3, 2, {0, 1, 0, 1, 2, 0, 1}},
      // Zero loops asked still plays the basic ones once.
      {3, 0, {0, 1, 2, 0, 1, 2}},
      {2, 1, {0, 1, 0, 1}},
      {1, 1, {0, 0, 0}},
      {0, 1, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " attacks, " << c.loops << " loops");
    int32_t index = -1, loopCount = 0;
    std::vector<int32_t> order;
    for (size_t i = 0; i < c.order.size(); ++i) {
      index = FinalBossStage::NextAttackIndex(index, c.count, c.loops, loopCount);
      order.push_back(index);
    }
    EXPECT_EQ(order, c.order);
  }
}

TEST(FinalBossStageTest, OnlyAnElementThatStrictlyLeadsEarnsADefenceAndEveryTotalStartsAgain) {
  using E = ItemData::Element;
  struct Case {
    std::vector<std::pair<E, int32_t>> hits;
    std::optional<E> defence;
  } cases[] = {
      {{}, std::nullopt},
      {{{E::Fire, 5}, {E::Ice, 5}}, std::nullopt},
      {{{E::Ice, 3}, {E::Fire, 5}}, E::Fire},
      {{{E::Fire, 5}, {E::Ice, 5}, {E::Vigor, 6}}, E::Vigor},
      {{{E::AEther, 4}, {E::Fire, 2}, {E::Fire, 3}}, E::Fire},
      // Stone is never defended against; hits of nothing do not count.
      {{{E::Stone, 9}, {E::Fire, 1}}, std::nullopt},
      {{{E::Poison, 0}, {E::Ice, -4}, {E::Air, 1}}, E::Air},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hits.size() << " hits");
    ElementalDamageTally tally;
    for (const auto& [element, amount] : c.hits) tally.Add(element, amount);
    EXPECT_EQ(tally.TakeStrictLargest(), c.defence);
    EXPECT_EQ(tally.elementalDamageTaken, (std::array<int32_t, 7>{})) << "all back to 0";
    EXPECT_EQ(tally.TakeStrictLargest(), std::nullopt);
  }
}

TEST(FinalBossStageTest, ACriticalHitInTheLoopsGrowsByHalfRoundingHalvesToEven) {
  for (const auto& [amount, dealt] :
       std::vector<std::pair<int32_t, int32_t>>{{11, 16}, {3, 4}, {5, 8}, {1, 2}, {0, 0}, {-3, -4}}) {
    EXPECT_EQ(FinalBossStage::LoopCriticalAmount(amount), dealt) << amount;
  }
  EXPECT_EQ(FinalBossStage::LoopCriticalAmount(2000000000), INT32_MAX) << "kept inside the type";
}

}  // namespace
}  // namespace glyphrun
