// The statement processor: walks a parse tree and runs it. Each statement is its own failure
// boundary (its error becomes a result and the next statement runs); return, break and
// continue travel as flags of the execution context. It runs a whole script, a function's
// body, or an expression, and implements the forms that need the run time: calls, lambdas,
// object and array literals, new, import, increments, loops and commands.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "script/runtime/Visitor.h"

namespace Runeweave {

class IFunction;
class Interpreter;
class NativeFunction;
class ScriptFunction;
class InvocationContext;

namespace Runtime {
class ExecutionContext;
class Executable;
}  // namespace Runtime

class Processor final : public Compiler::Visitor {
 public:
  explicit Processor(Machine& owner);
  ~Processor() override;

  // Runs walk the trees instead of their flat forms: the reference the flat form is tested
  // against, with the same results.
  void UseTreeWalker(bool walk) { treeWalker_ = walk; }
  [[nodiscard]] bool UsesTreeWalker() const { return treeWalker_; }

  // The context of the run in progress; none between runs.
  [[nodiscard]] Runtime::ExecutionContext* ExecutionContext() const { return execCtx_; }
  void SetExecutionContext(Runtime::ExecutionContext* execCtx) { execCtx_ = execCtx; }

  // Runs the executable's whole tree once; the value of visiting its root.
  Value Execute(Runtime::Executable& executable, Runtime::ExecutionContext& execCtx);
  // Calls one function of the executable from outside.
  Value Execute(Runtime::Executable& executable, IFunction& function, std::span<const Value> parameters,
                Runtime::ExecutionContext& execCtx);
  // Evaluates an expression script (its root is an `expression` node).
  Value ExecuteExpression(Runtime::Executable& executable, Runtime::ExecutionContext& execCtx);
  // Runs a script function's body in the call's entry (pushed by the caller).
  Value Invoke(ScriptFunction& function, const Compiler::ParseNode& declaration, ValueList& parameters,
               InvocationContext& parentCtx);
  // A warning at `node`: reported at once, the statement goes on.
  void Warn(const std::u16string& message, const Compiler::ParseNode& node);
  // Takes the native stack limit of the calling thread (the machine does at each run's start).
  void UseThisThreadsStack();
  // Evaluates the argument expressions in order into `list`.
  void VisitParamlist(const Compiler::ParseNode& context, ValueList& list);

  [[nodiscard]] Compiler::Script* CurrentScript() override;
  [[nodiscard]] RuneweaveObject* Target() override;
  [[nodiscard]] Value This() override;
  [[nodiscard]] std::exception_ptr CreateException(const std::u16string& message,
                                                   const Compiler::ParseNode* node,
                                                   std::exception_ptr innerException,
                                                   RuneweaveException::Level level) override;
  Value VisitInvocation(const Compiler::ParseNode& expression, const Compiler::ParseNode* paramlist) override;

  Value VisitTerminal(const Compiler::ParseNode& node) override;
  Value VisitErrorNode(const Compiler::ParseNode& node) override { return VisitTerminal(node); }
  Value VisitProgram(const Compiler::ParseNode& node) override;
  Value VisitBlock(const Compiler::ParseNode& node) override;
  Value VisitStmt(const Compiler::ParseNode& node) override;
  Value VisitCmd_stmt(const Compiler::ParseNode& node) override;
  Value VisitAssignment(const Compiler::ParseNode& node) override;
  Value VisitInc_stmt(const Compiler::ParseNode& node) override;
  Value VisitDecl_stmt(const Compiler::ParseNode& node) override;
  Value VisitImport_stmt(const Compiler::ParseNode& node) override;
  Value VisitNew_stmt(const Compiler::ParseNode& node) override;
  Value VisitQualifiedId(const Compiler::ParseNode& node) override;
  Value VisitObject(const Compiler::ParseNode& node) override;
  Value VisitArray(const Compiler::ParseNode& node) override;
  Value VisitExpression(const Compiler::ParseNode& node) override;
  Value VisitFuncdef(const Compiler::ParseNode& node) override;
  Value VisitLambda(const Compiler::ParseNode& node) override;
  Value VisitVarlist(const Compiler::ParseNode& node) override;
  Value VisitInvocation(const Compiler::ParseNode& node) override;
  Value VisitParamlist(const Compiler::ParseNode& node) override;
  Value VisitIf_stmt(const Compiler::ParseNode& node) override;
  Value VisitFor_stmt(const Compiler::ParseNode& node) override;
  Value VisitBreak_stmt(const Compiler::ParseNode& node) override;
  Value VisitContinue_stmt(const Compiler::ParseNode& node) override;
  Value VisitReturn_stmt(const Compiler::ParseNode& node) override;

 protected:
  bool ShouldVisitNextChild(const Compiler::ParseNode& node, const Value& currentResult) override;

 private:
  friend class Interpreter;
  // The tree being walked and the current context, put back on every way out.
  class TreeScope {
   public:
    TreeScope(Processor& processor, Compiler::ParseTree* tree, Runtime::ExecutionContext* ctx)
        : processor_(processor), tree_(processor.tree_), ctx_(processor.execCtx_) {
      processor.tree_ = tree;
      processor.execCtx_ = ctx;
    }
    ~TreeScope() {
      processor_.tree_ = tree_;
      processor_.execCtx_ = ctx_;
    }
    TreeScope(const TreeScope&) = delete;
    TreeScope& operator=(const TreeScope&) = delete;

   private:
    Processor& processor_;
    Compiler::ParseTree* tree_;
    Runtime::ExecutionContext* ctx_;
  };
  class CallFrame;

  // A call of a script function of this machine inside one of its runs.
  Value CallScript(ScriptFunction& function, Runtime::Executable& executable, ValueList& arguments);
  // What VisitInvocation does once the callee and the arguments are evaluated.
  [[gnu::always_inline]] inline Value CallFunction(IFunction& function, ValueList& arguments);
  // A call of a native function inside a run.
  [[gnu::noinline]] Value CallNative(NativeFunction& function, ValueList& arguments);
  // The body of a call whose entry holds the declared parameters.
  Value RunBody(ScriptFunction& function, const Compiler::ParseNode& declaration,
                Runtime::ExecutionContext& ctx);
  [[noreturn]] static void FailArgumentCount(const ScriptFunction& function, std::size_t received);

  // The children of a program, block or statement in order, until a flag is set.
  Value VisitStatements(const Compiler::ParseNode& node);
  [[gnu::noinline]] Value WalkStatements(const Compiler::ParseNode& node, Compiler::NodeInfo& info);
  Value VisitStatementChild(const Compiler::ParseNode& child);
  [[gnu::noinline]] Value AssignToName(const Compiler::ParseNode& assignment);
  void SetStatementForm(Compiler::NodeInfo& info, const Compiler::ParseNode& child);
  [[gnu::noinline]] void StatementFailed(Runtime::ExecutionContext& ctx, const Compiler::ParseNode& node);
  void SettleIfTokensNull(const Compiler::ParseNode& node, Compiler::NodeInfo& info);
  [[nodiscard]] bool FlagSet() const;
  [[nodiscard]] Runtime::ExecutionContext& Context() const;
  // The parameter text of a command line (its tokens after the word), made once per node.
  const std::u16string& CommandParameters(const Compiler::ParseNode& node);
  Value CountingLoop(const Compiler::NodeInfo& info);
  Value CollectionLoop(const Compiler::NodeInfo& info);
  class LoopFrame;

  std::u16string stringBuilder_;
  std::unique_ptr<Interpreter> interpreter_;
  bool treeWalker_ = false;
};

}  // namespace Runeweave
