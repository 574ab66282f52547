// Arrays: the script methods with their argument rules, element equality, sorting by text,
// and the host interface with its index errors.
#include <gtest/gtest.h>

#include "script/ScriptHarness.h"
#include "script/types/RuneweaveArray.h"

namespace Runeweave {
namespace {

using Testing::ScriptHarness;

// Runs small scripts through ScriptHarness and compares the lines they print, then drives a
// RuneweaveArray directly from C++. Each row of the table becomes a test of its own, with its
// expression placed between @ signs after a and e are declared, so no row sees the changes of
// another. Script failures come back as printed lines, while bad indexes from the host throw
// engine::IndexOutOfRangeError.
struct ArrayCase {
  const char* program;  // `a` and `e` (empty) exist; the expression's value or error is printed
  const char* expected;
};

class ArrayMethods : public testing::TestWithParam<ArrayCase> {};

TEST_P(ArrayMethods, BehaveAsTheirTableSays) {
  ScriptHarness harness;
  const std::string program =
      std::string("var a = [1, 2.0, \"Up\"]\nvar e = []\n>@") + GetParam().program + "@\n";
  const auto lines = harness.Lines(program);
  // A value and an error each print exactly one line, and even the empty result of a.Clear() does.
  ASSERT_EQ(lines.size(), 1u) << GetParam().program;
  std::string line = lines[0];
  if (const auto colon = line.find(": "); line.starts_with("Zidarader.main"))
    line = "error: " + line.substr(colon + 2);
  EXPECT_EQ(line, GetParam().expected) << GetParam().program;
}

// Elements match by kind and exact text: int 2 does not find 2.0, nor "up" find "Up". On an empty
// array IndexOf gives -1, yet an explicit start of 0 is already out of bounds. Insert refuses an
// index equal to the count, so a script can't append with it.
INSTANTIATE_TEST_SUITE_P(
    Script, ArrayMethods,
    testing::Values(
        ArrayCase{"a.Add().Count()", "3"}, ArrayCase{"a.Add(4, 5, 6).Count()", "6"},
        ArrayCase{"a.Contains(2)", "False"}, ArrayCase{"a.Contains(2.0)", "True"},
        ArrayCase{"a.Contains(\"up\")", "False"}, ArrayCase{"a.Contains()", "error: Invalid arguments"},
        ArrayCase{"e.IndexOf(1)", "-1"}, ArrayCase{"e.IndexOf(1, 0)", "error: Array index out of bounds"},
        ArrayCase{"a.IndexOf(\"Up\", 1)", "2"}, ArrayCase{"a.IndexOf()", "error: Insufficient arguments"},
        ArrayCase{"a.IndexOf(1, 1.0)", "error: Invalid array index"},
        ArrayCase{"e.Insert(0, 1)", "error: Array index out of bounds"},
        ArrayCase{"a.Insert(a.Count(), 1)", "error: Array index out of bounds"},
        ArrayCase{"a.Insert(0, 9)[0]", "9"}, ArrayCase{"a.RemoveAt(1.0)", "error: Invalid array index"},
        ArrayCase{"a.RemoveAt(0)", "1"}, ArrayCase{"a.Emplace(3, 1)", "error: Array index out of bounds"},
        ArrayCase{"a.Emplace(0, 7)[0]", "7"}, ArrayCase{"a.Sort(1)", "error: Invalid arguments"},
        ArrayCase{"a.AddRange(5)", "error: Invalid parameter"}, ArrayCase{"e.AddRange(e).Count()", "0"},
        ArrayCase{"a.AddRange(a)", "error: Collection was modified; enumeration operation may not execute."},
        ArrayCase{"a.Clear()", ""}, ArrayCase{"a", "array"}, ArrayCase{"a.Count", "Count"}));

TEST(RuneweaveArray, SortOrdersByTextWithNullLast) {
  ScriptHarness harness;
  // Text order puts "10" before "9". The null ends up in slot 3, where the comparison prints True.
  const auto lines = harness.Lines(
      "var a = [10, null, 9, 1]\n"
      "a.Sort()\n"
      ">@a[0]@ @a[1]@ @a[2]@ @a[3] = null@\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"1 10 9 True"}));
}

TEST(RuneweaveArray, AddRangeOfItselfFailsAfterTheFirstElement) {
  ScriptHarness harness;
  // The first element is appended before the enumeration notices the change, so the array keeps 3
  // elements instead of 2. The script carries on to the next line after the error.
  const auto lines = harness.Lines("var a = [1, 2]\na.AddRange(a)\n>@a.Count()@\n");
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          "Zidarader.main line 2: Collection was modified; enumeration operation may not execute.", "3"}));
}

TEST(RuneweaveArray, HostIndexesAreChecked) {
  auto array = MakeRef<RuneweaveArray>(std::vector<Value>{Value(1), Value(2)});
  // Unlike the script method, the host's Insert accepts an index equal to the length and appends.
  array->Insert(2, Value(3));
  EXPECT_EQ(array->Length(), 3);
  EXPECT_THROW(array->Insert(4, Value()), engine::IndexOutOfRangeError);
  EXPECT_THROW((void)array->At(-1), engine::IndexOutOfRangeError);
  // RemoveAt needs an existing element, so the length itself, 3, is already out of range.
  EXPECT_THROW(array->RemoveAt(3), engine::IndexOutOfRangeError);
  // Remove goes by value and tells whether it found one; here it leaves 1 and 3.
  EXPECT_TRUE(array->Remove(Value(2)));
  EXPECT_FALSE(array->Remove(Value(2.0f)));
  EXPECT_EQ(array->SerializeSJSON(), u"[13]");
}

}  // namespace
}  // namespace Runeweave
