// Results: the pool, comparisons, the text form; and the line profiler's tables.
#include <gtest/gtest.h>

#include <string>

#include "engine/Text.h"
#include "script/results/RuneweaveResult.h"
#include "script/results/ScriptProfiler.h"

namespace Runeweave {
namespace {

using Type = RuneweaveResult::Type;

// Takes a result from the pool and fills in type, param and paramInt. paramBool is left as the
// pool cleared it, so a test that needs the flag sets it afterwards.
RuneweaveResult::Ptr Result(Type type, std::optional<std::u16string> param = std::nullopt,
                            int32_t paramInt = 0) {
  RuneweaveResult::Ptr result = RuneweaveResult::NewResult();
  result->type = type;
  result->param = std::move(param);
  result->paramInt = paramInt;
  return result;
}

// The idle count is read while the result is still out of the pool, so recycling must raise it by
// exactly one and the next NewResult must bring it back down.
TEST(RuneweaveResult, ARecycledResultComesBackClearedFromThePool) {
  RuneweaveResult::Ptr result = Result(Type::Brew, u"tar", 4);
  const size_t idle = RuneweaveResult::PoolSize();
  result->paramBool = true;
  // Recycle takes the Ptr by move, so the plain address is noted first. It is only compared later,
  // to prove that the object handed out next is the same one.
  RuneweaveResult* address = result.get();
  RuneweaveResult::Recycle(std::move(result));
  EXPECT_EQ(RuneweaveResult::PoolSize(), idle + 1);

  RuneweaveResult::Ptr again = RuneweaveResult::NewResult();
  EXPECT_EQ(again.get(), address);
  EXPECT_FALSE(again->isRecycled);
  // A cleared result has the type Error, so code that takes one has to set the type itself.
  EXPECT_EQ(again->type, Type::Error);
  EXPECT_FALSE(again->param.has_value());
  EXPECT_FALSE(again->paramBool);
  EXPECT_EQ(again->paramInt, 0);
  EXPECT_EQ(RuneweaveResult::PoolSize(), idle);
}

TEST(RuneweaveResult, ResultsMadeOutsideThePoolJoinItWhenDropped) {
  RuneweaveResults list;
  list.push_back(RuneweaveResult::Make(Type::Error, u"Zidarader.main line 1: x"));
  list.push_back(Result(Type::Print, u"hi"));
  list.push_back(list[1]->Clone());
  EXPECT_TRUE(list[1]->Compare(*list[2]));
  // Read only once all three entries exist, because NewResult lowers the count when it reuses an
  // idle object. Clearing the list then adds three: the one from Make, the pooled one and the
  // clone.
  const size_t idle = RuneweaveResult::PoolSize();
  list.clear();
  EXPECT_EQ(RuneweaveResult::PoolSize(), idle + 3);
}

TEST(RuneweaveResult, ComparisonLooksAtEveryFieldAndTheOrder) {
  EXPECT_FALSE(Result(Type::EquipLoadout, {}, 1)->Compare(*Result(Type::EquipLoadout, {}, 2)));
  // A param that was never set differs from one set to an empty text.
  EXPECT_FALSE(Result(Type::Print)->Compare(*Result(Type::Print, u"")));
  EXPECT_TRUE(Result(Type::Print)->Compare(*Result(Type::Print)));
  EXPECT_FALSE(Result(Type::Equip, u"a")->Compare(*Result(Type::EquipLeft, u"a")));

  RuneweaveResults a, b, empty1, empty2;
  a.push_back(Result(Type::Equip, u"sword"));
  a.push_back(Result(Type::PlaySound, u"hit"));
  b.push_back(Result(Type::PlaySound, u"hit"));
  b.push_back(Result(Type::Equip, u"sword"));
  EXPECT_FALSE(RuneweaveResult::CompareResults(a, b));
  // The same two entries now stand in the same order, so only their order made the lists unequal
  // before. Dropping one below makes the lengths 2 and 1, which is unequal again.
  std::swap(b[0], b[1]);
  EXPECT_TRUE(RuneweaveResult::CompareResults(a, b));
  b.pop_back();
  EXPECT_FALSE(RuneweaveResult::CompareResults(a, b));
  EXPECT_TRUE(RuneweaveResult::CompareResults(empty1, empty2));
}

// The text is the type's name, a space and one field. A set param wins over the number, so Brew
// with "x" and 5 gives "Brew x". A zero number counts as not set, which leaves "Error " with its
// trailing space, and a type without a name prints as its number.
TEST(RuneweaveResult, TextFormTakesTheFirstFieldThatIsSet) {
  struct Case {
    RuneweaveResult::Ptr result;
    const char* expected;
  };
  RuneweaveResult::Ptr flagged = Result(Type::LiteralBool);
  flagged->paramBool = true;
  Case cases[] = {
      {Result(Type::Print, u"hello"), "Print hello"},
      {Result(Type::EquipLoadout, {}, 3), "EquipLoadout 3"},
      {Result(Type::Error), "Error "},
      {Result(Type::Print, u""), "Print "},
      {Result(Type::Brew, u"x", 5), "Brew x"},
      {std::move(flagged), "LiteralBool True"},
      {Result(Type::DisableGameElement, u"hud"), "DisableGameElement hud"},
      {Result(static_cast<Type>(42)), "42 "},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::U8(c.result->ToString()), c.expected);
}

// Slot 3 gets 10 and 5: a total of 15 over 2 samples, whose average of 7.5 is cut to 7. 999 is the
// last slot that records; samples for 1000 and -1 are dropped without touching slot 0.
TEST(ScriptProfiler, SamplesKeepTotalsCountsAndTruncatedAverages) {
  ScriptProfiler profiler;
  profiler.Sample(3, 10);
  profiler.Sample(3, 5);
  profiler.Sample(999, -7);
  profiler.Sample(1000, 4);
  profiler.Sample(-1, 4);
  EXPECT_EQ(profiler.times[3], 15);
  EXPECT_EQ(profiler.counts[3], 2);
  EXPECT_EQ(profiler.avgTime[3], 7);
  EXPECT_EQ(profiler.avgTime[999], -7);
  EXPECT_EQ(profiler.counts[0], 0);
}

}  // namespace
}  // namespace Runeweave
