// The argument tests of native handlers: exact kinds (an int is not a float, null is nothing),
// reading a number as a float, and the refusal every handler raises with its own message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Errors.h"
#include "script/types/RuneweaveRuntimeException.h"
#include "script/types/Value.h"

namespace glyphrun::ScriptArgs {

using Runeweave::Value;
using Runeweave::ValueList;

[[nodiscard]] inline bool IsInt(const ValueList& args, std::size_t i) {
  return i < args.size() && args[i].IsInt();
}
[[nodiscard]] inline bool IsFloat(const ValueList& args, std::size_t i) {
  return i < args.size() && args[i].IsFloat();
}
[[nodiscard]] inline bool IsNumber(const ValueList& args, std::size_t i) {
  return i < args.size() && args[i].IsNumber();
}
[[nodiscard]] inline bool IsString(const ValueList& args, std::size_t i) {
  return i < args.size() && args[i].IsString();
}
[[nodiscard]] inline bool IsBool(const ValueList& args, std::size_t i) {
  return i < args.size() && args[i].IsBool();
}
// A number (tested before) as a float.
[[nodiscard]] inline float AsFloat(const Value& v) {
  return v.IsInt() ? static_cast<float>(v.AsInt()) : v.AsFloat();
}
// A text from a script with each backslash-n pair made a line break (sprite texts in one line).
[[nodiscard]] inline std::u16string WithLineBreaks(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
      out += u'\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
// The argument at `i`; a missing one fails the call instead of reading past the list.
[[nodiscard]] inline const Value& At(const ValueList& args, std::size_t i) {
  if (i >= args.size()) throw engine::IndexOutOfRangeError();
  return args[i];
}
// An argument that must be an integer: another kind is a conversion failure.
[[nodiscard]] inline int32_t Int(const ValueList& args, std::size_t i) {
  const Value& v = At(args, i);
  if (!v.IsInt()) throw engine::InvalidCastError();
  return v.AsInt();
}
[[noreturn]] inline void Fail(std::u16string_view message) {
  throw Runeweave::RuneweaveRuntimeException(std::u16string(message));
}

}  // namespace glyphrun::ScriptArgs
