// One value of the language: null, a 32-bit int, a 32-bit float, a bool, a text, an object
// (RuneweaveObject and everything derived from it), a function, and two kinds that only hosts
// make: a native getter (stored inside objects, called on every read) and an opaque host value.
// Sixteen bytes; texts, objects and functions are shared through their counts.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "script/runtime/Pool.h"
#include "script/types/GcObject.h"
#include "script/types/RefCounted.h"

namespace Runeweave {

class RuneweaveObject;
class IFunction;
class Value;

enum class ValueType : std::uint8_t { Null, Int, Float, Bool, String, Object, Function, Getter, Host };

// A text: immutable for the language. Only a value that holds the one count of it may add to
// it in place (no one else can see the change).
class StringValue final : public RefCounted {
 public:
  explicit StringValue(std::u16string value) : text(std::move(value)) {}
  std::u16string text;
};

// A host value that is none of the language's kinds; scripts can only hold it and print it.
class HostValue : public RefCounted {
 public:
  [[nodiscard]] virtual std::u16string ToString() const = 0;
  [[nodiscard]] virtual std::u16string TypeName() const { return u"HostValue"; }
};

class GetterValue;

class Value {
 public:
  Value() noexcept : type_(ValueType::Null) { bits_.p = nullptr; }
  Value(std::nullptr_t) noexcept : Value() {}               // NOLINT(google-explicit-constructor)
  Value(std::int32_t i) noexcept : type_(ValueType::Int) {  // NOLINT
    bits_.p = nullptr;
    bits_.i = i;
  }
  Value(float f) noexcept : type_(ValueType::Float) {  // NOLINT
    bits_.p = nullptr;
    bits_.f = f;
  }
  Value(bool b) noexcept : type_(ValueType::Bool) {  // NOLINT
    bits_.p = nullptr;
    bits_.b = b;
  }
  // Other widths must say which kind they mean (a double is no float, a size no int).
  Value(double) = delete;
  Value(std::int64_t) = delete;
  Value(std::uint32_t) = delete;
  Value(std::uint64_t) = delete;
  Value(const char16_t* text) : Value(std::u16string(text ? text : u"")) {}               // NOLINT
  Value(std::u16string_view text) : Value(std::u16string(text)) {}                        // NOLINT
  Value(std::u16string text);                                                             // NOLINT
  Value(const Ref<StringValue>& text) noexcept : Value(ValueType::String, text.get()) {}  // NOLINT
  Value(const Ref<GetterValue>& getter) noexcept;                                         // NOLINT
  Value(const Ref<HostValue>& host) noexcept : Value(ValueType::Host, host.get()) {}      // NOLINT
  // Objects and functions of any derived type.
  template <class T>
  requires(!std::same_as<T, StringValue> && !std::same_as<T, GetterValue> && !std::is_base_of_v<HostValue, T>)
      Value(const Ref<T>& ref)
  noexcept  // NOLINT(google-explicit-constructor)
      : Value(std::is_base_of_v<IFunction, T> ? ValueType::Function : ValueType::Object,
              static_cast<RefCounted*>(ref.get())) {
    static_assert(std::is_base_of_v<IFunction, T> || std::is_base_of_v<RuneweaveObject, T>,
                  "a Ref in a value must be an object or a function");
  }

  Value(const Value& other) noexcept : type_(other.type_), bits_(other.bits_) {
    if (IsCounted()) bits_.p->Retain();
  }
  Value(Value&& other) noexcept : type_(other.type_), bits_(other.bits_) {
    other.type_ = ValueType::Null;
    other.bits_.p = nullptr;
  }
  [[gnu::always_inline]] Value& operator=(const Value& other) noexcept {
    if (other.IsCounted()) other.bits_.p->Retain();
    if (IsCounted()) bits_.p->Release();
    type_ = other.type_;
    bits_ = other.bits_;
    return *this;
  }
  [[gnu::always_inline]] Value& operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    if (IsCounted()) bits_.p->Release();
    type_ = other.type_;
    bits_ = other.bits_;
    other.type_ = ValueType::Null;
    other.bits_.p = nullptr;
    return *this;
  }
  [[gnu::always_inline]] ~Value() {
    if (IsCounted()) bits_.p->Release();
  }
  // The value becomes an int, a float or a bool in place (what it held is let go).
  [[gnu::always_inline]] void Set(std::int32_t i) noexcept {
    if (IsCounted()) bits_.p->Release();
    type_ = ValueType::Int;
    bits_.p = nullptr;
    bits_.i = i;
  }
  [[gnu::always_inline]] void Set(float f) noexcept {
    if (IsCounted()) bits_.p->Release();
    type_ = ValueType::Float;
    bits_.p = nullptr;
    bits_.f = f;
  }
  [[gnu::always_inline]] void Set(bool b) noexcept {
    if (IsCounted()) bits_.p->Release();
    type_ = ValueType::Bool;
    bits_.p = nullptr;
    bits_.b = b;
  }
  // Null again.
  [[gnu::always_inline]] void Clear() noexcept {
    if (IsCounted()) bits_.p->Release();
    type_ = ValueType::Null;
    bits_.p = nullptr;
  }
  // Lets go of a counted payload (null then); any other value is left as it is.
  [[gnu::always_inline]] void LetGo() noexcept {
    if (IsCounted()) [[unlikely]] {
      bits_.p->Release();
      type_ = ValueType::Null;
      bits_.p = nullptr;
    }
  }
  void Set(double) = delete;
  void Set(std::int64_t) = delete;
  void Set(std::uint32_t) = delete;

  void swap(Value& other) noexcept {
    std::swap(type_, other.type_);
    std::swap(bits_, other.bits_);
  }

  [[nodiscard]] ValueType Type() const noexcept { return type_; }
  // Strictly the null kind; DataTypes::IsNull also counts a destroyed object.
  [[nodiscard]] bool IsNull() const noexcept { return type_ == ValueType::Null; }
  [[nodiscard]] bool IsInt() const noexcept { return type_ == ValueType::Int; }
  [[nodiscard]] bool IsFloat() const noexcept { return type_ == ValueType::Float; }
  [[nodiscard]] bool IsBool() const noexcept { return type_ == ValueType::Bool; }
  [[nodiscard]] bool IsString() const noexcept { return type_ == ValueType::String; }
  [[nodiscard]] bool IsObject() const noexcept { return type_ == ValueType::Object; }
  [[nodiscard]] bool IsFunction() const noexcept { return type_ == ValueType::Function; }
  [[nodiscard]] bool IsGetter() const noexcept { return type_ == ValueType::Getter; }
  [[nodiscard]] bool IsHost() const noexcept { return type_ == ValueType::Host; }
  [[nodiscard]] bool IsNumber() const noexcept {
    return type_ == ValueType::Int || type_ == ValueType::Float;
  }

  // Unchecked: the kind must be the one asked for (test it first).
  [[nodiscard]] std::int32_t AsInt() const noexcept { return bits_.i; }
  [[nodiscard]] float AsFloat() const noexcept { return bits_.f; }
  [[nodiscard]] bool AsBool() const noexcept { return bits_.b; }
  [[nodiscard]] const std::u16string& AsString() const noexcept {
    return static_cast<const StringValue*>(bits_.p)->text;
  }
  [[nodiscard]] StringValue* AsStringValue() const noexcept { return static_cast<StringValue*>(bits_.p); }
  // Templates so that they compile only where RuneweaveObject and IFunction are complete
  // (include their headers to use them).
  template <class O = RuneweaveObject>
  [[nodiscard]] O* AsObject() const noexcept {
    return static_cast<O*>(static_cast<GcObject*>(bits_.p));
  }
  template <class F = IFunction>
  [[nodiscard]] F* AsFunction() const noexcept {
    return static_cast<F*>(static_cast<GcObject*>(bits_.p));
  }
  [[nodiscard]] GetterValue* AsGetter() const noexcept;
  [[nodiscard]] HostValue* AsHost() const noexcept { return static_cast<HostValue*>(bits_.p); }
  // The object, or nullptr when the value is no object.
  template <class O = RuneweaveObject>
  [[nodiscard]] O* ObjectOrNull() const noexcept {
    return IsObject() ? AsObject<O>() : nullptr;
  }

  // The same kind and the same int, float (by bits), bool, or the very same shared value.
  [[nodiscard]] bool SameAs(const Value& other) const noexcept;

  // The counted payload (texts, objects, functions, getters, host values), else nullptr.
  [[nodiscard]] RefCounted* Counted() const noexcept { return IsCounted() ? bits_.p : nullptr; }

 private:
  Value(ValueType type, RefCounted* p) noexcept : type_(p ? type : ValueType::Null) {
    bits_.p = p;
    if (p) p->Retain();
  }
  [[nodiscard]] bool IsCounted() const noexcept { return type_ >= ValueType::String; }

  ValueType type_;
  union Bits {
    std::int32_t i;
    float f;
    bool b;
    RefCounted* p;
  } bits_;
};

// A host callback that gives a variable's value each time it is read.
class GetterValue final : public RefCounted {
 public:
  using Getter = std::function<Value()>;
  explicit GetterValue(Getter value) : getter(std::move(value)) {}
  const Getter getter;
};

inline Value::Value(const Ref<GetterValue>& getter) noexcept : Value(ValueType::Getter, getter.get()) {}
inline GetterValue* Value::AsGetter() const noexcept {
  return static_cast<GetterValue*>(bits_.p);
}

// An argument list: what natives receive and what the machine pools.
class ValueList : public std::vector<Value>, public Util::Poolable {
 public:
  using std::vector<Value>::vector;
  ValueList(std::vector<Value> values) : std::vector<Value>(std::move(values)) {}  // NOLINT
};

}  // namespace Runeweave
