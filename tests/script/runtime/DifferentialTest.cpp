// The flat form against the tree walk: the corpus and 2,000 generated programs (declarations in
// `?` blocks and loops, every kind of name, substitutions in functions and loops, imports, errors,
// limits and a small budget) run on both, and every result and error line must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/ScriptHarness.h"
#include "script/commands/RuneweaveCommands.h"
#include "script/host/ToolHost.h"
#include "script/runtime/Machine.h"
#include "script/runtime/Processor.h"

namespace Runeweave {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using Testing::MemoryStorage;

Lines Take(Machine& machine) {
  Lines lines;
  for (const RuneweaveResult::Ptr& result : machine.Results()) {
    if (result) lines.push_back(engine::U8(ToolHost::OutputLine(*result)));
  }
  machine.Results().clear();
  return lines;
}

// A machine of the player's program with the game's command words, a few globals of every
// kind, two scripts to import and a small budget; its runs walk the trees or not.
class Side {
 public:
  explicit Side(bool walk) {
    machine.GetProcessor().UseTreeWalker(walk);
    RuneweaveCommands::RegisterCommands(machine);
    machine.SetStorage(storage);
    machine.SetMaxExecutionTime(600000);
    machine.SetMaxSteps(6000);
    storage->Put(u"Runeweave/Lib.txt", "var runs = 0\nruns++\nvar v = runs * 10\n? runs > 2\n  return runs\n");
    storage->Put(u"Runeweave/Thing.txt", "var made = tick\nfunc get(k)\n  return k + made\n");
    machine.RegisterVariable(u"tick", [this] { return Value(++ticks); });
    machine.RegisterFunction(u"twice", [](ValueList& args, InvocationContext&) {
      if (args.size() != 1 || !args[0].IsInt()) throw RuneweaveRuntimeException(u"twice takes an int");
      return Value(static_cast<std::int32_t>(static_cast<std::uint32_t>(args[0].AsInt()) * 2u));
    });
    auto hero = MakeRef<RuneweaveObject>(u"hero", Ref<RuneweaveObject>());
    hero->Declare(u"hp", Value(30));
    machine.RegisterGlobal(u"hero", Value(hero));
    machine.RegisterGlobal(u"foe.hp", Value(7));
  }

  // A new script each time: the machine, its imported instances and its globals go on from
  // program to program, on both sides alike.
  Lines Compile(const std::string& program) {
    main = machine.Compile(std::make_shared<Compiler::Script>(engine::U16(program), std::u16string(Machine::MAIN_SCRIPT_NAME)), true);
    return Take(machine);
  }
  // The lines of the compile, then of each tic; the objects' names count from the first
  // tic's start (both sides share one counter, so each side runs all its tics in turn).
  std::vector<Lines> CompileAndRun(const std::string& program, int tics) {
    std::vector<Lines> out{Compile(program)};
    if (!main) return out;
    const std::int32_t base = RuneweaveObject::Counter();
    for (int tic = 0; tic < tics; ++tic) {
      (void)machine.Execute(*main);
      Lines lines = Take(machine);
      for (std::string& line : lines) line = Renumbered(line, base);
      out.push_back(std::move(lines));
    }
    return out;
  }

  static std::string Renumbered(const std::string& line, std::int32_t base) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
      if (line.compare(i, 6, "object") == 0 && i + 6 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 6]))) {
        std::size_t end = i + 6;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
        out += "object+" + std::to_string(std::stoll(line.substr(i + 6, end - i - 6)) - base);
        i = end;
        continue;
      }
      out += line[i++];
    }
    return out;
  }

  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
  Machine machine;
  Ref<Runtime::Executable> main;
  int ticks = 0;
};

// Programs that run, mostly: a few names the statements declare, read and write, in every
// kind of scope.
class Generator {
 public:
  explicit Generator(engine::IRandom& random) : random_(random) {}

  std::string Program() {
    std::string program;
    if (Next(2)) program += "var list = [1, 2, 3]\n";
    if (Next(2)) program += "var obj = {m: 1, k: \"a\"}\n";
    for (int i = Next(3); i > 0; --i) program += Function();
    for (int i = 1 + Next(7); i > 0; --i) program += Statement(0, 0, false, false);
    if (Next(5) == 0) program += "var g = func(p)\n" + Block(1, 2, false, true);
    return program;
  }

 private:
  int Next(int n) { return random_.Next(n); }
  std::string Pick(std::initializer_list<std::string> choices) {
    return *(choices.begin() + Next(static_cast<int>(choices.size())));
  }
  std::string Variable() { return Pick({"x", "y", "n", "s", "t"}); }
  std::string Readable(bool inFunction, bool inLoop) {
    if (inFunction && Next(3) == 0) return Pick({"p", "q"});
    if (inLoop && Next(3) == 0) return Pick({"i", "v"});
    switch (Next(8)) {
      case 0:
        return Pick({"tick", "hero.hp", "foe.hp", "sword", "list", "obj.m", "obj.k", "g"});
      case 1:
        return Pick({"list.Count()", "list[0]", "obj"});
      default:
        return Variable();
    }
  }

  std::string Literal() {
    return Pick({"0", "1", "2", "7", "-3", "2147483647", "2.5", "0.5", "\"a\"", "\"Sword\"", "true", "false",
                 "null", "big sword"});
  }

  std::string Primary(int depth, bool inFunction, bool inLoop) {
    if (depth > 2) return Next(2) ? Literal() : Readable(inFunction, inLoop);
    switch (Next(12)) {
      case 0:
      case 1:
        return Literal();
      case 2:
      case 3:
      case 4:
        return Readable(inFunction, inLoop);
      case 5:
        return Pick({"f", "h", "twice"}) + "(" + Expression(depth + 1, inFunction, inLoop) + ", " +
               Expression(depth + 1, inFunction, inLoop) + ")";
      case 6:
        return Pick({"- ", "!"}) + Primary(depth + 1, inFunction, inLoop);
      case 7:
        return "(" + Expression(depth + 1, inFunction, inLoop) + ")";
      case 8: {
        const int form = Next(3);
        const std::string inner = Expression(depth + 1, inFunction, inLoop);
        return form == 0 ? "{m: " + inner + "}" : form == 1 ? "[" + inner + ", 2]" : "twice(" + inner + ")";
      }
      case 9:
        return Variable() + Pick({"++", "--"});
      case 10:
        return Pick({"this", "list[" + Expression(depth + 1, inFunction, inLoop) + "]", "new Thing",
                     "import Lib", "(new Thing).get(1)", "g(1)"});
      default:
        return Variable() + Pick({"", ".m", "[0]"});
    }
  }

  std::string Expression(int depth, bool inFunction, bool inLoop) {
    std::string expression = Primary(depth, inFunction, inLoop);
    for (int i = Next(depth > 1 ? 1 : 3); i > 0; --i) {
      expression += " " + Pick({"+", "-", "*", "/", "%", "<", "<=", ">", ">=", "=", "!", "|", "&"}) + " " +
                    Primary(depth + 1, inFunction, inLoop);
    }
    return expression;
  }
  std::string Expression(bool inFunction, bool inLoop) { return Expression(0, inFunction, inLoop); }

  std::string Function() {
    const std::string name = Pick({"f", "h"});
    std::string body = Block(1, 2, true, false);
    if (Next(2)) body += "  return " + Expression(true, false) + "\n";
    return "func " + name + "(p, q)\n" + body;
  }

  std::string Block(int depth, int indent, bool inFunction, bool inLoop) {
    std::string block;
    for (int i = 1 + Next(3); i > 0; --i) block += Statement(depth, indent, inFunction, inLoop);
    return block;
  }

  std::string Statement(int depth, int indent, bool inFunction, bool inLoop) {
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const int kinds = depth > 2 ? 9 : 13;
    switch (Next(kinds)) {
      case 0:
        return pad + Pick({"var ", "var ", "const "}) + Variable() + (Next(4) ? " = " + Expression(inFunction, inLoop) : "") +
               "\n";
      case 1:
        return pad + Variable() + " " + Pick({"=", "=", "+=", "-=", "*=", "/="}) + " " +
               Expression(inFunction, inLoop) + "\n";
      case 2:
        return pad + Pick({"++n", "--x", "obj.m++", "hero.hp--", "i++", "n++", "--s"}) + "\n";
      case 3:
        return pad + "> " + Pick({"at ", "", "v "}) + "@" + Expression(inFunction, inLoop) + "@ @" +
               Readable(inFunction, inLoop) + "@" + Pick({"", ", @n++@", " @{}@"}) + "\n";
      case 4:
        return pad + Pick({"f", "h", "list.Add", "twice", "g"}) + "(" + Expression(inFunction, inLoop) +
               Pick({"", ", 1"}) + ")\n";
      case 5:
        return pad + Pick({"list[0] = ", "obj.m = ", "list[1] += ", "obj.k -= ", "list[n] = "}) +
               Expression(inFunction, inLoop) + "\n";
      case 6:
        if (inLoop || Next(4) == 0) return pad + Pick({"break", "continue"}) + "\n";
        return pad + Pick({"t = import Lib", "var z = new Thing", "x = import Lib"}) + "\n";
      case 7:
        if (inFunction || Next(8) == 0) return pad + "return " + Expression(inFunction, inLoop) + "\n";
        return pad + "s = " + Expression(inFunction, inLoop) + "\n";
      case 8:
        return pad + "> tick @tick@ @n@\n";
      case 9:
      case 10: {
        std::string chain = pad + "?" + Expression(inFunction, inLoop) + "\n" +
                            (Next(5) ? Block(depth + 1, indent + 2, inFunction, inLoop) : "");
        for (int i = Next(3); i > 0; --i) {
          chain += pad + ":?" + Expression(inFunction, inLoop) + "\n" +
                   (Next(5) ? Block(depth + 1, indent + 2, inFunction, inLoop) : "");
        }
        if (Next(2)) chain += pad + ":\n" + (Next(5) ? Block(depth + 1, indent + 2, inFunction, inLoop) : "");
        return chain;
      }
      case 11:
        return pad + "for i = " + Pick({"0", "1", "3", "n", "-1", "2.5"}) + ".." +
               Pick({"2", "0", "4", "x", "10001", "n + 2"}) + "\n" + Block(depth + 1, indent + 2, inFunction, true);
      default:
        return pad + "for v : " + Pick({"list", "[1, \"a\", null]", "n", "[]"}) + "\n" +
               Block(depth + 1, indent + 2, inFunction, true);
    }
  }

  engine::IRandom& random_;
};

// Four runs of 500 programs each, from seeds of their own, so that they can run side by side.
class DifferentialPrograms : public testing::TestWithParam<int> {};

TEST_P(DifferentialPrograms, RunAsTheTreeWalkRunsThem) {
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  engine::SubtractiveRandom random(3131 + GetParam());
  Generator generator(random);
  int ran = 0;
  Side walked(true);
  Side flat(false);
  for (int round = 0; round < 500; ++round) {
    const std::string program = generator.Program();
    const std::vector<Lines> expected = walked.CompileAndRun(program, 3);
    const std::vector<Lines> got = flat.CompileAndRun(program, 3);
    ASSERT_EQ(got.size(), expected.size()) << program;
    for (std::size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i], expected[i]) << (i == 0 ? "the compile" : "tic " + std::to_string(i)) << " of\n" << program;
    }
    if (walked.main) ++ran;
  }
  HostLog::SetSink({});
  EXPECT_GT(ran, 475);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DifferentialPrograms, testing::Range(0, 4));

// A loop's next iteration keeps its entry on the call stack; what a native sees of the stack
// in every iteration, and the lines of errors in and around loops, stay those of the walk:
// continue, break, return, a failing body, an array changed while enumerated, too many
// iterations, and the budget ending the run inside a loop.
TEST(Differential, LoopsShowNativesTheStackTheWalkShows) {
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  const char* const programs[] = {
      "for i = 1..3\n  seen()\n  ? i = 2\n    continue\n  seen()\nseen()\n",
      "for v : [4, 5, 6]\n  seen()\n  ? v = 5\n    continue\n  ? v = 6\n    break\n  seen()\n",
      "func f(n)\n  for i = 1..n\n    seen()\n    ? i = 2\n      return i\n  return 0\n>@f(3)@\nseen()\n",
      "for i = 1..2\n  for j = 3..1\n    seen()\n  x = nope.y\n  seen()\n",
      "var a = [1, 2]\nfor v : a\n  seen()\n  a.Add(v)\nseen()\n",
      "var n = 0\nfor i = 1..10001\n  n = i\nseen()\n>@n@\n",
      "var n = 0\nfor i = 1..10000\n  for j = 1..10000\n    n++\n    ? n % 2999 = 0\n      seen()\n>@n@\n",
  };
  for (const char* program : programs) {
    std::vector<std::u16string> traces[2];
    std::vector<Lines> lines[2];
    for (int walk = 0; walk < 2; ++walk) {
      Side side(walk == 1);
      side.machine.SetMaxSteps(30000);
      std::vector<std::u16string>& trace = traces[walk];
      side.machine.RegisterFunction(u"seen", [&trace](ValueList&, InvocationContext& ctx) {
        trace.push_back(ctx.execCtx->StackTrace());
        return Value();
      });
      lines[walk] = side.CompileAndRun(program, 2);
    }
    EXPECT_EQ(lines[0], lines[1]) << program;
    EXPECT_EQ(traces[0], traces[1]) << program;
    EXPECT_FALSE(traces[0].empty()) << program;
  }
  HostLog::SetSink({});
}

// A native called from a body makes its scope only when it asks for its target: the scope it
// sees then (its name, its parent the function's owner) and the names of the objects made
// before and after it are the walk's, at the top level, in calls, loops and other natives'
// arguments.
TEST(Differential, ANativeThatAsksForItsTargetSeesTheScopeTheWalkMakes) {
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  const char* const programs[] = {
      ">@here()@ @{}@\n>@{}@\n",
      "func f(n)\n  return here() + \" \" + twice(n)\n>@f(2)@ @{}@ @twice(3)@ @{}@\n",
      "for i = 1..3\n  >@hero.where()@ @twice(i)@ @{}@\n",
      "var a = []\na.Add(here())\na.Add(hero.where())\n>@a[0]@ @a[1]@ @{}@\n",
      "func g(x)\n  return twice(x) + twice(twice(x))\n>@g(1)@ @{}@ @hero.where()@ @{}@\n",
  };
  const auto where = [](ValueList&, InvocationContext& ctx) -> Value {
    RuneweaveObject* target = ctx.execCtx->CurrentTarget();
    if (!target) return Value(u"none");
    RuneweaveObject* parent = target->Parent();
    return Value(target->Name() + u"<" + (parent ? parent->Name() : std::u16string(u"none")));
  };
  for (const char* program : programs) {
    std::vector<Lines> lines[2];
    for (int walk = 0; walk < 2; ++walk) {
      Side side(walk == 1);
      side.machine.RegisterFunction(u"here", where);
      side.machine.GetGlobalAs<RuneweaveObject>(u"hero")->DeclareFunction(u"where", where);
      lines[walk] = side.CompileAndRun(program, 2);
    }
    EXPECT_EQ(lines[0], lines[1]) << program;
    ASSERT_EQ(lines[0].size(), 3u) << program;
    EXPECT_NE(lines[0][1].size(), 0u) << program;
  }
  HostLog::SetSink({});
}

// A statement that goes straight on to its next instruction, an argument worked out just
// before its call and a sum just before its return: their other kinds of values, their errors
// and the budget ending in them give the walk's lines and stacks.
TEST(Differential, PairedInstructionsRunAsTheTreeWalkRunsThem) {
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  const char* const programs[] = {
      "func fib(n)\n  ?n < 2\n    return n\n  return fib(n - 1) + fib(n - 2)\n>@fib(12)@\n>@fib(2.5)@\n",
      "func f(n)\n  ?n < 2\n    return n\n  return f(n - 1) + f(n + -2)\n>@f(\"a\")@\n>@f(3)@\n",
      "func g(a, b)\n  return a + b\n>@g(\"x\", 2)@ @g(1.5, 2)@ @g(null, 1)@ @g(2147483647, 1)@\n",
      "func h(n)\n  seen()\n  return h(n + 1)\n>@h(0)@\n",
      "func d(n)\n  ?n < 1\n    return nope.y\n  return d(n - 1) + 1\n>@d(3)@\n",
      "var k = 0\nfunc e(n)\n  k = k + 1\n  ?n < 0\n    return 0\n  return e(n + 1) + 1\n>@e(0)@ @k@\n",
      // past the 6,000 steps of a run
      "func fib(n)\n  ?n < 2\n    return n\n  return fib(n - 1) + fib(n - 2)\n>@fib(16)@\n>@fib(3)@\n",
  };
  for (const char* program : programs) {
    std::vector<std::u16string> traces[2];
    std::vector<Lines> lines[2];
    for (int walk = 0; walk < 2; ++walk) {
      Side side(walk == 1);
      std::vector<std::u16string>& trace = traces[walk];
      side.machine.RegisterFunction(u"seen", [&trace](ValueList&, InvocationContext& ctx) {
        if (trace.size() < 3) trace.push_back(ctx.execCtx->StackTrace());
        return Value();
      });
      lines[walk] = side.CompileAndRun(program, 2);
    }
    EXPECT_EQ(lines[0], lines[1]) << program;
    EXPECT_EQ(traces[0], traces[1]) << program;
    ASSERT_EQ(lines[0].size(), 3u) << program;
    EXPECT_FALSE(lines[0][1].empty()) << program;
  }
  HostLog::SetSink({});
}

TEST(Differential, TheCorpusRunsAsTheTreeWalkRunsIt) {
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  const fs::path folder = fs::path(GLYPHRUN_TESTS_DIR) / "script" / "corpus";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ToolHost walked(folder);
    ToolHost flat(folder);
    walked.GetMachine().GetProcessor().UseTreeWalker(true);
    const bool compiled = walked.Compile(engine::U16(text.str()));
    ASSERT_EQ(flat.Compile(engine::U16(text.str())), compiled) << file.filename();
    ASSERT_EQ(flat.TakeOutput(), walked.TakeOutput()) << file.filename();
    for (int tic = 0; compiled && tic < 4; ++tic) {
      walked.RunTic();
      flat.RunTic();
      ASSERT_EQ(flat.TakeOutput(), walked.TakeOutput()) << file.filename() << " tic " << tic;
    }
  }
  HostLog::SetSink({});
}

}  // namespace
}  // namespace Runeweave

