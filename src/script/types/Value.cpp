// Making texts and comparing values by identity.
#include "script/types/Value.h"

namespace Runeweave {

namespace {
// The empty text is shared; its count never reaches 0.
StringValue* EmptyText() {
  static StringValue* empty = [] {
    auto* text = new StringValue(std::u16string());
    text->Retain();
    return text;
  }();
  return empty;
}
}  // namespace

Value::Value(std::u16string text) : type_(ValueType::String) {
  bits_.p = text.empty() ? EmptyText() : new StringValue(std::move(text));
  bits_.p->Retain();
}

bool Value::SameAs(const Value& other) const noexcept {
  if (type_ != other.type_) return false;
  switch (type_) {
    case ValueType::Null:
      return true;
    case ValueType::Int:
      return bits_.i == other.bits_.i;
    case ValueType::Float:
      return bits_.f == other.bits_.f;
    case ValueType::Bool:
      return bits_.b == other.bits_.b;
    default:
      return bits_.p == other.bits_.p;
  }
}

}  // namespace Runeweave
