// Object templates: parsing, nested and referenced children, fields before Awake, failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::Templates;

// These tests write template texts into a temporary directory, build objects from them with
// Templates::Instantiate, and check the resulting tree, its fields, its placement and what was
// logged. The fixture first installs a fake text format, registers Mover and Tag under the type
// names the texts use, and makes the directory an asset root, so "Foo.tmpl" is asked for as "Foo".
// Mover appends to this shared list from ReadFields and Awake, which lets a test compare the order
// of those calls across a whole tree. Malformed templates go through one parameterized body that
// expects null, one error and an empty world.
std::vector<std::string> g_events;

class Mover : public engine::Component {
 public:
  void ReadFields(const engine::TemplateFields& f) override {
    // The second argument is the fallback. It also covers text that does not parse: steps:lots
    // leaves steps at 0 and logs an error.
    speed = f.Float("speed", 1);
    steps = f.Int("steps", 0);
    label = f.String("label", u"none");
    // This appends, so the list equals the file's array only as long as fields are read once per
    // component.
    for (const auto& item : f.Array("path")) path.push_back(item);
    inner = f.Record("inner").Int("x", -1);
    g_events.push_back("read " + name());
  }
  void Awake() override {
    // Every component of the tree has its fields by now.
    auto* sibling = GetComponent<Mover>();
    // GetComponent finds this Mover itself when it is the object's first one. If Awake ran before
    // the fields were read, Hero would report the initial 0 instead of 7; -1 would mean the lookup
    // found nothing.
    g_events.push_back("awake " + name() + " sees " + std::to_string(sibling ? sibling->steps : -1));
  }
  float speed = 0;
  int steps = 0;
  std::u16string label;
  std::vector<std::u16string> path;
  int inner = 0;
};

class Tag : public engine::Component {};

class EngineTemplatesTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
    Templates::SetFormat(std::make_shared<enginetest::FakeTemplateFormat>());
    engine::ComponentRegistry::Register<Mover>("Mover");
    engine::ComponentRegistry::Register<Tag>("Tag");
    engine::Assets::SetRoots({dir.path()});
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The format is static state, so it is cleared here rather than left for whichever test runs
    // next.
    Templates::SetFormat(nullptr);
  }
  enginetest::TempDir dir;
};

TEST_F(EngineTemplatesTest, InstantiatesNestedChildrenWithFieldsBeforeAwake) {
  // The quotes keep the label's outer spaces. Hat has no type of its own, just a Tag in its
  // component list, so it is built without adding an event.
  dir.Write("Actors/Hero.tmpl",
            "{type:Mover,name:Hero,speed:2.5,steps:7,label:\" a b \",path:[n,e,s],inner:{x:3},"
            "components:[{type:Tag}],"
            "children:[{type:Mover,name:Legs,steps:2},{name:Hat,active:False,components:[{type:Tag}]}]}");
  GameObject* hero = Templates::Instantiate("Actors/Hero");
  ASSERT_NE(hero, nullptr);
  auto* m = hero->GetComponent<Mover>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->speed, 2.5f);
  EXPECT_EQ(m->label, u" a b ");
  EXPECT_EQ(m->path, (std::vector<std::u16string>{u"n", u"e", u"s"}));
  EXPECT_EQ(m->inner, 3);
  EXPECT_NE(hero->GetComponent<Tag>(), nullptr);
  EXPECT_EQ(m->TypeName(), "Mover");
  GameObject* legs = hero->Find("Legs");
  GameObject* hat = hero->Find("Hat");
  ASSERT_NE(legs, nullptr);
  ASSERT_NE(hat, nullptr);
  EXPECT_FALSE(hat->activeSelf());
  // Both reads come before the first Awake, parent before child in each pass. Reading and awaking
  // object by object would give "awake Hero" ahead of "read Legs".
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"read Hero", "read Legs", "awake Hero sees 7", "awake Legs sees 2"}));
  // This compares against a second Load of the same name, so loading has to hand back the template
  // already in use, not a fresh parse.
  EXPECT_EQ(hero->sourceTemplate, Templates::Load("Actors/Hero"));
}

TEST_F(EngineTemplatesTest, ReferencedChildrenAndClones) {
  dir.Write("Fx/Dust.tmpl", "{type:Tag,name:Dust}");
  // Both children use one file: the first keeps that template's own name, Dust, while the second's
  // name field replaces it with Puff.
  dir.Write("Actors/Foe.tmpl",
            "{type:Mover,steps:1,children:[{template:Fx/Dust},{template:Fx/Dust,name:Puff}]}");
  GameObject* foe = Templates::Instantiate("Actors/Foe");
  ASSERT_NE(foe, nullptr);
  EXPECT_EQ(foe->name, "Foe");  // the file name when the template names no object
  ASSERT_NE(foe->Find("Dust"), nullptr);
  ASSERT_NE(foe->Find("Puff"), nullptr);
  foe->GetComponent<Mover>()->steps = 99;  // state is not copied, the template is
  // Cloning goes back to the template the object came from, so the clone's steps is the 1 in the
  // text and not the 99 just set on the live object.
  GameObject* clone = Templates::Instantiate(foe);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, foe);
  EXPECT_EQ(clone->GetComponent<Mover>()->steps, 1);
  EXPECT_EQ(clone->transform().childCount(), 2);

  enginetest::LogCapture log;
  // An object made in code has no source template to build from, so the call gives null and one
  // error.
  EXPECT_EQ(Templates::Instantiate(engine::World::Get().CreateGameObject("code")), nullptr);
  EXPECT_EQ(log.Errors(), 1);
  engine::World::Get().Destroy(clone);
  // The clone is destroyed but not yet released, as no frame has ended. A parent in that state is
  // refused, and the log's running count goes from 1 to 2.
  EXPECT_EQ(Templates::Instantiate("Fx/Dust", &clone->transform()), nullptr);
  EXPECT_EQ(log.Errors(), 2);
}

// Position, rotation (degrees) and scale are each against the parent; a referenced child's
// own override the referenced template's, and a scale left out keeps its axis whole.
TEST_F(EngineTemplatesTest, PlacesObjectsWithRotationAndScale) {
  // The two children that use this template differ in what they override. Ring takes y:30 and x:2
  // as they are, with the absent scale axes at 1. Turned gives a rotation of its own, which
  // replaces the whole rotation: its y is 0, not 30.
  dir.Write("Fx/Ring.tmpl", "{type:Tag,localRotation:{y:30},localScale:{x:2}}");
  dir.Write("Actors/Wall.tmpl",
            "{type:Tag,localPosition:{x:1,y:2,z:3},localRotation:{x:0,y:90,z:0},localScale:{x:2,y:1,z:0.5},"
            "children:[{name:Bare,type:Tag},{template:Fx/Ring,name:Ring},"
            "{template:Fx/Ring,name:Turned,localRotation:{z:45},localScale:{x:1,y:3,z:1}}]}");
  GameObject* wall = Templates::Instantiate("Actors/Wall");
  ASSERT_NE(wall, nullptr);
  const engine::Transform& t = wall->transform();
  EXPECT_FLOAT_EQ(t.localPosition.z, 3);
  EXPECT_NEAR(t.localEulerAngles().y, 90, 1e-3);
  EXPECT_FLOAT_EQ(t.localScale.z, 0.5f);
  // The child one column along its own x lands along the wall's turned, halved z.
  const engine::Vector3 at = t.TransformPoint(engine::Vector3(0, 0, 2));
  // Scale comes first, then rotation, then position: (0,0,2) is halved to (0,0,1), the 90 degrees
  // about y turn that into (1,0,0), and adding (1,2,3) gives (2,2,3).
  EXPECT_NEAR(at.x, 2, 1e-4);
  EXPECT_NEAR(at.z, 3, 1e-4);

  const engine::Transform& bare = wall->Find("Bare")->transform();
  // Local values leave the parent out, so the wall's 90 degrees and its x scale of 2 do not show
  // up in the child.
  EXPECT_NEAR(bare.localEulerAngles().y, 0, 1e-4);
  EXPECT_FLOAT_EQ(bare.localScale.x, 1);
  const engine::Transform& ring = wall->Find("Ring")->transform();
  EXPECT_NEAR(ring.localEulerAngles().y, 30, 1e-3);
  EXPECT_FLOAT_EQ(ring.localScale.x, 2);
  EXPECT_FLOAT_EQ(ring.localScale.y, 1);
  const engine::Transform& turned = wall->Find("Turned")->transform();
  EXPECT_NEAR(turned.localEulerAngles().z, 45, 1e-3);
  EXPECT_NEAR(turned.localEulerAngles().y, 0, 1e-3);
  EXPECT_FLOAT_EQ(turned.localScale.y, 3);

  enginetest::LogCapture log;
  // A scale that is a plain number fails the whole template, unlike a malformed component field,
  // which falls back and still yields an object.
  dir.Write("Actors/Bad.tmpl", "{type:Tag,localScale:7}");
  EXPECT_EQ(Templates::Instantiate("Actors/Bad"), nullptr);
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(EngineTemplatesTest, CyclicReferenceIsCutWithAnError) {
  dir.Write("A.tmpl", "{type:Tag,children:[{template:B}]}");
  dir.Write("B.tmpl", "{type:Tag,children:[{template:A}]}");
  enginetest::LogCapture log;
  GameObject* a = Templates::Instantiate("A");
  ASSERT_NE(a, nullptr);
  // A > B > A > B, then the repeat of B is refused.
  EXPECT_TRUE(log.Contains("refers to itself"));
  // The four objects of that chain fit under the bound with one to spare, while recursion that
  // went on would exceed it.
  EXPECT_LT(engine::World::Get().Objects().size(), 6u);
}

struct BadCase {
  // This becomes the last part of the test's name through the lambda below, so it has to be unique
  // and limited to letters, digits and underscores.
  const char* name;
  const char* text;  // null: no file at all
  // A part of the expected log text, not the full message.
  const char* message;
};

class EngineTemplateFailureTest : public EngineTemplatesTest,
                                  public ::testing::WithParamInterface<BadCase> {};

TEST_P(EngineTemplateFailureTest, LogsOneErrorAndGivesNull) {
  const BadCase& c = GetParam();
  if (c.text) dir.Write("Bad.tmpl", c.text);
  enginetest::LogCapture log;
  EXPECT_EQ(Templates::Instantiate("Bad"), nullptr);
  EXPECT_EQ(log.Errors(), 1);
  // On a mismatch the first logged text is printed; the check for an empty list keeps entries[0]
  // from being read when nothing was logged.
  EXPECT_TRUE(log.Contains(c.message)) << (log.entries.empty() ? "" : log.entries[0].second);
  // A failure part way through must not leave a half-built object behind in the world.
  EXPECT_TRUE(engine::World::Get().Objects().empty());
}

// Unbalanced lacks the closing bracket of its children list, and NotARecord lacks the outer
// braces; both end in the same message. The null text of Missing means no file is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineTemplateFailureTest,
    ::testing::Values(BadCase{"Missing", nullptr, "Template not found: Bad"},
                      BadCase{"NotARecord", "type:Tag", "not a record"},
                      BadCase{"Unbalanced", "{type:Tag,children:[{type:Tag}}", "not a record"},
                      BadCase{"UnknownType", "{type:Nope}", "unknown component type 'Nope'"},
                      BadCase{"FieldsWithoutType", "{speed:3}", "without a type"},
                      BadCase{"BadActive", "{type:Tag,active:maybe}", "active is not a boolean"},
                      BadCase{"ComponentWithoutType", "{components:[{speed:1}]}", "has no type"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EngineTemplatesTest, FailedLoadIsRetriedAndAsyncLoadCompletesLater) {
  dir.Write("Late.tmpl", "{type:Tag}");
  engine::Assets::FailLoads("Late");
  {
    enginetest::LogCapture log;
    EXPECT_EQ(Templates::Load("Late"), nullptr);
  }
  // The same name has to load from here on, so the failed attempt must not have been remembered as
  // the result.
  engine::Assets::ClearFailures();
  const engine::Template* got = nullptr;
  bool called = false;
  // The callback writes to locals by reference, so it has to run before the test returns; the
  // frame below delivers it, never the call itself.
  Templates::LoadAsync("Late", [&](const engine::Template* t) {
    called = true;
    got = t;
  });
  EXPECT_FALSE(called);
  engine::World::Get().Frame(0.1f);
  EXPECT_TRUE(called);
  EXPECT_NE(got, nullptr);
}

TEST_F(EngineTemplatesTest, MalformedFieldValueFallsBackWithAnError) {
  dir.Write("Odd.tmpl", "{type:Mover,steps:lots,speed:1e1}");
  enginetest::LogCapture log;
  GameObject* o = Templates::Instantiate("Odd");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetComponent<Mover>()->steps, 0);
  // Exponent notation is accepted for floats: 1e1 reads as 10. The bad steps beside it does not
  // stop later fields from being read.
  EXPECT_FLOAT_EQ(o->GetComponent<Mover>()->speed, 10);
  EXPECT_TRUE(log.Contains("field 'steps' is not an integer"));
}

}  // namespace
