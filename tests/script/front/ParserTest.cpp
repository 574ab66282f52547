// Golden tables of the parser: source text to tree shape, with the recovery from syntax errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/front/RuneweaveParser.h"
#include "script/front/Vocabulary.h"

namespace Runeweave::Compiler {
namespace {

// A shorter list than the lexer's table, enough for both kinds of command: ">" with parameters
// split at commas, the others with parameters split at spaces.
const std::vector<std::u16string> COMMANDS = {u">", u"play", u"equip"};

// Parses quietly: the diagnostic lines have their own test.
std::unique_ptr<SyntaxTree> ParseProgram(const std::string& source) {
  // The sink is shared by the whole process, so it is silent only around the parse. A test that
  // wants the diagnostic lines sets its own sink and calls the parser directly instead of this
  // helper.
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  auto tree = RuneweaveParser::Program(engine::U16(source), COMMANDS);
  HostLog::SetSink({});
  // The tree owns its nodes, and the tests hold plain pointers and references into it. The
  // returned pointer must therefore be kept in a variable for as long as a node is in use.
  return tree;
}

// The first node of a rule in pre-order.
const ParseNode* First(const SyntaxTree& tree, int ruleIndex) {
  // Nodes are numbered in pre-order, so the lowest matching index is the first node met and an
  // outer node comes before those nested in it. For "x = a + b * c" the first expression is thus
  // the whole sum, not "a".
  for (size_t i = 0; i < tree.NodeCount(); ++i) {
    if (tree.NodeAt(i).RuleIndex() == ruleIndex) return &tree.NodeAt(i);
  }
  // Null means that the tree has no node of the rule; the table test asserts on it before printing
  // the subtree.
  return nullptr;
}

// The shape is what ToStringTree prints: a rule's name and children in parentheses, and a leaf as
// its bare text. A bracket from the source therefore appears as a loose "(" or ")" between spaces.
struct ShapeCase {
  const char* source;
  int rule;  // the subtree shown: the first node of this rule
  const char* shape;
};

class ParserShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(ParserShapes, BuildsTheTree) {
  auto tree = ParseProgram(GetParam().source);
  const ParseNode* node = First(*tree, GetParam().rule);
  ASSERT_NE(node, nullptr) << GetParam().source;
  EXPECT_EQ(node->ToStringTree(), GetParam().shape) << GetParam().source;
}

// The nesting shows precedence and grouping. "b * c" sits inside the right side of "+", and "a - b
// - c" groups to the left. "!" binds tighter than "=", comparisons bind tighter than "&", and "&&"
// tighter than "||". A dotted name is one qualifiedId until a call interrupts it: in "a.b(1).c"
// the first dot lies inside the name and the second applies to the call's result. "big boo" is a
// value only as a pair, while "boo" alone is a name. A trailing comma stays in the tree as a leaf,
// so counting commas doesn't count elements.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ParserShapes,
    testing::Values(
        ShapeCase{"x = a + b * c", RULE_expression,
                  "(expression (expression (qualifiedId a)) + (expression (expression (qualifiedId b)) * "
                  "(expression (qualifiedId c))))"},
        ShapeCase{"x = a - b - c", RULE_expression,
                  "(expression (expression (expression (qualifiedId a)) - (expression (qualifiedId b))) - "
                  "(expression (qualifiedId c)))"},
        ShapeCase{
            "x = f(x).y", RULE_expression,
            "(expression (expression (expression (qualifiedId f)) ( (paramlist (expression (qualifiedId x))) "
            ")) . y)"},
        ShapeCase{
            "x = a.b(1).c", RULE_expression,
            "(expression (expression (expression (qualifiedId a . b)) ( (paramlist (expression 1)) )) . c)"},
        // A line that begins with '.' continues the one before.
        ShapeCase{"x = f()\n  .y", RULE_expression,
                  "(expression (expression (expression (qualifiedId f)) ( )) . y)"},
        ShapeCase{"x = (a)", RULE_expression, "(expression ( (expression (qualifiedId a)) ))"},
        ShapeCase{"x = big boo", RULE_expression, "(expression big boo)"},
        ShapeCase{"x = boo", RULE_expression, "(expression (qualifiedId boo))"},
        ShapeCase{"x = -a.b", RULE_expression, "(expression - (expression (qualifiedId a . b)))"},
        ShapeCase{"x = a - -b", RULE_expression,
                  "(expression (expression (qualifiedId a)) - (expression - (expression (qualifiedId b))))"},
        ShapeCase{"x = 2 * -3", RULE_expression,
                  "(expression (expression 2) * (expression - (expression 3)))"},
        ShapeCase{"x = !a = b", RULE_expression,
                  "(expression (expression ! (expression (qualifiedId a))) = (expression (qualifiedId b)))"},
        ShapeCase{"y = x++ + 1", RULE_expression,
                  "(expression (expression (inc_stmt (qualifiedId x) ++)) + (expression 1))"},
        ShapeCase{
            "?foe = big boo & hp < 5\n  x()", RULE_expression,
            "(expression (expression (expression (qualifiedId foe)) = (expression big boo)) & (expression "
            "(expression (qualifiedId hp)) < (expression 5)))"},
        ShapeCase{"x = a || b && c", RULE_expression,
                  "(expression (expression (qualifiedId a)) || (expression (expression (qualifiedId b)) && "
                  "(expression (qualifiedId c))))"},
        ShapeCase{"x = a[0]", RULE_expression,
                  "(expression (expression (qualifiedId a)) [ (expression 0) ])"},
        ShapeCase{"x = {a: 1, b: 2,}", RULE_object, "(object { a : (expression 1) , b : (expression 2) , })"},
        ShapeCase{"x = {}", RULE_object, "(object { })"}, ShapeCase{"x = {,}", RULE_object, "(object { , })"},
        ShapeCase{"x = [1, 2,]", RULE_array, "(array [ (expression 1) , (expression 2) , ])"},
        ShapeCase{"x = [,]", RULE_array, "(array [ , ])"},
        ShapeCase{"var a = new Thing", RULE_decl_stmt,
                  "(decl_stmt var a = (expression (new_stmt new Thing)))"},
        ShapeCase{"var b = import Lib", RULE_decl_stmt,
                  "(decl_stmt var b = (expression (import_stmt import Lib)))"},
        ShapeCase{"var f = func(a, b)\n  return a", RULE_lambda,
                  "(lambda func ( (varlist a , b) ) <NEWLINE> (block <INDENT> (stmt (return_stmt return "
                  "(expression "
                  "(qualifiedId a))) <NEWLINE>) <DEDENT>))"}));

// An lvalue splits off the last step of its target: "a.b.c = 1" has the expression "a.b" followed
// by ".c", so the part before can be evaluated first and the assignment made on its result. The
// else parts are children of the if_stmt and not nested in one another. An if without an indented
// line below it simply has no block, and the "x()" after it is a statement of its own. Command
// parameters keep their leading space, which shows as a double space in the shape.
INSTANTIATE_TEST_SUITE_P(
    Statements, ParserShapes,
    testing::Values(
        ShapeCase{"a = 1", RULE_program,
                  "(program (stmt (assignment (lvalue a) = (expression 1)) <EOF>) <EOF>)"},
        ShapeCase{"a.b.c = 1", RULE_lvalue, "(lvalue (expression (qualifiedId a . b)) . c)"},
        ShapeCase{"a[0][1] = 2", RULE_lvalue,
                  "(lvalue (expression (expression (qualifiedId a)) [ (expression 0) ]) [ (expression 1) ])"},
        ShapeCase{
            "f()(2)", RULE_invocation,
            "(invocation (expression (expression (qualifiedId f)) ( )) ( (paramlist (expression 2)) ))"},
        ShapeCase{"x += 2", RULE_assignment, "(assignment (lvalue x) += (expression 2))"},
        ShapeCase{"--a.b", RULE_inc_stmt, "(inc_stmt -- (qualifiedId a . b))"},
        ShapeCase{"const k = 1", RULE_decl_stmt, "(decl_stmt const k = (expression 1))"},
        ShapeCase{"import Folder/Sub", RULE_stmt, "(stmt (import_stmt import Folder/Sub) <EOF>)"},
        ShapeCase{"new Folder/Sub", RULE_stmt, "(stmt (new_stmt new Folder/Sub) <EOF>)"},
        ShapeCase{">", RULE_stmt, "(stmt (cmd_stmt >) <EOF>)"},
        ShapeCase{"> hi, you\nx = 1", RULE_stmt, "(stmt (cmd_stmt >  hi ,  you) <NEWLINE>)"},
        ShapeCase{
            "?a\n  x()\n:?b\n  y()\n:\n  z()", RULE_if_stmt,
            "(if_stmt ? (expression (qualifiedId a)) <NEWLINE> (block <INDENT> (stmt (invocation (expression "
            "(qualifiedId x)) ( )) <NEWLINE>) <DEDENT>) (else_if_stmt : ? (expression (qualifiedId b)) "
            "<NEWLINE> (block <INDENT> (stmt (invocation (expression (qualifiedId y)) ( )) <NEWLINE>) "
            "<DEDENT>)) (else_stmt : <NEWLINE> (block <INDENT> (stmt (invocation (expression (qualifiedId "
            "z)) "
            "( )) <NEWLINE>) <DEDENT>)))"},
        ShapeCase{"?a\nx()", RULE_program,
                  "(program (stmt (if_stmt ? (expression (qualifiedId a)) <NEWLINE>)) (stmt (invocation "
                  "(expression "
                  "(qualifiedId x)) ( )) <EOF>) <EOF>)"},
        ShapeCase{
            "for i = 1..3\n  x()", RULE_for_stmt,
            "(for_stmt for i = (expression 1) .. (expression 3) <NEWLINE> (block <INDENT> (stmt (invocation "
            "(expression (qualifiedId x)) ( )) <NEWLINE>) <DEDENT>))"},
        ShapeCase{
            "for x : list\n  break", RULE_for_stmt,
            "(for_stmt for x : (expression (qualifiedId list)) <NEWLINE> (block <INDENT> (stmt (break_stmt "
            "break) <NEWLINE>) <DEDENT>))"},
        ShapeCase{
            "func f(a)\n  return", RULE_funcdef,
            "(funcdef func f ( (varlist a) ) <NEWLINE> (block <INDENT> (stmt (return_stmt return) <NEWLINE>) "
            "<DEDENT>))"}));

// A failed rule shows as "rule!", an error leaf as "!text".
INSTANTIATE_TEST_SUITE_P(
    Recovery, ParserShapes,
    testing::Values(
        // Decided at 'var': the missing line break before the lambda's next statement is assumed.
        ShapeCase{
            "var f = func()\n  return 1\nx = 2", RULE_program,
            "(program (stmt (decl_stmt var f = (expression (lambda func ( ) <NEWLINE> (block <INDENT> (stmt "
            "(return_stmt return (expression 1)) <NEWLINE>) <DEDENT>))))) (stmt (assignment (lvalue x) = "
            "(expression 2)) <EOF>) <EOF>)"},
        // Still open when 'x' arrives: the statement fails as a whole.
        ShapeCase{
            "f = func()\n  return 1\nx = 2", RULE_program,
            "(program (stmt!) (stmt! !f !=) (stmt!) (stmt! !func) (stmt! !( !)) <NEWLINE> (block <INDENT> "
            "(stmt (return_stmt return (expression 1)) <NEWLINE>) <DEDENT>) (stmt (assignment (lvalue x) = "
            "(expression 2)) <EOF>) <EOF>)"},
        ShapeCase{
            "var a = 1 b = 2", RULE_program,
            "(program (stmt (decl_stmt var a = (expression 1))) (stmt (assignment (lvalue b) = (expression "
            "2)) <EOF>) <EOF>)"},
        ShapeCase{"a = 1 b = 2", RULE_program,
                  "(program (stmt!) (stmt! !a !=) (stmt!) (stmt! !1) (stmt (assignment (lvalue b) = "
                  "(expression 2)) "
                  "<EOF>) <EOF>)"},
        ShapeCase{"var x = 1 )", RULE_program,
                  "(program (stmt (decl_stmt var x = (expression 1)) !) <EOF>) <EOF>)"},
        ShapeCase{"x = 1 )", RULE_program, "(program (stmt!) (stmt! !x !=) (stmt!) (stmt! !1 !)) <EOF>)"},
        ShapeCase{
            "for i = 1..3\nx = 1", RULE_program,
            "(program (stmt (for_stmt for i = (expression 1) .. (expression 3) <NEWLINE> (block !<INDENT> "
            "(stmt (assignment (lvalue x) = (expression 1)) <EOF>) !<DEDENT>))) <EOF>)"},
        ShapeCase{"x", RULE_program, "(program (stmt!) (stmt! !x) <EOF>)"},
        ShapeCase{
            "foo(1\nx = 2", RULE_program,
            "(program (stmt!) (stmt! !foo) (stmt! !() (stmt! !1) <NEWLINE> (stmt (assignment (lvalue x) = "
            "(expression 2)) <EOF>) <EOF>)"},
        ShapeCase{"for x in list", RULE_program,
                  "(program (stmt (for_stmt!)) (stmt (for_stmt! !for)) (stmt!) (stmt! !x !in) (stmt!) (stmt! "
                  "!list) "
                  "<EOF>)"},
        ShapeCase{"import", RULE_program, "(program (stmt!) (stmt! !import) <EOF>)"},
        ShapeCase{"var a = import", RULE_program,
                  "(program (stmt (decl_stmt var a = (expression (import_stmt import))) <EOF>) <EOF>)"},
        ShapeCase{"a = \"open", RULE_program,
                  "(program (stmt!) (stmt! !a != !\") (stmt!) (stmt! !open) <EOF>)"},
        ShapeCase{"x = {\"a\": 1}", RULE_program,
                  "(program (stmt!) (stmt! !x !=) (stmt!) (stmt! !{) (stmt! !\"a\" !:) (stmt!) (stmt! !1 !}) "
                  "<EOF>)"},
        ShapeCase{
            "var f = func(a\n  return a", RULE_lambda,
            "(lambda func ( (varlist a) !<missing ')'> <NEWLINE> (block <INDENT> (stmt (return_stmt return "
            "(expression (qualifiedId a))) <NEWLINE>) <DEDENT>))"}));

// The five children are the "?", the condition, the line break, the block and the else part.
// Looking up a child that isn't there gives null or an empty list.
TEST(Parser, AccessorsFindDirectChildrenByTypeAndRule) {
  auto tree = ParseProgram("?a\n  b()\n:\n  c()");
  const ParseNode& ifStmt = *First(*tree, RULE_if_stmt);
  ASSERT_EQ(ifStmt.ChildCount(), 5u);
  EXPECT_NE(ifStmt.GetToken(TokenType::QUESTION), nullptr);
  EXPECT_NE(ifStmt.GetRuleContext(RULE_expression), nullptr);
  EXPECT_NE(ifStmt.GetToken(TokenType::NEWLINE), nullptr);
  EXPECT_NE(ifStmt.GetRuleContext(RULE_block), nullptr);
  EXPECT_NE(ifStmt.GetRuleContext(RULE_else_stmt), nullptr);
  EXPECT_TRUE(ifStmt.GetRuleContexts(RULE_else_if_stmt).empty());
  // Only direct children: the invocations are further down.
  EXPECT_EQ(ifStmt.GetRuleContext(RULE_invocation), nullptr);
  // Access by position is stricter than the lookups: index 5 is one past the last child, and it
  // throws instead of giving null.
  EXPECT_THROW((void)ifStmt.Child(5), std::out_of_range);

  auto object = ParseProgram("x = {a: 1, b: 2,}");
  const ParseNode& literal = *First(*object, RULE_object);
  // The keys are direct ID children of the object, whereas the values are wrapped in expressions,
  // so the two IDs are "a" and "b".
  EXPECT_EQ(literal.GetTokens(TokenType::ID).size(), 2u);
  EXPECT_EQ(literal.GetTokens(TokenType::COLON).size(), 2u);
  EXPECT_EQ(literal.GetRuleContexts(RULE_expression).size(), 2u);
  // Two commas for two entries, as the trailing one counts too.
  EXPECT_EQ(literal.GetTokens(TokenType::COMMA).size(), 2u);
  // The second argument counts from zero among the children of that type: 1 is the second key, and
  // 2 is past the end and gives null.
  EXPECT_EQ(engine::U8(literal.GetToken(TokenType::ID, 1)->Symbol()->text), "b");
  EXPECT_EQ(literal.GetToken(TokenType::ID, 2), nullptr);
}

// A statement ends in a line break or in the end of input, so code that looks for its end must
// accept either. The root has an END_OF_INPUT leaf of its own besides the one in the statement.
TEST(Parser, LastStatementWithoutLineBreakHoldsTheEndOfInput) {
  auto tree = ParseProgram("a = 1");
  const ParseNode& stmt = *First(*tree, RULE_stmt);
  EXPECT_EQ(stmt.GetToken(TokenType::NEWLINE), nullptr);
  EXPECT_NE(stmt.GetToken(TokenType::END_OF_INPUT), nullptr);
  EXPECT_NE(tree->Root().GetToken(TokenType::END_OF_INPUT), nullptr);
}

// The lookup succeeds although the source has no ")", so a non-null result alone doesn't prove
// that the token was written. IsErrorLeaf tells the invented one apart.
TEST(Parser, AnInventedTokenIsFoundByTheTypeThatWasMissing) {
  auto tree = ParseProgram("var f = func(a\n  return a");
  const ParseNode* rparen = First(*tree, RULE_lambda)->GetToken(TokenType::RPAREN);
  ASSERT_NE(rparen, nullptr);
  EXPECT_TRUE(rparen->IsErrorLeaf());
  EXPECT_EQ(engine::U8(rparen->Symbol()->text), "<missing ')'>");
  // It covers no source and stands where the token that was there instead stands.
  EXPECT_EQ(rparen->Symbol()->startIndex, -1);
  EXPECT_EQ(rparen->Line(), 2);
  EXPECT_EQ(rparen->Symbol()->column, 2);
}

// White space between ordinary tokens is not in the tree, so "(a + b)" comes back as "(a+b)". In a
// command the spaces belong to the parameters " hi" and " you", and so the line comes back as it
// was written.
TEST(Parser, TextOfANodeJoinsItsLeaves) {
  auto tree = ParseProgram("x = (a + b)\n> hi, you");
  EXPECT_EQ(engine::U8(First(*tree, RULE_expression)->GetText()), "(a+b)");
  EXPECT_EQ(engine::U8(First(*tree, RULE_cmd_stmt)->GetText()), "> hi, you");
  EXPECT_EQ(First(*tree, RULE_cmd_stmt)->Line(), 2);
}

TEST(Parser, RecordedErrorsSayWhatWasWrong) {
  auto tree = ParseProgram("x\nvar var = 1");
  const ParseNode* failedStmt = First(*tree, RULE_stmt);
  // A node that parsed without trouble has no exception to return, so this must be checked before
  // its kind or text is read.
  ASSERT_NE(failedStmt->Exception(), nullptr);
  EXPECT_EQ(failedStmt->Exception()->GetKind(), SyntaxError::Kind::NoViableAlternative);
  // The kind of a statement that begins with a name is only decided after its line break.
  EXPECT_STREQ(failedStmt->Exception()->what(), "no viable alternative at input 'x\\nvar'");
  const ParseNode* failedDecl = First(*tree, RULE_decl_stmt);
  ASSERT_NE(failedDecl->Exception(), nullptr);
  EXPECT_EQ(failedDecl->Exception()->GetKind(), SyntaxError::Kind::InputMismatch);
  EXPECT_STREQ(failedDecl->Exception()->what(), "mismatched input 'var' expecting ID");
  EXPECT_EQ(failedDecl->Exception()->ExpectedTokens(), std::vector<int>{TokenType::ID});
  EXPECT_EQ(failedDecl->Exception()->OffendingToken().line, 2);
}

// The failure of "y" is logged at 3:0, because the parser gives up on it only on meeting the "var"
// of the next line. The second line points at "b" in column 10, counted from zero; this assumed
// line break is logged, but it is not a compile message.
TEST(Parser, DiagnosticLinesGoToTheLanguageLog) {
  std::vector<std::string> logged;
  HostLog::SetSink([&](engine::LogSeverity, std::string_view text) { logged.emplace_back(text); });
  (void)RuneweaveParser::Program(u"x = 1\ny\nvar a = 1 b = 2", {});
  HostLog::SetSink({});
  EXPECT_EQ(logged, (std::vector<std::string>{"line 3:0 no viable alternative at input 'y\\nvar'",
                                              "line 3:10 missing {<EOF>, NEWLINE} at 'b'"}));
}

// The entry point stops where the expression can't go on: "junk" is neither an error nor in the
// tree, and the root is the expression itself with no end-of-input leaf. A caller that needs the
// whole text consumed must find that out some other way.
TEST(Parser, ExpressionEntryTakesTheLongestExpressionAtTheStart) {
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  auto tree = RuneweaveParser::Expression(u"hp + 1 junk", {});
  // The leading space is deliberate: it makes the lexer begin with an INDENT, which remains in the
  // tree as an error leaf in front of the name.
  auto indented = RuneweaveParser::Expression(u" hp", {});
  HostLog::SetSink({});
  EXPECT_EQ(tree->Root().ToStringTree(), "(expression (expression (qualifiedId hp)) + (expression 1))");
  // The first line's indentation comes first and recovery skips it.
  EXPECT_EQ(indented->Root().ToStringTree(), "(expression !<INDENT> (qualifiedId hp))");
}

// A node's number is also its position in the tree's list, and the helper First relies on this
// order to find the outermost match.
TEST(Parser, NodesAreNumberedInPreOrder) {
  auto tree = ParseProgram("x = a + b");
  for (size_t i = 0; i < tree->NodeCount(); ++i) {
    const ParseNode& node = tree->NodeAt(i);
    EXPECT_EQ(node.Index(), i);
    // Parent and child links must agree in both directions, for leaves as well as for rules.
    for (const ParseNode* child : node.Children()) EXPECT_EQ(child->Parent(), &node);
  }
  // The root's subtree has as many nodes as the list, so the numbering leaves no node outside the
  // tree.
  EXPECT_EQ(tree->Root().SubtreeSize(), tree->NodeCount());
}

}  // namespace
}  // namespace Runeweave::Compiler
