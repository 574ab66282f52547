// Event dispatch under re-entrant subscribe, unsubscribe, raise and owner destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineTestSupport.h"
#include "engine/Event.h"
#include "engine/World.h"

namespace {

using engine::Event;
using engine::World;

// Pins down which handlers an event calls when its list changes, even in the middle of a raise.
// Where order matters, handlers append a tag to calls and the whole list is compared, so a
// missing, extra or misplaced call shows up. Two kinds of change during a raise behave
// differently: subscribing and unsubscribing wait for the next raise, while destroying an owner
// silences its handler at once. Further tests cover scoped handles, the release of captured data
// and raising without allocation.
class EngineEventTest : public enginetest::EngineTest {
 protected:
  std::vector<std::string> calls;
};

TEST_F(EngineEventTest, HandlersRunInSubscriptionOrderWithArguments) {
  Event<int, const std::string&> e;
  e.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  e.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  e.Raise(1, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST_F(EngineEventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  Event<> e;
  engine::Subscription second;
  e.Subscribe([&] {
    calls.push_back("first");
    // The running raise still calls second, although it is unsubscribed here before its turn.
    e.Unsubscribe(second);
    e.Subscribe([&] { calls.push_back("added"); });
  });
  second = e.Subscribe([&] { calls.push_back("second"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  e.Raise();
  // second is gone; "first" adds another handler on every raise.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EngineEventTest, HandlerMayUnsubscribeItselfAndRaiseAgain) {
  Event<int> e;
  engine::Subscription self;
  self = e.Subscribe([&](int depth) {
    calls.push_back("h" + std::to_string(depth));
    if (depth < 2) e.Raise(depth + 1);  // nested raise runs to completion
    if (depth == 0) {
      EXPECT_TRUE(e.Unsubscribe(self));
    }
  });
  e.Subscribe([&](int depth) { calls.push_back("t" + std::to_string(depth)); });
  e.Raise(0);
  // Raise(0) logs h0 and nests into h1, then h2. Depth 2 nests no further, so t2 runs first and t1
  // and t0 follow as the raises unwind. The handler unsubscribes itself after the nested raises
  // return, and t0 still runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"h0", "h1", "h2", "t2", "t1", "t0"}));
  calls.clear();
  e.Raise(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"t5"}));
  // The handle was already used up inside the raise, so a second unsubscribe reports false.
  EXPECT_FALSE(e.Unsubscribe(self));
}

TEST_F(EngineEventTest, OwnerDestroyedDuringDispatchIsSkippedAndDropped) {
  World& world = World::Get();
  engine::GameObject* a = world.CreateGameObject("a");
  engine::GameObject* b = world.CreateGameObject("b");
  Event<> e;
  e.Subscribe(a, [&] {
    calls.push_back("a");
    // The handler of b is next in line in this same raise, and must be skipped because its owner
    // is gone.
    world.Destroy(b);
  });
  e.Subscribe(b, [&] { calls.push_back("b"); });
  EXPECT_EQ(e.Count(), 2u);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_EQ(e.Count(), 1u);
  EXPECT_THROW(e.Subscribe(nullptr, [] {}), engine::NullReferenceError);
  world.Frame(0.1f);
}

// An event that is never raised (a static one living across sessions) still lets go of the
// handlers of destroyed owners, and of what they hold, once anything subscribes again.
TEST_F(EngineEventTest, SubscribingDropsHandlersOfDestroyedOwnersWithoutARaise) {
  World& world = World::Get();
  Event<> e;
  auto held = std::make_shared<int>(0);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* owner = world.CreateGameObject("owner");
    e.Subscribe(owner, [held] {});
    world.Destroy(owner);
    world.Frame(0.1f);
  }
  engine::GameObject* live = world.CreateGameObject("live");
  e.Subscribe(live, [held] {});
  // The two references are held itself and the copy in the live handler. Had the three dead
  // owners' handlers stayed, the count would be 5.
  EXPECT_EQ(held.use_count(), 2);  // only the live owner's handler is left
  EXPECT_EQ(e.Count(), 1u);
  world.Frame(0.1f);
}

TEST_F(EngineEventTest, ScopedSubscriptionEndsWithItsScopeAndSurvivesTheEvent) {
  auto e = std::make_unique<Event<>>();
  {
    engine::ScopedSubscription s = e->SubscribeScoped([&] { calls.push_back("x"); });
    // Both handles die at the closing brace, and the moved-from one must cope with no longer
    // owning the subscription.
    engine::ScopedSubscription moved = std::move(s);
    e->Raise();
  }
  e->Raise();
  EXPECT_EQ(calls.size(), 1u);
  engine::ScopedSubscription outlives = e->SubscribeScoped([] {});
  e.reset();  // the subscription's destructor must not touch the dead event
}

TEST_F(EngineEventTest, RaiseAllocatesNothingWhenNothingChanged) {
  Event<int> e;
  int sum = 0;
  e.Subscribe([&](int n) { sum += n; });
  e.Subscribe([&](int n) { sum += 2 * n; });
  // Raising once before the counter starts keeps any work caused by the two new subscriptions out
  // of the count.
  e.Raise(1);
  enginetest::AllocationCounter count;
  for (int i = 0; i < 10; ++i) e.Raise(1);
  EXPECT_EQ(count.allocations(), 0);
  // Eleven raises of 1 add 1 + 2 each, which makes 33.
  EXPECT_EQ(sum, 33);
}

}  // namespace
