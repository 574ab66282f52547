// The interpreter's names: variables in slots, the script's scope with a cache per place of
// use, the globals and the bare name's text, as the tree walk's lookup orders them; the
// declarations and increments; and commands, whose substitutions read variables by name.
#include <string>
#include <vector>

#include "script/front/ParseNode.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/Interpreter.h"
#include "script/runtime/InterpreterFrame.h"
#include "script/runtime/MemberChain.h"
#include "script/runtime/InvocationContext.h"
#include "script/runtime/Machine.h"
#include "script/runtime/Processor.h"
#include "script/runtime/Scope.h"
#include "script/types/DataTypes.h"
#include "script/types/RunLimits.h"

namespace Runeweave {

using Compiler::CompiledBody;
using Compiler::Instruction;
using Compiler::NameSite;
namespace TokenType = Compiler::TokenType;
using InterpreterRules::CachedPlain;
using InterpreterRules::Fail;

// --- names ----------------------------------------------------------------------------------

// The first part of a name in the script's scope chain; raised: a getter failed.
namespace {

enum class Found : std::uint8_t { Yes, No, Raised };

Found FindInChain(RuneweaveObject* target, const Atom* id, Value& out, std::exception_ptr& raised) {
  try {
    for (RuneweaveObject* o = target; o; o = o->Parent()) {
      if (RuneweaveObject::Wrapper* w = o->FindOwn(id)) {
        out = RuneweaveObject::Resolve(w->value);
        return Found::Yes;
      }
    }
    return Found::No;
  } catch (...) {
    raised = std::current_exception();
    return Found::Raised;
  }
}

}  // namespace

Value Interpreter::ReadFrom(Frame& frame, const NameSite& site, std::size_t firstSlot) {
  for (std::size_t i = firstSlot; i < site.slots.size(); ++i) {
    if (frame.declared[site.slots[i]]) return frame.registers[site.slots[i]];
  }
  return ReadDynamic(frame, site);
}

// A one-part name that no slot holds: the script's scope, then the globals, then its text.
Value Interpreter::ReadDynamic(Frame& frame, const NameSite& site) {
  RuneweaveObject* target = frame.target;
  if (target) {
    if (const RuneweaveObject::Wrapper* w = CachedPlain(site, target)) return w->value;
  }
  if (target) {
    std::uint32_t index = 0;
    if (const RuneweaveObject::Wrapper* w = target->FindOwnIndex(site.atom, index); w && !w->value.IsGetter()) {
      site.cachedObject = target;
      site.cachedIndex = index;
      return w->value;
    }
  }
  Value current;
  std::exception_ptr raised;
  if (FindInChain(target, site.atom, current, raised) == Found::Yes) return current;
  Value global;
  if (processor_.machine.TryGetGlobal(site.info->lowerWhole, global)) return global;
  if (site.text.IsNull()) site.text = Value(site.atom->Text());
  return site.text;
}

// a.b.c read where every part is a plain value (no getter) in a slot, the script's scope itself
// or an object along its parents, each before the last an object; else nullptr. Reading it so
// changes nothing that the general read would not, so that read can take over from the start.
const Value* Interpreter::FindPlainDotted(Frame& frame, const NameSite& site) {
  const Value* current = nullptr;
  for (std::uint16_t slot : site.slots) {
    if (frame.declared[slot]) {
      current = &frame.registers[slot];
      break;
    }
  }
  if (!current) {
    RuneweaveObject* target = frame.target;
    const RuneweaveObject::Wrapper* w = nullptr;
    if (site.cachedObject == target) w = target->OwnAt(site.cachedIndex, site.atom);
    if (!w) {
      std::uint32_t index = 0;
      w = target->FindOwnIndex(site.atom, index);
      if (!w || w->value.IsGetter()) return nullptr;
      site.cachedObject = target;
      site.cachedIndex = index;
    }
    if (w->value.IsGetter()) return nullptr;
    current = &w->value;
  }
  for (std::uint32_t i = 1; i < site.count; ++i) {
    if (!current->IsObject()) return nullptr;
    RuneweaveObject* holder = current->AsObject();
    const RuneweaveObject::Wrapper* found = nullptr;
    // The last part where it was last time (the object itself, not a parent).
    if (i + 1 == site.count && site.memberObject == holder) found = holder->OwnAt(site.memberIndex, site.atoms[i]);
    if (!found) {
      std::uint32_t index = 0;
      if ((found = holder->FindOwnIndex(site.atoms[i], index))) {
        if (i + 1 == site.count) {
          site.memberObject = holder;
          site.memberIndex = index;
        }
      } else {
        for (RuneweaveObject* o = holder->Parent(); o; o = o->Parent()) {
          if ((found = o->FindOwn(site.atoms[i]))) break;
        }
      }
    }
    if (!found || found->value.IsGetter()) return nullptr;
    current = &found->value;
  }
  return current;
}

// a.b.c: the first part in the slots or the script's scope, each later one in the value before
// it; failing that, the whole name as a global, then the first part as a global object.
Value Interpreter::ReadDotted(Frame& frame, const NameSite& site) {
  const Atom* const* ids = site.atoms;
  const std::uint32_t count = site.count;
  std::u16string failure;
  bool failed = false;
  std::exception_ptr raised;
  Value current;
  bool found = false;
  for (std::uint16_t slot : site.slots) {
    if (frame.declared[slot]) {
      current = frame.registers[slot];
      found = true;
      break;
    }
  }
  if (!found) {
    const Found first = FindInChain(frame.target, ids[0], current, raised);
    found = first == Found::Yes;
    failed = first == Found::No;
  }
  if (found) {
    try {
      failed = !ReadMemberChain(current, ids, count, failure);
    } catch (...) {
      raised = std::current_exception();
    }
  }
  if (!failed && !raised) return current;
  Machine& machine = processor_.machine;
  Value global;
  if (machine.TryGetGlobal(site.info->lowerWhole, global)) return global;
  if (machine.TryGetGlobal(site.info->lowerFirst, global)) {
    if (global.IsObject()) {
      Ref<RuneweaveObject> object(global.AsObject());
      Value value;
      for (std::uint32_t i = 1; i < count; ++i) {
        value = object->GetVariable(ids[i]);
        if (i + 1 < count) {
          if (!value.IsObject()) Fail(NotAnObject(ids[i]));
          object = Ref<RuneweaveObject>(value.AsObject());
        }
      }
      return value;
    }
    if (!raised) Fail(u"Variable \"" + ids[0]->Text() + u"\" is not a RuneweaveObject.");
  }
  if (raised) std::rethrow_exception(raised);
  if (failure.empty()) failure = u"Unable to resolve variable \"" + ids[0]->Text() + u"\"";
  Fail(failure);
}

// An assignable place's current value: a declared slot, else the scope chain (no fallbacks).
Value Interpreter::ReadPlace(Frame& frame, const NameSite& site) {
  for (std::uint16_t slot : site.slots) {
    if (frame.declared[slot]) return frame.registers[slot];
  }
  RuneweaveObject* target = frame.target;
  if (const RuneweaveObject::Wrapper* w = CachedPlain(site, target)) return w->value;
  std::uint32_t index = 0;
  if (const RuneweaveObject::Wrapper* w = target->FindOwnIndex(site.atom, index); w && !w->value.IsGetter()) {
    site.cachedObject = target;
    site.cachedIndex = index;
    return w->value;
  }
  for (RuneweaveObject* o = frame.target; o; o = o->Parent()) {
    if (const RuneweaveObject::Wrapper* w = o->FindOwn(site.atom)) {
      if (!w->value.IsGetter()) return w->value;
      break;
    }
  }
  ResultObject read = frame.target->GetVariableResult(site.atom);
  if (read.IsFailure()) Fail(read.ErrorMessage);
  return std::move(read.Data);
}

void Interpreter::WriteFrom(Frame& frame, const NameSite& site, std::size_t firstSlot, const Value& value) {
  for (std::size_t i = firstSlot; i < site.slots.size(); ++i) {
    if (frame.declared[site.slots[i]]) {
      frame.registers[site.slots[i]] = value;
      return;
    }
  }
  WriteDynamic(frame, site, value);
}

void Interpreter::WriteDynamic(Frame& frame, const NameSite& site, const Value& value) {
  RuneweaveObject* target = frame.target;
  if (!target->HasSetters()) {
    if (RuneweaveObject::Wrapper* w = CachedPlain(site, target)) {
      w->value = value;
      return;
    }
  }
  if (!target->HasSetters()) {
    std::uint32_t index = 0;
    if (RuneweaveObject::Wrapper* w = target->FindOwnIndex(site.atom, index); w && !w->value.IsGetter()) {
      site.cachedObject = target;
      site.cachedIndex = index;
      w->value = value;
      return;
    }
  }
  Processor::AssignName(target, site.atom, value);
}

// A dotted name written by an increment: every part must exist; the last is assigned where it
// was read.
void Interpreter::WriteQualified(Frame& frame, const NameSite& site, const Value& value) {
  const Atom* const* ids = site.atoms;
  const std::uint32_t count = site.count;
  Value read;
  bool inSlot = false;
  for (std::uint16_t slot : site.slots) {
    if (frame.declared[slot]) {
      if (count == 1) {
        frame.registers[slot] = value;
        return;
      }
      read = frame.registers[slot];
      inSlot = true;
      break;
    }
  }
  Ref<RuneweaveObject> holder(frame.target);
  if (!inSlot) {
    ResultObject first = holder->GetVariableResult(ids[0]);
    if (first.IsFailure()) Fail(first.ErrorMessage);
    read = std::move(first.Data);
  }
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    if (!read.IsObject()) Fail(NotAnObject(ids[i]));
    holder = Ref<RuneweaveObject>(read.AsObject());
    ResultObject next = holder->GetVariableResult(ids[i + 1]);
    if (next.IsFailure()) Fail(next.ErrorMessage);
    read = std::move(next.Data);
  }
  holder->SetVariable(ids[count - 1], value);
}

// ++ and --: the name read with its fallbacks (twice for the postfix forms), stepped, written.
Value Interpreter::Increment(Frame& frame, const Instruction& instruction) {
  const NameSite& site = *frame.body->names[instruction.x];
  const bool prefix = (instruction.k & 1) != 0;
  const int op = (instruction.k & 2) != 0 ? TokenType::DECREMENT : TokenType::INCREMENT;
  auto read = [&] { return site.count == 1 ? ReadFrom(frame, site, 0) : ReadDotted(frame, site); };
  Value value = read();
  Value before = prefix ? Value() : read();
  Value stepped = Compiler::Visitor::UnaryOperation(value, op);
  WriteQualified(frame, site, stepped);
  return prefix ? stepped : before;
}

// var / const: the name is checked against the machine's reserved names as they are now.
bool Interpreter::Declared(Frame& frame, const Instruction& instruction) {
  const NameSite& site = *frame.body->names[instruction.x];
  Machine& machine = processor_.machine;
  const std::uint32_t version = machine.RegistrationVersion();
  if (!site.validated || site.validatedVersion != version) {
    const std::u16string message = machine.ValidateVariableName(&site.atom->Text());
    if (!message.empty()) {
      // The name became reserved after the script compiled: the code after this declaration
      // counts on its slot, which then holds null.
      if (site.assumed && instruction.b != Compiler::NO_REGISTER) {
        frame.registers[instruction.b] = Value();
        frame.declared[instruction.b] = 1;
      }
      Fail(message);
    }
    site.validated = true;
    site.validatedVersion = version;
  }
  if (instruction.b != Compiler::NO_REGISTER) return frame.declared[instruction.b] != 0;
  return frame.target->FindOwn(site.atom) != nullptr;
}

void Interpreter::Declare(Frame& frame, const Instruction& instruction) {
  const NameSite& site = *frame.body->names[instruction.x];
  frame.target->DeclareVariable(site.atom, frame.registers[instruction.a],
                                site.constant ? RuneweaveObject::Modifiers::Constant : RuneweaveObject::Modifiers::None);
}

// --- commands -------------------------------------------------------------------------------

// The scopes around a command with their variables in objects, as the tree walk keeps them, for
// the time of the command: its substitutions read (and may step) them by name. What they hold
// afterwards goes back to the slots.
class Interpreter::Materialized {
 public:
  Materialized(Interpreter& interpreter, Frame& frame, std::int16_t innermost)
      : interpreter_(interpreter), machine_(interpreter.processor_.machine), frame_(frame) {
    std::vector<std::int16_t> chain;
    for (std::int16_t s = innermost; s >= 0; s = frame.body->scopes[s].parent) chain.push_back(s);
    // Those that are scopes the walk holds are taken for real while they stand for them.
    for (std::int16_t s : chain) {
      if (frame.body->scopes[s].loop >= 0 || frame.callHoldsScope) ++counted_;
    }
    for (std::size_t i = 0; i < counted_; ++i) interpreter_.LetGoScope();
    RuneweaveObject* parent = frame.target;
    for (std::size_t i = chain.size(); i-- > 0;) {
      const Compiler::SlotScope& scope = frame.body->scopes[chain[i]];
      InvocationContext* entry =
          scope.loop >= 0 ? frame.loops[scope.loop].entry : frame.callEntry;
      Runtime::Scope* object = machine_.scopePool.Get();
      object->SetParent(Ref<RuneweaveObject>(parent));
      for (const auto& [atom, slot] : scope.variables) {
        if (frame.declared[slot]) object->DeclareOwn(atom, frame.registers[slot]);
      }
      scopes_.push_back(Held{chain[i], object, entry, entry ? entry->scope : nullptr});
      if (entry) entry->scope = object;
      parent = object;
    }
  }
  ~Materialized() {
    for (std::size_t i = scopes_.size(); i-- > 0;) {
      const Held& held = scopes_[i];
      for (const auto& [atom, slot] : frame_.body->scopes[held.scope].variables) {
        if (!frame_.declared[slot]) continue;
        if (const RuneweaveObject::Wrapper* w = held.object->FindOwn(atom)) frame_.registers[slot] = w->value;
      }
      if (held.entry) held.entry->scope = held.saved;
      machine_.scopePool.Return(held.object);
    }
    for (std::size_t i = 0; i < counted_; ++i) interpreter_.HoldScope();
  }
  Materialized(const Materialized&) = delete;
  Materialized& operator=(const Materialized&) = delete;

 private:
  struct Held {
    std::int16_t scope;
    Runtime::Scope* object;
    InvocationContext* entry;
    RuneweaveObject* saved;
  };
  Interpreter& interpreter_;
  Machine& machine_;
  Frame& frame_;
  std::vector<Held> scopes_;
  std::size_t counted_ = 0;
};

void Interpreter::RunCommand(Frame& frame, const Compiler::CommandSite& site) {
  if (site.tooLong) throw RunLimitError(u"Text is too long.");
  Machine& machine = processor_.machine;
  const std::u16string& word = site.word->Symbol()->text;
  if (site.scope < 0) {
    machine.ExecuteCommandOfRun(word, site.lowercase, site.parameters, frame.ctx);
    return;
  }
  Materialized scopes(*this, frame, site.scope);
  machine.ExecuteCommandOfRun(word, site.lowercase, site.parameters, frame.ctx);
}

}  // namespace Runeweave
