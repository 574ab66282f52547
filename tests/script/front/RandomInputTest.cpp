// Random, mutated and generated programs: the lexer, parser and compile pass never crash, hang
// or leak on them, and the parser's fast first pass builds exactly the trees of the plain parse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/compile/Script.h"
#include "script/front/NestingLimitError.h"
#include "script/front/RuneweaveParser.h"
#include "script/front/Tokenizer.h"
#include "script/front/Vocabulary.h"
#include "script/runtime/Machine.h"

namespace Runeweave::Compiler {
namespace {

// Feeds five kinds of text through one routine, Exercise: joined fragments, arbitrary code units,
// generated programs, a fixed list of broken blocks, and generated programs with random edits.
// Exercise tokenizes and compiles the text, then parses it as a program and as an expression, each
// time with prediction shortcuts on and then off, and compares the two trees through their
// flattened signatures. The shortcut switch is static state of the parser, so each way out has to
// leave it on again. This word list goes to the tokenizer and the parser and is registered with
// the machine, so that all three know the same commands.
const std::vector<std::u16string> COMMANDS = {u">", u"play", u"equip", u"brew"};

// Every node with its kind, rule, text and line, in pre-order.
std::string Signature(const SyntaxTree& tree) {
  std::string out;
  for (size_t i = 0; i < tree.NodeCount(); ++i) {
    const ParseNode& node = tree.NodeAt(i);
    // The child count is what makes a flat list enough to compare shapes: in pre-order, counts 2,
    // 0, 0 are a root with two leaves, while 1, 1, 0 are a chain of three nodes. The exception
    // text is included so that both parses must also record the same errors at the same nodes.
    out += std::to_string(static_cast<int>(node.GetKind())) + ":" + std::to_string(node.RuleIndex()) + ":" +
           std::to_string(node.Line()) + ":" + std::to_string(node.ChildCount()) + ":" +
           (node.Exception() ? node.Exception()->what() : "") + ":" +
           (node.IsLeaf() ? engine::U8(node.Symbol()->text) : "") + "\n";
  }
  return out;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function, so
// Exercise still goes on to the comparison.
void CheckStructure(const SyntaxTree& tree) {
  ASSERT_GT(tree.NodeCount(), 0u);
  EXPECT_EQ(tree.Root().SubtreeSize(), tree.NodeCount());
  for (size_t i = 0; i < tree.NodeCount(); ++i) {
    const ParseNode& node = tree.NodeAt(i);
    ASSERT_EQ(node.Index(), i);
    ASSERT_NE(node.Start(), nullptr);
    // A node counts itself, so a leaf has size 1 and a node with children of sizes 1 and 3 has
    // size 5.
    std::uint32_t size = 1;
    for (const ParseNode* child : node.Children()) {
      ASSERT_EQ(child->Parent(), &node);
      size += child->SubtreeSize();
    }
    ASSERT_EQ(node.SubtreeSize(), size);
  }
}

// A tree can carry an error in two ways, as an exception on a node or as an error leaf, and either
// one disqualifies it.
bool IsClean(const SyntaxTree& tree) {
  for (size_t i = 0; i < tree.NodeCount(); ++i) {
    if (tree.NodeAt(i).Exception() || tree.NodeAt(i).IsErrorLeaf()) return false;
  }
  return true;
}

// Runs everything on one text and compares the parser's trees with those of plain full
// prediction. Returns whether the text parsed without any recorded error or error leaf (where
// the fast first pass built the tree).
bool Exercise(const std::u16string& source, Machine& machine) {
  (void)Tokenize(source, COMMANDS);
  // The result of the compile is discarded, since random text is usually invalid. This runs
  // outside the try below, so an exception that escapes from it fails the test.
  Script script(source, u"fuzz");
  (void)machine.CompileScriptImpl(script, true);
  // Stays false when the first parse as a program hits the nesting limit, so such a text does not
  // count as clean.
  bool cleanProgram = false;
  for (bool program : {true, false}) {
    // Both parses go through this one lambda, so the shortcut switch is the only difference
    // between them.
    const auto parse = [&] {
      return program ? RuneweaveParser::Program(source, COMMANDS)
                     : RuneweaveParser::Expression(source, COMMANDS);
    };
    try {
      auto fast = parse();
      CheckStructure(*fast);
      // Only the parse as a program decides the return value; errors from reading the same text as
      // an expression are expected.
      if (program) cleanProgram = IsClean(*fast);
      // Only the second parse runs without shortcuts. If the switch stayed off afterwards, the
      // next comparison would set the plain parse against itself and prove nothing.
      RuneweaveParser::UsePredictionShortcuts(false);
      auto plain = parse();
      RuneweaveParser::UsePredictionShortcuts(true);
      EXPECT_EQ(Signature(*fast), Signature(*plain)) << engine::U8(source);
    } catch (const NestingLimitError&) {
      // The limit may be hit in the plain parse, after the switch went off and before it was set
      // back, so it is restored here too. Hitting the limit is an accepted outcome.
      RuneweaveParser::UsePredictionShortcuts(true);
    }
  }
  return cleanProgram;
}

// The test framework builds a new fixture for each test, so each one starts from the same seed
// with a new machine. Within a test all rounds share that machine and one sequence of random
// numbers, so an added draw changes the input of every later round.
class RandomInput : public testing::Test {
 protected:
  RandomInput() {
    // Swallows the messages that the many invalid texts would log. The sink is static, so the
    // destructor has to replace it.
    HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
    for (const auto& word : COMMANDS) machine.RegisterCommand(word, {});
    machine.RegisterGlobal(u"hp", Value());
  }
  ~RandomInput() override {
    HostLog::SetSink({});
    // Covers an exception other than the nesting limit that leaves Exercise while the shortcuts
    // are off; later tests would inherit that state.
    RuneweaveParser::UsePredictionShortcuts(true);
  }

  // The list must not be empty, as the random number is used directly as an index.
  std::string Pick(const std::vector<std::string>& choices) {
    return choices[static_cast<size_t>(random.Next(static_cast<int>(choices.size())))];
  }

  engine::SubtractiveRandom random{20240611};
  Machine machine;
};

// Mixes whole tokens with unfinished ones, such as an open string or comment, and with line breaks
// of varying indentation. An entry listed twice, like the bare line break, is drawn twice as
// often. Escaped bytes are UTF-8 and become UTF-16 in engine::U16.
const std::vector<std::string> FRAGMENTS = {"x",
                                         "y",
                                         "foo",
                                         "a.b",
                                         "hp",
                                         "big",
                                         "boo",
                                         "var",
                                         "const",
                                         "func",
                                         "return",
                                         "for",
                                         "in",
                                         "new",
                                         "import",
                                         "this",
                                         "true",
                                         "false",
                                         "null",
                                         "break",
                                         "continue",
                                         "?",
                                         ":",
                                         ":?",
                                         "=",
                                         "==",
                                         "!=",
                                         "+=",
                                         "-=",
                                         "*=",
                                         "/=",
                                         "++",
                                         "--",
                                         "+",
                                         "-",
                                         "*",
                                         "/",
                                         "%",
                                         "!",
                                         "|",
                                         "||",
                                         "&",
                                         "&&",
                                         "<",
                                         "<=",
                                         ">",
                                         ">=",
                                         "(",
                                         ")",
                                         "[",
                                         "]",
                                         "{",
                                         "}",
                                         ",",
                                         ".",
                                         "..",
                                         "#",
                                         "#ff00ff",
                                         "123abc",
                                         "1",
                                         "2.5",
                                         "\"s\"",
                                         "\"open",
                                         "'",
                                         "@x@",
                                         "ascii\nab\nasciiend",
                                         "//c",
                                         "/*c*/",
                                         "/*",
                                         "\n",
                                         "\n",
                                         "\n  ",
                                         "\n    ",
                                         "\n ",
                                         "\t",
                                         " ",
                                         "\n> hi, you",
                                         "\nequip Big Sword",
                                         "play",
                                         "^",
                                         "\n^",
                                         "\\",
                                         "\r\n",
                                         "\xEF\xBC\xBB",
                                         "\xEF\xBC\xBD",
                                         "\xEF\xBC\x82",
                                         "\xF0\x9F\x98\x80",
                                         "\xC3\xBC",
                                         "\f"};

TEST_F(RandomInput, TokenSoupNeverBreaksTheCompile) {
  for (int round = 0; round < 400; ++round) {
    std::string source;
    const int count = 1 + random.Next(60);
    // One fragment in three gets no space after it, so neighbours can fuse into another token: "+"
    // followed by "=" reads as "+=".
    for (int i = 0; i < count; ++i) source += Pick(FRAGMENTS) + (random.Next(3) == 0 ? "" : " ");
    Exercise(engine::U16(source), machine);
  }
}

TEST_F(RandomInput, ArbitraryCodeUnitsNeverBreakTheCompile) {
  for (int round = 0; round < 200; ++round) {
    // Built directly as UTF-16, because a lone surrogate has no valid UTF-8 form to convert from.
    std::u16string source;
    // The count may be 0, so the empty text is covered too.
    const int count = random.Next(200);
    for (int i = 0; i < count; ++i) {
      // Mostly ASCII, with control characters, lone surrogates and the rest of the plane.
      source += static_cast<char16_t>(random.Next(4) == 0 ? random.Next(0x10000) : random.Next(0x80));
    }
    Exercise(source, machine);
  }
}

// Valid programs of every statement and expression form, nested a few levels deep.
class ProgramGenerator {
 public:
  // Keeps a reference, so the random source must outlive the generator and is shared with whatever
  // else draws from it.
  explicit ProgramGenerator(engine::IRandom& random) : random_(random) {}

  std::string Program() {
    std::string program;
    const int count = 1 + random_.Next(8);
    for (int i = 0; i < count; ++i) program += Statement(0, 0);
    // A lambda's statement lacks its line break when more follows (recovery assumes it), so it
    // comes last here.
    if (Next(4) == 0) program += "var g = func(p)\n" + Block(0, 0);
    return program;
  }

 private:
  int Next(int n) { return random_.Next(n); }
  // All choices are built before one is picked, so a choice that calls Expression draws random
  // numbers even when it is not taken.
  std::string Pick(std::initializer_list<std::string> choices) {
    return *(choices.begin() + Next(static_cast<int>(choices.size())));
  }
  std::string Name() { return Pick({"a", "b", "hero", "foe", "list", "f", "x", "item"}); }
  std::string Dotted() {
    std::string name = Name();
    for (int i = Next(3); i > 0; --i) name += "." + Name();
    return name;
  }
  std::string Args(int depth) {
    std::string args;
    for (int i = Next(3); i > 0; --i) args += (args.empty() ? "" : ", ") + Expression(depth + 1);
    return "(" + args + ")";
  }

  std::string Primary(int depth) {
    // Ends the recursion: nested calls go at least one level deeper, and from depth 4 on only
    // atoms are returned.
    if (depth > 3) return Pick({"1", "x", "a.b", "\"t\""});
    switch (Next(14)) {
      case 0:
        return Dotted();
      case 1:
        return Pick({"1", "2.5", "0", "42"});
      case 2:
        return Pick({"true", "false", "null", "this"});
      case 3:
        return Pick({"#ff8800", "\"text\"", "\"a\\\"b\"", "@hp@", "3d"});
      case 4:
        return "big " + Name();
      case 5:
        return "{" + Name() + ": " + Expression(depth + 1) + (Next(2) ? ", " + Name() + ": 2" : "") + "}";
      case 6:
        return "[" + Expression(depth + 1) + (Next(2) ? ", 2," : "") + "]";
      case 7:
        return "(" + Expression(depth + 1) + ")";
      case 8:
        // The space keeps a nested minus apart: "- - x" is two signs, while "--x" would read as a
        // decrement.
        return "- " + Primary(depth + 1);
      case 9:
        return "!" + Primary(depth + 1);
      case 10:
        return Dotted() + Args(depth);
      case 11:
        return Name() + "[" + Expression(depth + 1) + "]" + (Next(2) ? "." + Name() : "");
      case 12:
        return Name() + "()" + Pick({".y", "(1)", "[0]", ""});
      default:
        return Pick({"x++", "new Thing", "import Lib"});
    }
  }

  std::string Expression(int depth) {
    std::string expression = Primary(depth);
    // From depth 3 on, Next(1) can only give 0, so the expression is a single primary; above that
    // it gets up to two operators.
    for (int i = Next(depth > 2 ? 1 : 3); i > 0; --i) {
      expression += " " + Pick({"+", "-", "*", "/", "%", "<", "<=", ">", ">=", "=", "!", "|", "&"}) + " " +
                    Primary(depth + 1);
    }
    return expression;
  }

  std::string Block(int depth, int indent) {
    std::string block;
    const int count = 1 + Next(3);
    for (int i = 0; i < count; ++i) block += Statement(depth + 1, indent + 2);
    return block;
  }

  std::string Statement(int depth, int indent) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    // Kinds 0 to 7 open no block, so limiting the draw to them at depth 3 ends the nesting; the
    // deepest statement is indented by 6 spaces. A new kind with a block must be numbered 8 or
    // higher.
    const int kinds = depth > 2 ? 8 : 13;
    switch (Next(kinds)) {
      case 0:
        return pad + Dotted() + " " + Pick({"=", "+=", "-=", "*=", "/="}) + " " + Expression(0) + "\n";
      case 1:
        return pad + Name() + "[" + Expression(1) + "]" + (Next(2) ? "[0]" : "") + " = " + Expression(0) +
               "\n";
      case 2:
        return pad + Name() + Args(0) + "." + Name() + " = 1\n";
      case 3:
        return pad + Dotted() + Args(0) + Pick({"", "(2)", ".g(3)", "[1](4)"}) + "\n";
      case 4:
        return pad + Pick({"++", "--"}) + Dotted() + "\n";
      case 5:
        return pad + Dotted() + Pick({"++", "--"}) + "\n";
      case 6:
        return pad + Pick({"var ", "const "}) + Name() + "z" + (Next(3) ? " = " + Expression(0) : "") + "\n";
      case 7:
        return pad +
               Pick({"> hp @hp@, ok", "equip Big Sword", "return " + Expression(0), "break", "continue",
                     "import Lib/Part", "new Thing", "play"}) +
               "\n";
      case 8: {
        // One branch in four has no block, so a condition directly followed by the next branch or
        // statement is covered as well.
        std::string chain = pad + "?" + Expression(0) + "\n" + (Next(4) ? Block(depth, indent) : "");
        for (int i = Next(3); i > 0; --i) {
          chain += pad + ":?" + Expression(0) + "\n" + (Next(4) ? Block(depth, indent) : "");
        }
        if (Next(2)) chain += pad + ":\n" + (Next(4) ? Block(depth, indent) : "");
        return chain;
      }
      case 9:
        return pad + "for i = " + Expression(1) + ".." + Expression(1) + "\n" + Block(depth, indent);
      case 10:
        return pad + "for v : " + Dotted() + "\n" + Block(depth, indent);
      case 11:
        return pad + "func " + Name() + "q(p, r)\n" + Block(depth, indent);
      default:
        return pad + "x = 1\n" + Block(depth, indent);  // a free-standing block
    }
  }

  engine::IRandom& random_;
};

TEST_F(RandomInput, GeneratedProgramsParseAsThePlainParserParsesThem) {
  ProgramGenerator generator(random);
  int clean = 0;
  for (int round = 0; round < 150; ++round) {
    const std::string program = generator.Program();
    if (Exercise(engine::U16(program), machine)) {
      ++clean;
    } else {
      // Does not stop the test, so each rejected program is printed.
      ADD_FAILURE() << "not a valid program:\n" << program;
    }
  }
  EXPECT_EQ(clean, 150);
}

// The second pass predicts the optional blocks its own way; errors inside and after them.
TEST_F(RandomInput, BlocksWithErrorsParseAsThePlainParserParsesThem) {
  for (const char* source :
       {"?a\n  ?b\n    x = 1 )\n  y = 2\n:\n  z()", "?a\n  x\n:?b\n  y = 1\n:\n  ?c\n    z(\n",
        "?a\n  x = 1\n)\n", "?a\n  ?b\n    ?c\n      f()\n    :\n  g(1\nh()\n",
        "?a\n  for x in y\n    z()\n:\n  w()", "?a\n  b = func()\n    return\n  c()\n",
        "x = 1\n  ?a\n    y = 2 3\n", "?a\n  :\n    b()\n"}) {
    Exercise(engine::U16(source), machine);
  }
}

TEST_F(RandomInput, MutatedProgramsNeverBreakTheCompile) {
  ProgramGenerator generator(random);
  const std::string palette = " \n\t.:?()[]{}=+-*/!&|,\"#@^<>\\abx1";
  for (int round = 0; round < 150; ++round) {
    std::string source = generator.Program();
    // Stops once the edits have erased everything, since no position can be drawn from an empty
    // text.
    for (int edits = 1 + random.Next(6); edits > 0 && !source.empty(); --edits) {
      const size_t at = static_cast<size_t>(random.Next(static_cast<int>(source.size())));
      switch (random.Next(4)) {
        case 0:
          source.erase(at, 1);
          break;
        case 1:
          source.insert(at, 1, palette[static_cast<size_t>(random.Next(static_cast<int>(palette.size())))]);
          break;
        case 2:
          // Doubles up to 11 characters, and substr cuts the length at the end of the text: in "x
          // = 1\n", position 4 with length 5 copies "1\n" and gives "x = 1\n1\n". A length of 0
          // changes nothing.
          source.insert(at, source.substr(at, static_cast<size_t>(random.Next(12))));
          break;
        default:
          source[at] = palette[static_cast<size_t>(random.Next(static_cast<int>(palette.size())))];
      }
    }
    Exercise(engine::U16(source), machine);
  }
}

}  // namespace
}  // namespace Runeweave::Compiler
