// The binding of objects for scripts: the build-made member tables declared in order (functions,
// getters, setters; components in their order), the binder's errors, the native wrappers and
// their counters, what engine objects hand out, and the sys object's script file location.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "foundation/records/Quest.h"
#include "script/bindings/ProgramHarness.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/expose/RWNativeObject.h"
#include "script/expose/RWScriptableObject.h"
#include "script/types/DataTypes.h"
#include "support/GameStatics.h"

namespace glyphrun::testing_bindings {
namespace {

using Runeweave::Value;

// A component with members for scripts: a function, a getter, a setter of its own names.
class Lamp : public engine::Component, public IRuneweaveBindable {
 public:
  std::u16string functionName = u"Toggle";
  std::u16string getterName = u"lit";
  std::u16string setterName = u"lit";
  bool lit = false;
  int32_t toggles = 0;

  Value Toggle(Runeweave::ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
    lit = !lit;
    ++toggles;
    return Value(lit);
  }
  Value GetLit() { return Value(lit); }
  void SetLit(const Value& v) { lit = v.IsBool() && v.AsBool(); }

  void CollectRuneweaveMembers(RuneweaveMembers& members) override {
    members.AddFunction(functionName, this, &Lamp::Toggle);
    members.AddGetter(getterName, this, &Lamp::GetLit);
    members.AddSetter(setterName, this, &Lamp::SetLit);
  }
};

class BinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineForTests();
    ResetGameStatics();
  }
  void TearDown() override {
    engine::ResetEngineForTests();
    ResetGameStatics();
  }

  // Runs a program with `obj` as the global "obj"; its result lines.
  static std::vector<std::string> RunWith(const Value& obj, const std::string& program) {
    ProgramHarness h;
    h.machine.RegisterGlobal(u"obj", obj);
    EXPECT_TRUE(h.Compile(program)) << program;
    return h.Run();
  }
};

TEST_F(BinderTest, ComponentsBindInTheirOrderOntoOneObject) {
  engine::GameObject* object = engine::World::Get().CreateGameObject("Lamps");
  Lamp* first = object->AddComponent<Lamp>();
  Lamp* second = object->AddComponent<Lamp>();
  second->getterName = u"bright";
  second->setterName = u"bright";
  const Value target(RWScriptableObject::Of(*object));
  // The later component's function of a name is the one reached.
  EXPECT_EQ(RunWith(target, "obj.Toggle()\n>@obj.lit@ @obj.bright@\n"),
            (std::vector<std::string>{"Print False True"}));
  EXPECT_EQ(first->toggles, 0);
  EXPECT_EQ(second->toggles, 1);
  // A setter makes the getter's member read-write; the setter is the first one declared.
  EXPECT_EQ(RunWith(target, "obj.lit = true\n>@obj.lit@\n"), (std::vector<std::string>{"Print True"}));
  EXPECT_TRUE(first->lit);
  // The component is recorded on its binding object, and found from a value a script hands back.
  EXPECT_EQ(RWScriptableObject::From(target), object->GetComponent<RWScriptableObject>());
}

TEST_F(BinderTest, DeclarationErrorsEndTheBinding) {
  struct Clash {
    std::u16string firstGetter;
    std::u16string secondGetter;
    std::u16string secondFunction;
    std::string error;
  };
  const std::vector<Clash> clashes = {
      {u"lit", u"lit", u"Toggle2", "Variable \"lit\" is already declared in this scope"},
      {u"lit", u"Toggle", u"Toggle2", "Variable \"Toggle\" is already declared in this scope"},
      {u"lit", u"bright", u"2bad", "\"2bad\" is not a valid variable name"},
      {u"lit", u"bad name", u"Toggle2", "\"bad name\" is not a valid variable name"},
  };
  for (const Clash& c : clashes) {
    engine::ResetEngineForTests();
    engine::GameObject* object = engine::World::Get().CreateGameObject("Lamps");
    object->AddComponent<Lamp>()->getterName = c.firstGetter;
    auto* second = object->AddComponent<Lamp>();
    second->getterName = c.secondGetter;
    second->functionName = c.secondFunction;
    second->setterName = u"bright";
    std::vector<std::string> errors;
    engine::Log::SetListener([&](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
    });
    // The component's creation reports the binder's error; what was declared before it stays.
    const Value target(RWScriptableObject::Of(*object));
    engine::Log::SetListener({});
    ASSERT_EQ(errors.size(), 1u) << c.error;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_TRUE(target.AsObject()->HasFunction(u"Toggle", false)) << c.error;
  }
  // A second setter of one name is refused as well.
  Lamp a;
  Lamp b;
  b.functionName = u"Other";
  b.getterName = u"other";
  auto shared = Runeweave::MakeRef<Runeweave::RuneweaveObject>(u"t", nullptr);
  RWScriptableObject::Bind(a, *shared);
  EXPECT_THROW(RWScriptableObject::Bind(b, *shared), std::invalid_argument);
  // A value that is no function keeps its name from a function.
  auto target = Runeweave::MakeRef<Runeweave::RuneweaveObject>(u"t", nullptr);
  target->Declare(u"Toggle", Value(1));
  Lamp lamp;
  EXPECT_THROW(RWScriptableObject::Bind(lamp, *target), Runeweave::RuneweaveRuntimeException);
}

TEST_F(BinderTest, NativeWrappersCountPerType) {
  EXPECT_EQ(Runeweave::MakeRef<RWNativeObject<Damage>>(std::make_shared<Damage>())->Name(), u"native0");
  EXPECT_EQ(Runeweave::MakeRef<RWNativeObject<Damage>>(std::make_shared<Damage>())->Name(), u"native1");
  EXPECT_EQ(Runeweave::MakeRef<RWNativeObject<Data::Quest>>(std::make_shared<Data::Quest>())->Name(),
            u"native0");
  // damage.New makes a new record each time; a location record keeps its one binding object.
  EXPECT_EQ(RunWith(Value(), "var a = damage.New()\nvar b = damage.New()\n>@a = b@ @Type(a)@\n"),
            (std::vector<std::string>{"Print False object"}));
  Value first;
  Value second;
  {
    Data::Quest quest;
    first = quest.rwObject();
    second = quest.rwObject();
    EXPECT_EQ(first.AsObject(), second.AsObject());
    // A copy of the record wraps itself.
    const Data::Quest copy = quest;
    EXPECT_NE(copy.rwObject().AsObject(), first.AsObject());
  }
  // A record that is gone leaves its binding object reading as null.
  EXPECT_TRUE(Runeweave::Types::DataTypes::IsNull(first));
}

// One member table serves every record of a type: each wrapper reads and sets its own record,
// a setter works before any read, and the listing holds every member.
TEST_F(BinderTest, NativeMembersRunOnTheirOwnRecord) {
  auto first = std::make_shared<Damage>();
  auto second = std::make_shared<Damage>();
  second->amount = 9;
  const Value a(Runeweave::MakeRef<RWNativeObject<Damage>>(first));
  const Value b(Runeweave::MakeRef<RWNativeObject<Damage>>(second));
  ProgramHarness h;
  h.machine.RegisterGlobal(u"a", a);
  h.machine.RegisterGlobal(u"b", b);
  ASSERT_TRUE(h.Compile("a.amount = 3\n>@a.amount@ @b.amount@ @b.isCritical@\n"));
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print 3 9 False"}));
  EXPECT_EQ(first->amount, 3);
  EXPECT_EQ(second->amount, 9);
  EXPECT_EQ(b.AsObject()->Variables().size(), 12u);
}

TEST_F(BinderTest, ADestroyedCharactersBindingEqualsNull) {
  engine::GameObject* object = engine::World::Get().CreateGameObject("Grunt");
  auto* grunt = object->AddComponent<Character>();
  const Value binding = grunt->rwObject();
  EXPECT_EQ(binding.AsObject(), grunt->rwObject().AsObject());
  EXPECT_FALSE(binding.AsObject()->Equals(Value()));
  EXPECT_EQ(RunWith(binding, ">@Type(obj)@\n?obj\n  >alive\n"),
            (std::vector<std::string>{"Print object", "Print alive"}));
  engine::World::Get().Destroy(object);
  engine::World::Get().Frame(1.0f / 60);
  // It equals the absent value (the language's own `=` keeps telling it from null).
  EXPECT_TRUE(binding.AsObject()->Equals(Value()));
  EXPECT_EQ(RunWith(binding, ">@Type(obj)@\n?obj\n  >alive\n"), (std::vector<std::string>{"Print null"}));
}

class SysTest : public BinderTest {};

TEST_F(SysTest, TheScriptFileLocation) {
  ProgramHarness h;
  ASSERT_TRUE(RWSystemProperties::IsLocalFilePath());
  // Every new machine restores the default location.
  Runeweave::Machine other;
  RuneweaveGlobals::RegisterGlobals(other);
  EXPECT_EQ(RWSystemProperties::FileUrl(), RWSystemProperties::REMOTE_FILE_URL());
  EXPECT_TRUE(RWSystemProperties::IsRemoteFilePath());
  const std::string fallback = "Print " + engine::U8(RWSystemProperties::REMOTE_FILE_URL());
  struct Step {
    const char* call;
    std::string fileUrl;
  };
  for (const Step& s :
       {Step{"sys.SetFileUrl(\"local\")", "Print local"}, Step{"sys.SetFileUrl(\"\")", fallback},
        Step{"sys.SetFileUrl(\"/srv/scripts\")", "Print /srv/scripts"},
        Step{"sys.SetFileUrl(\"remote\")", fallback}, Step{"sys.SetFileUrl(5)", fallback}}) {
    ASSERT_TRUE(h.Compile(std::string(s.call) + "\n>@sys.fileUrl@\n"));
    EXPECT_EQ(h.Run(), (std::vector<std::string>{s.fileUrl})) << s.call;
  }
  ASSERT_TRUE(h.Compile("sys.SetFileUrl(\"local\")\n"));
  (void)h.Run();
  EXPECT_TRUE(RWSystemProperties::IsLocalFilePath());
  ASSERT_TRUE(h.Compile("sys.SetFileUrl()\n>@sys.os@ @sys.isPC@ @sys.isMobile@ @sys.isConsole@\n"));
  EXPECT_EQ(h.Run(),
            (std::vector<std::string>{"Error Zidarader.main line 1: sys.SetFileUrl() requires a parameter",
                                      "Print Linux True False False"}));
}

TEST_F(SysTest, OnlyThePlayersProgramMaySetTheLocation) {
  ProgramHarness h;
  h.storage->Put(u"Runeweave/Other.txt", "sys.SetFileUrl(\"/elsewhere\")\n");
  ASSERT_TRUE(h.Compile("sys.SetFileUrl(\"local\")\nimport Other\n>@sys.fileUrl@\n"));
  EXPECT_EQ(h.Run(),
            (std::vector<std::string>{
                "Error Other line 1: sys.SetFileUrl() can only be used in the Zida Rader.", "Print local"}));
}

TEST_F(SysTest, TheCacheSwitchTakesOnlyATruthValue) {
  ProgramHarness h;
  ASSERT_TRUE(
      h.Compile("sys.cacheRemoteFiles = 3\n>@sys.cacheRemoteFiles@\nsys.cacheRemoteFiles = "
                "false\n>@sys.cacheRemoteFiles@\n"));
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print True", "Print False"}));
  EXPECT_FALSE(RWSystemProperties::remoteFileChachingEnabled());
  // Not reset by a new object.
  ProgramHarness again;
  EXPECT_FALSE(RWSystemProperties::remoteFileChachingEnabled());
}

// With the default (remote) location and no fetcher, an importing program compiles and only
// its import fails.
TEST_F(SysTest, ARemoteScriptWhoseTextNeverComesFailsItsImport) {
  ProgramHarness h;
  RWSystemProperties::ResetFileURL();
  h.storage->Put(u"Runeweave/Helper.txt", ">from the store\n");
  ASSERT_TRUE(h.Compile("import Helper\n>after\n"));
  EXPECT_EQ(h.Run(), (std::vector<std::string>{
                         "Error Zidarader.main line 1: Unable to find script \"Helper\".", "Print after"}));
  RWSystemProperties::UseLocalFiles();
  ASSERT_TRUE(h.Compile("import Helper\n>after\n"));
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print from the store", "Print after"}));
}

}  // namespace
}  // namespace glyphrun::testing_bindings
