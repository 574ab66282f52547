// The order in which a final boss form walks its attack list: the basic attacks in order as
// many loops as asked, then the last one, then again from the first.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace glyphrun
