// Runs the flat form of bodies (CompiledBody) with the same results, errors, steps and
// call-stack entries as walking their trees; frames come from blocks kept from run to run, so a
// warm run allocates nothing for its calls and loops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "script/compile/CompiledBody.h"
#include "script/types/Value.h"

namespace Runeweave {

class InvocationContext;
class Machine;
class IFunction;
class NativeFunction;
class Processor;
class RuneweaveArray;
class RuneweaveObject;
class ScriptFunction;

namespace Compiler {
class ParseTree;
}
namespace Runtime {
class ExecutionContext;
class Executable;
}  // namespace Runtime

class Interpreter {
 public:
  explicit Interpreter(Processor& processor);
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // The program's top level, its executable pushed; the value of its run.
  Value RunProgram(Compiler::ParseTree& tree, Runtime::Executable& executable, Runtime::ExecutionContext& ctx);
  // An expression script in the current target of the context.
  Value RunExpression(Compiler::ParseTree& tree, Runtime::ExecutionContext& ctx);
  // A script function's body in the call's entry, pushed by the caller.
  Value Invoke(ScriptFunction& function, ValueList& parameters, InvocationContext& entry);

 private:
  struct LoopState;
  struct Frame;
  struct Activation;
  class FrameArena;
  class FrameLease;
  class Materialized;

  // The arena is handed in: a run keeps it at hand instead of reading it through this.
  [[gnu::always_inline]] inline void OpenFrame(Frame& frame, FrameArena& arena);
  [[gnu::always_inline]] inline void CloseFrame(Frame& frame, FrameArena& arena);
  // The pushes of a call from a body undone: its executable, entry (the top activation's) and
  // held scope.
  [[gnu::always_inline]] inline void UndoCall(Runtime::ExecutionContext& ctx, Machine& machine);
  // The calls of this dispatch loop above `base` left by an error that ends the run.
  void LeaveActivations(std::size_t base, Runtime::ExecutionContext& ctx);
  [[gnu::noinline]] void AddEntry();
  [[gnu::noinline]] void AddActivation();

  // The flat form of a function's body, made when its script was linked (else now).
  const Compiler::CompiledBody& BodyOf(ScriptFunction& function);
  Value Run(Frame& frame);
  // A call from a body of a native, or of a function of another machine through its own
  // Invoke (a script function of this machine runs in the caller's dispatch loop).
  [[gnu::noinline]] Value Call(Frame& frame, IFunction& function, Value* arguments, std::uint16_t count);
  // Inlined into Call: a native call goes through one function, not two.
  [[gnu::always_inline]] inline Value CallNative(NativeFunction& function, Value* arguments,
                                                 std::uint16_t count);
  // The body of a call whose entry is pushed, the arguments in the first registers. A call from
  // a body moves its arguments (the caller's registers) and counts a held scope.
  [[gnu::always_inline]] inline Value RunFunction(ScriptFunction& function, const Compiler::CompiledBody& body,
                                                 Runtime::ExecutionContext& ctx, InvocationContext& entry,
                                                 Value* arguments, std::uint16_t count, bool fromBody);

  // Names: a variable further out than the first slot, the script's scope and the globals.
  Value ReadFrom(Frame& frame, const Compiler::NameSite& site, std::size_t firstSlot);
  Value ReadDynamic(Frame& frame, const Compiler::NameSite& site);
  Value ReadDotted(Frame& frame, const Compiler::NameSite& site);
  [[nodiscard]] static const Value* FindPlainDotted(Frame& frame, const Compiler::NameSite& site);
  Value ReadPlace(Frame& frame, const Compiler::NameSite& site);
  void WriteFrom(Frame& frame, const Compiler::NameSite& site, std::size_t firstSlot, const Value& value);
  void WriteDynamic(Frame& frame, const Compiler::NameSite& site, const Value& value);
  void WriteQualified(Frame& frame, const Compiler::NameSite& site, const Value& value);
  Value Increment(Frame& frame, const Compiler::Instruction& instruction);
  void Declare(Frame& frame, const Compiler::Instruction& instruction);
  [[nodiscard]] bool Declared(Frame& frame, const Compiler::Instruction& instruction);
  void RunCommand(Frame& frame, const Compiler::CommandSite& site);

  // Loops: an iteration's entry pushed, and the loops left when a statement fails.
  [[gnu::always_inline]] inline void BeginIteration(Frame& frame, std::uint16_t loop);
  void LeaveLoops(Frame& frame, std::uint16_t depth);

  // The tree walk takes a pooled scope for each call of a script function and for each loop
  // while it runs; when the pool has none left it makes one, and making one takes an instance
  // number. Calls and loops here use none, so they hold one of the pool's (Pool::Hold): the
  // pool makes one where the walk would, and the names of later objects stay what they would be.
  void HoldScope();
  void LetGoScope();

  Processor& processor_;
  std::unique_ptr<FrameArena> arena_;
  std::vector<std::unique_ptr<InvocationContext>> entries_;  // of natives called from bodies
  std::vector<InvocationContext*> entryList_;
  std::vector<std::unique_ptr<ValueList>> lists_;  // the argument lists of native calls, by entry
  std::size_t entryCount_ = 0;
  std::size_t entryTop_ = 0;
  std::vector<std::unique_ptr<Activation>> activations_;
  std::vector<Activation*> activationList_;
  std::size_t activationTop_ = 0;
  std::size_t activationCount_ = 0;
};

}  // namespace Runeweave
