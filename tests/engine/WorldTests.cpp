// Life cycle order, deferred and immediate destruction, activation and lookups.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Component.h"
#include "engine/Errors.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// These tests step the shared World frame by frame and compare the exact sequence of life cycle
// calls it makes. Recorder and its relatives append to this list, and Take hands the list over and
// empties it, so a check covers just the calls since the last Take. A test that is not about
// creation or the first Start runs a frame and discards the log before its real steps. Recorder's
// onUpdate hook lets a test destroy, add or enable things in the middle of a frame. Lookups,
// handles, transforms and time are checked directly on their return values.
std::vector<std::string> g_log;

// Records every life cycle call as "<tag>.<Method>"; hooks let a test act inside one.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    // The hook runs after the note, so whatever it causes is logged behind this component's own
    // Update entry.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::function<void()> onUpdate;

 private:
  void Note(const char* what) { g_log.push_back(tag_ + "." + what); }
  std::string tag_;
};

class Other : public Component {};

// A frame skips the base's empty Update and LateUpdate: what a type inherits from a class
// between it and the base still runs, and a type overriding only one gets only that one.
class LateOnly : public Component {
 public:
  void LateUpdate() override { g_log.emplace_back("late.LateUpdate"); }
};
class InheritsRecorder : public Recorder {
 public:
  InheritsRecorder() : Recorder("i") {}
};
class CallsLateOnly : public LateOnly {
 public:
  void Update() override {
    g_log.emplace_back("calls.Update");
    // LateOnly declares no Update, so this resolves to the empty one of Component and adds nothing
    // to the log.
    LateOnly::Update();
  }
};

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

// Reaches into the world from its destructor, as careless game code might.
class Meddler : public Component {
 public:
  ~Meddler() override {
    // The new component logs its Awake and OnEnable right here, while the world is still releasing
    // memory.
    World::Get().CreateGameObject("spawned")->AddComponent<Recorder>("s");
    World::Get().Destroy(victim);
  }
  // Not owned. It has to be set, and its target still be alive, by the time the destructor runs.
  Component* victim = nullptr;
};

class EngineWorldTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
  // Bound when the fixture is constructed and still used after World::Reset, so Reset has to empty
  // this same World rather than replace it.
  World& world = World::Get();
  // Moving the list out and leaving an empty one in a single step keeps entries from being counted
  // by two checks.
  std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(EngineWorldTest, InheritedUpdatesRunAndEmptyOnesAreSkipped) {
  GameObject* o = world.CreateGameObject("o");
  o->AddComponent<Other>();
  o->AddComponent<LateOnly>();
  o->AddComponent<InheritsRecorder>();
  o->AddComponent<CallsLateOnly>();
  Take();
  world.Frame(0.1f);
  // The two late.LateUpdate entries belong to different components: the first to LateOnly, created
  // before "i", the last to CallsLateOnly, which inherits the method. Other adds no entry.
  EXPECT_EQ(Take(), (Log{"i.Start", "i.Update", "calls.Update", "late.LateUpdate", "i.LateUpdate",
                         "late.LateUpdate"}));
  world.Frame(0.1f);
  EXPECT_EQ(Take(), (Log{"i.Update", "calls.Update", "late.LateUpdate", "i.LateUpdate", "late.LateUpdate"}));
}

TEST_F(EngineWorldTest, LifeCycleRunsInOrderAcrossFrames) {
  GameObject* o = world.CreateGameObject("o");
  o->AddComponent<Recorder>();
  // Both calls happen inside AddComponent, before any frame runs.
  EXPECT_EQ(Take(), (Log{"r.Awake", "r.OnEnable"}));
  world.Frame(0.1f);
  EXPECT_EQ(Take(), (Log{"r.Start", "r.Update", "r.LateUpdate"}));
  world.Frame(0.1f);
  EXPECT_EQ(Take(), (Log{"r.Update", "r.LateUpdate"}));
  world.Destroy(o);
  EXPECT_EQ(Take(), Log{});  // deferred to the end of the frame
  world.Frame(0.1f);
  // The object was marked before the frame began, so it gets no further Update or LateUpdate, just
  // its closing calls at the end.
  EXPECT_EQ(Take(), (Log{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_TRUE(world.Objects().empty());
}

TEST_F(EngineWorldTest, DestroyDuringUpdateStopsLaterCallsAndRunsOnDestroyAtFrameEnd) {
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");
  auto* ra = a->AddComponent<Recorder>("a");
  b->AddComponent<Recorder>("b");
  world.Frame(0.1f);
  Take();
  engine::Handle<GameObject> hb = b->handle();
  // a was created first and so updates first; b's own Update would still be due when this hook
  // destroys it.
  ra->onUpdate = [&] {
    world.Destroy(b);
    EXPECT_FALSE(hb);  // null at once, not at the end of the frame
  };
  world.Frame(0.1f);
  // b gets neither Update nor LateUpdate, and its closing calls wait until a's LateUpdate has run.
  EXPECT_EQ(Take(), (Log{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(EngineWorldTest, DestroyImmediateRunsCallbacksAtOnce) {
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");
  auto* ra = a->AddComponent<Recorder>("a");
  b->AddComponent<Recorder>("b");
  world.Frame(0.1f);
  Take();
  ra->onUpdate = [&] {
    world.DestroyImmediate(b);
    g_log.push_back("after");
  };
  world.Frame(0.1f);
  // b's callbacks sit between a.Update and "after", so they ran inside the DestroyImmediate call.
  // The walk over the components has to survive losing an entry that it had not reached yet.
  EXPECT_EQ(Take(), (Log{"a.Update", "b.OnDisable", "b.OnDestroy", "after", "a.LateUpdate"}));
  EXPECT_EQ(world.Objects().size(), 1u);
}

TEST_F(EngineWorldTest, ComponentAddedDuringUpdateAwakesAtOnceAndStartsNextFrame) {
  GameObject* a = world.CreateGameObject("a");
  auto* ra = a->AddComponent<Recorder>("a");
  world.Frame(0.1f);
  Take();
  ra->onUpdate = [&] {
    ra->onUpdate = nullptr;
    world.CreateGameObject("n")->AddComponent<Recorder>("n");
  };
  world.Frame(0.1f);
  // Awake and OnEnable run inside the hook, but the newcomer joins neither the Update nor the
  // LateUpdate pass of the frame it was created in.
  EXPECT_EQ(Take(), (Log{"a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate"}));
  world.Frame(0.1f);
  // n.Start comes before a.Update although a is older: pending starts form a pass of their own
  // ahead of the updates.
  EXPECT_EQ(Take(), (Log{"n.Start", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"}));
}

// The frame walks only the components that have yet to start or that update: they keep the
// order of creation through releases, and one started late (enabled after others have run for
// frames) updates in its place among them.
TEST_F(EngineWorldTest, UpdatesKeepCreationOrderThroughReleasesAndLateStarts) {
  GameObject* o = world.CreateGameObject("o");
  auto* a = o->AddComponent<Recorder>("a");
  auto* b = o->AddComponent<Recorder>("b");
  auto* late = o->AddComponent<Recorder>("late");
  // Disabled before its first frame, this one keeps its place in the order of creation but does
  // not start.
  late->SetEnabled(false);
  o->AddComponent<Recorder>("c");
  world.Frame(0.1f);
  Take();
  world.Destroy(b);
  world.Frame(0.1f);
  // b was destroyed before the frame, so the updates step over it while a and c keep their order.
  EXPECT_EQ(Take(), (Log{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  a->onUpdate = [&] {
    a->onUpdate = nullptr;
    late->SetEnabled(true);
  };
  o->AddComponent<Recorder>("d");
  Take();
  world.Frame(0.1f);
  EXPECT_EQ(Take(), (Log{"d.Start", "a.Update", "late.OnEnable", "c.Update", "d.Update", "a.LateUpdate",
                         "c.LateUpdate", "d.LateUpdate"}))
      << "late is enabled in a's Update: it starts on the next frame";
  world.Frame(0.1f);
  // The order of creation is a, b, late, c, d. With b gone, late updates between a and c, even
  // though c and d started in earlier frames.
  EXPECT_EQ(Take(), (Log{"late.Start", "a.Update", "late.Update", "c.Update", "d.Update", "a.LateUpdate",
                         "late.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

TEST_F(EngineWorldTest, DisabledComponentStartsOnlyOnceEnabled) {
  GameObject* o = world.CreateGameObject("o");
  auto* r = o->AddComponent<Recorder>();
  r->SetEnabled(false);
  world.Frame(0.1f);
  // A component is enabled from the moment it is added, so all three entries come from
  // AddComponent and SetEnabled; the frame itself contributes nothing.
  EXPECT_EQ(Take(), (Log{"r.Awake", "r.OnEnable", "r.OnDisable"}));
  r->SetEnabled(true);
  world.Frame(0.1f);
  // OnEnable comes again but Awake does not, and Start, held back so far, runs just before the
  // first Update.
  EXPECT_EQ(Take(), (Log{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(EngineWorldTest, InactiveObjectAwakesWhenFirstActivated) {
  GameObject* parent = world.CreateGameObject("p");
  GameObject* child = world.CreateGameObject("c");
  child->transform().SetParent(&parent->transform());
  // The parent has to be switched off before the component is added; otherwise AddComponent would
  // call Awake at once.
  parent->SetActive(false);
  child->AddComponent<Recorder>();
  world.Frame(0.1f);
  EXPECT_EQ(Take(), Log{});
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // The put-off Awake runs inside SetActive, without waiting for a frame.
  EXPECT_EQ(Take(), (Log{"r.Awake", "r.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Log{"r.OnDisable"}));
  // A child switched off itself stays off when the parent comes back.
  child->SetActive(false);
  parent->SetActive(true);
  // Switching the child off under an inactive parent logged nothing either, as its component had
  // already had its OnDisable.
  EXPECT_EQ(Take(), Log{});
}

TEST_F(EngineWorldTest, HandlesReadNullFromTheDestroyCall) {
  GameObject* o = world.CreateGameObject("o");
  auto* r = o->AddComponent<Recorder>();
  GameObject* child = world.CreateGameObject("child");
  child->transform().SetParent(&o->transform());
  engine::Handle<Recorder> hr(r);
  engine::Handle<Component> hc = hr;  // upcast keeps the target
  engine::Handle<GameObject> hchild = child->handle();
  EXPECT_EQ(hc.get(), r);
  EXPECT_EQ(hr, hc.As<Recorder>());
  world.Destroy(o);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(hchild);  // children go with their parent
  EXPECT_EQ(hr.get(), nullptr);
  EXPECT_TRUE(hr == nullptr);
  // Access through a dead handle throws instead of reaching the object, even while its memory
  // still exists.
  EXPECT_THROW((void)hr->enabled(), engine::NullReferenceError);
  // The end of this frame releases the object, so a handle that had to look inside its target to
  // tell whether it is alive would now read freed memory.
  world.Frame(0.1f);
  EXPECT_FALSE(hr);  // and after the memory is released
  engine::Handle<Recorder> empty;
  EXPECT_THROW((void)*empty, engine::NullReferenceError);
}

TEST_F(EngineWorldTest, DestroyedComponentIsNotFoundAndGetsNoUpdate) {
  GameObject* o = world.CreateGameObject("o");
  auto* r = o->AddComponent<Recorder>();
  o->AddComponent<Other>();
  world.Frame(0.1f);
  Take();
  o->RemoveComponent(r);
  // Removal hides the component from lookups at once, while its callbacks and its exit from the
  // component list wait for the frame.
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(o->GetComponent<Other>(), nullptr);
  world.Frame(0.1f);
  EXPECT_EQ(Take(), (Log{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(o->components().size(), 1u);
}

TEST_F(EngineWorldTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  enginetest::LogCapture log;
  // The thrower is created first, so its exception arrives before the good component has had its
  // Update.
  world.CreateGameObject("bad")->AddComponent<Thrower>();
  world.CreateGameObject("good")->AddComponent<Recorder>();
  world.Frame(0.1f);
  Take();
  world.Frame(0.1f);
  EXPECT_EQ(Take(), (Log{"r.Update", "r.LateUpdate"}));
  // The logged text joins the phase, the object's name and the exception's message.
  EXPECT_TRUE(log.Contains("Update of 'bad': boom"));
}

TEST_F(EngineWorldTest, DestructorsMayCreateAndDestroyWhileMemoryIsReleased) {
  GameObject* o = world.CreateGameObject("o");
  auto* m = o->AddComponent<Meddler>();
  m->victim = o->AddComponent<Recorder>("v");
  world.Frame(0.1f);
  Take();
  world.Destroy(m);
  world.Frame(0.1f);  // the destructor runs at the end of this frame
  // v still updates because it is destroyed only by the destructor, after the updates are over.
  // The object spawned there awakes at once, but v's own closing calls have to wait for the next
  // frame.
  EXPECT_EQ(Take(), (Log{"v.Update", "v.LateUpdate", "s.Awake", "s.OnEnable"}));
  world.Frame(0.1f);
  // s takes its normal first frame, while v, already marked, gets no update and is closed at the
  // end.
  EXPECT_EQ(Take(), (Log{"s.Start", "s.Update", "s.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_TRUE(o->components().empty());
}

TEST_F(EngineWorldTest, ResetDestroysEverythingAtOnce) {
  world.CreateGameObject("a")->AddComponent<Recorder>("a");
  world.Frame(0.1f);
  Take();
  World::Reset();
  // No frame runs between Reset and this check, so the callbacks came from Reset itself.
  EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(world.Objects().empty());
}

TEST_F(EngineWorldTest, AddComponentOnDestroyedObjectThrows) {
  GameObject* o = world.CreateGameObject("o");
  world.Destroy(o);
  // The object is marked but not yet released; adding to it throws rather than attaching a
  // component that is about to go.
  EXPECT_THROW(o->AddComponent<Other>(), engine::NullReferenceError);
  world.Frame(0.1f);
}

TEST_F(EngineWorldTest, LookupsSkipInactiveAndDestroyed) {
  GameObject* root = world.CreateGameObject("root");
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");
  a->transform().SetParent(&root->transform());
  b->transform().SetParent(&a->transform());
  // b's component is added before a's on purpose: the searches below return a's first, so they
  // follow the hierarchy or the objects' order and not the order in which components were added.
  auto* rb = b->AddComponent<Recorder>();
  auto* ra = a->AddComponent<Recorder>();
  EXPECT_EQ(root->Find("a"), a);
  // Find looks at direct children unless given a path with slashes; FindInChildren goes deeper, so
  // it does reach b.
  EXPECT_EQ(root->Find("b"), nullptr);
  EXPECT_EQ(root->Find("a/b"), b);
  EXPECT_EQ(root->FindInChildren("b"), b);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{ra, rb}));
  EXPECT_EQ(b->GetComponentInParent<Recorder>(), rb);
  a->SetActive(false);
  // b is still active itself but counts as inactive through its parent, so neither recorder is
  // found.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(true), ra);
  a->SetActive(true);
  world.Destroy(b);
  // A destroyed object drops out of lookups before the frame that releases it.
  EXPECT_EQ(root->Find("a/b"), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{ra}));
  // a has one child at most, so index 5 is out of range.
  EXPECT_THROW((void)a->transform().GetChild(5), engine::IndexOutOfRangeError);
  world.Frame(0.1f);
  EXPECT_EQ(a->transform().childCount(), 0);
}

TEST_F(EngineWorldTest, WorldPositionFollowsParents) {
  GameObject* p = world.CreateGameObject("p");
  GameObject* c = world.CreateGameObject("c");
  p->transform().localPosition = {10, 5, 0};
  p->transform().localScale = {2, 2, 1};
  c->transform().localPosition = {1, 1, 0};
  // With false the local values stay as set, so the parent's transform applies to them: 10 + 2 * 1
  // = 12 and 5 + 2 * 1 = 7.
  c->transform().SetParent(&p->transform(), false);
  const engine::Vector3 w = c->transform().position();
  EXPECT_FLOAT_EQ(w.x, 12);
  EXPECT_FLOAT_EQ(w.y, 7);
  // Reparenting with the world position kept.
  c->transform().SetParent(nullptr);
  // Without the false the world position is kept, so with no parent the local position becomes the
  // former world position.
  EXPECT_FLOAT_EQ(c->transform().localPosition.x, 12);
  EXPECT_FLOAT_EQ(c->transform().localPosition.y, 7);
  // A cycle is refused.
  enginetest::LogCapture log;
  c->transform().SetParent(&p->transform());
  p->transform().SetParent(&c->transform());
  // c already hangs under p, so putting p under c would close a loop. The refusal leaves p a root
  // and logs one error.
  EXPECT_EQ(p->transform().parent(), nullptr);
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(EngineWorldTest, FrameSetsTime) {
  engine::Time::SetTimeScale(0.5f);
  world.Frame(0.2f);
  world.Frame(0.2f);
  EXPECT_EQ(engine::Time::frameCount(), 2);
  // The scale halves each 0.2 s frame to 0.1 s, so two frames bring time() to 0.2 while the
  // unscaled step stays 0.2.
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(engine::Time::time(), 0.2f);
  engine::Time::SetTimeScale(-1);  // refused
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

}  // namespace
