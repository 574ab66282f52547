// Laying a body out flat: first the scopes whose variables live in slots (the call's and each
// loop iteration's; `?` blocks share the scope around them), then the instructions, statement
// by statement, each with where it goes on when it fails and where flags unwind it to.
#include "script/compile/BodyCompiler.h"

#include <unordered_map>

#include "script/InvariantCase.h"
#include "script/compile/ParseTree.h"
#include "script/front/ParseNode.h"
#include "script/front/Vocabulary.h"
#include "script/runtime/NodeInfo.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/Visitor.h"
#include "script/types/Atom.h"
#include "script/types/DataTypes.h"
#include "script/types/RunLimits.h"

namespace Runeweave::Compiler {

namespace {

using Types::DataTypes;

// Drops the six ASCII white space characters and keeps everything else, so a callee written "a .
// b" becomes "a.b" in its call site.
std::u16string WithoutWhiteSpace(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f' && c != u'\v') out += c;
  }
  return out;
}

// Null and leaf nodes give false, so callers can pass any child without testing it first.
bool IsRule(const ParseNode* node, int rule) {
  return node && node->IsRule() && node->RuleIndex() == rule;
}

// Builds one body and is then used up. The public methods share an order that matters: Collect
// finds scopes and loops, AssignSlots numbers the variables, the statements are emitted with
// labels still open, and Finish fills in what is known only at the end. Registers are laid out as
// variable slots first, then temporaries up to maxTop_, then one register for each callee read by
// a plain name.
class Builder {
 public:
  Builder(ParseTree& tree, CompiledBody& body) : tree_(tree), body_(body) {}

  // Top-level declarations are collected with scope -1 and so get no slot; they are declared and
  // read by name. Only variables inside loops have slots in a program.
  void Program(const ParseNode& root) {
    body_.kind = CompiledBody::Kind::Program;
    Collect(root, -1);
    AssignSlots();
    exit_ = NewLabel();
    // The bottom of the unwind stack: each statement takes its target from the top, so one has to
    // be there before the first statement is emitted.
    unwind_.push_back(exit_);
    StatementList(root);
    Bind(exit_);
    Emit({Op::Exit});
    Finish();
  }

  // Parameters are added to scope 0 before the block's declarations are collected, so they take
  // slots 0, 1, 2 and so on in the order written. A function without a block is just an Exit.
  void Function(const ParseNode& declaration, const ParameterList& parameters) {
    body_.kind = CompiledBody::Kind::Function;
    body_.parameterCount = static_cast<std::uint16_t>(parameters.atoms.size());
    body_.callArity = body_.parameterCount;
    SlotScope call;
    scopes_.push_back(call);
    names_.emplace_back();
    for (std::size_t i = 0; i < parameters.atoms.size(); ++i) {
      const Atom* atom = parameters.atoms[i];
      // A repeated name gets no second slot. For (a, b, a) the count stays 3, repeatedParameter is
      // 2 and callArity becomes -1, while a and b keep slots 0 and 1.
      if (names_[0].contains(atom)) {
        if (body_.repeatedParameter < 0) body_.repeatedParameter = static_cast<std::int32_t>(i);
        body_.callArity = -1;
        continue;
      }
      AddVariable(0, atom);
      alwaysDeclared_.push_back(atom);
    }
    const ParseNode* block = tree_.Info(declaration).b;
    if (block) Collect(*block, 0);
    AssignSlots();
    scope_ = 0;
    exit_ = NewLabel();
    unwind_.push_back(exit_);
    if (block) StatementList(*block);
    Bind(exit_);
    Emit({Op::Exit});
    Finish();
  }

  // Has no scopes, so each name is looked up by site and the result is register 0. No unwind label
  // is pushed here, so Statement must not be reached from this path.
  void Expression(const ParseNode& root) {
    body_.kind = CompiledBody::Kind::Expression;
    AssignSlots();
    const std::uint16_t result = Temp();
    Expr(root, result);
    Emit({Op::Exit, result});
    Finish();
  }

 private:
  // --- scopes ---------------------------------------------------------------------------------

  void AddVariable(std::int16_t scope, const Atom* atom) {
    // Two declarations of one name in the same scope share the first one's slot.
    if (names_[scope].contains(atom)) return;
    names_[scope].emplace(atom, 0);
    scopes_[scope].variables.emplace_back(atom, 0);
  }

  // The declarations of a region of statements: in `scope` (-1: the script's scope, no slots),
  // except those of loop bodies (their iterations' scope) and of function bodies (not here).
  void Collect(const ParseNode& region, std::int16_t scope) {
    for (const ParseNode* child : region.Children()) {
      if (!child->IsRule()) continue;
      switch (child->RuleIndex()) {
        case RULE_block:
        case RULE_stmt:
        case RULE_else_if_stmt:
        case RULE_else_stmt:
          Collect(*child, scope);
          break;
        case RULE_if_stmt: {
          // The condition is passed over; the block and the branches add to the surrounding scope,
          // since a `?` block has none of its own.
          const NodeInfo& info = tree_.Info(*child);
          if (info.b) Collect(*info.b, scope);
          for (const ParseNode* branch : child->Children()) {
            if (IsRule(branch, RULE_else_if_stmt) || IsRule(branch, RULE_else_stmt)) Collect(*branch, scope);
          }
          break;
        }
        case RULE_decl_stmt:
          // In scope -1 nothing is recorded. A missing atom is left for Declaration, which emits
          // the failure.
          if (scope >= 0 && tree_.Info(*child).atom) AddVariable(scope, tree_.Info(*child).atom);
          break;
        case RULE_for_stmt: {
          const NodeInfo& info = tree_.Info(*child);
          // An index is kept and not a reference: the nested Collect below may add loops and
          // scopes, and the vectors may then move their elements.
          const auto loop = static_cast<std::int16_t>(body_.loops.size());
          LoopInfo loopInfo;
          loopInfo.node = child;
          loopInfo.variable = info.atom;
          body_.loops.push_back(loopInfo);
          const auto inner = static_cast<std::int16_t>(scopes_.size());
          SlotScope iteration;
          iteration.parent = scope;
          iteration.loop = loop;
          scopes_.push_back(iteration);
          names_.emplace_back();
          body_.loops[loop].scope = inner;
          // Has to come before the loop body is collected: AssignSlots takes the first variable of
          // a loop's scope for the loop variable.
          if (info.atom) AddVariable(inner, info.atom);
          // For looks its loop up by this node index, so both passes agree on the loop's number.
          loopOf_[child->Index()] = loop;
          if (info.c) Collect(*info.c, inner);
          break;
        }
        default:
          break;
      }
    }
  }

  // Each scope's variables take consecutive slots, the call's parameters first.
  void AssignSlots() {
    std::uint16_t next = 0;
    for (std::size_t s = 0; s < scopes_.size(); ++s) {
      for (auto& [atom, slot] : scopes_[s].variables) {
        slot = next++;
        names_[s][atom] = slot;
      }
      if (scopes_[s].loop >= 0) {
        LoopInfo& loop = body_.loops[scopes_[s].loop];
        loop.slot = scopes_[s].variables.empty() ? 0 : scopes_[s].variables[0].second;
        loop.localsBegin = static_cast<std::uint16_t>(loop.slot + 1);
        loop.localsCount =
            static_cast<std::uint16_t>(scopes_[s].variables.empty() ? 0 : scopes_[s].variables.size() - 1);
      }
    }
    // Copied only now, because the slots in the builder's own scopes were still 0 before the loop
    // above.
    body_.scopes = scopes_;
    body_.slotCount = next;
    sure_.assign(next, 0);
    top_ = next;
    maxTop_ = next;
  }

  // The slots that may hold `atom` seen from the current scope, innermost first.
  std::vector<std::uint16_t> SlotsOf(const Atom* atom) const {
    std::vector<std::uint16_t> slots;
    for (std::int16_t s = scope_; s >= 0; s = scopes_[s].parent) {
      if (auto it = names_[s].find(atom); it != names_[s].end()) slots.push_back(it->second);
    }
    return slots;
  }

  // A variable that is declared whenever its scope is: a parameter, or the loop variable.
  bool AlwaysDeclared(const Atom* atom, std::uint16_t slot) const {
    for (std::int16_t s = scope_; s >= 0; s = scopes_[s].parent) {
      auto it = names_[s].find(atom);
      if (it == names_[s].end()) continue;
      // A nearer scope has a variable of this name, so the given slot is hidden from here.
      if (it->second != slot) return false;
      if (sure_[slot]) return true;
      // Of a loop's variables only the loop variable itself counts without a mark in sure_; the
      // body's own declarations may not have run yet.
      if (scopes_[s].loop >= 0) return body_.loops[scopes_[s].loop].slot == slot;
      for (const Atom* parameter : alwaysDeclared_) {
        if (parameter == atom) return true;
      }
      return false;
    }
    return false;
  }

  // --- emitting -------------------------------------------------------------------------------

  struct Fixup {
    std::uint32_t at;
    bool wide;  // x, else k
    std::uint32_t label;
  };

  // A label stays NONE until Bind, so jumps forward can be emitted before their target exists.
  std::uint32_t NewLabel() {
    labels_.push_back(CompiledBody::NONE);
    return static_cast<std::uint32_t>(labels_.size() - 1);
  }
  // The label means the next instruction to be emitted; several labels may be bound to the same
  // place, as at the end of an `If`.
  void Bind(std::uint32_t label) { labels_[label] = static_cast<std::uint32_t>(body_.code.size()); }
  std::uint32_t Pc() const { return static_cast<std::uint32_t>(body_.code.size()); }

  // Keeps statementOf in step with the code, one entry for each instruction, so an instruction
  // must not be added to the code in another way.
  void Emit(const Instruction& instruction) {
    body_.code.push_back(instruction);
    body_.statementOf.push_back(statement_);
  }
  // An instruction whose x (or k) is a label, filled in at the end.
  void EmitJump(Instruction instruction, std::uint32_t label, bool wide = true) {
    // The position is noted before Emit, while Pc() is still that of the jump itself.
    fixups_.push_back(Fixup{Pc(), wide, label});
    Emit(instruction);
  }

  // Must run once, after the last instruction: it needs every label bound and the final maxTop_.
  void Finish() {
    for (const Fixup& f : fixups_) {
      Instruction& instruction = body_.code[f.at];
      (f.wide ? instruction.x : reinterpret_cast<std::uint32_t&>(instruction.k)) = labels_[f.label];
    }
    for (std::size_t i = 0; i < body_.statements.size(); ++i) {
      body_.statements[i].unwind = labels_[statementUnwind_[i]];
    }
    // The callees' own registers: the GetName writes a, CheckFunction and Call read b.
    for (std::size_t i = 0; i < callees_.size(); ++i)
      body_.code[callees_[i]].a = static_cast<std::uint16_t>(maxTop_ + i);
    for (const CalleeRead& read : calleeReads_)
      body_.code[read.at].b = static_cast<std::uint16_t>(maxTop_ + read.callee);
    body_.registerCount = static_cast<std::uint16_t>(maxTop_ + callees_.size());
    // Goes forward, so the next operation is still the plain one when a pair is judged. The last
    // instruction has no partner and keeps its operation.
    for (std::size_t i = 0; i + 1 < body_.code.size(); ++i)
      body_.code[i].op = Fused(body_.code[i].op, body_.code[i + 1].op);
    body_.smallFrame = body_.loops.empty() && body_.slotCount <= CompiledBody::SMALL_FRAME_SLOTS;
  }

  // An instruction that goes straight on to the next one, when that pair has an operation of
  // its own (the next instruction stays where it is: a jump to it finds it).
  static Op Fused(Op op, Op next) {
    switch (op) {
      case Op::Stmt:
        switch (next) {
          case Op::GetName:
            return Op::StmtThenGetName;
          case Op::GetDotted:
            return Op::StmtThenGetDotted;
          case Op::GetLocal:
            return Op::StmtThenGetLocal;
          case Op::Move:
            return Op::StmtThenMove;
          case Op::ReturnClear:
            return Op::StmtThenReturnClear;
          case Op::ReturnExit:
            return Op::StmtThenReturnExit;
          case Op::JumpUnlessLessK:
            return Op::StmtThenJumpUnlessLessK;
          default:
            return op;
        }
      // Typical of a call such as f(n - 1), where the last argument is computed right before the
      // Call.
      case Op::AddK:
        return next == Op::Call ? Op::AddKThenCall : op;
      case Op::SubtractK:
        return next == Op::Call ? Op::SubtractKThenCall : op;
      // Typical of a function's `return a + b`.
      case Op::Add:
        return next == Op::ReturnExit ? Op::AddThenReturnExit : op;
      default:
        return op;
    }
  }

  // Registers are handed out like a stack: a caller saves top_ and puts it back to free what was
  // taken since. maxTop_ keeps the highest mark, which sizes the frame.
  std::uint16_t Temp() {
    const std::uint16_t r = top_++;
    if (top_ > maxTop_) maxTop_ = top_;
    return r;
  }

  // Adds an entry each time, equal values included, and returns its index for the instruction's x.
  std::uint32_t Constant(Value value) {
    body_.constants.push_back(std::move(value));
    return static_cast<std::uint32_t>(body_.constants.size() - 1);
  }
  std::uint32_t Message(std::u16string text) {
    body_.messages.push_back(std::move(text));
    return static_cast<std::uint32_t>(body_.messages.size() - 1);
  }
  std::uint32_t Node(const ParseNode& node) {
    body_.nodes.push_back(&node);
    return static_cast<std::uint32_t>(body_.nodes.size() - 1);
  }
  void FailPlain(const std::u16string& message) { Emit({Op::Fail, 0, 0, 0, Message(message), 0}); }
  // The node's index is stored plus one, so that k 0, as FailPlain leaves it, can mean no node:
  // node entry 0 is written as 1.
  void FailAt(const std::u16string& message, const ParseNode& node) {
    Emit({Op::Fail, 0, 0, 0, Message(message), static_cast<std::int32_t>(Node(node) + 1)});
  }

  // Takes either one atom or a qualified name with its run of atoms. The slots are those visible
  // from the current scope_, so a site must be made while its own scope is entered.
  std::uint32_t Site(const ParseNode& node, const Atom* atom, const NodeInfo* qualified) {
    auto site = std::make_unique<NameSite>();
    site->node = &node;
    site->info = qualified;
    site->atom = atom;
    if (qualified) {
      site->atom = qualified->atom;
      // Points into the tree's table and does not copy it, so the tree has to outlive the compiled
      // body.
      site->atoms = tree_.Table().atoms.data() + qualified->atomsBegin;
      site->count = qualified->atomsCount;
    } else if (atom) {
      site->count = 1;
    }
    if (site->atom) site->slots = SlotsOf(site->atom);
    // Sites are held by pointer, so a reference to one stays good while further sites are added.
    body_.names.push_back(std::move(site));
    return static_cast<std::uint32_t>(body_.names.size() - 1);
  }

  // --- statements -----------------------------------------------------------------------------

  // program, block: the statements and nested blocks in order.
  void StatementList(const ParseNode& list) {
    for (const ParseNode* child : list.Children()) {
      if (!child->IsRule()) continue;
      if (child->RuleIndex() == RULE_stmt) {
        Statement(*child);
      } else if (child->RuleIndex() == RULE_block) {
        StatementList(*child);
      }
    }
  }

  // Emits the Stmt marker, then the code of its parts. Nested statements add to the same vector,
  // so the entry is reached again by index and not through a kept reference.
  void Statement(const ParseNode& stmt) {
    const auto index = static_cast<std::uint32_t>(body_.statements.size());
    StatementInfo info;
    info.node = &stmt;
    info.loopDepth = loopDepth_;
    body_.statements.push_back(info);
    // The label is stored beside the statement and resolved in Finish; inside a loop it is the end
    // of the iteration, elsewhere the end of the body.
    statementUnwind_.push_back(unwind_.back());
    const std::uint32_t outer = statement_;
    statement_ = index;
    Instruction instruction{Op::Stmt};
    instruction.SetStatement(index, &stmt);
    Emit(instruction);
    const std::uint16_t top = top_;
    for (const ParseNode* child : stmt.Children()) {
      if (child->IsRule()) StatementChild(*child);
    }
    // Temporaries do not outlive their statement, so the next one reuses the same registers.
    top_ = top;
    // The first instruction past this statement and everything nested in it.
    body_.statements[index].end = Pc();
    // Gives the number back to the enclosing statement, so what that one emits after its nested
    // block, such as a loop's step, is booked on it again.
    statement_ = outer;
  }

  void StatementChild(const ParseNode& child) {
    const NodeInfo& info = tree_.Info(child);
    switch (child.RuleIndex()) {
      case RULE_assignment:
        Assignment(child, info);
        return;
      // Break and continue aim at the same label, the end of the innermost iteration; only the
      // operation tells them apart there.
      case RULE_break_stmt:
        EmitJump({Op::Break}, unwind_.back());
        return;
      case RULE_continue_stmt:
        EmitJump({Op::Continue}, unwind_.back());
        return;
      case RULE_return_stmt: {
        // The return value is emptied before its expression runs, which shows only when the
        // expression fails; one that cannot fail is read where it is.
        std::uint16_t value = NO_REGISTER;
        if (info.a && CannotFail(*info.a)) {
          // May be the variable's own slot, as in `return n` with a parameter n, which then needs
          // no copy.
          value = Operand(*info.a);
        } else {
          Emit({Op::ReturnClear});
          if (info.a) {
            value = Temp();
            Expr(*info.a, value);
          }
        }
        // Outside loops a function's return goes straight to its end: k 1 says the return is
        // the exit as well, and the interpreter goes back to the caller at once.
        const bool exits = body_.kind == CompiledBody::Kind::Function && unwind_.back() == exit_;
        // The usual one, a value returned at once, has an operation of its own: no tests of k
        // and of the register.
        const Op op = exits && value != NO_REGISTER ? Op::ReturnExit : Op::Return;
        // Inside a loop the target is the iteration's end and k is 0, so the return still passes
        // through the loop's closing instructions. A bare `return` leaves the value register as
        // NO_REGISTER.
        EmitJump({op, value, 0, 0, 0, exits ? 1 : 0}, unwind_.back());
        return;
      }
      case RULE_invocation:
        if (child.ChildCount() == 0 || !info.a) return;
        // The result goes to a temporary that nothing reads.
        Call(*info.a, info.b, Temp());
        return;
      case RULE_cmd_stmt:
        CommandStatement(child);
        return;
      case RULE_decl_stmt:
        Declaration(child, info);
        return;
      case RULE_import_stmt:
      case RULE_new_stmt:
        ImportOrNew(child, Temp());
        return;
      case RULE_inc_stmt:
        Increment(child, info, NO_REGISTER);
        return;
      case RULE_if_stmt:
        If(child, info);
        return;
      case RULE_for_stmt:
        For(child, info);
        return;
      default:
        return;  // funcdef: declared by the linker
    }
  }

  // assignment: lvalue (= | += | -= | *= | /=) expression; the value is evaluated first, and the
  // parts of a member or index place again for the write after a compound's read.
  void Assignment(const ParseNode& node, const NodeInfo& info) {
    if (!info.a) {
      FailAt(u"Invalid operation.", node);
      return;
    }
    const NodeInfo& place = tree_.Info(*info.a);
    // Working directly in the slot is right only if the old value is no longer needed when the
    // slot is written. `x = x + 1` reads x and writes it in one last instruction; `x = [x]` would
    // put the new array over x before reading it, so it takes the longer way. An expression that
    // fails midway also leaves the variable as it was.
    if (info.op == TokenType::EQUAL && place.shape == Shape::LvId && WritesLast(*info.b)) {
      // A variable that is there: the value is made in its slot (the last instruction writes it).
      const std::vector<std::uint16_t> slots = SlotsOf(place.atom);
      if (!slots.empty() && AlwaysDeclared(place.atom, slots[0])) {
        Expr(*info.b, slots[0]);
        return;
      }
    }
    const std::uint16_t value = Temp();
    Expr(*info.b, value);
    // Stays 0 for a plain `=`, which needs no read of the place.
    int op = 0;
    switch (info.op) {
      case TokenType::EQUAL:
        break;
      case TokenType::PLUS_EQUAL:
        op = TokenType::PLUS;
        break;
      case TokenType::MINUS_EQUAL:
        op = TokenType::MINUS;
        break;
      case TokenType::MULTIPLY_EQUAL:
        op = TokenType::MULTIPLY;
        break;
      case TokenType::DIVIDE_EQUAL:
        op = TokenType::DIVIDE;
        break;
      default:
        FailPlain(u"Invalid operation.");
        return;
    }
    // For `a[i] += 2` the value 2 is made first, then a and i are evaluated for the read and once
    // more in PlaceWrite, so an increment inside the place runs twice.
    if (op != 0) {
      const std::uint16_t current = Temp();
      if (!PlaceRead(*info.a, place, current)) return;
      // The current value goes on the left, which matters for minus and divide: with x at 10, `x
      // -= 3` computes 10 - 3 and not 3 - 10.
      Emit({BinaryOp(op), value, current, value});
    }
    PlaceWrite(*info.a, place, value);
  }

  // Whether the expression's instructions write their register only with their last one (not
  // an object or array literal, which is made first and filled after).
  bool WritesLast(const ParseNode& expression) const {
    const NodeInfo& info = tree_.Info(expression);
    if (info.shape != Shape::ExprChild) return true;
    const int rule = info.a->RuleIndex();
    return rule != RULE_object && rule != RULE_array;
  }

  // The current value of an assignable place: a name (no fallbacks), a member, an element.
  bool PlaceRead(const ParseNode& lvalue, const NodeInfo& place, std::uint16_t into) {
    switch (place.shape) {
      case Shape::LvId:
        Emit({Op::GetPlace, into, 0, 0, Site(lvalue, place.atom, nullptr), 0});
        return true;
      case Shape::LvMember: {
        const std::uint16_t object = Temp();
        Expr(*place.a, object);
        Emit({Op::PlaceMember, into, object, 0, AtomIndex(place.atom), 0});
        return true;
      }
      case Shape::LvIndex: {
        const std::uint16_t array = Temp();
        Expr(*place.a, array);
        // Comes before the index is evaluated, so a place that is not an array fails before
        // anything in the index expression runs.
        Emit({Op::CheckPlaceArray, 0, array});
        const std::uint16_t index = Temp();
        Expr(*place.b, index);
        Emit({Op::PlaceIndex, into, array, index, 0, 0});
        return true;
      }
      default:
        FailPlain(u"Unsupported L-Value format.");
        return false;
    }
  }

  void PlaceWrite(const ParseNode& lvalue, const NodeInfo& place, std::uint16_t value) {
    switch (place.shape) {
      case Shape::LvId: {
        const std::uint32_t site = Site(lvalue, place.atom, nullptr);
        const std::vector<std::uint16_t>& slots = body_.names[site]->slots;
        // Three strengths of knowledge: a variable surely declared is moved into directly; one
        // with a slot that may not be declared yet goes through SetLocal, with the site and its
        // list of slots; a name without a slot is left to SetName.
        if (!slots.empty() && AlwaysDeclared(place.atom, slots[0])) {
          Emit({Op::Move, slots[0], value});
        } else if (!slots.empty()) {
          Emit({Op::SetLocal, value, slots[0], 0, site, 0});
        } else {
          Emit({Op::SetName, value, 0, 0, site, 0});
        }
        return;
      }
      case Shape::LvMember: {
        const std::uint16_t object = Temp();
        Expr(*place.a, object);
        Emit({Op::SetMember, value, object, 0, AtomIndex(place.atom), 0});
        return;
      }
      case Shape::LvIndex: {
        const std::uint16_t array = Temp();
        Expr(*place.a, array);
        Emit({Op::CheckPlaceArray, 0, array});
        const std::uint16_t index = Temp();
        Expr(*place.b, index);
        Emit({Op::SetIndex, value, array, index, 0, 0});
        return;
      }
      default:
        FailPlain(u"Unsupported L-Value format.");
        return;
    }
  }

  std::uint32_t AtomIndex(const Atom* atom) {
    body_.atoms.push_back(atom);
    return static_cast<std::uint32_t>(body_.atoms.size() - 1);
  }

  // decl_stmt: (var | const) ID (= expression)?
  void Declaration(const ParseNode& node, const NodeInfo& info) {
    if (!info.atom) {
      FailPlain(u"Variable name cannot be a reserved word.");
      return;
    }
    const std::uint32_t site = Site(node, info.atom, nullptr);
    body_.names[site]->constant = info.flag;
    const std::uint32_t skip = NewLabel();
    std::uint16_t slot = NO_REGISTER;
    // Relies on Collect having recorded this declaration in the same scope; at() throws if the two
    // passes ever disagree about which scope a declaration belongs to.
    if (scope_ >= 0) slot = names_[scope_].at(info.atom);
    // The label goes into k, because x already holds the site's index.
    EmitJump({Op::DeclareTest, 0, slot, 0, site, 0}, skip, false);
    const std::uint16_t value = Temp();
    if (info.a) {
      Expr(*info.a, value);
    } else {
      Emit({Op::LoadNull, value});
    }
    if (slot != NO_REGISTER) {
      Emit({Op::DeclareLocal, value, slot, 0, site, 0});
    } else {
      Emit({Op::DeclareName, value, 0, 0, site, 0});
    }
    Bind(skip);
    // No initialiser, a literal or a variable that is always there: the declaration cannot
    // fail (its name was checked when the script compiled), so the variable is there after it.
    if (slot != NO_REGISTER && (!info.a || CannotFail(*info.a))) {
      // Set only after the initialiser is compiled, so a read of the same name inside it does not
      // count as declared. After `var n = 0` later uses of n work on the slot directly; after `var
      // n = f()` they do not, since the call may fail.
      sure_[slot] = 1;
      body_.names[site]->assumed = true;
    }
  }

  // True for an expression that folds to a constant and for a single name whose slot is surely
  // declared. A literal expression whose folding fails counts as one that can fail. Folding here
  // also fills the tree's constant cache.
  bool CannotFail(const ParseNode& expression) {
    const NodeInfo& info = tree_.Info(expression);
    Value ignored;
    if (info.mayBeConstant && Fold(expression, ignored)) return true;
    if (info.shape != Shape::ExprQualifiedId || info.atomsCount != 1) return false;
    const std::vector<std::uint16_t> slots = SlotsOf(info.atom);
    return !slots.empty() && AlwaysDeclared(info.atom, slots[0]);
  }

  // import_stmt / new_stmt: the value is the instance's top-level scope.
  void ImportOrNew(const ParseNode& node, std::uint16_t into) {
    const bool isImport = node.RuleIndex() == RULE_import_stmt;
    if (node.ChildCount() < 2) {
      FailPlain(isImport ? u"Invalid statement: import names no script." : u"Invalid statement: new names no script.");
      return;
    }
    Emit({isImport ? Op::Import : Op::New, into, 0, 0, Node(node), 0});
  }

  // inc_stmt: (++ | --) qualifiedId | qualifiedId (++ | --)
  void Increment(const ParseNode& node, const NodeInfo& info, std::uint16_t into) {
    if (!info.a || node.ChildCount() != 2) {
      FailAt(u"Invalid operation.", node);
      return;
    }
    const NodeInfo& name = tree_.Info(*info.a);
    if (name.atomsCount == 0) {
      FailAt(u"Invalid operation.", *info.a);
      return;
    }
    const std::uint32_t site = Site(*info.a, nullptr, &name);
    // Bit 0 copies the node's flag and bit 1 marks `--`, so a decrement with the flag set gives 3.
    const std::int32_t flags = (info.flag ? 1 : 0) | (info.op == TokenType::DECREMENT ? 2 : 0);
    // A variable that is always declared, stepped in its slot when it holds an int.
    std::uint16_t slot = NO_REGISTER;
    const NameSite& s = *body_.names[site];
    // A dotted name, or one that may be undeclared, keeps NO_REGISTER and is resolved through its
    // site.
    if (s.count == 1 && !s.slots.empty() && AlwaysDeclared(s.atom, s.slots[0])) slot = s.slots[0];
    Emit({Op::Increment, into, slot, 0, site, flags});
  }

  // if_stmt: ? expression NEWLINE block? else_if_stmt* else_stmt?
  void If(const ParseNode& node, const NodeInfo& info) {
    if (!info.a) return;
    const std::uint32_t end = NewLabel();
    const std::uint16_t top = top_;
    std::uint32_t next = NewLabel();
    JumpUnless(*info.a, next);
    // The condition's registers are free again once the jump has read them.
    top_ = top;
    // What a branch declares holds only within it, because another way through the `?` may skip
    // it; the marks are put back after each body.
    const std::vector<std::uint8_t> sureBefore = sure_;
    if (info.b) {
      StatementList(*info.b);
      sure_ = sureBefore;
    } else {
      // Here k is the node's plain index, without the plus one that FailAt uses.
      Emit({Op::Warn, 0, 0, 0, Message(u"If statement has no body."), static_cast<std::int32_t>(Node(node))});
    }
    EmitJump({Op::Jump}, end);
    Bind(next);
    if (info.c) {
      for (const ParseNode* child : node.Children()) {
        if (IsRule(child, RULE_else_if_stmt)) {
          const NodeInfo& branch = tree_.Info(*child);
          if (!branch.a) continue;
          // A fresh label for each branch; the previous one has just been bound to this branch's
          // condition.
          next = NewLabel();
          JumpUnless(*branch.a, next);
          top_ = top;
          if (branch.b) {
            StatementList(*branch.b);
            sure_ = sureBefore;
          } else {
            Emit({Op::Warn, 0, 0, 0, Message(u"Else if statement has no body."),
                  static_cast<std::int32_t>(Node(*child))});
          }
          EmitJump({Op::Jump}, end);
          Bind(next);
        } else if (IsRule(child, RULE_else_stmt)) {
          const NodeInfo& branch = tree_.Info(*child);
          if (branch.b) {
            StatementList(*branch.b);
            sure_ = sureBefore;
          } else {
            Emit({Op::Warn, 0, 0, 0, Message(u"Else statement has no body."),
                  static_cast<std::int32_t>(Node(*child))});
          }
          // Nothing can follow an else, so later children are not laid out.
          break;
        }
      }
    }
    Bind(end);
    top_ = top;
  }

  // To `label` unless the condition is truthy; a comparison is tested without making its bool.
  void JumpUnless(const ParseNode& condition, std::uint32_t label) {
    const NodeInfo* info = &tree_.Info(condition);
    while (info->shape == Shape::ExprPass && !info->mayBeConstant) info = &tree_.Info(*info->a);
    const bool comparison = info->shape == Shape::ExprBinary && !info->mayBeConstant &&
                            (info->op == TokenType::LESS_THAN || info->op == TokenType::LESS_THAN_EQUAL ||
                             info->op == TokenType::GREATER_THAN || info->op == TokenType::GREATER_THAN_EQUAL ||
                             info->op == TokenType::EQUAL || info->op == TokenType::NOT);
    if (!comparison) {
      const std::uint16_t value = Operand(condition);
      EmitJump({Op::JumpIfNot, value}, label);
      return;
    }
    Value k;
    if (tree_.Info(*info->b).mayBeConstant && Fold(*info->b, k) && k.IsInt()) {
      const std::uint16_t left = Operand(*info->a);
      // `i < 10` becomes JumpUnlessLessK with i's register in b and 10 in k; the label is in x, so
      // both fit into one instruction.
      EmitJump({JumpUnlessOp(info->op, true), 0, left, 0, 0, k.AsInt()}, label);
      return;
    }
    std::uint16_t left;
    // With an increment on the right, as in `i < i++`, the left value is copied first; reading i's
    // slot at the jump would see the changed value.
    if (SubtreeHasIncrement(*info->b)) {
      left = Temp();
      Expr(*info->a, left);
    } else {
      left = Operand(*info->a);
    }
    const std::uint16_t right = Operand(*info->b);
    // The left operand stays in b, as in the constant form, and the right one goes into a.
    EmitJump({JumpUnlessOp(info->op, false), right, left}, label);
  }

  static Op JumpUnlessOp(int op, bool constant) {
    switch (op) {
      case TokenType::LESS_THAN:
        return constant ? Op::JumpUnlessLessK : Op::JumpUnlessLess;
      case TokenType::LESS_THAN_EQUAL:
        return constant ? Op::JumpUnlessLessEqualK : Op::JumpUnlessLessEqual;
      case TokenType::GREATER_THAN:
        return constant ? Op::JumpUnlessGreaterK : Op::JumpUnlessGreater;
      case TokenType::GREATER_THAN_EQUAL:
        return constant ? Op::JumpUnlessGreaterEqualK : Op::JumpUnlessGreaterEqual;
      case TokenType::EQUAL:
        return constant ? Op::JumpUnlessEqualK : Op::JumpUnlessEqual;
      // Only six operators pass the test in JumpUnless, so what is left here is NOT, meaning not
      // equal.
      default:
        return constant ? Op::JumpUnlessNotEqualK : Op::JumpUnlessNotEqual;
    }
  }

  // for_stmt: the counting form (10,000 iterations at most) or the collection form.
  void For(const ParseNode& node, const NodeInfo& info) {
    if (!info.atom || !info.a || !info.c || (info.flag && !info.b)) {
      FailAt(u"Invalid operation.", node);
      return;
    }
    const std::int16_t loop = loopOf_.at(node.Index());
    // Not a register in the frame but the loop's number in body_.loops, carried in operand b of
    // the loop instructions.
    const auto loopRegister = static_cast<std::uint16_t>(loop);
    body_.loops[loop].depth = loopDepth_;
    const std::uint32_t iterationEnd = NewLabel();
    const std::uint32_t exit = NewLabel();
    const std::uint32_t begin = NewLabel();
    Emit({Op::LoopClear});
    if (info.flag) {
      const std::uint16_t first = Temp();
      Expr(*info.a, first);
      Emit({Op::ToInt, first});
      const std::uint16_t last = Temp();
      Expr(*info.b, last);
      Emit({Op::ToInt, last});
      Emit({Op::ForInit, first, loopRegister, last});
      // Bound after the set-up, so the limits are evaluated once and not again in each iteration.
      Bind(begin);
      Emit({Op::ForBegin, 0, loopRegister});
    } else {
      const std::uint16_t collection = Temp();
      Expr(*info.a, collection);
      Emit({Op::EachInit, collection, loopRegister});
      Bind(begin);
      EmitJump({Op::EachCheck, 0, loopRegister}, exit);
      Emit({Op::EachBegin, 0, loopRegister});
    }
    const std::int16_t outerScope = scope_;
    const std::vector<std::uint8_t> sureBefore = sure_;
    // Entered only after the limits or the collection are compiled: in those expressions a name
    // equal to the loop variable still means the outer one.
    scope_ = body_.loops[loop].scope;
    ++loopDepth_;
    // From here break, continue and return in the body, and its statements' unwind targets, lead
    // to the iteration's end, where the step instruction decides how to go on.
    unwind_.push_back(iterationEnd);
    StatementList(*info.c);
    unwind_.pop_back();
    --loopDepth_;
    scope_ = outerScope;
    sure_ = sureBefore;
    Bind(iterationEnd);
    Instruction next{info.flag ? Op::ForNext : Op::EachNext, 0, loopRegister};
    // The step needs two targets, `begin` in x to go round and `exit` in k to leave, so it gets a
    // second fixup; this must be noted before EmitJump moves Pc() on.
    fixups_.push_back(Fixup{Pc(), false, exit});
    EmitJump(next, begin);
    Bind(exit);
    Emit({Op::LoopExit, 0, loopRegister});
  }

  // cmd_stmt: the word and the parameter text, fixed by the tree.
  void CommandStatement(const ParseNode& node) {
    if (node.ChildCount() == 0) return;
    CommandSite site;
    site.word = &node.Child(0);
    site.lowercase = ToLowerInvariant(site.word->Symbol()->text);
    for (std::size_t i = 1; i < node.ChildCount(); ++i) {
      const ParseNode& child = node.Child(i);
      if (!child.IsLeaf()) continue;
      Value value;
      bool store = false;
      if (Visitor::TokenConstant(*child.Symbol(), value, store) && value.IsString()) site.parameters += value.AsString();
    }
    // Only noted here; the statement still compiles, with its full text kept.
    site.tooLong = site.parameters.size() > RunLimits::MAX_TEXT_LENGTH;
    site.scope = scope_;
    body_.commands.push_back(std::move(site));
    Emit({Op::Command, 0, 0, 0, static_cast<std::uint32_t>(body_.commands.size() - 1), 0});
  }

  // --- expressions ----------------------------------------------------------------------------

  // A register holding the expression's value: a variable's slot when reading it there is all
  // the expression does, else a new register it is evaluated into.
  std::uint16_t Operand(const ParseNode& node) {
    const NodeInfo& info = tree_.Info(node);
    if (info.shape == Shape::ExprQualifiedId && info.atomsCount == 1 && !HasIncrement(node)) {
      const std::vector<std::uint16_t> slots = SlotsOf(info.atom);
      if (!slots.empty() && AlwaysDeclared(info.atom, slots[0])) return slots[0];
    }
    const std::uint16_t r = Temp();
    Expr(node, r);
    return r;
  }

  // Whether the node holds an increment, which could change a slot read before it.
  bool HasIncrement(const ParseNode& node) const {
    const std::uint32_t end = node.Index() + node.SubtreeSize();
    for (std::uint32_t i = node.Index(); i < end; ++i) {
      if (IsRule(&tree_.NodeAt(i), RULE_inc_stmt)) return true;
    }
    return false;
  }
  bool SubtreeHasIncrement(const ParseNode& node) {
    // Remembered by node index, since nested conditions and operators would otherwise scan the
    // same subtrees repeatedly.
    auto [it, inserted] = hasIncrement_.try_emplace(node.Index(), false);
    if (inserted) it->second = HasIncrement(node);
    return it->second;
  }

  // The value of a literal-only expression, stored in the tree's constant cache as the walk
  // stores it once; false when it is not one or fails (then it runs, and fails, every time).
  bool Fold(const ParseNode& node, Value& out) {
    if (!FoldValue(node, out)) return false;
    // Operands are cached as they fold, even if the whole expression then turns out not to fold.
    // For a leaf, FoldValue decides by `store`.
    if (node.IsRule()) tree_.CacheConstant(node, out);
    return true;
  }
  bool FoldValue(const ParseNode& node, Value& out) {
    const NodeInfo& info = tree_.Info(node);
    if (node.IsLeaf()) {
      bool store = false;
      // A token whose value cannot be made must not stop the compilation; false leaves it to fail
      // when it runs.
      try {
        if (!Visitor::TokenConstant(*node.Symbol(), out, store)) return false;
      } catch (...) {
        return false;
      }
      if (store) tree_.CacheConstant(node, out);
      return true;
    }
    if (node.RuleIndex() != RULE_expression || !info.mayBeConstant) return false;
    try {
      switch (info.shape) {
        case Shape::ExprToken:
          return Fold(*info.a, out);
        case Shape::ExprBareWords: {
          std::u16string text;
          for (const ParseNode* child : node.Children()) {
            if (!child->IsLeaf() || child->Symbol()->type != TokenType::ID) continue;
            // One space between words, whatever stood between them in the script.
            if (!text.empty()) text += u' ';
            text += child->Symbol()->text;
          }
          out = Value(std::move(text));
          return true;
        }
        case Shape::ExprBinary: {
          Value a;
          Value b;
          if (!Fold(*info.a, a) || !Fold(*info.b, b)) return false;
          // May throw for operands that do not go together; the catch below turns that into false,
          // and the operation is emitted to fail in the run.
          out = Visitor::BinaryOperation(a, b, info.op);
          return true;
        }
        case Shape::ExprOr:
        case Shape::ExprAnd: {
          Value a;
          Value b;
          // Both sides have to fold, even if the left one already decides the result.
          if (!Fold(*info.a, a) || !Fold(*info.b, b)) return false;
          const bool left = DataTypes::ToBool(a);
          out = Value(info.shape == Shape::ExprOr ? (left || DataTypes::ToBool(b)) : (left && DataTypes::ToBool(b)));
          return true;
        }
        case Shape::ExprUnary: {
          Value a;
          if (!Fold(*info.a, a)) return false;
          out = Visitor::UnaryOperation(a, info.op);
          return true;
        }
        case Shape::ExprPass:
          return Fold(*info.a, out);
        default:
          return false;
      }
    } catch (...) {
      return false;
    }
  }

  // Operators without an instruction of their own become Op::Binary, and the caller then has to
  // pass the token type in k.
  static Op BinaryOp(int op) {
    switch (op) {
      case TokenType::PLUS:
        return Op::Add;
      case TokenType::MINUS:
        return Op::Subtract;
      case TokenType::MULTIPLY:
        return Op::Multiply;
      case TokenType::DIVIDE:
        return Op::Divide;
      case TokenType::MOD:
        return Op::Mod;
      case TokenType::LESS_THAN:
        return Op::Less;
      case TokenType::LESS_THAN_EQUAL:
        return Op::LessEqual;
      case TokenType::GREATER_THAN:
        return Op::Greater;
      case TokenType::GREATER_THAN_EQUAL:
        return Op::GreaterEqual;
      case TokenType::EQUAL:
        return Op::Equal;
      case TokenType::NOT:
        return Op::NotEqual;
      default:
        return Op::Binary;
    }
  }
  // The form with an int constant on the right; Binary when there is none.
  static Op ConstantOp(int op, std::int32_t k) {
    switch (op) {
      case TokenType::PLUS:
        return Op::AddK;
      case TokenType::MINUS:
        return Op::SubtractK;
      case TokenType::MULTIPLY:
        return Op::MultiplyK;
      case TokenType::DIVIDE:
        // The K forms leave out 0, which has no quotient, and -1, where -2147483648 / -1 does not
        // fit in 32 bits. Those go through the general operation on two registers.
        return k == 0 || k == -1 ? Op::Binary : Op::DivideK;
      case TokenType::MOD:
        return k == 0 || k == -1 ? Op::Binary : Op::ModK;
      case TokenType::LESS_THAN:
        return Op::LessK;
      case TokenType::LESS_THAN_EQUAL:
        return Op::LessEqualK;
      case TokenType::GREATER_THAN:
        return Op::GreaterK;
      case TokenType::GREATER_THAN_EQUAL:
        return Op::GreaterEqualK;
      case TokenType::EQUAL:
        return Op::EqualK;
      case TokenType::NOT:
        return Op::NotEqualK;
      default:
        return Op::Binary;
    }
  }

  // Emits code that leaves the node's value in `into`, a register the caller chose and which may
  // be a variable's slot. Temporaries taken on the way are given back at the end.
  void Expr(const ParseNode& node, std::uint16_t into) {
    const NodeInfo& info = tree_.Info(node);
    if (node.IsLeaf()) {
      Token(node, into);
      return;
    }
    if (node.RuleIndex() != RULE_expression) {
      Other(node, into);
      return;
    }
    Value folded;
    // A whole literal expression becomes one load: `2 * 3 + 1` emits just the constant 7.
    if (info.mayBeConstant && Fold(node, folded)) {
      Emit({Op::LoadConstant, into, 0, 0, Constant(std::move(folded)), 0});
      return;
    }
    const std::uint16_t top = top_;
    switch (info.shape) {
      case Shape::ExprQualifiedId:
        Name(*info.a, info, into);
        break;
      case Shape::ExprToken:
        Token(*info.a, into);
        break;
      case Shape::ExprChild:
        Other(*info.a, into);
        break;
      case Shape::ExprBareWords: {
        Value words = BareWords(node);
        tree_.CacheConstant(node, words);
        Emit({Op::LoadConstant, into, 0, 0, Constant(std::move(words)), 0});
        break;
      }
      case Shape::ExprIndex: {
        const std::uint16_t array = Temp();
        Expr(*info.a, array);
        const std::uint32_t arrayNode = Node(*info.a);
        // The array is tested before the index expression runs, and both instructions name the
        // same node.
        Emit({Op::CheckArray, 0, array, 0, arrayNode, 0});
        const std::uint16_t index = Temp();
        Expr(*info.b, index);
        Emit({Op::Index, into, array, index, arrayNode, 0});
        break;
      }
      // For an or, a truthy left side loads true and jumps to the end; otherwise the right side is
      // evaluated and reduced to a bool. For an and, the jump is reversed and the loaded constant
      // is false. The right side therefore runs only when it matters.
      case Shape::ExprOr:
      case Shape::ExprAnd: {
        const bool isOr = info.shape == Shape::ExprOr;
        const std::uint16_t left = Temp();
        Expr(*info.a, left);
        const std::uint32_t right = NewLabel();
        const std::uint32_t end = NewLabel();
        EmitJump({isOr ? Op::JumpIfNot : Op::JumpIf, left}, right);
        Emit({Op::LoadConstant, into, 0, 0, Constant(Value(isOr)), 0});
        EmitJump({Op::Jump}, end);
        Bind(right);
        // The left value is no longer needed, so its register is reused. `into` is written only
        // once the result is settled, which keeps `x = a or x` right when `into` is x's slot.
        Expr(*info.b, left);
        Emit({Op::Truthy, into, left});
        Bind(end);
        break;
      }
      case Shape::ExprBinary: {
        Value k;
        const bool constantRight = tree_.Info(*info.b).mayBeConstant && Fold(*info.b, k) && k.IsInt();
        const Op withConstant = constantRight ? ConstantOp(info.op, k.AsInt()) : Op::Binary;
        // ConstantOp gives Binary for a divisor of 0 or -1, so `x / 0` goes on to the two-register
        // form below.
        if (constantRight && withConstant != Op::Binary) {
          const std::uint16_t left = Operand(*info.a);
          Emit({withConstant, into, left, 0, 0, k.AsInt()});
          break;
        }
        // A slot read on the left stands for the value it had: the right may not change it.
        std::uint16_t left;
        if (SubtreeHasIncrement(*info.b)) {
          left = Temp();
          Expr(*info.a, left);
        } else {
          left = Operand(*info.a);
        }
        const std::uint16_t right = Operand(*info.b);
        const Op op = BinaryOp(info.op);
        // The token type is needed only by the general Binary; the other operations already say
        // what they do.
        Emit({op, into, left, right, 0, op == Op::Binary ? info.op : 0});
        break;
      }
      case Shape::ExprMember: {
        const std::uint16_t object = Operand(*info.a);
        Emit({Op::Member, into, object, 0, AtomIndex(info.atom), 0});
        break;
      }
      case Shape::ExprCall:
        Call(*info.a, info.b, into);
        break;
      case Shape::ExprUnary: {
        const std::uint16_t value = Operand(*info.a);
        switch (info.op) {
          case TokenType::MINUS:
            Emit({Op::Negate, into, value});
            break;
          case TokenType::NOT:
            Emit({Op::Not, into, value});
            break;
          case TokenType::INCREMENT:
          case TokenType::DECREMENT:
            Emit({Op::Unary, into, value, 0, 0, info.op});
            break;
          default:
            // An operand read in place can already be the target register, and then there is
            // nothing to move.
            if (value != into) Emit({Op::Move, into, value});
            break;
        }
        break;
      }
      case Shape::ExprPass:
        Expr(*info.a, into);
        break;
      default:
        FailAt(u"Invalid operation.", node);
        break;
    }
    top_ = top;
  }

  static Value BareWords(const ParseNode& node) {
    std::u16string text;
    for (const ParseNode* child : node.Children()) {
      if (!child->IsLeaf() || child->Symbol()->type != TokenType::ID) continue;
      if (!text.empty()) text += u' ';
      text += child->Symbol()->text;
    }
    return Value(std::move(text));
  }

  void Token(const ParseNode& node, std::uint16_t into) {
    if (node.Symbol()->type == TokenType::THIS) {
      Emit({Op::This, into});
      return;
    }
    Value value;
    if (Fold(node, value)) {
      Emit({Op::LoadConstant, into, 0, 0, Constant(std::move(value)), 0});
    } else {
      // The token has no constant value or making it failed, so the node is kept and evaluated
      // when the instruction runs.
      Emit({Op::Token, into, 0, 0, Node(node), 0});
    }
  }

  // qualifiedId: ID (DOT ID)*
  void Name(const ParseNode& qualified, const NodeInfo& info, std::uint16_t into) {
    if (info.atomsCount == 0) {
      FailAt(u"Invalid operation.", qualified);
      return;
    }
    const std::uint32_t site = Site(qualified, nullptr, &tree_.Info(qualified));
    const NameSite& s = *body_.names[site];
    // From least to most certain: a dotted name is resolved as a whole at run time, a sure
    // variable is a plain Move, a possible one is a GetLocal with its site to fall back on, and a
    // name without a slot is a GetName.
    if (s.count > 1) {
      Emit({Op::GetDotted, into, 0, 0, site, 0});
    } else if (!s.slots.empty() && AlwaysDeclared(s.atom, s.slots[0])) {
      Emit({Op::Move, into, s.slots[0]});
    } else if (!s.slots.empty()) {
      Emit({Op::GetLocal, into, s.slots[0], 0, site, 0});
    } else {
      Emit({Op::GetName, into, 0, 0, site, 0});
    }
  }

  // The forms that are rule nodes of their own: objects, arrays, lambdas, new, import, increments.
  void Other(const ParseNode& node, std::uint16_t into) {
    switch (node.RuleIndex()) {
      case RULE_object: {
        // The object is in `into` before its members are evaluated, so their values are made in
        // temporaries and `into` must not be a register they still read.
        Emit({Op::NewObject, into});
        const Atom* name = nullptr;
        for (const ParseNode* child : node.Children()) {
          if (child->IsLeaf()) {
            if (child->Symbol()->type == TokenType::ID) name = tree_.Info(*child).atom;
            continue;
          }
          // A value counts only after a name, and the name is cleared once used, so each pairs
          // with the value that follows it.
          if (child->RuleIndex() != RULE_expression || !name) continue;
          const std::uint16_t top = top_;
          const std::uint16_t value = Temp();
          Expr(*child, value);
          Emit({Op::ObjectMember, into, value, 0, AtomIndex(name), 0});
          top_ = top;
          name = nullptr;
        }
        return;
      }
      case RULE_array: {
        std::int32_t count = 0;
        for (const ParseNode* child : node.Children()) count += IsRule(child, RULE_expression) ? 1 : 0;
        // The number of elements is given in k up front; the elements are then added one by one in
        // order.
        Emit({Op::NewArray, into, 0, 0, 0, count});
        for (const ParseNode* child : node.Children()) {
          if (!IsRule(child, RULE_expression)) continue;
          const std::uint16_t top = top_;
          const std::uint16_t value = Temp();
          Expr(*child, value);
          Emit({Op::ArrayAdd, into, value});
          top_ = top;
        }
        return;
      }
      case RULE_lambda:
        // Only the node is recorded: the lambda's body is not part of this one, and Collect does
        // not look into it for variables.
        Emit({Op::Lambda, into, 0, 0, Node(node), 0});
        return;
      case RULE_new_stmt:
      case RULE_import_stmt:
        ImportOrNew(node, into);
        return;
      case RULE_inc_stmt:
        Increment(node, tree_.Info(node), into);
        return;
      case RULE_qualifiedId:
        Name(node, tree_.Info(node), into);
        return;
      default:
        Emit({Op::LoadNull, into});
        return;
    }
  }

  // expression ( paramlist? ): the callee, its check, the arguments in order, the call.
  void Call(const ParseNode& callee, const ParseNode* paramlist, std::uint16_t into) {
    const std::uint16_t top = top_;
    const std::uint16_t function = Temp();
    Expr(callee, function);
    CallSite site;
    site.calleeText = WithoutWhiteSpace(callee.GetText());
    std::vector<const ParseNode*> arguments;
    if (paramlist) {
      for (const ParseNode* child : paramlist->Children()) {
        if (IsRule(child, RULE_expression)) arguments.push_back(child);
      }
    }
    site.argumentCount = static_cast<std::uint16_t>(arguments.size());
    body_.calls.push_back(std::move(site));
    const auto siteIndex = static_cast<std::uint32_t>(body_.calls.size() - 1);
    // A callee read by a plain name gets a register of its own, past all others (numbered in
    // Finish): no result or argument overwrites it, so the next call from this place, in this
    // frame or another that takes the same registers, finds the function there already.
    const bool named =
        !body_.code.empty() && body_.code.back().op == Op::GetName && body_.code.back().a == function;
    const bool dotted =
        !body_.code.empty() && body_.code.back().op == Op::GetDotted && body_.code.back().a == function;
    // Taken before the arguments are compiled: in `f(g(1))` the inner call adds its own entry to
    // callees_, and this call must keep its number.
    const auto own = static_cast<std::uint32_t>(callees_.size());
    if (named) {
      callees_.push_back(Pc() - 1);
      // The temporary is given back because the function moves to its own register in Finish, so
      // the first argument can use it.
      top_ = function;
    }
    const std::uint16_t first = top_;
    // Checked before the arguments so that they do not run for something that is not a function.
    // Without arguments nothing lies between the read and the Call, and no separate check is
    // emitted.
    if (!arguments.empty()) {
      // A plain name read into the callee's register says so (k 1): the machine's read, finding
      // a function there, goes past the check.
      if (named) {
        body_.code.back().k = 1;
        calleeReads_.push_back({Pc(), own});
      } else if (dotted) {
        body_.code.back().k = 1;
      }
      Emit({Op::CheckFunction, 0, function, 0, siteIndex, 0});
    }
    for (const ParseNode* argument : arguments) {
      const std::uint16_t r = Temp();
      Expr(*argument, r);
      // Keeps this argument and frees the rest, so the arguments lie side by side as the Call
      // expects.
      top_ = static_cast<std::uint16_t>(r + 1);
    }
    if (named) calleeReads_.push_back({Pc(), own});
    Emit({Op::Call, into, function, first, siteIndex, static_cast<std::int32_t>(arguments.size())});
    top_ = top;
  }

  ParseTree& tree_;
  CompiledBody& body_;
  // Runs in step with names_: the list gives the order of the slots, the map the lookup by name.
  std::vector<SlotScope> scopes_;
  std::vector<std::unordered_map<const Atom*, std::uint16_t>> names_;
  std::vector<const Atom*> alwaysDeclared_;
  // Slots whose variable a declaration before this point, that cannot fail, has declared on
  // every way here (a declaration in a `?` block or a loop counts only inside it).
  std::vector<std::uint8_t> sure_;
  std::unordered_map<std::uint32_t, std::int16_t> loopOf_;
  std::unordered_map<std::uint32_t, bool> hasIncrement_;
  std::vector<std::uint32_t> labels_;
  std::vector<Fixup> fixups_;
  struct CalleeRead {
    std::uint32_t at;
    std::uint32_t callee;
  };
  std::vector<std::uint32_t> callees_;  // the GetName of each callee with a register of its own
  std::vector<CalleeRead> calleeReads_;
  // The innermost target is on top: the body's end at the bottom, then one iteration end for each
  // loop being compiled.
  std::vector<std::uint32_t> unwind_;
  std::vector<std::uint32_t> statementUnwind_;
  std::uint32_t exit_ = 0;
  std::uint32_t statement_ = CompiledBody::NONE;
  // The innermost scope with slots at this point, -1 when there is none.
  std::int16_t scope_ = -1;
  std::uint16_t loopDepth_ = 0;
  // The next free register; it never goes below the slot count once slots are assigned.
  std::uint16_t top_ = 0;
  std::uint16_t maxTop_ = 0;
};

}  // namespace

// Chooses the form by the node's rule: a program, a function or lambda, and anything else as a
// lone expression. Null parameters count as an empty list. The tree is not const because constants
// are cached in it, and the result keeps pointers to its nodes, so the tree must live at least as
// long.
std::unique_ptr<CompiledBody> CompileBody(ParseTree& tree, const ParseNode& body,
                                          const ParameterList* parameters) {
  auto compiled = std::make_unique<CompiledBody>();
  Builder builder(tree, *compiled);
  if (body.RuleIndex() == RULE_program) {
    builder.Program(body);
  } else if (body.RuleIndex() == RULE_funcdef || body.RuleIndex() == RULE_lambda) {
    static const ParameterList none;
    builder.Function(body, parameters ? *parameters : none);
  } else {
    builder.Expression(body);
  }
  return compiled;
}

}  // namespace Runeweave::Compiler
