// The kinds of value and the conversions between them: truthiness, text forms, the int and
// float casts, the equality rules of texts and mixed kinds, and the value of a literal's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/types/Value.h"

namespace Runeweave::Types {

class DataTypes {
 public:
  // Null, or an object that was destroyed.
  [[nodiscard]] static bool IsNull(const Value& o);
  [[nodiscard]] static bool IsInt(const Value& o) { return o.IsInt(); }
  [[nodiscard]] static bool IsFloat(const Value& o) { return o.IsFloat(); }
  [[nodiscard]] static bool IsBool(const Value& o) { return o.IsBool(); }
  [[nodiscard]] static bool IsString(const Value& o) { return o.IsString(); }
  [[nodiscard]] static bool IsNumber(const Value& o) { return o.IsNumber(); }
  [[nodiscard]] static bool IsNumeric(const Value& o) { return o.IsNumber(); }
  // Any object, arrays included, destroyed or not.
  [[nodiscard]] static bool IsObject(const Value& o) { return o.IsObject(); }
  [[nodiscard]] static bool IsArray(const Value& o);

  [[nodiscard]] static bool ToBool(const Value& o);
  // Null stays null; a text gives itself; anything else its text form.
  [[nodiscard]] static Value ToString(const Value& o);
  // The text form ("" for null): ints in decimal, "True"/"False", floats in the general form
  // with up to seven significant digits, objects by their own text, functions by name.
  [[nodiscard]] static std::u16string TextOf(const Value& o);
  // Appends the text form without building it apart (ints, bools, floats, texts).
  static void AppendText(std::u16string& out, const Value& o);
  // "Unable to cast \"{0}\" as an integer." for anything but an int.
  [[nodiscard]] static std::int32_t ToInt(const Value& o);
  // An int becomes the nearest float; "Unable to cast \"{0}\" as a float." for anything else.
  [[nodiscard]] static float ToFloat(const Value& o);
  [[nodiscard]] static bool ObjectEquals(const Value& left, const Value& right);
  // Joined continuation lines, then the escapes \" \/ \\ (\n stays two characters).
  [[nodiscard]] static std::u16string EscapeString(std::u16string_view orig);

  // Whether `text` contains `part`, ignoring case by invariant rules; an empty part is in
  // every text.
  [[nodiscard]] static bool ContainsIgnoreCase(std::u16string_view text, std::u16string_view part);
  // Equality of elements of arrays (Contains, IndexOf, Remove): kind and value, texts exact.
  [[nodiscard]] static bool ElementEquals(const Value& left, const Value& right);
  // The names that error texts use: full ("System.Int32", "RuneweaveArray") and short ("Int32").
  [[nodiscard]] static std::u16string FullTypeName(const Value& o);
  [[nodiscard]] static std::u16string ShortTypeName(const Value& o);
};

}  // namespace Runeweave::Types
