// The script members of sprites, layered sprites, animations, items and weapons, and location
// records, as a program reaches them through their binding objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "foundation/records/Quest.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSpritePPRainbow.h"
#include "render/sprites/MultilayerSprite.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/ProgramHarness.h"
#include "script/expose/RWScriptableObject.h"
#include "support/GameStatics.h"

namespace glyphrun::testing_bindings {
namespace {

using Runeweave::Value;
using Strings = std::vector<std::string>;

// Each test builds a C++ object, wraps its binding in a Value and hands it to RunWith, which runs
// a short program against it. The lines that come back are compared first, then the C++ fields, so
// a write from the program is checked on both sides. The world and the game statics are reset
// before and after each test, which keeps objects made by name in one test out of the next.
class MembersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineForTests();
    ResetGameStatics();
  }
  void TearDown() override {
    engine::ResetEngineForTests();
    ResetGameStatics();
  }

  // Every call makes a new harness, so program variables do not carry over, but the object behind
  // `obj` does: a second call sees what the first one wrote. The compile check is an EXPECT
  // because an ASSERT cannot be used in a function that returns a value.
  static Strings RunWith(const Value& obj, const std::string& program) {
    ProgramHarness h;
    h.machine.RegisterGlobal(u"obj", obj);
    EXPECT_TRUE(h.Compile(program)) << program;
    return h.Run();
  }
};

TEST_F(MembersTest, AnAnimationCountsItsLengthInFramesOfThirty) {
  engine::GameObject* object = engine::World::Get().CreateGameObject("Anim");
  object->AddComponent<AsciiSprite>();
  auto* anim = object->AddComponent<AsciiAnimation>();
  anim->duration = 0.5f;
  const Value binding(RWScriptableObject::Of(*object));
  // Durations cross the binding as whole frames: 0.5 s reads as 15, and writing 45 stores 45 / 30
  // = 1.5 s. The fractional 2.5 on the last line fails the cast and leaves the stored 1.5 s alone.
  EXPECT_EQ(RunWith(binding, ">@obj.duration@ @obj.playing@ @obj.loop@\nobj.duration = 45\nobj.loop = true\n"
                             "obj.Play()\n>@obj.playing@\nobj.duration = 2.5\n"),
            (Strings{"Print 15 False False", "Print True",
                     "Error Zidarader.main line 6: Specified cast is not valid."}));
  EXPECT_FLOAT_EQ(anim->duration, 1.5f);
  EXPECT_TRUE(anim->looping);
}

TEST_F(MembersTest, LayersAreReadAddedAndRemovedByIndexOrObject) {
  engine::GameObject* object = engine::World::Get().CreateGameObject("Layers");
  auto* sprite = object->AddComponent<MultilayerSprite>();
  sprite->Load(u"ab");
  const Value binding(RWScriptableObject::Of(*object));
  // Errors do not end the run, so one program can hold good and bad calls. Layer 0 is the two-row
  // "x" over "ny" art split at the escaped break, and layer 1 is "z". Removing `one` by object
  // moves "z" down to index 0, whose height is then 1.
  EXPECT_EQ(RunWith(binding, "var one = obj.AddLayer(\"x\\\\ny\")\nobj.AddLayer(\"z\")\n"
                             ">@obj.GetLayer(0).height@ @obj.GetLayer(1).width@\nobj.GetLayer(2)\nobj.GetLayer(\"a\")\n"
                             "obj.AddLayer(5)\nobj.RemoveLayer(one)\n>@obj.GetLayer(0).height@\nobj.RemoveLayer(true)\n"
                             "obj.RemoveLayer()\n>@obj.GetChild(\"Sprite\").width@ @obj.GetChild(\"none\")@|\n"),
            (Strings{"Print 2 1", "Error Zidarader.main line 4: GetLayer layer index is out of bounds.",
                     "Error Zidarader.main line 5: GetLayer requires an index parameter.",
                     "Error Zidarader.main line 6: AddLayer requires a sprite or ascii art string parameter.",
                     "Print 1", "Error Zidarader.main line 9: Invalid layer parameter for RemoveLayer.",
                     "Error Zidarader.main line 10: RemoveLayer requires a sprite parameter.", "Print 1 |"}));
  // Two layers added and one removed leave one: the rejected AddLayer and RemoveLayer calls
  // changed nothing.
  EXPECT_EQ(sprite->additionalLayers.size(), 1u);
}

TEST_F(MembersTest, ASpriteColourTakesTheRainbowAndGivesItBack) {
  engine::GameObject* object = engine::World::Get().CreateGameObject("Sprite");
  auto* sprite = object->AddComponent<AsciiSprite>();
  const Value binding(RWScriptableObject::Of(*object));
  // The rainbow code is carried out by a component, checked below, and the colour itself reads
  // back as white. Frame and flip are set before Load and printed after it, showing that loading
  // new art keeps both.
  EXPECT_EQ(RunWith(binding, "obj.color = \"#rain80\"\n>@obj.color@\nobj.frame = 2\nobj.flipX = true\n"
                             "obj.Load(\"abc\\\\nde\")\n>@obj.width@ @obj.height@ @obj.frame@ @obj.flipX@\n"),
            (Strings{"Print #FFFFFF", "Print 3 2 2 True"}));
  EXPECT_NE(object->GetComponent<AsciiSpritePPRainbow>(), nullptr);
  // This works on the same sprite, still with its rainbow. A plain colour written in lower case
  // reads back in upper case.
  EXPECT_EQ(RunWith(binding, "obj.color = \"#ff0000\"\n>@obj.color@\nobj.PlayAnimation(\"walk\")\nobj.PlayAnimation()\n"),
            (Strings{"Print #FF0000", "Error Zidarader.main line 3: \"walk\" is not the name of an animation.",
                     "Error Zidarader.main line 4: PlayAnimation requires an animation parameter (string or object)."}));
  engine::World::Get().Frame(0.01f);  // the removal is deferred to the frame's end
  EXPECT_EQ(object->GetComponent<AsciiSpritePPRainbow>(), nullptr);
  EXPECT_EQ(sprite->colorOverride.g, 0.0f);
}

TEST_F(MembersTest, ItemsAndWeaponsShowTheirStateToScripts) {
  itemtest::Prototypes protos;
  // The prototype gives only a type, an id and a hand, so the other values printed below, such as
  // the element Stone, are there without being named in it.
  protos.Add(u"{type:Weapon,id:bow,handType:RightOnly}");
  Item* bow = ItemFactory::MakeItem(u"bow");
  ASSERT_NE(bow, nullptr);
  bow->count = 3;
  // An equals sign inside the print compares, hence True for displayLevel against stars. Rarity
  // and owner print as nothing, and the bars make those empty places visible in the expected line.
  EXPECT_EQ(RunWith(bow->rwObject(), ">@obj.id@ @obj.count@ @obj.handType@ @obj.element@ @obj.rarity@|"
                                     "@obj.rarityLevel@ @obj.displayLevel = obj.stars@ @obj.owner@|\n"),
            (Strings{"Print bow 3 RightOnly Stone |0 True |"}));
}

TEST_F(MembersTest, ALocationRecordShowsItsIdNameAndCameraLimit) {
  auto quest = std::make_shared<Data::Quest>(
      Data::Quest::FromString(u"{id:caves,name:tid_caves,level:2,cameraLimitSection:4}"));
  quest->overrideName = u"Custom";
  // The override name wins over the record's own `tid_caves`. The program's write of 6 lands in
  // the shared record itself, which is read again below.
  EXPECT_EQ(RunWith(quest->rwObject(), ">@obj.id@ @obj.level@ @obj.name@ @obj.cameraLimitSection@\n"
                                       "obj.cameraLimitSection = 6\n>@obj.MarkUnseen()@\n"),
            (Strings{"Print caves 2 Custom 4", "Print True"}));
  EXPECT_EQ(quest->cameraLimitSection, 6);
}

class MembersInPlayTest : public PlayFixture {};

// Playing a child animation by name with a callback: called at its end, once, while play allows
// quest callbacks.
TEST_F(MembersInPlayTest, PlayAnimationCallsBackWhenTheAnimationEnds) {
  // An empty program is enough: the test needs the playing state, not anything the host's program
  // does.
  Play({});
  engine::GameObject* object = engine::World::Get().CreateGameObject("Sprite");
  object->AddComponent<AsciiSprite>();
  engine::GameObject* child = engine::World::Get().CreateGameObject("Wave");
  // PlayAnimation is called on the parent with the child's name, so the child must hang under
  // `object` to be found.
  child->transform().SetParent(&object->transform());
  child->AddComponent<AsciiSprite>()->Load(u"a");
  auto* anim = child->AddComponent<AsciiAnimation>();
  anim->duration = 0.1f;
  // The harness has to outlive the updates below, because the callback runs after Run has returned
  // and increments a variable of this machine.
  ProgramHarness h;
  h.machine.RegisterGlobal(u"obj", Value(RWScriptableObject::Of(*object)));
  ASSERT_TRUE(h.Compile("var ended = 0\nfunc done()\n  ended++\nobj.PlayAnimation(\"Wave\", done)\n"
                        "obj.PlayAnimation(\"Wave\", 3)\n"));
  const Strings first = h.Run();
  ASSERT_EQ(first.size(), 0u);  // the bad callback is a logged warning, not a result
  EXPECT_TRUE(anim->Playing());
  // Twenty steps of 0.05 s make 1 s, ten times the animation's length, so a callback that fired
  // again after the end would push `ended` above 1.
  for (int i = 0; i < 20; ++i) anim->UpdateWithDeltaTime(0.05f);
  // The second call replaced nothing: its callback was no function.
  EXPECT_EQ(Runeweave::Testing::ScriptHarness::Describe(h.machine.GetVariable(u"ended")), "int 1");
}

}  // namespace
}  // namespace glyphrun::testing_bindings
