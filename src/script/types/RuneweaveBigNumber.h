// The language's integer of unbounded size (GMP underneath). Scripts use it only through its
// methods, which change it in place and return it, so every holder sees the change.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "script/types/RuneweaveObject.h"

namespace Runeweave {

// The division-by-zero failure; its text is the one the player sees.
class DivideByZeroError : public std::runtime_error {
 public:
  DivideByZeroError() : std::runtime_error("Attempted to divide by zero.") {}
};

class RuneweaveBigNumber : public RuneweaveObject {
 public:
  // The fixed-point scale for floats in multiplication, division and comparison.
  static constexpr double floatPrecisionFactor = 16777216.0;  // 2^24
  static constexpr std::array<std::u16string_view, 12> suffixes = {u"",   u"K",  u"M",  u"B",  u"T",  u"Qa",
                                                                   u"Qi", u"Sx", u"Sp", u"Oc", u"No", u"Dc"};

  // What the arithmetic and comparison methods accept.
  using Operand = std::variant<int32_t, float, const RuneweaveBigNumber*>;

  // Each is named "bignumber" with no parent unless a name is given. Make them with MakeRef.
  RuneweaveBigNumber();
  RuneweaveBigNumber(std::u16string name, Ref<RuneweaveObject> parent);
  explicit RuneweaveBigNumber(int32_t value);
  explicit RuneweaveBigNumber(int64_t value);
  // The fraction dropped; a float that is not finite throws engine::OverflowError.
  explicit RuneweaveBigNumber(float value);
  explicit RuneweaveBigNumber(mpz_class value);

  // White space around, an optional sign, decimal digits; anything else throws
  // RuneweaveRuntimeException "Parse failed for '{0}'" with a text past 24 units shortened.
  [[nodiscard]] static Ref<RuneweaveBigNumber> Parse(std::u16string_view text);
  [[nodiscard]] static mpz_class ParseValue(std::u16string_view text);
  // The text as the parse failure shows it: at most 24 units, else 23 and "…".
  [[nodiscard]] static std::u16string ShortenForMessage(std::u16string_view text);

  // The value (named apart from the language's Value type).
  [[nodiscard]] const mpz_class& BigValue() const { return value_; }

  // Exact with integers and big numbers, division truncating toward zero. Add and Sub drop a
  // float's fraction; Mul and Div apply it in steps of 1/2^24. A failure (division by zero, a
  // float that is not finite) throws and leaves the value as it was.
  void Add(const Operand& operand);
  void Sub(const Operand& operand);
  void Mul(const Operand& operand);
  void Div(const Operand& operand);
  // Negative, zero or positive as the value is below, equal to or above the operand; a float
  // counts down to 1/2^24.
  [[nodiscard]] int Compare(const Operand& operand) const;

  // Decimal digits with a leading "-" when negative.
  [[nodiscard]] std::u16string ToString() override { return Text(); }
  [[nodiscard]] std::u16string Text() const;
  // At most four significant digits and a thousands-group suffix: 1.234K, 12.34M, 1E36.
  [[nodiscard]] std::u16string ToUI() const;
  // Throw RuneweaveRuntimeException with the language's message outside their range.
  [[nodiscard]] int32_t ToInt() const;
  [[nodiscard]] float ToFloat() const;

  [[nodiscard]] std::u16string TypeName() const override { return std::u16string(StaticTypeName()); }
  [[nodiscard]] static std::u16string_view StaticTypeName() { return u"RuneweaveBigNumber"; }

 protected:
  // Linking declares the script methods again.
  void LinkSelf() override;
  // The script methods are declared when first asked for: most big numbers never call one.
  bool DeclareLazyMember(const Atom* id) override;
  void DeclareLazyMembers() override;

 private:
  void InitBigNumber();
  void DeclareMethod(size_t index);
  // The operand as an integer (a float with its fraction dropped).
  [[nodiscard]] static mpz_class Truncated(const Operand& operand);
  // 2^24 × f, truncated toward zero.
  [[nodiscard]] static mpz_class Scaled(float f);

  mpz_class value_;
  uint16_t declaredMethods_ = 0;  // one bit per entry of the method table
};

}  // namespace Runeweave
