// White space at the end of a line is blank in every kind of statement, whichever character of
// the language's white space it is: the program runs as it does without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ScriptHarness.h"

namespace Runeweave {
namespace {

using Lines = std::vector<std::string>;
using Testing::ScriptHarness;

struct StatementCase {
  const char* name;
  // "~" marks each line end that gets the white space.
  const char* program;
  Lines expected;
};

// Every white space of the language that the lexer's own rules do not skip, alone and mixed
// with the spaces and tabs that they do.
const std::vector<std::string> BLANKS = {
    "\v",           "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x85",
    "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
    " \xE3\x80\x80", "\xC2\xA0\t ",
};

std::string WithBlank(const std::string& program, const std::string& blank) {
  std::string out;
  for (char c : program) out += c == '~' ? blank : std::string(1, c);
  return out;
}

class TrailingWhiteSpace : public testing::TestWithParam<StatementCase> {};

TEST_P(TrailingWhiteSpace, IsBlank) {
  for (const std::string& blank : BLANKS) {
    ScriptHarness harness;
    harness.storage->Put(u"Runeweave/UI/Count.txt", "var runs = 0\nruns++\n");
    const std::string program = WithBlank(GetParam().program, blank);
    EXPECT_EQ(harness.Lines(program), GetParam().expected) << program;
  }
}

std::string CaseName(const testing::TestParamInfo<StatementCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Statements, TrailingWhiteSpace,
    testing::Values(StatementCase{"Declaration", "var x = 1~\n>@x + 1@", {"2"}},
                    StatementCase{"DeclarationAtTheEnd", "var x = 1~", {}},
                    StatementCase{"Text", "var s = \"a\"~\nvar t = big sword~\n>@s@ @t@~", {"a big sword"}},
                    StatementCase{"Assignments", "var n = 0~\nn += 2~\nn++~\n>@n@", {"3"}},
                    StatementCase{"Conditions", "?1 < 2~\n  >yes~\n:~\n  >no~\n>@1 > 2@", {"yes", "False"}},
                    StatementCase{"BlankLineInABlock", "?true\n  >a\n~\n  >b\n>c", {"a", "b", "c"}},
                    StatementCase{"Function", "var f = func(a)~\n  return a * 2~\n>@f(3)@", {"6"}},
                    StatementCase{"ArrayAndLoop", "var a = [1, 2]~\nfor i : a~\n  >@i@~", {"1", "2"}},
                    StatementCase{"Comment", "var x = 5 // note~\n>@x@", {"5"}},
                    StatementCase{"ImportPath", "var c = import UI/Count~\n>@c.runs@", {"1"}}),
    CaseName);

// Inside a line, and before a '^' that continues it, white space stays what it was.
TEST(TrailingWhiteSpace, InsideAContinuedLineIsKept) {
  ScriptHarness harness;
  EXPECT_EQ(harness.Lines("var s = \"a\xE3\x80\x80\n^b\"\n>@s@!\n>x\xC2\xA0y\xC2\xA0\n^z"),
            (Lines{"a\xE3\x80\x80" "b!", "x\xC2\xA0y\xC2\xA0z"}));
}

}  // namespace
}  // namespace Runeweave
