// A function written in the host: a callback that takes the argument list and the call's entry
// on the call stack (its owner is the object the function is declared on). A callback that
// needs its object reads context.owner rather than capturing it: the function may outlive it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "script/runtime/IFunction.h"
#include "script/types/RefCounted.h"

namespace Runeweave {

class RuneweaveObject;

class NativeFunction final : public IFunction {
 public:
  using Callback = std::function<Value(ValueList& parameters, InvocationContext& context)>;

  NativeFunction(Ref<RuneweaveObject> owner, std::u16string name, Callback callback,
                 std::optional<std::vector<std::u16string>> parameterNames = std::nullopt);

  [[nodiscard]] const std::u16string& Name() const override { return name_; }
  [[nodiscard]] const std::vector<std::u16string>& ParameterNames() const override;
  // Whether a parameter list was given (a missing one means any arguments).
  [[nodiscard]] bool HasParameterNames() const { return parameterNames_.has_value(); }
  // Calls the callback; without an entry it gets an empty one.
  Value Invoke(ValueList& parameters, InvocationContext* ctx) override;

  // The object that declares the function; nullptr for machine globals.
  [[nodiscard]] RuneweaveObject* Owner() const { return owner_.get(); }
  void SetOwner(Ref<RuneweaveObject> owner);
  [[nodiscard]] const Callback& GetCallback() const { return callback_; }
  [[nodiscard]] std::u16string_view TypeName() const override { return u"NativeFunction"; }

  void Traverse(Visitor& visitor) const override;
  void ClearReferences() override;

 private:
  Ref<RuneweaveObject> owner_;
  std::u16string name_;
  Callback callback_;
  std::optional<std::vector<std::u16string>> parameterNames_;
};

}  // namespace Runeweave
