// The names behind the numbers of Vocabulary.h.
#include "script/front/Vocabulary.h"

#include <array>

namespace Runeweave::Compiler {

namespace {
// Translates token types, rule indexes, channels and modes into the names used in messages, with
// constant tables read by position. The public functions differ in how they shift their argument
// before handing it to one shared, bounds-checked lookup. Token types start at 1, so entry i of
// both token tables belongs to type i + 1: COLON is 46 and sits at index 45. Nothing but this
// order ties a name to its number, so a token inserted in the middle of the header's list must be
// inserted at the same place in both tables.
constexpr std::array<std::string_view, 75> SYMBOLIC_NAMES = {"INDENT",
                                                             "DEDENT",
                                                             "COMMAND",
                                                             "ASCII_BLOCK",
                                                             "VAR",
                                                             "CONST",
                                                             "NEW",
                                                             "IMPORT",
                                                             "THIS",
                                                             "TRUE",
                                                             "FALSE",
                                                             "NULL",
                                                             "FUNCTION",
                                                             "RETURN",
                                                             "FOR",
                                                             "IN",
                                                             "GREATER_THAN_EQUAL",
                                                             "LESS_THAN",
                                                             "LESS_THAN_EQUAL",
                                                             "LPAREN",
                                                             "RPAREN",
                                                             "LBRACKET",
                                                             "RBRACKET",
                                                             "LCBRACKET",
                                                             "RCBRACKET",
                                                             "BREAK",
                                                             "CONTINUE",
                                                             "EQUAL",
                                                             "DOUBLE_EQUAL",
                                                             "PLUS",
                                                             "MINUS",
                                                             "MULTIPLY",
                                                             "DIVIDE",
                                                             "PLUS_EQUAL",
                                                             "MINUS_EQUAL",
                                                             "MULTIPLY_EQUAL",
                                                             "DIVIDE_EQUAL",
                                                             "INCREMENT",
                                                             "DECREMENT",
                                                             "NOT",
                                                             "NOT_EQUAL",
                                                             "OR",
                                                             "AND",
                                                             "DOUBLE_OR",
                                                             "DOUBLE_AND",
                                                             "COLON",
                                                             "QUESTION",
                                                             "MOD",
                                                             "COMMA",
                                                             "DOUBLE_DOT",
                                                             "DOT",
                                                             "HASH",
                                                             "GREATER_THAN",
                                                             "LINE_COMMENT",
                                                             "BLOCK_COMMENT",
                                                             "NUMBER",
                                                             "ID",
                                                             "COLOR",
                                                             "PATH",
                                                             "STRING_LITERAL",
                                                             "UNQUOTED_STRING",
                                                             "LINE_CONT",
                                                             "NEWLINE",
                                                             "WS",
                                                             "INVALID",
                                                             "COMMAND_COMMA_SEP",
                                                             "COMMAND_COMMA_ASCII_BLOCK",
                                                             "COMMAND_COMMA_PARAM",
                                                             "COMMAND_COMMA_LINE_CONT",
                                                             "COMMAND_COMMA_NEWLINE",
                                                             "COMMAND_SPACE_SEP",
                                                             "COMMAND_SPACE_ASCII_BLOCK",
                                                             "COMMAND_SPACE_PARAM",
                                                             "COMMAND_SPACE_LINE_CONT",
                                                             "COMMAND_SPACE_NEWLINE"};
// Runs parallel to SYMBOLIC_NAMES, entry for entry, with the quotes stored as part of the text.
// The two tables differ just where a token has a fixed spelling: type 13 is FUNCTION in the first
// table and 'func' here. Tokens without one repeat their symbolic name, and so do LBRACKET,
// RBRACKET and COMMA. The quoted comma belongs to COMMAND_COMMA_SEP, type 66, so a message that
// shows ',' speaks of the separator in a command and one that shows COMMA speaks of type 49.
constexpr std::array<std::string_view, 75> DISPLAY_NAMES = {"INDENT",
                                                            "DEDENT",
                                                            "COMMAND",
                                                            "ASCII_BLOCK",
                                                            "'var'",
                                                            "'const'",
                                                            "'new'",
                                                            "'import'",
                                                            "'this'",
                                                            "'true'",
                                                            "'false'",
                                                            "'null'",
                                                            "'func'",
                                                            "'return'",
                                                            "'for'",
                                                            "'in'",
                                                            "'>='",
                                                            "'<'",
                                                            "'<='",
                                                            "'('",
                                                            "')'",
                                                            "LBRACKET",
                                                            "RBRACKET",
                                                            "'{'",
                                                            "'}'",
                                                            "'break'",
                                                            "'continue'",
                                                            "'='",
                                                            "'=='",
                                                            "'+'",
                                                            "'-'",
                                                            "'*'",
                                                            "'/'",
                                                            "'+='",
                                                            "'-='",
                                                            "'*='",
                                                            "'/='",
                                                            "'++'",
                                                            "'--'",
                                                            "'!'",
                                                            "'!='",
                                                            "'|'",
                                                            "'&'",
                                                            "'||'",
                                                            "'&&'",
                                                            "':'",
                                                            "'?'",
                                                            "'%'",
                                                            "COMMA",
                                                            "'..'",
                                                            "'.'",
                                                            "'#'",
                                                            "'>'",
                                                            "LINE_COMMENT",
                                                            "BLOCK_COMMENT",
                                                            "NUMBER",
                                                            "ID",
                                                            "COLOR",
                                                            "PATH",
                                                            "STRING_LITERAL",
                                                            "UNQUOTED_STRING",
                                                            "LINE_CONT",
                                                            "NEWLINE",
                                                            "WS",
                                                            "INVALID",
                                                            "','",
                                                            "COMMAND_COMMA_ASCII_BLOCK",
                                                            "COMMAND_COMMA_PARAM",
                                                            "COMMAND_COMMA_LINE_CONT",
                                                            "COMMAND_COMMA_NEWLINE",
                                                            "COMMAND_SPACE_SEP",
                                                            "COMMAND_SPACE_ASCII_BLOCK",
                                                            "COMMAND_SPACE_PARAM",
                                                            "COMMAND_SPACE_LINE_CONT",
                                                            "COMMAND_SPACE_NEWLINE"};
// Indexed directly by the RULE_ constants, which start at 0, so no shift is needed:
// RULE_expression is 13 and names the fourteenth entry. The size comes from RULE_COUNT, so a name
// too many fails to compile, but a name too few does not: the array is then filled up with empty
// views, and the last rule would print as nothing. Raise the count and add the name together.
constexpr std::array<std::string_view, RULE_COUNT> RULE_NAMES = {
    "program",   "block",       "stmt",       "cmd_stmt",      "lvalue",     "assignment", "inc_stmt",
    "decl_stmt", "import_stmt", "new_stmt",   "qualifiedId",   "object",     "array",      "expression",
    "funcdef",   "lambda",      "varlist",    "invocation",    "paramlist",  "if_stmt",    "else_if_stmt",
    "else_stmt", "for_stmt",    "break_stmt", "continue_stmt", "return_stmt"};
// In the order of the Channel constants, from 0. The first two are ANTLR's own predefined
// channels, and COMMENT, at 2, takes the first number ANTLR leaves to a grammar.
constexpr std::array<std::string_view, 3> CHANNEL_NAMES = {"DEFAULT_TOKEN_CHANNEL", "HIDDEN", "COMMENT"};
// In the order of the LexerMode constants. Mode 0 is the one an ANTLR lexer starts in; the other
// two match the two families of COMMAND_ token types, comma and space.
constexpr std::array<std::string_view, 3> MODE_NAMES = {"DEFAULT_MODE", "COMMAND_MODE_COMMA",
                                                        "COMMAND_MODE_SPACE"};

// Shared by the five name functions, with the table's size deduced from the argument, so a table
// can grow without a change here. An index outside the table gives an empty view instead of an
// exception, which lets a caller pass a number it has not checked and test the answer with
// empty(). The views refer to string literals, so a returned name stays valid for the whole run
// and needs no copy.
template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& table, int index) {
  // The sign is tested first, since a negative index turned into size_t becomes a huge number. For
  // the 75 token names, indexes 0 to 74 pass, while -1 and 75 both give the empty view.
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)]
                                                           : std::string_view();
}
}  // namespace

// Gives the bare grammar name, the same for a keyword as for a token with variable text: type 5
// gives VAR, where DisplayName gives 'var' in quotes.
std::string_view SymbolicName(int tokenType) {
  // The end of input is -1 and has no table entry. Without this test the shift below would make it
  // -2, and it would come back as an unknown type with an empty name.
  if (tokenType == TokenType::END_OF_INPUT) return "EOF";
  // Type 1 maps to index 0 and type 75 to index 74. Type 0, which ANTLR reserves as its invalid
  // type, becomes -1 and so has no name. Do not confuse it with this grammar's own INVALID token,
  // type 65, which does have one.
  return Lookup(SYMBOLIC_NAMES, tokenType - 1);
}

// Suited to messages about expected or unexpected tokens, because it shows what a writer would
// type: type 17 gives '>=' with its quotes. The text cannot serve as a key back to the symbolic
// name.
std::string_view DisplayName(int tokenType) {
  // Answered ahead of the table as in SymbolicName, but in angle brackets, the form ANTLR itself
  // prints for the end of input.
  if (tokenType == TokenType::END_OF_INPUT) return "<EOF>";
  // The same shift by one as for the symbolic names, so both functions have an empty answer for
  // exactly the same numbers.
  return Lookup(DISPLAY_NAMES, tokenType - 1);
}

// Takes the index a rule node carries in the parse tree, not a token type. The two ranges overlap,
// and a mix-up goes unnoticed: 3 is cmd_stmt here and COMMAND as a token.
std::string_view RuleName(int ruleIndex) {
  // Valid from 0 to RULE_COUNT - 1, that is 0 to 25; 26 already gives the empty view.
  return Lookup(RULE_NAMES, ruleIndex);
}
std::string_view ChannelName(int channel) {
  // No shift, since channel 0 is a real channel: 0 gives DEFAULT_TOKEN_CHANNEL, 2 gives COMMENT
  // and 3 gives the empty view.
  return Lookup(CHANNEL_NAMES, channel);
}
std::string_view ModeName(int mode) {
  // Mode 1 gives COMMAND_MODE_COMMA. As with channels, 0 is a proper mode and not a marker for
  // none.
  return Lookup(MODE_NAMES, mode);
}

}  // namespace Runeweave::Compiler
