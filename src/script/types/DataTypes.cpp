// Conversions and comparisons of values.
#include "script/types/DataTypes.h"

#include <unicode/uchar.h>

#include <string>
#include <vector>

#include "engine/Text.h"
#include "foundation/core/NumberFormat.h"
#include "script/runtime/IFunction.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/RuneweaveRuntimeException.h"

namespace Runeweave::Types {

namespace {

char32_t Fold(char32_t c) {
  if (c < 128) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

bool HasSurrogates(std::u16string_view text) {
  for (char16_t c : text) {
    if (c >= 0xD800 && c <= 0xDFFF) return true;
  }
  return false;
}

std::u32string FoldedCodePoints(std::u16string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) out += Fold(engine::NextCodePoint(text, i));
  return out;
}

void AppendInt(std::u16string& out, std::int32_t value) {
  char buffer[16];
  int length = 0;
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  do {
    buffer[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) out += u'-';
  while (length > 0) out += static_cast<char16_t>(buffer[--length]);
}

}  // namespace

bool DataTypes::IsNull(const Value& o) {
  return o.IsNull() || (o.IsObject() && o.AsObject()->Destroyed());
}

bool DataTypes::IsArray(const Value& o) {
  return o.IsObject() && o.AsObject()->IsArray();
}

bool DataTypes::ToBool(const Value& o) {
  switch (o.Type()) {
    case ValueType::Null:
      return false;
    case ValueType::Bool:
      return o.AsBool();
    case ValueType::Int:
      return o.AsInt() != 0;
    case ValueType::Float:
      return o.AsFloat() != 0.0f;
    case ValueType::String:
      return !o.AsString().empty();
    case ValueType::Object:
      return !o.AsObject()->Destroyed();
    default:
      return true;
  }
}

Value DataTypes::ToString(const Value& o) {
  if (o.IsNull() || o.IsString()) return o;
  return Value(TextOf(o));
}

void DataTypes::AppendText(std::u16string& out, const Value& o) {
  switch (o.Type()) {
    case ValueType::Null:
      return;
    case ValueType::Int:
      AppendInt(out, o.AsInt());
      return;
    case ValueType::Bool:
      out += o.AsBool() ? u"True" : u"False";
      return;
    case ValueType::String:
      out += o.AsString();
      return;
    default:
      out += TextOf(o);
  }
}

std::u16string DataTypes::TextOf(const Value& o) {
  switch (o.Type()) {
    case ValueType::Null:
      return {};
    case ValueType::Int: {
      std::u16string text;
      AppendInt(text, o.AsInt());
      return text;
    }
    case ValueType::Float:
      return glyphrun::NumberFormat::Single(o.AsFloat());
    case ValueType::Bool:
      return o.AsBool() ? u"True" : u"False";
    case ValueType::String:
      return o.AsString();
    case ValueType::Object:
      return o.AsObject()->ToString();
    case ValueType::Function:
      return o.AsFunction()->Name();
    case ValueType::Host:
      return o.AsHost()->ToString();
    case ValueType::Getter:
      return u"Getter";
  }
  return {};
}

std::int32_t DataTypes::ToInt(const Value& o) {
  if (o.IsInt()) return o.AsInt();
  throw RuneweaveRuntimeException(u"Unable to cast \"" + TextOf(o) + u"\" as an integer.");
}

float DataTypes::ToFloat(const Value& o) {
  if (o.IsFloat()) return o.AsFloat();
  if (o.IsInt()) return static_cast<float>(o.AsInt());
  throw RuneweaveRuntimeException(u"Unable to cast \"" + TextOf(o) + u"\" as a float.");
}

bool DataTypes::ObjectEquals(const Value& left, const Value& right) {
  const ValueType l = left.Type();
  const ValueType r = right.Type();
  if (l == ValueType::Int && r == ValueType::Int) return left.AsInt() == right.AsInt();
  if (l == ValueType::Float && r == ValueType::Float) return left.AsFloat() == right.AsFloat();
  if (l == ValueType::Bool && r == ValueType::Bool) return left.AsBool() == right.AsBool();
  if (l == ValueType::Bool && r == ValueType::Int) {
    return (right.AsInt() == 1 && left.AsBool()) || (right.AsInt() == 0 && !left.AsBool());
  }
  if (l == ValueType::Int && r == ValueType::Bool) {
    return (left.AsInt() == 1 && right.AsBool()) || (left.AsInt() == 0 && !right.AsBool());
  }
  if (l == ValueType::String && r == ValueType::String)
    return ContainsIgnoreCase(left.AsString(), right.AsString());
  const bool leftAbsent = IsNull(left);
  const bool rightAbsent = IsNull(right);
  if (!leftAbsent && !rightAbsent) return left.SameAs(right);
  if (left.IsObject()) return left.AsObject()->Destroyed();
  if (right.IsObject()) return right.AsObject()->Destroyed();
  return left.IsNull() && right.IsNull();
}

std::u16string DataTypes::EscapeString(std::u16string_view orig) {
  std::u16string text;
  text.reserve(orig.size());
  for (size_t i = 0; i < orig.size(); ++i) {
    if (orig[i] == u'\n' && i + 1 < orig.size() && orig[i + 1] == u'^') {
      if (!text.empty() && text.back() == u'\r') text.pop_back();
      ++i;  // the "^" goes too
      continue;
    }
    text += orig[i];
  }
  constexpr int MAX_BACKSLASHES = 1000;
  int examined = 0;
  for (size_t at = text.find(u'\\'); at != std::u16string::npos && examined < MAX_BACKSLASHES;
       at = text.find(u'\\', at)) {
    ++examined;
    if (at + 1 >= text.size()) break;
    const char16_t next = text[at + 1];
    if (next == u'"' || next == u'/' || next == u'\\') {
      text.erase(at, 1);
      at += 1;
    } else if (next == u'n') {
      at += 2;
    } else {
      at += 1;
    }
  }
  return text;
}

bool DataTypes::ContainsIgnoreCase(std::u16string_view text, std::u16string_view part) {
  if (part.empty()) return true;
  if (!HasSurrogates(text) && !HasSurrogates(part)) {
    if (part.size() > text.size()) return false;
    for (size_t i = 0; i + part.size() <= text.size(); ++i) {
      size_t j = 0;
      while (j < part.size() && Fold(text[i + j]) == Fold(part[j])) ++j;
      if (j == part.size()) return true;
    }
    return false;
  }
  return FoldedCodePoints(text).find(FoldedCodePoints(part)) != std::u32string::npos;
}

bool DataTypes::ElementEquals(const Value& left, const Value& right) {
  switch (left.Type()) {
    case ValueType::Null:
      return right.IsNull();
    case ValueType::Int:
      return right.IsInt() && left.AsInt() == right.AsInt();
    case ValueType::Float:
      // Float equality of the language: NaN equals NaN.
      return right.IsFloat() && (left.AsFloat() == right.AsFloat() ||
                                 (left.AsFloat() != left.AsFloat() && right.AsFloat() != right.AsFloat()));
    case ValueType::Bool:
      return right.IsBool() && left.AsBool() == right.AsBool();
    case ValueType::String:
      return right.IsString() && left.AsString() == right.AsString();
    case ValueType::Object:
      return left.AsObject()->Equals(right);
    default:
      return left.SameAs(right);
  }
}

std::u16string DataTypes::FullTypeName(const Value& o) {
  switch (o.Type()) {
    case ValueType::Null:
      return u"null";
    case ValueType::Int:
      return u"System.Int32";
    case ValueType::Float:
      return u"System.Single";
    case ValueType::Bool:
      return u"System.Boolean";
    case ValueType::String:
      return u"System.String";
    case ValueType::Object:
      return o.AsObject()->TypeName();
    case ValueType::Function:
      return u"Runeweave." + std::u16string(o.AsFunction()->TypeName());
    case ValueType::Getter:
      return u"RuneweaveObject.Getter";
    case ValueType::Host:
      return o.AsHost()->TypeName();
  }
  return {};
}

std::u16string DataTypes::ShortTypeName(const Value& o) {
  switch (o.Type()) {
    case ValueType::Int:
      return u"Int32";
    case ValueType::Float:
      return u"Single";
    case ValueType::Bool:
      return u"Boolean";
    case ValueType::String:
      return u"String";
    case ValueType::Function:
      return std::u16string(o.AsFunction()->TypeName());
    case ValueType::Getter:
      return u"Getter";
    default:
      return FullTypeName(o);
  }
}

}  // namespace Runeweave::Types
