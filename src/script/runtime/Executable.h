// One instance of a compiled script on a machine: the script and the top-level scope its
// variables and functions live in. The player's program is one; every `new` makes another.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "engine/DateTime.h"
#include "script/runtime/NativeFunction.h"
#include "script/types/GcObject.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/Value.h"

namespace Runeweave {
class Machine;
class IFunction;
namespace Compiler {
class Script;
}
}  // namespace Runeweave

namespace Runeweave::Runtime {

class ExecutionContext;

class Executable final : public GcObject {
 public:
  Executable(Machine* owner, std::shared_ptr<Compiler::Script> compiledScript);
  ~Executable() override;

  // The top-level scope.
  [[nodiscard]] RuneweaveObject* Target() const { return target_.get(); }
  void SetTarget(Ref<RuneweaveObject> target) { target_ = std::move(target); }

  // Runs the whole script once; a context is borrowed when none is given.
  Value Execute(ExecutionContext* execCtx = nullptr);
  // Calls the function of that name in Target (parents included). A name that is no function
  // gives null with gracefulFail, else the lookup's error goes on.
  Value Execute(Id funcName, std::span<const Value> parameters, ExecutionContext* execCtx, bool gracefulFail);
  Value Execute(IFunction& function, std::span<const Value> parameters, ExecutionContext* execCtx);
  // The callback as a native function owned by Target.
  Value Execute(NativeFunction::Callback callback, std::span<const Value> parameters,
                ExecutionContext* execCtx);
  // An expression text against this executable's variables; what it declares is thrown away.
  Value Evaluate(std::u16string_view expression, ExecutionContext* execCtx = nullptr);
  bool Recompile();
  // Runs Execute() with no context, for engine-side hooks.
  [[nodiscard]] std::function<void()> Action();

  void Traverse(Visitor& visitor) const override;
  void ClearReferences() override;

  std::shared_ptr<Compiler::Script> script;
  // The build of the script this executable was last linked against.
  engine::DateTime buildTimestamp;
  // Cleared when the machine goes; running then throws.
  Machine* machine;

 private:
  [[nodiscard]] Machine& RequireMachine() const;

  Ref<RuneweaveObject> target_;
};

}  // namespace Runeweave::Runtime
