// Big-number arithmetic, parsing and the text forms.
#include "script/types/RuneweaveBigNumber.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/Errors.h"
#include "engine/Text.h"
#include "script/runtime/InvocationContext.h"
#include "script/types/RuneweaveRuntimeException.h"

namespace Runeweave {

namespace {

// Does whole-number arithmetic of any size on GMP integers and brings floats in as fixed-point
// values. Script methods come from one table and are declared when first needed; the table index
// picks the operation. A callback finds its number through the call's owner, turns the argument
// into an Operand where it takes one, and calls the matching member. Add and Sub cut a float to
// its whole part, while Mul, Div and Compare keep 24 bits of its fraction. Arithmetic changes the
// number in place; the conversions only read it.
constexpr unsigned long PRECISION_BITS = 24;  // floatPrecisionFactor is 2^PRECISION_BITS

// NaN and the infinities have no integer form and must be refused before mpz_set_d, which cannot
// take them. 2.9 gives 2 and -2.9 gives -2.
mpz_class FromDouble(double d) {
  if (std::isnan(d)) throw engine::OverflowError("The value is not a number.");
  if (std::isinf(d)) throw engine::OverflowError("BigInteger cannot represent infinity.");
  mpz_class result;
  mpz_set_d(result.get_mpz_t(), d);  // truncates toward zero
  return result;
}

// White space as the invariant integer parser knows it.
bool IsParseWhite(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Round to nearest, ties to even, at double precision (GMP's own conversion truncates).
double ToNearestDouble(const mpz_class& value) {
  // Counts the bits of the magnitude, whatever the sign. Up to 53 bits a double holds the integer
  // exactly, so no rounding is needed.
  const size_t bits = mpz_sizeinbase(value.get_mpz_t(), 2);
  if (bits <= 53) return value.get_d();
  mpz_class magnitude = abs(value);
  const size_t shift = bits - 54;  // keep 54 bits: 53 and the rounding bit
  // The lowest set bit lies below the cut, so something other than zero is being dropped and the
  // value is not an exact tie.
  const bool sticky = mpz_scan1(magnitude.get_mpz_t(), 0) < shift;
  mpz_class top;
  mpz_tdiv_q_2exp(top.get_mpz_t(), magnitude.get_mpz_t(), shift);
  uint64_t m = mpz_get_ui(top.get_mpz_t());  // at most 54 bits
  // The low bit of m is worth half a unit of the result. It rounds up when anything was dropped
  // below it or when the last kept bit is odd. For 2^53+1 neither holds, giving 2^53; for 2^53+3
  // the kept bit is odd, giving 2^53+4.
  if ((m & 1u) && (sticky || (m & 2u))) m += 2;
  m >>= 1;
  // ldexp takes an int exponent. A value this large is far beyond a double anyway and becomes an
  // infinity, which ToFloat refuses.
  if (shift + 1 > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return value < 0 ? -HUGE_VAL : HUGE_VAL;
  }
  const double magnitudeD = std::ldexp(static_cast<double>(m), static_cast<int>(shift + 1));
  return value < 0 ? -magnitudeD : magnitudeD;
}

// The script methods in the order they are declared: the nine that take one number or big
// number, then the four conversions.
struct Method {
  std::u16string_view name;
  enum Kind { Arithmetic, Comparison, Conversion } kind;
};
// Positions carry meaning: the callbacks in DeclareMethod branch on 0 to 3, 4 to 8 and 9 to 12,
// and each position is also a bit of declaredMethods_. A new entry in the middle would shift them
// all.
constexpr std::array<Method, 13> METHODS = {{{u"Add", Method::Arithmetic},
                                             {u"Sub", Method::Arithmetic},
                                             {u"Mul", Method::Arithmetic},
                                             {u"Div", Method::Arithmetic},
                                             {u"Eq", Method::Comparison},
                                             {u"Gt", Method::Comparison},
                                             {u"Ge", Method::Comparison},
                                             {u"Lt", Method::Comparison},
                                             {u"Le", Method::Comparison},
                                             {u"ToString", Method::Conversion},
                                             {u"ToUI", Method::Conversion},
                                             {u"ToInt", Method::Conversion},
                                             {u"ToFloat", Method::Conversion}}};

const std::array<const Atom*, 13>& MethodAtoms() {
  static const std::array<const Atom*, 13> atoms = [] {
    std::array<const Atom*, 13> made{};
    for (size_t i = 0; i < METHODS.size(); ++i) made[i] = Atom::Intern(METHODS[i].name);
    return made;
  }();
  return atoms;
}

// Any other argument count or type ends in the exception, which names the method. A big number is
// passed on as a plain pointer, so the operand is good only while the argument list keeps that
// object alive.
RuneweaveBigNumber::Operand OperandOf(const ValueList& parameters, std::u16string_view method) {
  if (parameters.size() == 1) {
    const Value& v = parameters[0];
    if (v.IsInt()) return v.AsInt();
    if (v.IsFloat()) return v.AsFloat();
    if (v.IsObject()) {
      if (const auto* big = dynamic_cast<const RuneweaveBigNumber*>(v.AsObject())) return big;
    }
  }
  throw RuneweaveRuntimeException(u"BigNumber." + std::u16string(method) + u" expects a number or BigNumber");
}

}  // namespace

RuneweaveBigNumber::RuneweaveBigNumber() : RuneweaveObject(u"bignumber", nullptr) {
  InitBigNumber();
}

RuneweaveBigNumber::RuneweaveBigNumber(std::u16string name, Ref<RuneweaveObject> parent)
    : RuneweaveObject(std::move(name), std::move(parent)) {
  InitBigNumber();
}

RuneweaveBigNumber::RuneweaveBigNumber(int32_t value) : RuneweaveBigNumber() {
  value_ = static_cast<signed long>(value);
}

RuneweaveBigNumber::RuneweaveBigNumber(mpz_class value) : RuneweaveBigNumber() {
  value_ = std::move(value);
}

void RuneweaveBigNumber::InitBigNumber() {
  SetObjectType(u"BigNumber");
  hasLazyMembers_ = true;
}

RuneweaveBigNumber::RuneweaveBigNumber(int64_t value) : RuneweaveBigNumber() {
  // Through the magnitude, so the most negative value converts too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // Imports a single eight-byte word in the machine's own byte order. The import knows no sign, so
  // a negative value is negated afterwards.
  mpz_import(value_.get_mpz_t(), 1, 1, sizeof magnitude, 0, 0, &magnitude);
  if (value < 0) value_ = -value_;
}

RuneweaveBigNumber::RuneweaveBigNumber(float value) : RuneweaveBigNumber() {
  value_ = FromDouble(value);
}

void RuneweaveBigNumber::DeclareMethod(size_t index) {
  // Marked first: declaring looks the name up, which must not declare it again.
  declaredMethods_ |= static_cast<uint16_t>(1u << index);
  const Method method = METHODS[index];
  const Atom* name = MethodAtoms()[index];
  // The callbacks find their big number through the call's owner: a function value may be
  // kept and called after a script dropped the number it came from.
  auto self = [](InvocationContext& context) -> RuneweaveBigNumber& {
    auto* big = dynamic_cast<RuneweaveBigNumber*>(context.owner);
    if (!big) throw engine::NullReferenceError();
    return *big;
  };
  switch (method.kind) {
    case Method::Arithmetic:
      DeclareFunction(
          name,
          [self, index](ValueList& parameters, InvocationContext& context) -> Value {
            RuneweaveBigNumber& big = self(context);
            const Operand operand = OperandOf(parameters, METHODS[index].name);
            if (index == 0) big.Add(operand);
            if (index == 1) big.Sub(operand);
            if (index == 2) big.Mul(operand);
            if (index == 3) big.Div(operand);
            // Returns the same object, not a copy: a.Add(1).Mul(2) works on a throughout and
            // leaves the result in it.
            return Value(Ref<RuneweaveBigNumber>(&big));
          },
          std::vector<std::u16string>{u"value"});
      break;
    case Method::Comparison:
      DeclareFunction(
          name,
          [self, index](ValueList& parameters, InvocationContext& context) -> Value {
            // Only the sign of the result counts; each comparison method reads its answer from it.
            const int order = self(context).Compare(OperandOf(parameters, METHODS[index].name));
            switch (index) {
              case 4:
                return Value(order == 0);
              case 5:
                return Value(order > 0);
              case 6:
                return Value(order >= 0);
              case 7:
                return Value(order < 0);
              default:
                return Value(order <= 0);
            }
          },
          std::vector<std::u16string>{u"value"});
      break;
    case Method::Conversion:
      DeclareFunction(
          name,
          [self, index](ValueList&, InvocationContext& context) -> Value {
            RuneweaveBigNumber& big = self(context);
            switch (index) {
              case 9:
                return Value(big.Text());
              case 10:
                return Value(big.ToUI());
              case 11:
                return Value(big.ToInt());
              default:
                return Value(big.ToFloat());
            }
          },
          index <= 10 ? std::optional<std::vector<std::u16string>>(std::vector<std::u16string>{})
                      : std::nullopt);
      break;
  }
}

bool RuneweaveBigNumber::DeclareLazyMember(const Atom* id) {
  const auto& atoms = MethodAtoms();
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (atoms[i] != id) continue;
    // Already declared once, so whatever now stands under the name is left alone.
    if (declaredMethods_ & (1u << i)) return false;
    DeclareMethod(i);
    return true;
  }
  return false;
}

void RuneweaveBigNumber::DeclareLazyMembers() {
  const auto& atoms = MethodAtoms();
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (!(declaredMethods_ & (1u << i))) DeclareMethod(i);
  }
}

// Clears the marks first, so all the methods are declared again whatever was declared before.
void RuneweaveBigNumber::LinkSelf() {
  declaredMethods_ = 0;
  for (size_t i = 0; i < METHODS.size(); ++i) DeclareMethod(i);
}

Ref<RuneweaveBigNumber> RuneweaveBigNumber::Parse(std::u16string_view text) {
  return MakeRef<RuneweaveBigNumber>(ParseValue(text));
}

std::u16string RuneweaveBigNumber::ShortenForMessage(std::u16string_view text) {
  if (text.size() <= 24) return std::u16string(text);
  // 23 units and the ellipsis make 24, so the result is never longer than the longest text that is
  // passed through whole.
  return std::u16string(text.substr(0, 23)) + u"\u2026";
}

mpz_class RuneweaveBigNumber::ParseValue(std::u16string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsParseWhite(text[begin])) ++begin;
  while (end > begin && IsParseWhite(text[end - 1])) --end;
  bool negative = false;
  // At most one sign is taken, and it must touch the digits: "-12" is read, but "- 12" and "--12"
  // fail.
  if (begin < end && (text[begin] == u'-' || text[begin] == u'+')) {
    negative = text[begin] == u'-';
    ++begin;
  }
  std::string digits;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] < u'0' || text[i] > u'9') {
      // One bad character discards everything gathered so far, so "12x" ends in the same error as
      // an empty text or a lone sign, not in 12.
      digits.clear();
      break;
    }
    digits += static_cast<char>(text[i]);
  }
  if (digits.empty()) {
    throw RuneweaveRuntimeException(u"Parse failed for '" + ShortenForMessage(text) + u"'");
  }
  mpz_class value(digits, 10);
  return negative ? mpz_class(-value) : value;
}

// Returns a copy even for a big number, so a number can safely be its own operand. A float loses
// its fraction: adding 2.9 to 10 gives 12.
mpz_class RuneweaveBigNumber::Truncated(const Operand& operand) {
  if (const auto* i = std::get_if<int32_t>(&operand)) return mpz_class(static_cast<signed long>(*i));
  if (const auto* f = std::get_if<float>(&operand)) return FromDouble(*f);
  return std::get<const RuneweaveBigNumber*>(operand)->value_;
}

// Gives f in units of 2^-24: 0.5 becomes 8388608. What lies below that unit is cut off, so a float
// smaller than 2^-24 in size becomes 0.
mpz_class RuneweaveBigNumber::Scaled(float f) {
  return FromDouble(floatPrecisionFactor * static_cast<double>(f));
}

void RuneweaveBigNumber::Add(const Operand& operand) {
  value_ += Truncated(operand);
}

void RuneweaveBigNumber::Sub(const Operand& operand) {
  value_ -= Truncated(operand);
}

void RuneweaveBigNumber::Mul(const Operand& operand) {
  if (const auto* f = std::get_if<float>(&operand)) {
    mpz_class product = value_ * Scaled(*f);
    // Takes the scale out again, rounding toward zero: 3 times 1.5 is 3 * 25165824 = 75497472, and
    // without the 24 bits 4. For -3 the result is -4.
    mpz_tdiv_q_2exp(value_.get_mpz_t(), product.get_mpz_t(), PRECISION_BITS);
    return;
  }
  value_ *= Truncated(operand);
}

void RuneweaveBigNumber::Div(const Operand& operand) {
  mpz_class numerator = value_;
  mpz_class divisor;
  if (const auto* f = std::get_if<float>(&operand)) {
    divisor = Scaled(*f);
    // The divisor carries the factor 2^24, so the numerator must too, and the two cancel: 7
    // divided by 0.5 is 7 * 16777216 / 8388608 = 14.
    mpz_mul_2exp(numerator.get_mpz_t(), numerator.get_mpz_t(), PRECISION_BITS);
  } else {
    divisor = Truncated(operand);
  }
  // Tested after scaling, so a float that scales to 0 counts as zero too. GMP would stop the
  // program on a zero divisor. value_ is still untouched when this throws.
  if (divisor == 0) throw DivideByZeroError();
  mpz_tdiv_q(value_.get_mpz_t(), numerator.get_mpz_t(), divisor.get_mpz_t());
}

int RuneweaveBigNumber::Compare(const Operand& operand) const {
  if (const auto* f = std::get_if<float>(&operand)) {
    mpz_class scaled;
    // Scales this number up instead of cutting the float down, so fractions count: 1 against 1.5
    // compares 16777216 with 25165824 and is less.
    mpz_mul_2exp(scaled.get_mpz_t(), value_.get_mpz_t(), PRECISION_BITS);
    return cmp(scaled, Scaled(*f));
  }
  if (const auto* i = std::get_if<int32_t>(&operand)) return cmp(value_, static_cast<signed long>(*i));
  return cmp(value_, std::get<const RuneweaveBigNumber*>(operand)->value_);
}

std::u16string RuneweaveBigNumber::Text() const {
  return engine::Utf8ToUtf16(value_.get_str(10));
}

std::u16string RuneweaveBigNumber::ToUI() const {
  const std::string digits = mpz_class(abs(value_)).get_str(10);
  // The power of ten of the first digit. Each group of three powers shares one suffix.
  const size_t e = digits.size() - 1;
  const size_t group = e / 3;

  // Seven significant digits, rounded half away from zero on the eighth; a carry past the
  // first digit gives 1000000 (the exponent would grow, the suffix does not).
  std::string mantissa = digits.substr(0, 7);
  mantissa.resize(7, '0');
  if (digits.size() > 7 && digits[7] >= '5') {
    int i = 6;
    while (i >= 0 && mantissa[static_cast<size_t>(i)] == '9') mantissa[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++mantissa[static_cast<size_t>(i)];
    } else {
      mantissa = "1000000";
    }
  }
  // The digits after the fourth are cut, so the rounding above shows only when its carry runs
  // through nines: 12349999 becomes 1235000 and keeps 1235, while 12345678 keeps 1234.
  std::string kept = mantissa.substr(0, 4);
  while (!kept.empty() && kept.back() == '0') kept.pop_back();
  // One to three digits stand before the point. With 12349999 the power is 7, so k is 2 and the
  // number part is 12.35.
  const size_t k = e % 3 + 1;
  // Puts back zeros that were stripped from the whole part: 100000 keeps only "1" but needs "100".
  // Zero itself keeps nothing and becomes "0".
  if (kept.size() < k) kept.resize(k, '0');

  std::string text = value_ < 0 ? "-" : "";
  text += kept.substr(0, k);
  if (kept.size() > k) text += "." + kept.substr(k);
  if (group < suffixes.size()) {
    return engine::Utf8ToUtf16(text) + std::u16string(suffixes[group]);
  }
  // Past the last suffix the power is written out, a multiple of three that matches the digits
  // before the point.
  return engine::Utf8ToUtf16(text + "E" + std::to_string(group * 3));
}

int32_t RuneweaveBigNumber::ToInt() const {
  // Must come before get_si, which would quietly keep only the low bits of a value that does not
  // fit.
  if (value_ < std::numeric_limits<int32_t>::min() || value_ > std::numeric_limits<int32_t>::max()) {
    throw RuneweaveRuntimeException(u"BigNumber is too large or small to convert to an int");
  }
  return static_cast<int32_t>(value_.get_si());
}

float RuneweaveBigNumber::ToFloat() const {
  const double d = ToNearestDouble(value_);
  // Doubles within half a float step above the largest float still round to it.
  constexpr double LIMIT = static_cast<double>(FLT_MAX) + 0x1p103;
  if (!std::isfinite(d) || std::fabs(d) >= LIMIT) {
    throw RuneweaveRuntimeException(u"BigNumber is too large or small to convert to a float");
  }
  // These values round to the largest float, but casting a double beyond the float range is
  // undefined in C++, so the result is given directly.
  if (std::fabs(d) > static_cast<double>(FLT_MAX)) return d < 0 ? -FLT_MAX : FLT_MAX;
  return static_cast<float>(d);
}

}  // namespace Runeweave
