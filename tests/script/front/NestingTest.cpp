// Deep input: what the parser refuses before anything could recurse that deep, and that input
// just inside the limits is parsed and walked.
#include <gtest/gtest.h>

#include <string>

#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/compile/Compiler.h"
#include "script/compile/Script.h"
#include "script/front/NestingLimitError.h"
#include "script/front/RuneweaveParser.h"
#include "script/runtime/Machine.h"

namespace Runeweave::Compiler {
namespace {

std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

std::string Sum(int terms) {
  std::string sum = "a";
  for (int i = 1; i < terms; ++i) sum += " + a";
  return sum;
}

std::string Blocks(int depth) {
  std::string program;
  for (int i = 0; i < depth; ++i) program += std::string(static_cast<size_t>(i), ' ') + "?a\n";
  return program + std::string(static_cast<size_t>(depth), ' ') + "x = 1\n";
}

// The line at which the parser refused the source, or 0 when it parsed.
int RefusedAt(const std::string& source) {
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  int line = 0;
  try {
    (void)RuneweaveParser::Program(engine::U16(source), {});
  } catch (const NestingLimitError& e) {
    line = e.Line();
  }
  HostLog::SetSink({});
  return line;
}

struct DeepCase {
  const char* what;
  std::string source;
  int refusedAt;  // 0: accepted
};

class DeepInput : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepInput, IsRefusedOrParsed) {
  EXPECT_EQ(RefusedAt(GetParam().source), GetParam().refusedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, DeepInput,
    testing::Values(DeepCase{"brackets", "x = 1\ny = " + Repeat("(", 50000) + "1" + Repeat(")", 50000), 2},
                    DeepCase{"arrays", "y = " + Repeat("[", 50000) + Repeat("]", 50000), 1},
                    DeepCase{"objects", "y = " + Repeat("{a: ", 50000) + "1" + Repeat("}", 50000), 1},
                    DeepCase{"unclosed", "f(" + Repeat("(", 50000), 1},
                    DeepCase{"prefix operators", "y = " + Repeat("- ! ", 25000) + "1", 1},
                    DeepCase{"calls", "y = " + Repeat("f(", 50000) + Repeat(")", 50000), 1},
                    DeepCase{"blocks", Blocks(1000), 202},
                    // Found on the tokens: the chain is certain to be too deep.
                    DeepCase{"a 100,000-term sum", "y = " + Sum(100000), 1},
                    // Found on the tree: past the depth limit, though not certain on the tokens.
                    DeepCase{"a 1,100-term sum", "y = " + Sum(1100), 1}));

INSTANTIATE_TEST_SUITE_P(
    Accepted, DeepInput,
    testing::Values(DeepCase{"brackets", "y = " + Repeat("(", 150) + "1" + Repeat(")", 150), 0},
                    DeepCase{"prefix operators", "y = " + Repeat("- ", 150) + "1", 0},
                    DeepCase{"blocks", Blocks(60), 0}, DeepCase{"a 900-term sum", "y = " + Sum(900), 0},
                    // Long but shallow: 6 levels of 1,500 operators each.
                    DeepCase{"a long flat array",
                             "y = [" + Repeat("a | b & c = d < e + f * g, ", 1500) + "1]", 0}));

TEST(DeepInput, JustInsideTheLimitsCompiles) {
  Machine machine;
  int errors = 0;
  machine.OnError = [&](const std::exception&) { ++errors; };
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  for (const std::string& source : {"y = " + Repeat("(", 150) + "a == 1" + Repeat(")", 150),
                                    "y = " + Sum(900), Blocks(60), "y = " + Repeat("- ", 150) + "1"}) {
    Script script(engine::U16(source), u"deep");
    EXPECT_TRUE(machine.CompileScriptImpl(script, true));
  }
  HostLog::SetSink({});
  EXPECT_EQ(errors, 1);  // the warning of '=='
}

}  // namespace
}  // namespace Runeweave::Compiler
