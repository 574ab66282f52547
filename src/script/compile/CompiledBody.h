// The flat form of one body (program, function, lambda or expression), made when its script is
// linked: register instructions, the variables of calls and loop iterations in slots, the
// tables the instructions refer to, and a cache at each place of use of a name no slot holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "script/types/Value.h"

namespace Runeweave {
class Atom;
class RuneweaveObject;
}  // namespace Runeweave

namespace Runeweave::Compiler {

class ParseNode;
struct NodeInfo;

// The operations, in one list for the enumeration and the interpreter's dispatch table. The
// operands: a the register written, b and c those read, x a wide operand (a table index or a
// jump target), k an int (an operator, a constant, a second target).
#define RUNEWEAVE_OPERATIONS(X)                                                                      \
  /* statements and control */                                                                   \
  X(Stmt)        /* statement b|c: to its unwind point when a flag is set, else one step; x|k its node */ \
  /* a statement whose next instruction is the one named: straight to it, not through the table */ \
  X(StmtThenGetName) X(StmtThenGetDotted) X(StmtThenGetLocal) X(StmtThenMove)                 \
  X(StmtThenReturnClear) X(StmtThenReturnExit) X(StmtThenJumpUnlessLessK)                      \
  /* the same for the hottest pairs of a recursion: an argument worked out, then the call; a */ \
  /* sum, then its return */                                                                     \
  X(AddKThenCall) X(SubtractKThenCall) X(AddThenReturnExit)                                      \
  X(Jump)        /* to x */                                                                      \
  X(JumpIfNot)   /* to x when R[a] is not truthy */                                              \
  X(JumpIf)      /* to x when R[a] is truthy */                                                  \
  /* to x unless R[b] compared with R[a] (or k) holds: a comparison and its test in one */     \
  X(JumpUnlessLess) X(JumpUnlessLessEqual) X(JumpUnlessGreater) X(JumpUnlessGreaterEqual)     \
  X(JumpUnlessEqual) X(JumpUnlessNotEqual)                                                    \
  X(JumpUnlessLessK) X(JumpUnlessLessEqualK) X(JumpUnlessGreaterK) X(JumpUnlessGreaterEqualK) \
  X(JumpUnlessEqualK) X(JumpUnlessNotEqualK)                                                  \
  X(Exit)        /* the end of the body; an expression's value is R[a] */                        \
  X(Warn)        /* message x at node k */                                                       \
  X(Fail)        /* message x; at node k - 1 when k > 0, else a plain error */                   \
  X(ReturnClear) /* the return value emptied, before the value is evaluated */                   \
  X(ReturnSet)   /* R[a] (none: NO_REGISTER) is the return value; the returned flag */           \
  X(Return)      /* R[a] (none: NO_REGISTER) is the return value, the returned flag, then to x */ \
  X(ReturnExit)  /* a function's return of R[a] outside loops: straight back to the caller */    \
  X(Break)       /* the flag, then to x */                                                       \
  X(Continue)    /* the flag, then to x */                                                       \
  /* loops: b the loop */                                                                        \
  X(LoopClear)   /* break and continue flags cleared as a loop starts */                         \
  X(ToInt)       /* R[a] must be an int */                                                       \
  X(ForInit)     /* R[a] and R[c] the bounds */                                                  \
  X(ForBegin)    /* an iteration begins */                                                       \
  X(ForNext)     /* the iteration ends: to x for the next one, to k when done */                 \
  X(EachInit)    /* R[a] the collection */                                                       \
  X(EachCheck)   /* to x when done */                                                            \
  X(EachBegin)                                                                                   \
  X(EachNext)    /* to x for the next one, to k when done */                                     \
  X(LoopExit)                                                                                    \
  /* values */                                                                                   \
  X(LoadConstant) /* R[a] = constants[x] */                                                      \
  X(LoadNull)                                                                                    \
  X(Move)         /* R[a] = R[b] */                                                              \
  X(GetLocal)     /* R[a] = slot b when declared, else name site x further out */                \
  X(GetName)      /* R[a] = name site x, one part, in no slot */                                 \
  X(GetDotted)    /* R[a] = name site x, dotted (k as GetName's) */                              \
  X(SetLocal)     /* slot b when declared, else name site x further out, = R[a] */               \
  X(SetName)      /* name site x = R[a] */                                                       \
  X(DeclareTest)  /* site x checked; to k when its scope (slot b, or none) holds it already */   \
  X(DeclareLocal) /* slot b = R[a], declared */                                                  \
  X(DeclareName)  /* site x declared in the script's scope = R[a] */                             \
  X(Increment)    /* site x stepped (slot b when always declared); R[a] the result; k flags */   \
  X(GetPlace)     /* R[a] = site x as an assignable place: no fallbacks */                       \
  /* operators: R[a] = R[b] op R[c] */                                                           \
  X(Add) X(Subtract) X(Multiply) X(Divide) X(Mod)                                                \
  X(Less) X(LessEqual) X(Greater) X(GreaterEqual) X(Equal) X(NotEqual)                           \
  X(Binary) /* operator k */                                                                     \
  /* R[a] = R[b] op k */                                                                         \
  X(AddK) X(SubtractK) X(MultiplyK) X(DivideK) X(ModK)                                           \
  X(LessK) X(LessEqualK) X(GreaterK) X(GreaterEqualK) X(EqualK) X(NotEqualK)                     \
  X(Negate) X(Not) X(Truthy)                                                                     \
  X(Unary)           /* R[a] = operator k on R[b] */                                             \
  X(CheckArray)      /* R[b] must be an array; x the node of the array expression */             \
  X(CheckPlaceArray) /* R[b] must be an array, as an assignable place */                         \
  X(CheckFunction)   /* R[b] must be a function; x the call site */                              \
  X(Index)           /* R[a] = R[b][R[c]]; x the node of the array expression */                 \
  X(Member)          /* R[a] = R[b].atoms[x] */                                                  \
  X(PlaceMember)     /* as Member, for an assignable place */                                    \
  X(PlaceIndex)      /* as Index, for an assignable place */                                     \
  X(SetMember)       /* R[b].atoms[x] = R[a] */                                                  \
  X(SetIndex)        /* R[b][R[c]] = R[a] */                                                     \
  X(Call)            /* R[a] = R[b](R[c], ...); x the call site, k its arguments */              \
  X(This)                                                                                        \
  X(Lambda)       /* x the node */                                                               \
  X(NewObject)                                                                                   \
  X(ObjectMember) /* R[a].atoms[x] declared as R[b] */                                           \
  X(NewArray)     /* room for k */                                                               \
  X(ArrayAdd)     /* R[a] gets R[b] */                                                           \
  X(Import)       /* x the node */                                                               \
  X(New)                                                                                         \
  X(Token)        /* R[a] = the value of node x, worked out when it runs (a literal that fails) */ \
  X(Command)      /* x the command site */

enum class Op : std::uint8_t {
#define RUNEWEAVE_OPERATION_NAME(name) name,
  RUNEWEAVE_OPERATIONS(RUNEWEAVE_OPERATION_NAME)
#undef RUNEWEAVE_OPERATION_NAME
      Count
};

constexpr std::uint16_t NO_REGISTER = 0xFFFF;

struct Instruction {
  Op op;
  std::uint16_t a = 0;
  std::uint16_t b = 0;
  std::uint16_t c = 0;
  std::uint32_t x = 0;
  std::int32_t k = 0;

  // A statement's instruction: its index in b and c, its node in x and k (read in one go).
  void SetStatement(std::uint32_t index, const ParseNode* node) {
    b = static_cast<std::uint16_t>(index);
    c = static_cast<std::uint16_t>(index >> 16);
    std::memcpy(&x, &node, sizeof node);
  }
  [[nodiscard]] std::uint32_t StatementIndex() const { return b | (static_cast<std::uint32_t>(c) << 16); }
  [[nodiscard]] const ParseNode* StatementNode() const {
    const ParseNode* node = nullptr;
    std::memcpy(&node, &x, sizeof node);
    return node;
  }
};
static_assert(sizeof(Instruction) == 16 && offsetof(Instruction, k) == offsetof(Instruction, x) + 4);

// A name where it is used: its node, its parts, and where the body's slots may hold it.
struct NameSite {
  const ParseNode* node = nullptr;  // the qualifiedId, the lvalue, or the declaration
  const NodeInfo* info = nullptr;   // of the qualifiedId (for the fallbacks)
  const Atom* atom = nullptr;       // the first part
  const Atom* const* atoms = nullptr;
  std::uint32_t count = 0;
  // Slots that may hold the first part, innermost first (each only while declared).
  std::vector<std::uint16_t> slots;
  // Main thread: where the script's scope held the name last time.
  mutable RuneweaveObject* cachedObject = nullptr;
  mutable std::uint32_t cachedIndex = 0;
  // Dotted names: the object whose own table held the last part last time, and where.
  mutable RuneweaveObject* memberObject = nullptr;
  mutable std::uint32_t memberIndex = 0;
  // One-part names that nothing declares: their text, made once.
  mutable Value text;
  // Declarations: the machine's registrations the name was last checked against.
  mutable std::uint32_t validatedVersion = 0;
  mutable bool validated = false;
  bool constant = false;  // const
  // A declaration the code after it counts on having declared its slot.
  bool assumed = false;
};

struct StatementInfo {
  const ParseNode* node = nullptr;
  std::uint32_t end = 0;        // where the run goes on when it fails
  std::uint32_t unwind = 0;     // where a set return, break or continue flag takes it
  std::uint16_t loopDepth = 0;  // loops of the body running when it began
};

struct LoopInfo {
  const ParseNode* node = nullptr;
  const Atom* variable = nullptr;
  std::uint16_t slot = 0;  // the loop variable
  // The other variables of its iterations' scope: declared anew in every iteration.
  std::uint16_t localsBegin = 0;
  std::uint16_t localsCount = 0;
  std::uint16_t depth = 0;  // loops around it in the body
  std::int16_t scope = -1;
};

// A scope of the body whose variables live in slots: the call's, or a loop iteration's.
struct SlotScope {
  std::int16_t parent = -1;
  std::int16_t loop = -1;  // the loop whose iterations it is; -1 for the call's
  std::vector<std::pair<const Atom*, std::uint16_t>> variables;
};

struct CallSite {
  std::u16string calleeText;  // without white space, for "\"{0}\" is not a function."
  std::uint16_t argumentCount = 0;
};

struct CommandSite {
  const ParseNode* word = nullptr;
  std::u16string lowercase;
  std::u16string parameters;
  bool tooLong = false;        // the parameter text is past the text cap
  std::int16_t scope = -1;     // the innermost slot scope around it, -1 for none
};

class CompiledBody {
 public:
  enum class Kind : std::uint8_t { Program, Function, Expression };

  Kind kind = Kind::Program;
  std::vector<Instruction> code;
  // The innermost statement of each instruction (NONE outside every statement).
  static constexpr std::uint32_t NONE = 0xFFFFFFFFu;
  std::vector<std::uint32_t> statementOf;
  std::vector<StatementInfo> statements;
  std::vector<Value> constants;
  std::vector<std::u16string> messages;
  std::vector<const ParseNode*> nodes;
  std::vector<const Atom*> atoms;
  std::vector<std::unique_ptr<NameSite>> names;
  std::vector<LoopInfo> loops;
  std::vector<SlotScope> scopes;
  std::vector<CallSite> calls;
  std::vector<CommandSite> commands;
  std::uint16_t parameterCount = 0;
  // A parameter named twice fails the call as declaring it twice would: its index, or -1.
  std::int32_t repeatedParameter = -1;
  // The argument count a call may have without failing either check above; -1 for none.
  std::int32_t callArity = -1;
  std::uint16_t slotCount = 0;      // registers of variables (the first ones)
  std::uint16_t registerCount = 0;  // every register
  // A frame whose slot flags fit in the frame itself, no loops: nothing else to lay out.
  static constexpr std::uint16_t SMALL_FRAME_SLOTS = 24;
  bool smallFrame = false;
};

}  // namespace Runeweave::Compiler
