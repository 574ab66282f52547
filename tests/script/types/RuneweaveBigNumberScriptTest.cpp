// Big numbers as scripts use them: methods that change the number in place and chain, the
// argument check, and failures that leave the value as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/host/ToolHost.h"
#include "script/runtime/Machine.h"
#include "script/types/RuneweaveBigNumber.h"

namespace Runeweave {
namespace {

// Compiles short programs in a ToolHost and compares their output, so the numbers are reached
// through the argument checks and text conversion that a script meets. The constructor registers
// bn, which the programs call to make their numbers, and Run compiles, runs one tic and collects
// the lines. Runtime failures land in the same output as printed values, in program order. The log
// sink is set through a static call, so the destructor replaces it with an empty one.
class BigNumberScripts : public testing::Test {
 protected:
  BigNumberScripts() : host(std::filesystem::temp_directory_path()) {
    HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
    // What the library's math.BigNumber will give; here from an int or a text.
    host.GetMachine().RegisterFunction(u"bn", [](ValueList& parameters, InvocationContext&) -> Value {
      // Text goes through Parse, so a malformed number fails inside the script call. With no
      // argument the number is 0.
      if (!parameters.empty() && parameters[0].IsString())
        return Value(RuneweaveBigNumber::Parse(parameters[0].AsString()));
      return Value(MakeRef<RuneweaveBigNumber>(parameters.empty() ? 0 : parameters[0].AsInt()));
    });
  }
  ~BigNumberScripts() override { HostLog::SetSink({}); }

  std::vector<std::string> Run(const std::string& program) {
    std::vector<std::string> lines;
    // A failed compile is marked in the result rather than ending the run, so it shows up as an
    // extra first line in the comparison.
    if (!host.Compile(engine::U16(program))) lines.emplace_back("(no compile)");
    host.RunTic();
    for (const std::u16string& line : host.TakeOutput()) lines.push_back(engine::U8(line));
    return lines;
  }

  ToolHost host;
};

TEST_F(BigNumberScripts, MethodsChangeTheNumberInPlaceAndChain) {
  // b and c name one number, so the chain (5 + 1) * 2 shows through both. Results are cut toward
  // zero: 7 * 0.5 gives 3 and 7 * -0.5 gives -3.
  EXPECT_EQ(
      Run("var b = bn(5)\nvar c = b\n>@b.Add(1).Mul(2)@ @c@ @b = c@\n>@bn(7).Mul(0.5)@ @bn(7).Div(0.5)@ "
          "@bn(7).Mul(-0.5)@\n"),
      (std::vector<std::string>{"12 12 True", "3 14 -3"}));
}

TEST_F(BigNumberScripts, ComparisonsAndConversions) {
  // 999999 prints as 999.9K because the further digits are cut, not rounded up to 1M. ToFloat
  // yields a real float, so 3 / 2 is 1.5.
  EXPECT_EQ(
      Run(">@bn(5).Eq(5.0)@ @bn(5).Gt(4.99)@ @bn(5).Lt(bn(6))@ @bn(5).Le(5)@ @bn(5).Ge(6)@\n"
          ">@bn(999999).ToUI()@ @bn(1000000).ToUI()@ @bn(\"-2147483648\").ToInt()@ @bn(3).ToFloat() / 2@\n"
          ">@bn(\"  -42 \").ToString() + \"!\"@\n"),
      (std::vector<std::string>{"True True True True False", "999.9K 1M -2147483648 1.5", "-42!"}));
}

TEST_F(BigNumberScripts, FailuresReportTheirMessageAndKeepTheValue) {
  // A wrong kind, one argument too many and none at all give the same message. Each failure ends
  // only its own statement, so the later lines still run and b prints as 7.
  EXPECT_EQ(Run("var b = bn(7)\nb.Add(\"1\")\nb.Div(0)\nb.Div(0.00000001)\nb.Add(1, 2)\nb.Gt()\n>@b@\n"
                ">@bn(\"2147483648\").ToInt()@\n>@bn(\"1.5\")@\n"),
            (std::vector<std::string>{
                "Zidarader.main line 2: BigNumber.Add expects a number or BigNumber",
                "Zidarader.main line 3: Attempted to divide by zero.",
                "Zidarader.main line 4: Attempted to divide by zero.",
                "Zidarader.main line 5: BigNumber.Add expects a number or BigNumber",
                "Zidarader.main line 6: BigNumber.Gt expects a number or BigNumber",
                "7",
                "Zidarader.main line 8: BigNumber is too large or small to convert to an int",
                "Zidarader.main line 9: Parse failed for '1.5'",
            }));
}

}  // namespace
}  // namespace Runeweave
