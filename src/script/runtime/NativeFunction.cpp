// Native functions.
#include "script/runtime/NativeFunction.h"

#include "script/runtime/InvocationContext.h"
#include "script/types/RuneweaveObject.h"

namespace Runeweave {

NativeFunction::NativeFunction(Ref<RuneweaveObject> owner, std::u16string name, Callback callback,
                               std::optional<std::vector<std::u16string>> parameterNames)
    : IFunction(true),
      owner_(std::move(owner)),
      name_(std::move(name)),
      callback_(std::move(callback)),
      parameterNames_(std::move(parameterNames)) {}

const std::vector<std::u16string>& NativeFunction::ParameterNames() const {
  static const std::vector<std::u16string> none;
  return parameterNames_ ? *parameterNames_ : none;
}

void NativeFunction::SetOwner(Ref<RuneweaveObject> owner) {
  owner_ = std::move(owner);
}

Value NativeFunction::Invoke(ValueList& parameters, InvocationContext* ctx) {
  if (!callback_) return {};
  if (ctx) return callback_(parameters, *ctx);
  InvocationContext empty;
  empty.function = this;
  empty.parameters = &parameters;
  empty.owner = owner_.get();
  empty.target = owner_.get();
  return callback_(parameters, empty);
}

void NativeFunction::Traverse(Visitor& visitor) const {
  if (owner_) visitor.Visit(owner_.get());
}

void NativeFunction::ClearReferences() {
  Ref<RuneweaveObject> owner = std::move(owner_);
  Callback callback = std::move(callback_);
  callback_ = nullptr;
}

}  // namespace Runeweave
