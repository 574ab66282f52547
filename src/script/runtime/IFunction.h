// What scripts call: a function written in the language (ScriptFunction) or in the host
// (NativeFunction), behind one interface. Functions are values but not objects.
#pragma once

#include <string>
#include <vector>

#include "script/types/GcObject.h"
#include "script/types/Value.h"

namespace Runeweave {

class InvocationContext;

class IFunction : public GcObject {
 public:
  [[nodiscard]] virtual const std::u16string& Name() const = 0;
  // May be empty.
  [[nodiscard]] virtual const std::vector<std::u16string>& ParameterNames() const = 0;
  // `ctx` is the call's entry on the call stack, or nullptr for a call that pushed nothing yet.
  virtual Value Invoke(ValueList& parameters, InvocationContext* ctx) = 0;
  [[nodiscard]] std::u16string ToString() const { return Name(); }
  // The class name that error texts show.
  [[nodiscard]] virtual std::u16string_view TypeName() const = 0;
  // A NativeFunction (the processor pushes its call itself).
  [[nodiscard]] bool IsNative() const { return isNative_; }

 protected:
  explicit IFunction(bool isNative) : isNative_(isNative) {}

 private:
  const bool isNative_;
};

}  // namespace Runeweave
