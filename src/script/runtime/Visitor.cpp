// Expression semantics: node shapes, operator families, token values and names.
#include "script/runtime/Visitor.h"

#include <cmath>
#include <limits>

#include "engine/Errors.h"
#include "foundation/core/NumberParser.h"
#include "script/front/Vocabulary.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/Machine.h"
#include "script/runtime/MemberChain.h"
#include "script/runtime/RuntimeException.h"
#include "script/types/DataTypes.h"
#include "script/types/RunLimits.h"
#include "script/types/RuneweaveArray.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/RuneweaveRuntimeException.h"

namespace Runeweave::Compiler {

using Types::DataTypes;

namespace {

// Being noreturn, it lets a value-returning function end in a Fail call, as the default branches
// of the operator switches do, without a return after it.
[[noreturn]] void Fail(const std::u16string& message) {
  throw RuneweaveRuntimeException(message);
}

// Wrap and Bits carry signed arithmetic through unsigned, where overflow is defined: 2147483647 +
// 1 becomes -2147483648. Done directly on std::int32_t, the same sum would be undefined behaviour.
std::int32_t Wrap(std::uint32_t bits) {
  return static_cast<std::int32_t>(bits);
}
std::uint32_t Bits(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

// The lines of an ascii block between its "ascii" and "asciiend" lines, line feeds written as
// the two characters backslash and n.
std::u16string AsciiBlockValue(const std::u16string& text) {
  // The first and last line feeds bound the content, so the opening and closing lines fall away
  // whatever they hold. "ascii", "ab", "cd", "asciiend" on four lines give ab, a backslash, an n,
  // then cd. With no line feed, or just one, there is no content and the result is empty.
  size_t begin = text.find(u'\n');
  size_t end = text.rfind(u'\n');
  if (begin == std::u16string::npos || end <= begin) return {};
  ++begin;
  // The carriage return before the closing line feed belongs to the line ending, not to the
  // content. The test on begin matters when the content is empty, since text[end - 1] would then
  // lie before it.
  if (end > begin && text[end - 1] == u'\r') --end;
  std::u16string value;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] == u'\n') {
      value += u"\\n";
    } else {
      value += text[i];
    }
  }
  return value;
}

// An int from decimal digits; outside the 32-bit range the language's overflow error.
std::int32_t ParseIntLiteral(const std::u16string& text) {
  std::int64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') throw engine::OverflowError("Input string was not in a correct format.");
    value = value * 10 + (c - u'0');
    // Tested after each digit, so the 64-bit value stays below about ten times the int maximum and
    // cannot overflow itself, however long the literal. 2147483647 passes and 2147483648 throws; a
    // leading minus is not a digit and is refused above.
    if (value > std::numeric_limits<std::int32_t>::max()) {
      throw engine::OverflowError("Value was either too large or too small for an Int32.");
    }
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

// --- tokens ---------------------------------------------------------------------------------

bool Visitor::TokenConstant(const Token& token, Value& value, bool& store) {
  // Two answers leave this method. The return value says whether the token has a value of its own,
  // and is false just for THIS, whose value depends on the running context. `store` says whether
  // the caller may keep the value on the node; command parameters and token types not listed here
  // are worked out afresh at each visit.
  store = true;
  switch (token.type) {
    case TokenType::NULL_:
    case TokenType::INDENT:
    case TokenType::DEDENT:
    case TokenType::NEWLINE:
    case TokenType::END_OF_INPUT:
      value = Value();
      break;
    case TokenType::TRUE:
      value = Value(true);
      break;
    case TokenType::FALSE:
      value = Value(false);
      break;
    case TokenType::NUMBER:
      // The decimal point alone decides the type: 2.0 becomes a float and 2 an int, which later
      // selects float or integer arithmetic in BinaryOperation.
      if (token.text.find(u'.') != std::u16string::npos) {
        value = Value(glyphrun::NumberParser::ParseFloat(token.text));
      } else {
        value = Value(ParseIntLiteral(token.text));
      }
      break;
    case TokenType::STRING_LITERAL:
      // The first and last characters, the quotes, are cut off before the escapes are handled, so
      // an escaped quote inside the literal is not mistaken for its end.
      value = Value(DataTypes::EscapeString(
          std::u16string_view(token.text).substr(1, token.text.size() >= 2 ? token.text.size() - 2 : 0)));
      break;
    case TokenType::ID:
    case TokenType::COMMAND:
    case TokenType::COLOR:
    case TokenType::PATH:
    case TokenType::UNQUOTED_STRING:
      value = Value(token.text);
      break;
    case TokenType::ASCII_BLOCK:
    case TokenType::COMMAND_COMMA_ASCII_BLOCK:
    case TokenType::COMMAND_SPACE_ASCII_BLOCK:
      value = Value(AsciiBlockValue(token.text));
      break;
    case TokenType::COMMAND_COMMA_PARAM:
    case TokenType::COMMAND_SPACE_PARAM:
      value = Value(DataTypes::EscapeString(token.text));
      store = false;
      break;
    case TokenType::THIS:
      store = false;
      return false;
    default:
      value = Value(token.text);
      store = false;
      break;
  }
  return true;
}

Value Visitor::VisitTerminalImpl(const ParseNode& node) {
  Value value;
  bool store = true;
  // False here means the THIS token, which must be looked up at each evaluation and so must not
  // reach CacheConstant.
  if (!TokenConstant(*node.Symbol(), value, store)) return This();
  if (store) tree_->CacheConstant(node, value);
  return value;
}

// --- expressions ----------------------------------------------------------------------------

void Visitor::ThrowStackOverflow() {
  throw Runtime::StackOverflowError("Operation caused a stack overflow.");
}

Value Visitor::TokenValue(const ParseNode& node) {
  ParseTree& tree = *tree_;
  const NodeInfo& info = tree.Info(node);
  // VisitTerminalImpl stores most token values on the node, so a literal in a loop is parsed the
  // first time and read from here afterwards.
  if (info.cached) return info.constant;
  return VisitTerminalImpl(node);
}

// Entry point for evaluating a subexpression, with the cheapest ways first: the stored constant,
// the int program, a plain name, a call, and last the general switch. Each shortcut must give the
// value the general switch would give, because which one runs can change from one evaluation to
// the next.
Value Visitor::EvalExpression(const ParseNode& node) {
  ParseTree& tree = *tree_;
  NodeInfo& info = tree.Info(node);
  if (info.cached) return info.constant;
  // Nested expressions recurse through this method, so the native stack is checked at each level
  // that is not answered by a stored constant.
  CheckNativeStack();
  if (info.intState != NodeInfo::IntState::None &&
      (info.shape == Shape::ExprBinary || info.shape == Shape::ExprUnary) && execCtx_) {
    // The program is built at the first evaluation that gets here, and the state may still be
    // Untried afterwards if a literal part has no stored value yet. When a run misses, control
    // falls through and the general path evaluates the whole expression again; that is harmless
    // because the program writes nothing but its own stack and counters.
    if (info.intState == NodeInfo::IntState::Untried) PrepareIntProgram(node, info);
    Value value;
    if (info.intState == NodeInfo::IntState::Ready &&
        RunReadyIntProgram(info, execCtx_->CurrentTarget(), value)) {
      return value;
    }
  }
  // The commonest expression, a plain variable (or member), read here.
  if (info.shape == Shape::ExprQualifiedId && execCtx_) return ReadName(info);
  // A call is never stored, so it is made here as the general evaluation would make it.
  if (info.shape == Shape::ExprCall && !info.mayBeConstant) return VisitInvocation(*info.a, info.b);
  return VisitExpressionImpl(node);
}

// expression: the forms of the rule, tried in the order of their shapes (see NodeInfo).
Value Visitor::VisitExpressionImpl(const ParseNode& context) {
  ParseTree& tree = *tree_;
  const NodeInfo& info = tree.Info(context);
  Value result;
  switch (info.shape) {
    case Shape::ExprQualifiedId:
      // Returned directly, past the constant check at the end, since a name can have another value
      // next time.
      return GetQualifiedValue(info, *info.a, Target());
    case Shape::ExprToken:
      result = TokenValue(*info.a);
      break;
    case Shape::ExprChild:
      return Visit(*info.a);
    case Shape::ExprOr:
      // The right side is evaluated just when the left one is false, so calls in it may not run.
      // Either way the result is a bool, not the operand: 5 or 0 gives true, not 5.
      if (DataTypes::ToBool(EvalExpression(*info.a))) {
        result = Value(true);
      } else {
        result = Value(DataTypes::ToBool(EvalExpression(*info.b)));
      }
      break;
    case Shape::ExprAnd:
      if (!DataTypes::ToBool(EvalExpression(*info.a))) {
        result = Value(false);
      } else {
        result = Value(DataTypes::ToBool(EvalExpression(*info.b)));
      }
      break;
    case Shape::ExprBinary: {
      // Plain int operands are read without making values; the left one is pure, so taking
      // it first keeps the order of evaluation when the right one needs the general path.
      RuneweaveObject* target = execCtx_ ? execCtx_->CurrentTarget() : Target();
      std::int32_t a = 0;
      // TryEvalInt answers false when the operand cannot be had as a plain int; the operand then
      // goes through EvalExpression. For n + f(), n is taken here, and f() is evaluated afterwards
      // with a already fixed, even if the call changes n.
      if (TryEvalInt(tree.Info(*info.a), target, a)) {
        std::int32_t b = 0;
        if (TryEvalInt(tree.Info(*info.b), target, b)) {
          result = IntegerBinaryOperation(a, b, info.op);
        } else {
          Value right = EvalExpression(*info.b);
          // The left int is wrapped in a Value just when the right side turns out to be something
          // else, such as a float or a string, and BinaryOperation has to choose the family.
          result = right.IsInt() ? IntegerBinaryOperation(a, right.AsInt(), info.op)
                                 : BinaryOperation(Value(a), right, info.op);
        }
        break;
      }
      // Two separate statements fix the order, left before right. As arguments of a single call
      // their order would be unspecified, and calls with side effects could run either way round.
      Value left = EvalExpression(*info.a);
      Value right = EvalExpression(*info.b);
      if (left.IsInt() && right.IsInt()) {
        result = IntegerBinaryOperation(left.AsInt(), right.AsInt(), info.op);
      } else {
        result = BinaryOperation(left, right, info.op);
      }
      break;
    }
    case Shape::ExprCall:
      result = VisitInvocation(*info.a, info.b ? &*info.b : nullptr);
      break;
    case Shape::ExprUnary:
      result = UnaryOperation(EvalExpression(*info.a), info.op);
      break;
    case Shape::ExprPass:
      result = EvalExpression(*info.a);
      break;
    default:
      return VisitOtherExpression(context, info);
  }
  // For an expression that cannot be constant this saves the walk over the children in
  // CheckCacheExpression.
  if (!info.mayBeConstant) return result;
  return CheckCacheExpression(context, std::move(result));
}

Value Visitor::VisitOtherExpression(const ParseNode& context, const NodeInfo& info) {
  switch (info.shape) {
    case Shape::ExprBareWords: {
      // Joins the ID leaves with single spaces, whatever spacing the source had, and skips other
      // children. The text depends on the tree alone, so it is stored and later evaluations stop
      // at the cached test in EvalExpression.
      std::u16string text;
      for (const ParseNode* child : context.Children()) {
        if (!child->IsLeaf() || child->Symbol()->type != TokenType::ID) continue;
        if (!text.empty()) text += u' ';
        text += child->Symbol()->text;
      }
      Value words(std::move(text));
      tree_->CacheConstant(context, words);
      return words;
    }
    case Shape::ExprIndex: {
      const ParseNode& arrayNode = *info.a;
      // The array is evaluated and checked before the index, so on a non-array the error is raised
      // without running the index expression.
      Value array = EvalExpression(arrayNode);
      if (!DataTypes::IsArray(array)) {
        std::rethrow_exception(CreateException(u"Attempting to access index on a non-array.", &arrayNode,
                                               nullptr, RuneweaveException::Level::Error));
      }
      const std::int32_t index = DataTypes::ToInt(EvalExpression(*info.b));
      return static_cast<RuneweaveArray*>(array.AsObject())->At(index);
    }
    case Shape::ExprMember: {
      Value object = EvalExpression(*info.a);
      if (!object.IsObject()) Fail(u"Attempting to access member variable on a non-object.");
      Ref<RuneweaveObject> keep(object.AsObject());
      ResultObject read = keep->GetVariableResult(info.atom);
      if (read.IsFailure()) Fail(read.ErrorMessage);
      return std::move(read.Data);
    }
    default:
      std::rethrow_exception(
          CreateException(u"Invalid operation.", &context, nullptr, RuneweaveException::Level::Error));
  }
}

namespace {

// Size of the fixed stack in RunIntProgram. AppendIntSteps refuses deeper expressions while
// building, which is why the run pushes without a bounds check.
constexpr int MAX_INT_STACK = 32;
// Failed runs (or tries to build) in a row after which a node keeps to the general path.
constexpr std::uint16_t MAX_INT_MISSES = 8;

bool IsIntArithmetic(int op) {
  return op == TokenType::PLUS || op == TokenType::MINUS || op == TokenType::MULTIPLY ||
         op == TokenType::DIVIDE || op == TokenType::MOD;
}

// The step of its own that an add, subtract or multiply takes; any other step as it is.
IntStep::Code Specialised(const IntStep& step) {
  using Code = IntStep::Code;
  // Just the code changes; op and constant stay in the step, since CompareConstant and RunIntPair
  // still read them.
  const bool binary = step.code == Code::Binary;
  if (!binary && step.code != Code::BinaryConstant) return step.code;
  switch (step.op) {
    case TokenType::PLUS:
      return binary ? Code::Add : Code::AddConstant;
    case TokenType::MINUS:
      return binary ? Code::Subtract : Code::SubtractConstant;
    case TokenType::MULTIPLY:
      return binary ? Code::Multiply : Code::MultiplyConstant;
    case TokenType::DIVIDE:
      // Division by 0 and the smallest int divided by -1 are undefined for the native operators,
      // so those two constants keep the general step, which goes through IntegerArithmetic. A
      // divisor of 3 takes the direct step. The same holds for the remainder below.
      return !binary && step.constant != 0 && step.constant != -1 ? Code::DivideConstant : step.code;
    case TokenType::MOD:
      return !binary && step.constant != 0 && step.constant != -1 ? Code::ModConstant : step.code;
    default:
      if (!Visitor::IsIntComparison(step.op)) return step.code;
      return binary ? Code::Compare : Code::CompareConstant;
  }
}

}  // namespace

// Appends the steps of a node in postfix order: left operand, right operand, operator. `depth` is
// the number of values already on the stack when the node starts. a - b * c becomes a, b, c,
// multiply, subtract and needs three slots. On any result but Ok, `steps` may hold a partial
// program and must be thrown away.
Visitor::IntBuild Visitor::AppendIntSteps(const ParseNode& node, std::vector<IntStep>& steps, int depth,
                                          int& maxDepth) {
  const NodeInfo& info = tree_->Info(node);
  // A value pushed at depth d lands in stack[d], so depth 31 is the last that fits 32 slots.
  // Nesting to the right uses up depth, as in a - (b - (c - d)), while a - b - c - d stays within
  // two slots.
  if (depth >= MAX_INT_STACK) return IntBuild::Never;
  if (info.cached) {
    // A stored constant will not change its type, so a float or string here rules the program out
    // for good rather than for now.
    if (!info.constant.IsInt()) return IntBuild::Never;
    steps.push_back(IntStep{IntStep::Code::Constant, 0, info.constant.AsInt(), nullptr});
    if (depth + 1 > maxDepth) maxDepth = depth + 1;
    return IntBuild::Ok;
  }
  // A literal part not stored yet: it is once the general path has evaluated it.
  if (info.mayBeConstant) return IntBuild::NotYet;
  switch (info.shape) {
    case Shape::ExprQualifiedId:
      // Dotted names are refused, because the variable step looks up a single atom along the
      // parent chain and cannot follow members.
      if (info.atomsCount != 1) return IntBuild::Never;
      steps.push_back(IntStep{IntStep::Code::Variable, 0, 0, info.atom});
      if (depth + 1 > maxDepth) maxDepth = depth + 1;
      return IntBuild::Ok;
    case Shape::ExprBinary: {
      // A comparison inside a larger expression ends up here and is refused: its result is not an
      // int and has no place on the int stack. PrepareIntProgram handles a comparison at the top
      // itself.
      if (!IsIntArithmetic(info.op)) return IntBuild::Never;
      const IntBuild left = AppendIntSteps(*info.a, steps, depth, maxDepth);
      if (left != IntBuild::Ok) return left;
      // The left result occupies one slot while the right side is computed, hence depth + 1.
      const IntBuild right = AppendIntSteps(*info.b, steps, depth + 1, maxDepth);
      if (right != IntBuild::Ok) return right;
      steps.push_back(IntStep{IntStep::Code::Binary, info.op, 0, nullptr});
      return IntBuild::Ok;
    }
    case Shape::ExprUnary: {
      // Parentheses add no step, since UnaryOperation hands their operand back unchanged. Other
      // unary operators stay on the general path.
      if (info.op != TokenType::MINUS && info.op != TokenType::LPAREN) return IntBuild::Never;
      const IntBuild inner = AppendIntSteps(*info.a, steps, depth, maxDepth);
      if (inner != IntBuild::Ok) return inner;
      if (info.op == TokenType::MINUS) steps.push_back(IntStep{IntStep::Code::Negate, 0, 0, nullptr});
      return IntBuild::Ok;
    }
    case Shape::ExprPass:
      return AppendIntSteps(*info.a, steps, depth, maxDepth);
    default:
      return IntBuild::Never;
  }
}

void Visitor::PrepareIntProgram(const ParseNode& node, NodeInfo& info) {
  std::vector<IntStep> steps;
  int maxDepth = 0;
  IntBuild built = IntBuild::Never;
  const bool comparison = info.shape == Shape::ExprBinary && IsIntComparison(info.op);
  // A top-level comparison is assembled here from its two arithmetic sides, the second starting at
  // depth 1 above the result of the first. For n + 1 < m the steps are n, 1, add, m, less-than.
  if (comparison) {
    built = AppendIntSteps(*info.a, steps, 0, maxDepth);
    if (built == IntBuild::Ok) built = AppendIntSteps(*info.b, steps, 1, maxDepth);
    if (built == IntBuild::Ok) steps.push_back(IntStep{IntStep::Code::Binary, info.op, 0, nullptr});
  } else if (info.shape == Shape::ExprBinary || info.shape == Shape::ExprUnary) {
    built = AppendIntSteps(node, steps, 0, maxDepth);
  }
  // The state stays Untried, so the next evaluation tries again after the general path has had a
  // chance to store the literals. The eighth try in a row that ends so gives up for good.
  if (built == IntBuild::NotYet && ++info.intMisses < MAX_INT_MISSES) return;
  // The counter is shared with the run methods, which must start from zero misses.
  info.intMisses = 0;
  if (built != IntBuild::Ok || steps.size() > 0xFFFF) {
    info.intState = NodeInfo::IntState::None;
    return;
  }
  // A constant and the operator after it become one step.
  std::vector<IntStep> fused;
  fused.reserve(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // A constant directly before a binary operator is its right operand, so the pair can be merged
    // without changing the order. n - 1 shrinks from three steps to two; 1 - n keeps three,
    // because there the variable comes before the operator.
    if (steps[i].code == IntStep::Code::Constant && i + 1 < steps.size() &&
        steps[i + 1].code == IntStep::Code::Binary) {
      fused.push_back(IntStep{IntStep::Code::BinaryConstant, steps[i + 1].op, steps[i].constant, nullptr});
      ++i;
    } else {
      fused.push_back(steps[i]);
    }
  }
  for (IntStep& step : fused) step.code = Specialised(step);
  steps = std::move(fused);
  std::vector<IntStep>& programs = tree_->IntPrograms();
  // An offset is kept, not a pointer, because all programs of the tree share one vector and a
  // later insertion may move its storage. The run methods take the address anew each time. The
  // count leaves out the End step, which is what stops a run.
  info.intBegin = static_cast<std::uint32_t>(programs.size());
  info.intCount = static_cast<std::uint16_t>(steps.size());
  using Code = IntStep::Code;
  // With a size other than 2 the value is a placeholder, and the size test below makes the flag
  // false.
  const Code second = steps.size() == 2 ? steps[1].code : Code::Constant;
  info.intPair =
      steps.size() == 2 && steps[0].code == Code::Variable &&
      (second == Code::BinaryConstant || second == Code::AddConstant || second == Code::SubtractConstant ||
       second == Code::MultiplyConstant || second == Code::DivideConstant || second == Code::ModConstant ||
       second == Code::CompareConstant);
  programs.insert(programs.end(), steps.begin(), steps.end());
  programs.push_back(IntStep{IntStep::Code::End, 0, 0, nullptr});
  info.intState = NodeInfo::IntState::Ready;
}

// The commonest int program, a variable and a constant (n - 1, i % 3, n < 2), without the stack;
// false for a miss, as RunIntProgram.
bool Visitor::RunIntPair(NodeInfo& info, RuneweaveObject* target, Value& out) {
  // The first step is the variable and the second holds operator and constant, as the intPair flag
  // promises; on other programs steps[1] would be misread.
  const IntStep* steps = tree_->IntPrograms().data() + info.intBegin;
  const RuneweaveObject::Wrapper* found = nullptr;
  for (RuneweaveObject* o = target; o; o = o->Parent()) {
    // The search ends at the nearest object that has the name, whatever its type. A string there
    // hides an int further out, and the run counts as a miss.
    if ((found = o->FindOwn(steps[0].atom))) break;
  }
  if (!found || !found->value.IsInt()) [[unlikely]] {
    // Eight misses in a row switch the node to the general path for good. A single hit resets the
    // count, so a variable that is an int now and then keeps its program.
    if (++info.intMisses >= MAX_INT_MISSES) info.intState = NodeInfo::IntState::None;
    return false;
  }
  info.intMisses = 0;
  const std::int32_t a = found->value.AsInt();
  std::int32_t result = 0;
  // IntegerArithmetic answers false for an operator that is not arithmetic, which leaves the
  // comparisons. So n - 1 with n = 5 gives the int 4, and n < 2 goes to CompareInts.
  if (IntegerArithmetic(a, steps[1].constant, steps[1].op, result)) {
    out = Value(result);
  } else {
    out = Value(CompareInts(a, steps[1].constant, steps[1].op));
  }
  return true;
}

bool Visitor::RunReadyIntProgram(NodeInfo& info, RuneweaveObject* target, Value& out) {
  return info.intPair ? RunIntPair(info, target, out) : RunIntProgram(info, target, out);
}

// Each step jumps straight to the next one's code (threaded dispatch), the End step stops.
bool Visitor::RunIntProgram(NodeInfo& info, RuneweaveObject* target, Value& out) {
  using Code = IntStep::Code;
  // Indexed by the numeric value of IntStep::Code, so the labels must stand in the order of that
  // enumeration. The assertion after it checks the number of entries, not their order. Labels as
  // values are an extension of GCC and Clang.
  static const void* const CODE[] = {
      &&constant,         &&variable,
      &&binary,           &&binaryConstant,
      &&negate,           &&add,
      &&subtract,         &&multiply,
      &&addConstant,      &&subtractConstant,
      &&multiplyConstant, &&divideConstant,
      &&modConstant,      &&compare,
      &&compareConstant,  &&end,
  };
  static_assert(sizeof CODE / sizeof CODE[0] == static_cast<std::size_t>(Code::End) + 1);
  std::int32_t stack[MAX_INT_STACK];
  std::int32_t* top = stack;  // one past the top value
  const IntStep* step = tree_->IntPrograms().data() + info.intBegin;
// The step pointer advances before the jump; the first step is therefore entered by the plain goto
// below, without the macro.
#define NEXT goto* CODE[static_cast<std::size_t>((++step)->code)]
  goto* CODE[static_cast<std::size_t>(step->code)];
constant:
  *top++ = step->constant;
  NEXT;
variable : {
  const RuneweaveObject::Wrapper* found = nullptr;
  for (RuneweaveObject* o = target; o; o = o->Parent()) {
    if ((found = o->FindOwn(step->atom))) break;
  }
  if (!found || !found->value.IsInt()) [[unlikely]] {
    // Leaving in mid-program needs no clean-up: the stack is local and `out` has not been written,
    // so the caller can evaluate the expression from the start.
    if (++info.intMisses >= MAX_INT_MISSES) info.intState = NodeInfo::IntState::None;
    return false;
  }
  *top++ = found->value.AsInt();
  NEXT;
}
negate:
  // Subtracting from an unsigned zero lets the smallest int negate to itself, where a plain signed
  // minus would overflow.
  top[-1] = Wrap(0u - Bits(top[-1]));
  NEXT;
binary:
  // The popped right operand can still be read at top[0], and the result replaces the left one in
  // top[-1]. After Specialised, the operators left for this step are division and remainder.
  --top;
  (void)IntegerArithmetic(top[-1], top[0], step->op, top[-1]);
  NEXT;
binaryConstant:
  (void)IntegerArithmetic(top[-1], step->constant, step->op, top[-1]);
  NEXT;
add:
  --top;
  top[-1] = Wrap(Bits(top[-1]) + Bits(top[0]));
  NEXT;
subtract:
  --top;
  top[-1] = Wrap(Bits(top[-1]) - Bits(top[0]));
  NEXT;
multiply:
  --top;
  top[-1] = Wrap(Bits(top[-1]) * Bits(top[0]));
  NEXT;
addConstant:
  top[-1] = Wrap(Bits(top[-1]) + Bits(step->constant));
  NEXT;
subtractConstant:
  top[-1] = Wrap(Bits(top[-1]) - Bits(step->constant));
  NEXT;
multiplyConstant:
  top[-1] = Wrap(Bits(top[-1]) * Bits(step->constant));
  NEXT;
divideConstant:
  // Rounds towards zero, and the remainder below takes the sign of the dividend: -7 / 2 is -3 and
  // -7 % 3 is -1. The divisor is neither 0 nor -1, as Specialised made sure.
  top[-1] = top[-1] / step->constant;
  NEXT;
modConstant:
  top[-1] = top[-1] % step->constant;
  NEXT;
compare:
  // A comparison is the last operator of its program, so it returns at once and the End step after
  // it is not reached.
  info.intMisses = 0;
  out = Value(CompareInts(top[-2], top[-1], step->op));
  return true;
compareConstant:
  info.intMisses = 0;
  out = Value(CompareInts(top[-1], step->constant, step->op));
  return true;
end:
  info.intMisses = 0;
  // Each binary step takes two values and leaves one, so an arithmetic program ends with its
  // result alone in the lowest slot.
  out = Value(stack[0]);
  return true;
#undef NEXT
}

Value Visitor::VisitInvocation(const ParseNode& /*expression*/, const ParseNode* /*paramlist*/) {
  return {};
}

// Stores a result on its node when the node may be constant and each rule child already has a
// stored value. In 1 + 2 * 3 the product is stored first, then the sum. If an "or" stopped at its
// left side, a right side not evaluated before has nothing stored, so the result is returned
// without being kept.
Value Visitor::CheckCacheExpression(const ParseNode& context, Value result) {
  ParseTree& tree = *tree_;
  if (!tree.Info(context).mayBeConstant) return result;
  for (const ParseNode* child : context.Children()) {
    if (child->IsRule() && !tree.IsCached(*child)) return result;
  }
  tree.CacheConstant(context, result);
  return result;
}

// --- operators ------------------------------------------------------------------------------

Value Visitor::UnaryOperation(const Value& a, int op) {
  switch (op) {
    case TokenType::MINUS:
      if (a.IsInt()) return Value(Wrap(0u - Bits(a.AsInt())));
      if (a.IsFloat()) return Value(-a.AsFloat());
      return a;
    case TokenType::NOT:
      return Value(!DataTypes::ToBool(a));
    case TokenType::INCREMENT:
      if (a.IsFloat()) return Value(a.AsFloat() + 1.0f);
      // Anything but a float goes through ToInt and comes back as an int, wrapping at the ends:
      // 2147483647 becomes -2147483648.
      return Value(Wrap(Bits(DataTypes::ToInt(a)) + 1u));
    case TokenType::DECREMENT:
      if (a.IsFloat()) return Value(a.AsFloat() - 1.0f);
      return Value(Wrap(Bits(DataTypes::ToInt(a)) - 1u));
    default:
      return a;
  }
}

// Picks the operator family by operand types, and the order of the tests is the precedence. Null
// comes before string, so null + "a" fails instead of giving text; string comes before the
// numbers, so 1 + "a" is a concatenation. An int beside a float is computed as float.
Value Visitor::BinaryOperation(const Value& a, const Value& b, int opIn) {
  const int op = CompoundOperator(opIn);
  // These two accept operands of any type by their truth value, so they must be settled before the
  // null test, which would refuse them.
  if (op == TokenType::OR || op == TokenType::AND) {
    return BooleanBinaryOperation(DataTypes::ToBool(a), DataTypes::ToBool(b), op);
  }
  if (a.IsNull() || b.IsNull()) return NullBinaryOperation(a, b, op);
  if (a.IsString() || b.IsString()) return StringBinaryOperation(a, b, op);
  if (a.IsInt() && b.IsInt()) return IntegerBinaryOperation(a.AsInt(), b.AsInt(), op);
  if ((a.IsFloat() && b.IsNumber()) || (a.IsNumber() && b.IsFloat())) {
    return FloatBinaryOperation(DataTypes::ToFloat(a), DataTypes::ToFloat(b), op);
  }
  if (a.IsBool() && b.IsBool()) return BooleanBinaryOperation(a.AsBool(), b.AsBool(), op);
  if (a.IsObject() || b.IsObject()) return ObjectBinaryOperation(a, b, op);
  Fail(u"Operation is not valid due to the current state of the object.");
}

Value Visitor::NullBinaryOperation(const Value& a, const Value& b, int op) {
  // EQUAL and NOT can be asked of a null: null against null is equal, null against 0 is not.
  // Everything else, ordering and addition included, raises the error.
  switch (op) {
    case TokenType::EQUAL:
      return Value(a.IsNull() && b.IsNull());
    case TokenType::NOT:
      return Value(!(a.IsNull() && b.IsNull()));
    default:
      Fail(u"Invalid operation on a null.");
  }
}

Value Visitor::StringBinaryOperation(const Value& a, const Value& b, int op) {
  switch (op) {
    case TokenType::PLUS: {
      // With two strings the total is known, so a text over the limit is refused before memory is
      // reserved. The text of another operand has no known length until it is appended, which is
      // why the limit is checked again on the result.
      if (a.IsString() && b.IsString()) RunLimits::CheckTextLength(a.AsString().size() + b.AsString().size());
      // Room for both and some more: a text that grows in a loop is often appended to next.
      const std::size_t known = (a.IsString() ? a.AsString().size() : 0) + (b.IsString() ? b.AsString().size() : 0);
      std::u16string text;
      // For 80 known characters this reserves 80 + 10 + 16 = 106.
      text.reserve(known + known / 8 + 16);
      DataTypes::AppendText(text, a);
      DataTypes::AppendText(text, b);
      RunLimits::CheckTextLength(text.size());
      return Value(std::move(text));
    }
    case TokenType::EQUAL:
    case TokenType::NOT: {
      // Equality on strings means that the left text contains the right one, ignoring case, so it
      // is not symmetric: "Foxglove" against "fox" is true, "fox" against "Foxglove" is false. A
      // side that is not a string is turned into text first.
      const bool contains = a.IsString() && b.IsString()
                                ? DataTypes::ContainsIgnoreCase(a.AsString(), b.AsString())
                                : DataTypes::ContainsIgnoreCase(DataTypes::TextOf(a), DataTypes::TextOf(b));
      return Value(op == TokenType::EQUAL ? contains : !contains);
    }
    default:
      Fail(u"Invalid string operator.");
  }
}

Value Visitor::IntegerBinaryOperation(std::int32_t a, std::int32_t b, int op) {
  std::int32_t result = 0;
  // Arithmetic is tried first and its false means "not my operator", not a failed calculation; the
  // comparisons come next, and what neither knows is an error.
  if (IntegerArithmetic(a, b, op, result)) return Value(result);
  if (IsIntComparison(op)) return Value(CompareInts(a, b, op));
  Fail(u"Invalid integer operation.");
}

Value Visitor::FloatBinaryOperation(float a, float b, int op) {
  switch (op) {
    case TokenType::PLUS:
      return Value(a + b);
    case TokenType::MINUS:
      return Value(a - b);
    case TokenType::MULTIPLY:
      return Value(a * b);
    case TokenType::DIVIDE:
      // A zero divisor raises nothing here: under IEEE arithmetic 1 / 0 gives infinity and 0 / 0
      // gives NaN, which then compares unequal even to itself.
      return Value(a / b);
    case TokenType::MOD:
      return Value(std::fmod(a, b));
    case TokenType::EQUAL:
      return Value(a == b);
    case TokenType::NOT:
      return Value(a != b);
    case TokenType::LESS_THAN:
      return Value(a < b);
    case TokenType::LESS_THAN_EQUAL:
      return Value(a <= b);
    case TokenType::GREATER_THAN:
      return Value(a > b);
    case TokenType::GREATER_THAN_EQUAL:
      return Value(a >= b);
    default:
      Fail(u"Invalid float operation.");
  }
}

// Both operands have been evaluated by now, so nothing is skipped here; the short circuit lies in
// the ExprOr and ExprAnd cases of VisitExpressionImpl.
Value Visitor::BooleanBinaryOperation(bool a, bool b, int op) {
  switch (op) {
    case TokenType::EQUAL:
      return Value(a == b);
    case TokenType::NOT:
      return Value(a != b);
    case TokenType::OR:
    case TokenType::DOUBLE_OR:
      return Value(a || b);
    case TokenType::AND:
    case TokenType::DOUBLE_AND:
      return Value(a && b);
    default:
      Fail(u"Invalid bool operation.");
  }
}

Value Visitor::ObjectBinaryOperation(const Value& a, const Value& b, int op) {
  switch (op) {
    case TokenType::EQUAL:
      return Value(a.SameAs(b));
    case TokenType::NOT:
      return Value(!a.SameAs(b));
    default:
      Fail(u"Invalid object operation.");
  }
}

// --- names ----------------------------------------------------------------------------------

ResultObject Visitor::GetValue(const ParseNode& node, RuneweaveObject* target) {
  if (!target) target = Target();
  const Atom* id = tree_->Info(node).atom;
  // The atom is normally found on the node; interning the name is the fallback for a node that has
  // none.
  if (!id) id = Atom::Intern(GetId(node));
  return target->GetVariableResult(id);
}

// qualifiedId: ID (DOT ID)*. Scopes first, then the globals; an unknown bare name is its text.
Value Visitor::GetQualifiedValue(const ParseNode& qualifiedId, RuneweaveObject* target) {
  return GetQualifiedValue(tree_->Info(qualifiedId), qualifiedId, target);
}

Value Visitor::GetQualifiedValueSlow(const NodeInfo& info, const ParseNode& qualifiedId,
                                     RuneweaveObject* target) {
  if (!target) target = Target();
  ParseTree& tree = *tree_;
  const Atom* const* ids = tree.Table().atoms.data() + info.atomsBegin;
  const std::uint32_t count = info.atomsCount;
  if (count == 0) {
    std::rethrow_exception(
        CreateException(u"Invalid operation.", &qualifiedId, nullptr, RuneweaveException::Level::Error));
  }
  // 1. Names from the left: the first in the scopes, each later one in the value before it.
  std::u16string failure;
  bool failed = false;
  std::exception_ptr raised;
  Value current;
  try {
    bool found = false;
    // Walks from the target outwards, so the nearest declaration hides those of the parents.
    for (RuneweaveObject* o = target; o; o = o->Parent()) {
      if (RuneweaveObject::Wrapper* w = o->FindOwn(ids[0])) {
        current = RuneweaveObject::Resolve(w->value);
        found = true;
        break;
      }
    }
    if (!found) {
      // An unknown first name is not yet an error, because the globals are still to be asked;
      // `failure` stays empty and the general message is made at the end.
      failed = true;
    } else {
      failed = !ReadMemberChain(current, ids, count, failure);
    }
  } catch (...) {
    // The exception is held back since a global may still supply the value. For a dotted name that
    // no global answers, it is thrown again below.
    raised = std::current_exception();
  }
  if (!failed && !raised) return current;

  // 2. The whole dotted name as a global (the bindings' foe.hp, loc.stars).
  Value global;
  if (machine.TryGetGlobal(info.lowerWhole, global)) return global;
  // 3. A global object named by the first name, read member by member.
  if (count >= 2 && machine.TryGetGlobal(info.lowerFirst, global)) {
    if (global.IsObject()) return GetMemberValue(global.AsObject(), ids, count, 1);
    if (!raised) Fail(u"Variable \"" + ids[0]->Text() + u"\" is not a RuneweaveObject.");
  }
  // 4. A bare name that nothing declares is its own text.
  if (count == 1) {
    // The text is kept apart from the node's constant. Stored as a constant, it would be returned
    // by EvalExpression before any lookup, and a variable of that name declared later would stay
    // unseen.
    if (Value* text = tree.Derived(qualifiedId)) return *text;
    Value text(ids[0]->Text());
    tree.SetDerived(qualifiedId, text);
    return text;
  }
  if (raised) std::rethrow_exception(raised);
  if (failure.empty()) failure = u"Unable to resolve variable \"" + ids[0]->Text() + u"\"";
  Fail(failure);
}

Value Visitor::GetMemberValue(RuneweaveObject* object, const Atom* const* ids, std::uint32_t count,
                              std::uint32_t start) {
  if (start >= count) return {};
  // `current` holds the object under a reference of its own, because `value`, through which it was
  // reached, is overwritten by the next read.
  Ref<RuneweaveObject> current(object);
  Value value;
  for (std::uint32_t i = start; i < count; ++i) {
    value = current->GetVariable(ids[i]);
    // Just the values in between have to be objects. For foe.stats.hp, stats must be one, while hp
    // may be anything.
    if (i + 1 < count) {
      if (!value.IsObject()) Fail(NotAnObject(ids[i]));
      current = Ref<RuneweaveObject>(value.AsObject());
    }
  }
  return value;
}

void Visitor::SetValue(const ParseNode& node, Value value, RuneweaveObject* target) {
  if (!target) target = Target();
  const Atom* id = tree_->Info(node).atom;
  if (!id) id = Atom::Intern(GetId(node));
  target->SetVariable(id, std::move(value));
}

void Visitor::SetQualifiedValue(const ParseNode& qualifiedId, Value value, RuneweaveObject* target) {
  if (!target) target = Target();
  ParseTree& tree = *tree_;
  const NodeInfo& info = tree.Info(qualifiedId);
  const Atom* const* ids = tree.Table().atoms.data() + info.atomsBegin;
  if (info.atomsCount == 0)
    std::rethrow_exception(
        CreateException(u"Invalid operation.", &qualifiedId, nullptr, RuneweaveException::Level::Error));
  Ref<RuneweaveObject> holder(target);
  for (std::uint32_t i = 0; i < info.atomsCount; ++i) {
    // The last name is read as well, although its value is not used: if that read fails, the
    // assignment stops before anything is written. For a.b.c the reads are a, b and c, and the
    // write then goes to the object found in b.
    ResultObject read = holder->GetVariableResult(ids[i]);
    if (read.IsFailure()) Fail(read.ErrorMessage);
    if (i + 1 == info.atomsCount) break;
    if (!read.Data.IsObject()) Fail(NotAnObject(ids[i]));
    holder = Ref<RuneweaveObject>(read.Data.AsObject());
  }
  // After the loop `holder` is the object that owns the last name, or the target itself for a
  // single name. The zero count was refused above, so the index cannot fall below 0.
  holder->SetVariable(ids[info.atomsCount - 1], std::move(value));
}

// lvalue: (expression DOT)? ID | expression LBRACKET expression RBRACKET
Value Visitor::GetLvalueValue(const ParseNode& lvalue, RuneweaveObject* target) {
  if (!target) target = Target();
  ParseTree& tree = *tree_;
  const NodeInfo& info = tree.Info(lvalue);
  switch (info.shape) {
    case Shape::LvId: {
      // A plain value along the chain is what the general lookup would give.
      for (RuneweaveObject* o = target; o; o = o->Parent()) {
        if (const RuneweaveObject::Wrapper* w = o->FindOwn(info.atom)) {
          if (!w->value.IsGetter()) return w->value;
          break;
        }
      }
      ResultObject read = target->GetVariableResult(info.atom);
      if (read.IsFailure()) Fail(read.ErrorMessage);
      return std::move(read.Data);
    }
    case Shape::LvMember: {
      Value object = EvalExpression(*info.a);
      if (!object.IsObject()) Fail(u"Attempting to access member on a non-object.");
      Ref<RuneweaveObject> holder(object.AsObject());
      ResultObject read = holder->GetVariableResult(info.atom);
      if (read.IsFailure()) Fail(read.ErrorMessage);
      return std::move(read.Data);
    }
    case Shape::LvIndex: {
      Value array = EvalExpression(*info.a);
      if (!DataTypes::IsArray(array)) Fail(u"Attempting to assign to index to a non-array.");
      // The array is held before the index is evaluated. Should the index expression assign
      // something else to the variable, the read still goes to the array found first.
      Ref<RuneweaveObject> holder(array.AsObject());
      const std::int32_t index = DataTypes::ToInt(EvalExpression(*info.b));
      return static_cast<RuneweaveArray*>(holder.get())->At(index);
    }
    default:
      Fail(u"Unsupported L-Value format.");
  }
}

// `value` arrives already computed, so the right side of an assignment has run before the object,
// array or index expressions of the left side do.
void Visitor::SetLvalueValue(const ParseNode& lvalue, Value value, RuneweaveObject* target) {
  if (!target) target = Target();
  ParseTree& tree = *tree_;
  const NodeInfo& info = tree.Info(lvalue);
  switch (info.shape) {
    case Shape::LvId:
      AssignName(target, info.atom, std::move(value));
      return;
    case Shape::LvMember: {
      Value object = EvalExpression(*info.a);
      if (!object.IsObject()) Fail(u"Attempting to access member on a non-object.");
      Ref<RuneweaveObject> holder(object.AsObject());
      holder->SetVariable(info.atom, std::move(value));
      return;
    }
    case Shape::LvIndex: {
      Value array = EvalExpression(*info.a);
      if (!DataTypes::IsArray(array)) Fail(u"Attempting to assign to index to a non-array.");
      Ref<RuneweaveObject> holder(array.AsObject());
      // Evaluated after the array check and before the write, so an error in the index expression
      // leaves the array as it was, unless that expression changed it itself.
      const std::int32_t index = DataTypes::ToInt(EvalExpression(*info.b));
      static_cast<RuneweaveArray*>(holder.get())->Set(index, std::move(value));
      return;
    }
    default:
      Fail(u"Unsupported L-Value format.");
  }
}

}  // namespace Runeweave::Compiler
