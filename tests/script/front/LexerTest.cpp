// Golden tables of the lexer: source text to token types and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/front/Tokenizer.h"
#include "script/front/Vocabulary.h"

namespace Runeweave::Compiler {
namespace {

// These words become commands only where a statement begins and regardless of case: "Equip sword"
// is a command, while "x = equip" and an "equip" inside square brackets give an ID.
const std::vector<std::u16string> GAME_COMMANDS = {u">",      u"play",    u"equipr",  u"equipl",
                                                   u"equipf", u"equip",   u"loadout", u"activate",
                                                   u"enable", u"disable", u"profile", u"brew"};

// "NAME" where the text says nothing more (fixed texts, layout tokens), else "NAME 'text'".
std::string Describe(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& token : tokens) {
    if (!out.empty()) out += ", ";
    out += SymbolicName(token.type);
    const std::string text = engine::U8(token.text);
    // The cast matters where char is signed: a byte of a multi-byte character would be negative
    // there and pass as ASCII. A full-width bracket therefore keeps its text in the output, which
    // tells it apart from the plain one.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // This relies on the order of the token types: those from VAR to GREATER_THAN are taken to
    // have one fixed spelling. A type with variable text placed inside that range would lose its
    // text in these tables.
    const bool fixedText =
        ascii && ((token.type >= TokenType::VAR && token.type <= TokenType::GREATER_THAN) ||
                  token.type == TokenType::COMMAND_COMMA_SEP);  // ASCII: not the full-width forms
    const bool plain = fixedText || token.type == TokenType::NEWLINE || token.type == TokenType::INDENT ||
                       token.type == TokenType::DEDENT || token.type == TokenType::END_OF_INPUT;
    if (!plain) out += " '" + text + "'";
  }
  return out;
}

// The source is UTF-8 and is converted before lexing; the tokens are written as Describe prints
// them, so a change to its format touches every table here.
struct LexCase {
  const char* source;
  const char* tokens;
};

class LexerTable : public testing::TestWithParam<LexCase> {};

TEST_P(LexerTable, GivesTheTokens) {
  EXPECT_EQ(Describe(Tokenize(engine::U16(GetParam().source), GAME_COMMANDS)), GetParam().tokens)
      << GetParam().source;
}

// A run of blank lines gives one NEWLINE, even if one of them holds spaces. Square brackets
// swallow line breaks, but round ones don't, so "(1,\n 2)" contains NEWLINE and INDENT. In "?a\n
// x\n y\n  z" the widths are 2, 1 and 2: "y" lowers the current width without closing the block,
// so "z" opens another, and two DEDENT tokens follow at the end. A block still open at the end of
// input gets a NEWLINE before its DEDENT, while a plain last line gets none.
INSTANTIATE_TEST_SUITE_P(
    Layout, LexerTable,
    testing::Values(
        LexCase{"a = 1\n\n\n  \nb = 2", "ID 'a', EQUAL, NUMBER '1', NEWLINE, ID 'b', EQUAL, NUMBER '2', EOF"},
        LexCase{"  a\nb", "INDENT, ID 'a', NEWLINE, DEDENT, ID 'b', EOF"},
        LexCase{"?a\n  x = 1",
                "QUESTION, ID 'a', NEWLINE, INDENT, ID 'x', EQUAL, NUMBER '1', NEWLINE, DEDENT, EOF"},
        // A line less indented than its block but more than the one around stays in the block.
        LexCase{"?a\n  x\n y\n  z",
                "QUESTION, ID 'a', NEWLINE, INDENT, ID 'x', NEWLINE, ID 'y', NEWLINE, INDENT, "
                "ID 'z', NEWLINE, DEDENT, DEDENT, EOF"},
        LexCase{"?a\n  ?b\n    x\n  y",
                "QUESTION, ID 'a', NEWLINE, INDENT, QUESTION, ID 'b', NEWLINE, INDENT, "
                "ID 'x', NEWLINE, DEDENT, ID 'y', NEWLINE, DEDENT, EOF"},
        LexCase{"x\n\ty", "ID 'x', NEWLINE, INDENT, ID 'y', NEWLINE, DEDENT, EOF"},
        LexCase{"[1,\n 2,\n 3]", "LBRACKET, NUMBER '1', COMMA, NUMBER '2', COMMA, NUMBER '3', RBRACKET, EOF"},
        LexCase{"(1,\n 2)",
                "LPAREN, NUMBER '1', COMMA, NEWLINE, INDENT, NUMBER '2', RPAREN, NEWLINE, DEDENT, EOF"},
        LexCase{"x = 1 +\n  ^ 2", "ID 'x', EQUAL, NUMBER '1', PLUS, NUMBER '2', EOF"},
        LexCase{"a.b\n  .y", "ID 'a', DOT, ID 'b', DOT, ID 'y', EOF"},
        LexCase{"a\n// note\nb", "ID 'a', LINE_COMMENT '// note', NEWLINE, ID 'b', EOF"},
        LexCase{"a\n/* x */ b", "ID 'a', BLOCK_COMMENT '/* x */', ID 'b', EOF"},
        LexCase{"a\n", "ID 'a', NEWLINE, EOF"}));

// The command word decides how the rest of its line is split. After ">" the parameters are divided
// at commas and keep their leading space; after "equip" or "play" they are divided at spaces, and
// the spaces are tokens too. Command text knows no comments or operators, so "//" and "=" are
// plain parameters. A "^" at the start of the next line continues the command with a further
// parameter and no separator. ">=" is lexed as the operator even at the start of a line.
INSTANTIATE_TEST_SUITE_P(
    Commands, LexerTable,
    testing::Values(
        LexCase{"> hello, world",
                "COMMAND '>', COMMAND_COMMA_PARAM ' hello', COMMAND_COMMA_SEP, COMMAND_COMMA_PARAM ' world', "
                "EOF"},
        LexCase{">a // b,c",
                "COMMAND '>', COMMAND_COMMA_PARAM 'a // b', COMMAND_COMMA_SEP, COMMAND_COMMA_PARAM 'c', EOF"},
        LexCase{"equip Big Sword // x",
                "COMMAND 'equip', COMMAND_SPACE_SEP ' ', COMMAND_SPACE_PARAM 'Big', COMMAND_SPACE_SEP ' ', "
                "COMMAND_SPACE_PARAM 'Sword', COMMAND_SPACE_SEP ' ', COMMAND_SPACE_PARAM '//', "
                "COMMAND_SPACE_SEP ' ', "
                "COMMAND_SPACE_PARAM 'x', EOF"},
        LexCase{"Equip sword", "COMMAND 'Equip', COMMAND_SPACE_SEP ' ', COMMAND_SPACE_PARAM 'sword', EOF"},
        LexCase{"x = equip", "ID 'x', EQUAL, ID 'equip', EOF"},
        LexCase{"play = 1",
                "COMMAND 'play', COMMAND_SPACE_SEP ' ', COMMAND_SPACE_PARAM '=', COMMAND_SPACE_SEP ' ', "
                "COMMAND_SPACE_PARAM '1', EOF"},
        LexCase{">", "COMMAND '>', EOF"}, LexCase{">\nx", "COMMAND '>', NEWLINE, ID 'x', EOF"},
        LexCase{">=5", "GREATER_THAN_EQUAL, NUMBER '5', EOF"},
        LexCase{"> a\n^b\nx",
                "COMMAND '>', COMMAND_COMMA_PARAM ' a', COMMAND_COMMA_PARAM 'b', NEWLINE, ID 'x', EOF"},
        LexCase{"?a\n  > hi\nb",
                "QUESTION, ID 'a', NEWLINE, INDENT, COMMAND '>', COMMAND_COMMA_PARAM ' hi', NEWLINE, DEDENT, "
                "ID 'b', EOF"},
        LexCase{"[\nequip]", "LBRACKET, ID 'equip', RBRACKET, EOF"},
        LexCase{"> ascii\nx", "COMMAND '>', COMMAND_COMMA_PARAM ' ascii', NEWLINE, ID 'x', EOF"}));

// A path is recognised after "import" or "new"; after "=" the same slash is a division. "123abc"
// is a colour without its "#", but "ffffff" is a name. In "a\"b" the escaped quote belongs to the
// string, while in "c\" no later quote exists, so that one closes it. An ascii block needs its
// "asciiend" at the very start of a line: indented by two spaces, it is an ordinary name and no
// block forms.
INSTANTIATE_TEST_SUITE_P(
    Literals, LexerTable,
    testing::Values(
        LexCase{"#ff0000 #red 123abc ffffff # 1234567",
                "COLOR '#ff0000', COLOR '#red', COLOR '123abc', ID 'ffffff', HASH, NUMBER '1234567', EOF"},
        LexCase{"import Folder/Sub", "IMPORT, PATH 'Folder/Sub', EOF"},
        LexCase{"import Name", "IMPORT, ID 'Name', EOF"},
        LexCase{"new a\\b.c, x", "NEW, PATH 'a\\b.c', COMMA, ID 'x', EOF"},
        LexCase{"import Lib/x // c", "IMPORT, ID 'Lib', DIVIDE, ID 'x', LINE_COMMENT '// c', EOF"},
        LexCase{"import Lib/x// c", "IMPORT, PATH 'Lib/x', LINE_COMMENT '// c', EOF"},
        LexCase{"x = a/b", "ID 'x', EQUAL, ID 'a', DIVIDE, ID 'b', EOF"},
        LexCase{"x = /* open", "ID 'x', EQUAL, BLOCK_COMMENT '/* open', EOF"},
        LexCase{"ascii\n ab\nasciiend", "ASCII_BLOCK 'ascii\n ab\nasciiend', EOF"},
        LexCase{"ascii\nab\n  asciiend",
                "ID 'ascii', NEWLINE, ID 'ab', NEWLINE, INDENT, ID 'asciiend', NEWLINE, "
                "DEDENT, EOF"},
        // No "asciiend" line after the break that follows "ascii": no block can match.
        LexCase{"ascii\nasciiend\nascii\nb", "ID 'ascii', NEWLINE, ID 'asciiend', NEWLINE, ID 'ascii', NEWLINE, "
                                          "ID 'b', EOF"},
        LexCase{"ascii\r\nb\r\nasciiend\nascii\r\n", "ASCII_BLOCK 'ascii\r\nb\r\nasciiend', NEWLINE, ID 'ascii', NEWLINE, EOF"},
        LexCase{"> x,ascii\n\nasciiend",
                "COMMAND '>', COMMAND_COMMA_PARAM ' x', COMMAND_COMMA_SEP, COMMAND_COMMA_ASCII_BLOCK "
                "'ascii\n\nasciiend', EOF"},
        LexCase{"x = 3d", "ID 'x', EQUAL, UNQUOTED_STRING '3d', EOF"},
        LexCase{"x = @hp@", "ID 'x', EQUAL, UNQUOTED_STRING '@hp@', EOF"}, LexCase{"\"", "INVALID '\"', EOF"},
        LexCase{"\"a\\\"b\" \"c\\\"", "STRING_LITERAL '\"a\\\"b\"', STRING_LITERAL '\"c\\\"', EOF"},
        LexCase{"\"a\n^b\"", "STRING_LITERAL '\"a\n^b\"', EOF"},
        LexCase{"var variable in", "VAR, ID 'variable', IN, EOF"},
        LexCase{"\xEF\xBC\xBB"
                "1\xEF\xBC\xBD",
                "LBRACKET '\xEF\xBC\xBB', NUMBER '1', RBRACKET '\xEF\xBC\xBD', EOF"}));

// White space at a line's end that the rules would take for text (U+3000, U+00A0) is blank:
// no token runs into it, and a line of it is a blank line.
INSTANTIATE_TEST_SUITE_P(
    TrailingBlanks, LexerTable,
    testing::Values(
        LexCase{"var x = 1\xE3\x80\x80", "VAR, ID 'x', EQUAL, NUMBER '1', EOF"},
        LexCase{"x = abc \xC2\xA0\ny", "ID 'x', EQUAL, ID 'abc', NEWLINE, ID 'y', EOF"},
        LexCase{"?a\n  x\n \xE3\x80\x80\n  y",
                "QUESTION, ID 'a', NEWLINE, INDENT, ID 'x', NEWLINE, ID 'y', NEWLINE, DEDENT, EOF"},
        LexCase{"equip sword\xE3\x80\x80", "COMMAND 'equip', COMMAND_SPACE_SEP ' ', COMMAND_SPACE_PARAM 'sword', EOF"},
        LexCase{">hi \xE3\x80\x80\nx", "COMMAND '>', COMMAND_COMMA_PARAM 'hi', NEWLINE, ID 'x', EOF"},
        LexCase{"import Folder/Sub\xC2\xA0", "IMPORT, PATH 'Folder/Sub', EOF"},
        LexCase{"x = /* a\xE3\x80\x80\nb */ y", "ID 'x', EQUAL, BLOCK_COMMENT '/* a\xE3\x80\x80\nb */', ID 'y', EOF"},
        LexCase{"\"a\xE3\x80\x80\n^b\"", "STRING_LITERAL '\"a\xE3\x80\x80\n^b\"', EOF"},
        LexCase{"> a\xE3\x80\x80\n^b",
                "COMMAND '>', COMMAND_COMMA_PARAM ' a\xE3\x80\x80', COMMAND_COMMA_PARAM 'b', EOF"}));

// In "x = \"...\"" the opening quote is unit 4, the emoji takes units 5 and 6, and the closing
// quote is unit 7, so stopIndex names the last unit and not the one after it. Lines count from 1,
// columns and indexes from 0.
TEST(Lexer, PositionsCountUtf16UnitsAndLinesFromOne) {
  const std::vector<Token> tokens = Tokenize(u"x = \"\U0001F600\"\n  y", {});
  ASSERT_EQ(Describe(tokens),
            "ID 'x', EQUAL, STRING_LITERAL '\"\U0001F600\"', NEWLINE, INDENT, ID 'y', NEWLINE, DEDENT, EOF");
  const Token& string = tokens[2];
  EXPECT_EQ(string.line, 1);
  EXPECT_EQ(string.column, 4);
  EXPECT_EQ(string.startIndex, 4);
  EXPECT_EQ(string.stopIndex, 7);  // the emoji is two code units
  // NEWLINE and INDENT stand where the lexer is after the line break and the indentation.
  EXPECT_EQ(tokens[3].text, u"\n");
  EXPECT_EQ(tokens[3].line, 2);
  EXPECT_EQ(tokens[3].column, 2);
  // The INDENT token carries the spaces themselves, which is where its text differs from a
  // DEDENT's, which is empty.
  EXPECT_EQ(tokens[4].text, u"  ");
  EXPECT_EQ(tokens[5].line, 2);
  EXPECT_EQ(tokens[5].column, 2);
  // The closing DEDENT takes the line of the last real token.
  EXPECT_EQ(tokens[7].line, 2);
  EXPECT_EQ(tokens[7].text, u"");
  EXPECT_EQ(tokens[8].text, u"<EOF>");
}

// An "ascii" that no later "asciiend" closes is scanned to its line's end, not the input's.
TEST(Lexer, ManyAsciiLinesWithoutTheirEndLexInLinearTime) {
  // Each of these words could open a block, so each one raises the question whether an end
  // follows. Answering it by reading on to the end of the input would cost quadratic time.
  std::u16string source;
  constexpr int LINES = 20000;
  for (int i = 0; i < LINES; ++i) source += u"ascii\n";
  // The steady clock can't be set back or forward during the run, so the measured time stays
  // meaningful.
  const auto start = std::chrono::steady_clock::now();
  const std::vector<Token> tokens = Tokenize(source, {});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // With 20,000 lines that makes 40,001 tokens.
  ASSERT_EQ(tokens.size(), 2u * LINES + 1);  // an ID and a line end each, then the end
  EXPECT_EQ(tokens.front().type, TokenType::ID);
  // Generous: a scan to the end of the input at every line took minutes here.
  EXPECT_LT(took.count(), 30.0);
}

// No token precedes the first line's indentation, and the lexer reports that to the log but goes
// on and still delivers a full token list.
TEST(Lexer, FirstLineOfSpacesLogsTheMissingLastToken) {
  std::vector<std::string> logged;
  // The sink refers to a local vector, so it must be taken off before the test returns.
  HostLog::SetSink([&](engine::LogSeverity, std::string_view text) { logged.emplace_back(text); });
  EXPECT_EQ(Describe(Tokenize(u"  \nx", {})), "INDENT, NEWLINE, DEDENT, ID 'x', EOF");
  HostLog::SetSink({});
  EXPECT_EQ(logged, std::vector<std::string>{"Bad parsing in lexer. 'lastToken' is null."});
}

}  // namespace
}  // namespace Runeweave::Compiler
