// Script objects: names, lookups through parents and dots, getters and setters, declaring and
// assigning, the bulk operations, identity, and the collector freeing cycles.
#include <gtest/gtest.h>

#include <string>

#include "script/runtime/IFunction.h"
#include "script/runtime/NativeFunction.h"
#include "script/types/DataTypes.h"
#include "script/types/GcObject.h"
#include "script/types/RuneweaveArray.h"
#include "script/types/RuneweaveObject.h"

namespace Runeweave {
namespace {

// Works on RuneweaveObject directly, without running a script, and checks names, scopes, members,
// saving and lifetime. ErrorOf runs an action and returns the message of the exception it threw,
// or "no error", so that a failure can be compared like a value. Objects are held through Ref
// counts, which can't free objects that hold each other; the tests that build such cycles either
// break them with ClearReferences or leave them to CycleCollector. The instance counter and the
// collector are shared by the tests, so their checks use a starting value or a lower bound.
std::u16string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuneweaveRuntimeException& e) {
    // Script errors carry their message as UTF-16 already, while what() of other exceptions has to
    // be converted.
    return e.Message();
  } catch (const std::exception& e) {
    return engine::U16(e.what());
  }
  return u"no error";
}

TEST(RuneweaveObject, DefaultNamesCarryTheirInstanceNumber) {
  auto a = MakeRef<RuneweaveObject>();
  auto b = MakeRef<RuneweaveObject>();
  EXPECT_TRUE(a->Name().starts_with(u"object"));
  EXPECT_NE(a->Name(), b->Name());
  EXPECT_EQ(a->ToString(), a->Name());
  EXPECT_EQ(MakeRef<RuneweaveArray>()->ToString(), u"array");
}

// The count is taken without a locked add while no worker compile runs; with one running or
// not, each object takes the very next number.
TEST(RuneweaveObject, InstanceNumbersFollowOnWhileAWorkerCompileRuns) {
  // Earlier tests have moved the counter, so the expected names are worked out from its present
  // value.
  const std::int32_t before = RuneweaveObject::Counter();
  auto a = MakeRef<RuneweaveObject>();
  CycleCollector::WorkerStarted();
  auto b = MakeRef<RuneweaveObject>();
  // Init takes another number and renames the object: b is made as before + 2 and ends as before +
  // 3, which leaves before + 4 for c.
  b->Init();
  CycleCollector::WorkerEnded();
  auto c = MakeRef<RuneweaveObject>();
  EXPECT_EQ(a->Name(), u"object" + engine::U16(std::to_string(before + 1)));
  EXPECT_EQ(b->Name(), u"object" + engine::U16(std::to_string(before + 3)));
  EXPECT_EQ(c->Name(), u"object" + engine::U16(std::to_string(before + 4)));
  EXPECT_EQ(RuneweaveObject::Counter(), before + 4);
}

TEST(RuneweaveObject, TheNearestScopeWinsAndAssignmentNeverDeclares) {
  auto outer = MakeRef<RuneweaveObject>();
  auto inner = MakeRef<RuneweaveObject>(outer);
  outer->Declare(u"x", Value(1));
  outer->Declare(u"y", Value(2));
  inner->Declare(u"x", Value(10));
  EXPECT_EQ(inner->GetVariable(u"x").AsInt(), 10);
  // x is found in inner, so outer keeps its 1. y is missing from inner, so the write goes up to
  // the parent and changes the value there.
  inner->SetVariable(u"x", Value(11));
  inner->SetVariable(u"y", Value(20));
  EXPECT_EQ(outer->GetVariable(u"x").AsInt(), 1);
  EXPECT_EQ(outer->GetVariable(u"y").AsInt(), 20);
  EXPECT_EQ(ErrorOf([&] { inner->SetVariable(u"z", Value(1)); }), u"Unable to resolve variable \"z\"");
  // The failed assignment must not leave a z behind.
  EXPECT_FALSE(inner->IsVariable(u"z", true));
}

TEST(RuneweaveObject, DottedNamesNameTheHeadWhenReadAndTheWholeWhenAssigned) {
  auto o = MakeRef<RuneweaveObject>();
  // A read fails at the first part it can't find and names only that part, while a failed
  // assignment quotes the whole path.
  EXPECT_EQ(ErrorOf([&] { (void)o->GetVariable(u"a.b"); }), u"Unable to resolve variable \"a\"");
  EXPECT_EQ(ErrorOf([&] { o->SetVariable(u"a.b", Value(1)); }), u"Unable to resolve variable \"a.b\"");
  o->Declare(u"n", Value());
  EXPECT_EQ(ErrorOf([&] { (void)o->GetVariable(u"n.b"); }),
            u"Unable to access member variable on null object \"n\".");
  o->Declare(u"i", Value(3));
  // The message gives the kind of the value in the way of its head, here an int.
  EXPECT_EQ(ErrorOf([&] { (void)o->GetVariable(u"i.b"); }), u"\"i\" is System.Int32, not an object");
  auto member = MakeRef<RuneweaveObject>();
  member->Declare(u"b", Value(5));
  o->Declare(u"m", Value(member));
  EXPECT_EQ(o->GetVariable(u"m.b").AsInt(), 5);
  // o holds a reference to member, so a write through the dotted path shows when member is read on
  // its own.
  o->SetVariable(u"m.b", Value(6));
  EXPECT_EQ(member->GetVariable(u"b").AsInt(), 6);
}

TEST(RuneweaveObject, GettersReadAndSettersWrite) {
  auto o = MakeRef<RuneweaveObject>();
  int stored = 1;
  // A getter alone makes the variable read only. Adding a setter to the same name makes it
  // writable, and a second setter is refused.
  o->DeclareGetter(u"hp", [&stored] { return Value(stored); });
  EXPECT_EQ(ErrorOf([&] { o->SetVariable(u"hp", Value(2)); }), u"Variable \"hp\" is read only.");
  o->DeclareSetter(u"hp", [&stored](const Value& v) { stored = v.AsInt(); });
  o->SetVariable(u"hp", Value(7));
  EXPECT_EQ(o->GetVariable(u"hp").AsInt(), 7);
  EXPECT_THROW(o->DeclareSetter(u"hp", [](const Value&) {}), std::invalid_argument);
}

TEST(RuneweaveObject, DeclaringChecksTheName) {
  auto o = MakeRef<RuneweaveObject>();
  o->Declare(u"f", Value(Ref<IFunction>(MakeRef<NativeFunction>(nullptr, u"f", nullptr))));
  // A getter can't take over a name that is already in use, even by a function.
  EXPECT_EQ(ErrorOf([&] { o->DeclareGetter(u"f", [] { return Value(); }); }),
            u"Variable \"f\" is already declared in this scope");
  EXPECT_EQ(ErrorOf([&] { o->Declare(u"1x", Value()); }), u"\"1x\" is not a valid variable name");
  // Declaring a function over an existing function is allowed; the same call over v, which holds
  // an int, fails.
  o->DeclareFunction(u"f", [](ValueList&, InvocationContext&) { return Value(2); });
  EXPECT_TRUE(o->HasFunction(u"f", false));
  o->Declare(u"v", Value(1));
  EXPECT_EQ(
      ErrorOf([&] { o->DeclareFunction(u"v", [](ValueList&, InvocationContext&) { return Value(); }); }),
      u"Attempting to redeclare a variable that is not a function as a function");
  EXPECT_EQ(ErrorOf([&] { o->UndeclareVariable(u"w"); }), u"Variable \"w\" is does not exist in this scope");
  EXPECT_EQ(ErrorOf([&] { (void)o->GetFunction(u"v", true); }), u"\"v\" is not a function.");
}

TEST(RuneweaveObject, ConstantsCanBeAssignedButAreNotSaved) {
  auto o = MakeRef<RuneweaveObject>();
  o->DeclareVariable(u"c", Value(1), RuneweaveObject::Modifiers::Constant);
  o->Declare(u"v", Value(u"x"));
  o->Declare(u"list", Value(MakeRef<RuneweaveArray>(std::vector<Value>{Value(1), Value(2)})));
  o->Declare(u"obj", Value(MakeRef<RuneweaveObject>()));
  // The Constant modifier does not block assignment; it only keeps the variable out of
  // GetVariables.
  o->SetVariable(u"c", Value(2));
  EXPECT_EQ(o->GetVariable(u"c").AsInt(), 2);
  // Of the four variables two remain: c is left out as a constant and obj because it holds a plain
  // object. The array comes back as a vector of its elements.
  const auto saved = o->GetVariables();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].first, u"v");
  EXPECT_EQ(saved[1].first, u"list");
  EXPECT_EQ(std::get<std::vector<Value>>(saved[1].second).size(), 2u);
}

TEST(RuneweaveObject, ClearDataKeepsFunctionsAndThis) {
  auto o = MakeRef<RuneweaveObject>();
  o->Declare(u"this", Value(o));
  o->Declare(u"x", Value(1));
  o->Declare(u"nested", Value(MakeRef<RuneweaveObject>()));
  o->DeclareFunction(u"f", [](ValueList&, InvocationContext&) { return Value(); });
  o->ClearData();
  // Plain data goes, whether a number or an object, and what stays keeps its order of declaration.
  EXPECT_EQ(o->Variables(), (std::vector<std::u16string>{u"this", u"f"}));
  o->ClearReferences();  // the object holds itself
}

TEST(RuneweaveObject, ADestroyedObjectEqualsOnlyNull) {
  auto o = MakeRef<RuneweaveObject>();
  EXPECT_TRUE(o->Equals(Value(o)));
  o->SetDestroyed(true);
  EXPECT_TRUE(o->Equals(Value()));
  // Once destroyed, the object is not equal even to itself.
  EXPECT_FALSE(o->Equals(Value(o)));
}

TEST(RuneweaveObject, StructuralEqualityOfObjectsHoldingEachOther) {
  auto a1 = MakeRef<RuneweaveObject>(u"a", nullptr);
  auto b1 = MakeRef<RuneweaveObject>(u"b", nullptr);
  auto a2 = MakeRef<RuneweaveObject>(u"a", nullptr);
  auto b2 = MakeRef<RuneweaveObject>(u"b", nullptr);
  a1->Declare(u"other", Value(b1));
  b1->Declare(u"other", Value(a1));
  a2->Declare(u"other", Value(b2));
  b2->Declare(u"other", Value(a2));
  // The comparison goes from a1 to b1 and back to a1, so it must recognise a pair it is already
  // comparing or it would never end.
  EXPECT_TRUE(a1->AreEqual(Value(a2)));
  // The difference sits one step away, in b2, so it is found only if members are compared by
  // content.
  b2->Declare(u"extra", Value(1));
  EXPECT_FALSE(a1->AreEqual(Value(a2)));
  // Dropping the handles leaves two cycles of two objects that no count will free. The collector
  // may also find leftovers of other tests, so 4 is the least it can report.
  a1 = b1 = a2 = b2 = nullptr;
  EXPECT_GE(CycleCollector::Collect(), 4u);
}

TEST(RuneweaveObject, TheCollectorFreesCyclesAndKeepsWhatIsHeld) {
  auto kept = MakeRef<RuneweaveObject>();
  kept->Declare(u"self", Value(kept));
  {
    auto dropped = MakeRef<RuneweaveArray>();
    dropped->Add(Value(dropped));
    (void)dropped->Has(u"Count");  // its methods hold it too
  }
  // Taken after the block has ended, so the array that holds itself is still tracked although
  // nothing outside refers to it.
  const std::size_t before = CycleCollector::TrackedCount();
  EXPECT_GT(CycleCollector::Collect(), 0u);
  EXPECT_LT(CycleCollector::TrackedCount(), before);
  EXPECT_TRUE(kept->Has(u"self"));
  // kept holds itself and would outlive the test if the cycle were not broken here.
  kept->ClearReferences();
}

TEST(RuneweaveObject, ALongChainIsFreedWithoutRecursion) {
  Ref<RuneweaveObject> head;
  for (int i = 0; i < 200000; ++i) {
    auto next = MakeRef<RuneweaveObject>();
    // Each new object holds the one before it, so head alone keeps the whole chain alive and
    // dropping it starts 200000 releases.
    if (head) next->Declare(u"next", Value(head));
    head = next;
  }
  head = nullptr;  // would overflow the native stack if each release freed the next in turn
  SUCCEED();
}

}  // namespace
}  // namespace Runeweave
