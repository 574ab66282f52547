// Per-frame tasks, the completion queue and singletons.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Singleton.h"
#include "engine/Tasks.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

using engine::Tasks;
using engine::World;

// Drives the world frame by frame and checks when deferred work runs. Tasks and posted callbacks
// do nothing at the call that creates them; a later world.Frame runs them, so the tests count runs
// between frames. Tasks end by returning false, by Stop, by the death of their owner or by
// throwing. The singleton tests follow a component's registration from AddComponent to Destroy or
// ResetAll, and the error logged when a promised one is absent.
class EngineTasksTest : public enginetest::EngineTest {
 protected:
  // Bound while the fixture is constructed, before SetUp resets the engine, so the World object
  // itself has to outlive that reset.
  World& world = World::Get();
};

TEST_F(EngineTasksTest, StepRunsEachFrameUntilItReturnsFalse) {
  int steps = 0;
  // Returns true at 1 and 2 and false at 3, so five frames give three runs.
  auto h = Tasks::Start(nullptr, [&] { return ++steps < 3; });
  EXPECT_EQ(steps, 0);  // never inside the call
  for (int i = 0; i < 5; ++i) world.Frame(0.1f);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(h.running());
}

TEST_F(EngineTasksTest, OwnerDestructionAndStopEndTasksAtOnce) {
  engine::GameObject* o = world.CreateGameObject("o");
  int owned = 0;
  int stopped = 0;
  // The condition stays true, so nothing but the owner's destruction can end this task.
  auto ownedHandle = Tasks::Start(o, [&] { return ++owned > 0; });
  // Declared first so the step can capture it. It is filled by the time the step runs, because
  // Start does not run the step itself.
  engine::TaskHandle self;
  self = Tasks::Start(nullptr, [&] {
    ++stopped;
    self.Stop();  // from inside its own step
    // Asking to go on has no effect once Stop was called in the same step.
    return true;
  });
  world.Frame(0.1f);
  world.Destroy(o);
  // The handle reports the end right after Destroy, without waiting for a frame.
  EXPECT_FALSE(ownedHandle.running());
  world.Frame(0.1f);
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(Tasks::Count(), 0u);
}

TEST_F(EngineTasksTest, DelayCountsScaledTimeAndNextFrameWaitsOneFrame) {
  int delayed = 0;
  int realtime = 0;
  int next = 0;
  // Time that passed before the delays were created must not count. With this 0.1 included, the
  // scaled delay would reach 0.3 and fire a frame early.
  world.Frame(0.1f);
  Tasks::Delay(nullptr, 0.25f, [&] { ++delayed; });
  Tasks::DelayRealtime(nullptr, 0.25f, [&] { ++realtime; });
  Tasks::NextFrame(nullptr, [&] { ++next; });
  engine::Time::SetTimeScale(0.5f);
  world.Frame(0.2f);  // 0.1 scaled, 0.2 real
  EXPECT_EQ(next, 1);
  EXPECT_EQ(delayed, 0);
  EXPECT_EQ(realtime, 0);
  world.Frame(0.2f);  // 0.2 scaled, 0.4 real
  EXPECT_EQ(realtime, 1);
  EXPECT_EQ(delayed, 0);
  world.Frame(0.2f);  // 0.3 scaled
  // The third frame brings the scaled time from 0.2 to 0.3, past the 0.25 asked for.
  EXPECT_EQ(delayed, 1);
  world.Frame(0.2f);
  // One more frame changes nothing: each of the three callbacks ran exactly once.
  EXPECT_EQ(delayed + realtime + next, 3);
}

TEST_F(EngineTasksTest, ThrowingStepIsLoggedAndEnds) {
  enginetest::LogCapture log;
  int runs = 0;
  // The return type is spelled out because a body without a return statement would be deduced as
  // void.
  Tasks::Start(nullptr, [&]() -> bool {
    ++runs;
    throw std::runtime_error("bad step");
  });
  world.Frame(0.1f);
  world.Frame(0.1f);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log.Contains("bad step"));
}

TEST_F(EngineTasksTest, QueuedWorkFromAnotherThreadRunsInTheNextFrame) {
  int done = 0;
  std::thread worker([&] { engine::MainThreadQueue::Post([&] { ++done; }); });
  worker.join();
  // Joining first makes sure the callback is already queued, so the 0 shows that posting does not
  // run it.
  EXPECT_EQ(done, 0);
  world.Frame(0.1f);
  EXPECT_EQ(done, 1);
  // Posted while draining: waits for the following frame.
  engine::MainThreadQueue::Post([&] { engine::MainThreadQueue::Post([&] { ++done; }); });
  world.Frame(0.1f);
  EXPECT_EQ(done, 1);
  world.Frame(0.1f);
  EXPECT_EQ(done, 2);
}

// An empty component: registering and clearing come from its bases.
class Controller : public engine::Component, public engine::Singleton<Controller> {};

TEST_F(EngineTasksTest, SingletonRegistersOnAwakeAndClearsOnlyItself) {
  EXPECT_EQ(Controller::instance(), nullptr);
  auto* first = world.CreateGameObject("a")->AddComponent<Controller>();
  EXPECT_EQ(Controller::instance(), first);
  auto* second = world.CreateGameObject("b")->AddComponent<Controller>();
  // A later instance replaces the earlier one instead of being refused.
  EXPECT_EQ(Controller::instance(), second);
  world.Destroy(first);  // not the registered one: nothing changes
  world.Frame(0.1f);
  EXPECT_EQ(Controller::instance(), second);
  world.Destroy(second);
  // Unlike the destruction of first, this clears the slot, because second is the registered one.
  EXPECT_EQ(Controller::instance(), nullptr);  // null from the Destroy call
  world.Frame(0.1f);
  world.CreateGameObject("c")->AddComponent<Controller>();
  engine::Singletons::ResetAll();
  // The component on "c" was not destroyed, yet the reset alone empties the slot.
  EXPECT_EQ(Controller::instance(), nullptr);
}

// A type apart from Controller, so that one is expected and the other is not.
class Promised : public engine::Component, public engine::Singleton<Promised> {};

TEST_F(EngineTasksTest, AnExpectedSingletonThatIsMissingIsReportedOnceWhenReportsAreOn) {
  std::vector<std::string> errors;
  // The listener refers to the local errors, so it has to be removed before the test returns.
  engine::Log::SetListener([&](engine::LogSeverity s, std::string_view t) {
    if (s == engine::LogSeverity::Error) errors.emplace_back(t);
  });
  engine::Singletons::Expect<Promised>("Promised");
  EXPECT_EQ(Promised::instance(), nullptr);
  EXPECT_TRUE(errors.empty()) << "reports are off until the game turns them on";
  // The list of missing types is available even while reports are off.
  EXPECT_EQ(engine::Singletons::MissingExpected(), std::vector<std::string>{"Promised"});

  engine::Singletons::ReportMissing(true);
  ASSERT_EQ(errors.size(), 1u) << "turning them on reports what is missing";
  EXPECT_NE(errors[0].find("Promised"), std::string::npos);
  (void)Promised::instance();
  (void)Promised::instance();
  EXPECT_EQ(errors.size(), 1u) << "once per type";

  world.CreateGameObject("p")->AddComponent<Promised>();
  // Registration happens within AddComponent, so no frame is needed before the list empties.
  EXPECT_TRUE(engine::Singletons::MissingExpected().empty());
  engine::Singletons::ResetAll();
  // The reset cleared the registration and the mark of having reported, but kept the expectation,
  // so Promised is reported a second time.
  engine::Singletons::ReportMissing(true);
  EXPECT_EQ(errors.size(), 2u) << "a reset arms the report again";
  (void)Controller::instance();
  EXPECT_EQ(errors.size(), 2u) << "types nobody promised are never reported";
  engine::Singletons::ResetAll();
  engine::Log::SetListener({});
}

}  // namespace
