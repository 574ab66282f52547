// A script function kept by the game to be called later (a button press, an animation's end):
// the function with the executable it was handed out from, whose machine runs it.
#pragma once

#include <exception>
#include <span>

#include "engine/Text.h"
#include "foundation/Utils.h"
#include "script/runtime/Executable.h"
#include "script/runtime/IFunction.h"
#include "script/runtime/InvocationContext.h"
#include "script/types/RefCounted.h"

namespace glyphrun {

struct ScriptCallback {
  Runeweave::Ref<Runeweave::IFunction> function;
  Runeweave::Ref<Runeweave::Runtime::Executable> executable;

  ScriptCallback() = default;
  ScriptCallback(const Runeweave::Value& value, const Runeweave::InvocationContext& ctx) {
    if (value.IsFunction() && ctx.executable) {
      function = Runeweave::Ref<Runeweave::IFunction>(value.AsFunction());
      executable = Runeweave::Ref<Runeweave::Runtime::Executable>(ctx.executable);
    }
  }
  explicit operator bool() const { return function && executable; }

  // The machine reports the function's own errors; a callback whose machine is gone is logged.
  void Call(std::span<const Runeweave::Value> parameters) const {
    if (!*this) return;
    const ScriptCallback keep = *this;  // the call may replace the stored callback
    try {
      keep.executable->Execute(*keep.function, parameters, nullptr);
    } catch (const std::exception& e) {
      Utils::LogError(u"A script callback could not run: " + engine::Utf8ToUtf16(e.what()));
    }
  }
};

}  // namespace glyphrun
