// Token types, channels, modes and rule indexes: the numbers that the lexer, the parser and
// every tree walker share, with the names the diagnostics print.
#pragma once

#include <string_view>

namespace Runeweave::Compiler {

// Token types. NULL_ because NULL is a macro; its symbolic name is still "NULL".
namespace TokenType {
// Fixes the integers by which tokens, channels, lexer modes and grammar rules are told apart, and
// declares the functions that turn them into names. Token types run without a gap from 1, while
// channels, modes and rules run from 0. The name tables in Vocabulary.cpp are arrays in this same
// order, so a number added, removed or moved here needs the same change there. The end of input
// lies outside the run and is handled apart by the name functions.
inline constexpr int END_OF_INPUT = -1;
inline constexpr int INDENT = 1;
inline constexpr int DEDENT = 2;
inline constexpr int COMMAND = 3;
inline constexpr int ASCII_BLOCK = 4;
inline constexpr int VAR = 5;
inline constexpr int CONST = 6;
inline constexpr int NEW = 7;
inline constexpr int IMPORT = 8;
inline constexpr int THIS = 9;
inline constexpr int TRUE = 10;
inline constexpr int FALSE = 11;
inline constexpr int NULL_ = 12;
inline constexpr int FUNCTION = 13;
inline constexpr int RETURN = 14;
inline constexpr int FOR = 15;
inline constexpr int IN = 16;
inline constexpr int GREATER_THAN_EQUAL = 17;
inline constexpr int LESS_THAN = 18;
inline constexpr int LESS_THAN_EQUAL = 19;
inline constexpr int LPAREN = 20;
inline constexpr int RPAREN = 21;
// The square brackets; the curly ones follow as LCBRACKET and RCBRACKET.
inline constexpr int LBRACKET = 22;
inline constexpr int RBRACKET = 23;
inline constexpr int LCBRACKET = 24;
inline constexpr int RCBRACKET = 25;
inline constexpr int BREAK = 26;
inline constexpr int CONTINUE = 27;
inline constexpr int EQUAL = 28;
inline constexpr int DOUBLE_EQUAL = 29;
inline constexpr int PLUS = 30;
inline constexpr int MINUS = 31;
inline constexpr int MULTIPLY = 32;
inline constexpr int DIVIDE = 33;
inline constexpr int PLUS_EQUAL = 34;
inline constexpr int MINUS_EQUAL = 35;
inline constexpr int MULTIPLY_EQUAL = 36;
inline constexpr int DIVIDE_EQUAL = 37;
inline constexpr int INCREMENT = 38;
inline constexpr int DECREMENT = 39;
inline constexpr int NOT = 40;
inline constexpr int NOT_EQUAL = 41;
inline constexpr int OR = 42;
inline constexpr int AND = 43;
inline constexpr int DOUBLE_OR = 44;
inline constexpr int DOUBLE_AND = 45;
inline constexpr int COLON = 46;
inline constexpr int QUESTION = 47;
inline constexpr int MOD = 48;
// The comma of ordinary code. The one between command parameters is a type of its own,
// COMMAND_COMMA_SEP, so a test for this number misses it.
inline constexpr int COMMA = 49;
inline constexpr int DOUBLE_DOT = 50;
inline constexpr int DOT = 51;
inline constexpr int HASH = 52;
// Stands apart from the other comparisons at 17 to 19, so a range test over those three would
// leave it out.
inline constexpr int GREATER_THAN = 53;
inline constexpr int LINE_COMMENT = 54;
inline constexpr int BLOCK_COMMENT = 55;
inline constexpr int NUMBER = 56;
inline constexpr int ID = 57;
inline constexpr int COLOR = 58;
inline constexpr int PATH = 59;
inline constexpr int STRING_LITERAL = 60;
inline constexpr int UNQUOTED_STRING = 61;
inline constexpr int LINE_CONT = 62;
inline constexpr int NEWLINE = 63;
inline constexpr int WS = 64;
inline constexpr int INVALID = 65;
// The command tokens come in two runs of five in the same order, one for each command mode: 66 to
// 70 for commas, 71 to 75 for spaces. A type of the first run plus 5 is its counterpart, as 68 and
// 73 are for PARAM.
inline constexpr int COMMAND_COMMA_SEP = 66;
inline constexpr int COMMAND_COMMA_ASCII_BLOCK = 67;
inline constexpr int COMMAND_COMMA_PARAM = 68;
inline constexpr int COMMAND_COMMA_LINE_CONT = 69;
inline constexpr int COMMAND_COMMA_NEWLINE = 70;
inline constexpr int COMMAND_SPACE_SEP = 71;
inline constexpr int COMMAND_SPACE_ASCII_BLOCK = 72;
inline constexpr int COMMAND_SPACE_PARAM = 73;
inline constexpr int COMMAND_SPACE_LINE_CONT = 74;
inline constexpr int COMMAND_SPACE_NEWLINE = 75;
// Tied to the last type by name, so a type appended after it must be named here as well.
inline constexpr int MAX_TOKEN_TYPE = COMMAND_SPACE_NEWLINE;
}  // namespace TokenType

namespace Channel {
inline constexpr int DEFAULT_TOKEN_CHANNEL = 0;
inline constexpr int HIDDEN = 1;
// Comments have a channel apart from HIDDEN, so they can be told from other tokens kept off the
// default channel.
inline constexpr int COMMENT = 2;
}  // namespace Channel

namespace LexerMode {
inline constexpr int DEFAULT_MODE = 0;
inline constexpr int COMMAND_MODE_COMMA = 1;
inline constexpr int COMMAND_MODE_SPACE = 2;
}  // namespace LexerMode

// Rule indexes follow the order of RULE_NAMES. The names keep the grammar's own spelling after the
// prefix, hence the mixed case.
inline constexpr int RULE_program = 0;
inline constexpr int RULE_block = 1;
inline constexpr int RULE_stmt = 2;
inline constexpr int RULE_cmd_stmt = 3;
inline constexpr int RULE_lvalue = 4;
inline constexpr int RULE_assignment = 5;
inline constexpr int RULE_inc_stmt = 6;
inline constexpr int RULE_decl_stmt = 7;
inline constexpr int RULE_import_stmt = 8;
inline constexpr int RULE_new_stmt = 9;
inline constexpr int RULE_qualifiedId = 10;
inline constexpr int RULE_object = 11;
inline constexpr int RULE_array = 12;
inline constexpr int RULE_expression = 13;
inline constexpr int RULE_funcdef = 14;
inline constexpr int RULE_lambda = 15;
inline constexpr int RULE_varlist = 16;
inline constexpr int RULE_invocation = 17;
inline constexpr int RULE_paramlist = 18;
inline constexpr int RULE_if_stmt = 19;
inline constexpr int RULE_else_if_stmt = 20;
inline constexpr int RULE_else_stmt = 21;
inline constexpr int RULE_for_stmt = 22;
inline constexpr int RULE_break_stmt = 23;
inline constexpr int RULE_continue_stmt = 24;
inline constexpr int RULE_return_stmt = 25;
// One more than the last index, and also the size of RULE_NAMES, so it must grow with each new
// rule.
inline constexpr int RULE_COUNT = 26;

// "EOF" for the end of input, "" for a number that is no token type.
[[nodiscard]] std::string_view SymbolicName(int tokenType);
// The fixed text in single quotes where a token has one, else the symbolic name; "<EOF>"
// for the end of input.
[[nodiscard]] std::string_view DisplayName(int tokenType);
// "" for an index that is no rule.
[[nodiscard]] std::string_view RuleName(int ruleIndex);
// Empty for a number outside 0 to 2.
[[nodiscard]] std::string_view ChannelName(int channel);
// Empty for a number that is no mode.
[[nodiscard]] std::string_view ModeName(int mode);

}  // namespace Runeweave::Compiler
