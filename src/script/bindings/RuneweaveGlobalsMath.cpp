// The library's math handlers: exact argument kinds, int results where the table gives them,
// single-precision floats everywhere else, and no undefined conversion of a float to an int.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Errors.h"
#include "engine/Math.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/expose/ScriptArgs.h"
#include "script/types/RuneweaveBigNumber.h"

namespace glyphrun {

using Runeweave::MakeRef;
using namespace ScriptArgs;

namespace {

using Value = Runeweave::Value;

// Combined with the toInt flag, these three directions give the six rounding handlers further
// down.
enum class Rounding { Nearest, Down, Up };

// Round, Floor and Ceil: an int is already whole (a float again for the float forms); a float
// outside the int range, or NaN, saturates for the ToInt forms.
Value Rounded(const Runeweave::ValueList& args, std::u16string_view message, Rounding rounding, bool toInt) {
  if (!IsNumber(args, 0)) Fail(message);
  // The float forms always answer a float, even for an int. Above 16,777,216 not every int has an
  // exact float, so 16777217 comes back as 16777216.0; the ToInt forms return the int itself and
  // lose nothing.
  if (args[0].IsInt()) return toInt ? args[0] : Value(static_cast<float>(args[0].AsInt()));
  const float v = args[0].AsFloat();
  switch (rounding) {
    case Rounding::Nearest:
      // nearbyint follows the current rounding mode, which by default sends halves to the even
      // neighbour: 2.5 gives 2 and 3.5 gives 4.
      return toInt ? Value(engine::Mathf::RoundToInt(v)) : Value(std::nearbyint(v));
    case Rounding::Down:
      return toInt ? Value(engine::Mathf::FloorToInt(v)) : Value(std::floor(v));
    case Rounding::Up:
      // Up is handled by the return after the switch, so that every path ends in a return.
      break;
  }
  return toInt ? Value(engine::Mathf::CeilToInt(v)) : Value(std::ceil(v));
}

// One number as a float through a double-precision function, back to single precision.
template <class F>
Value FloatOfOne(const Runeweave::ValueList& args, std::u16string_view message, F f) {
  if (!IsNumber(args, 0)) Fail(message);
  // An int argument also becomes a single-precision float before it is widened, so large ints are
  // rounded before f sees them.
  return Value(static_cast<float>(f(static_cast<double>(AsFloat(args[0])))));
}

template <class F>
Value FloatOfTwo(const Runeweave::ValueList& args, std::u16string_view message, F f) {
  if (!IsNumber(args, 0) || !IsNumber(args, 1)) Fail(message);
  return Value(
      static_cast<float>(f(static_cast<double>(AsFloat(args[0])), static_cast<double>(AsFloat(args[1])))));
}

// Int mode until the first float; from then on every value is compared as a float.
Value MinMax(const Runeweave::ValueList& args, bool min, std::u16string_view message) {
  // Starts at the far end of the int range so that any int can take its place. With no arguments
  // at all this starting value is the result.
  int32_t running = min ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  float runningFloat = 0;
  bool floatMode = false;
  // For Min of 1, 2.5 and 0 the int 1 is kept first, then 2.5 switches to floats with 1.0 as the
  // running value, and 0 is compared as 0.0 and wins. The result is the float 0.0, because one
  // float anywhere makes the answer a float.
  for (const Value& a : args) {
    if (!a.IsNumber()) throw std::runtime_error(std::string(message.begin(), message.end()));
    if (!floatMode && a.IsInt()) {
      if (min ? a.AsInt() < running : a.AsInt() > running) running = a.AsInt();
      continue;
    }
    const float f = AsFloat(a);
    if (!floatMode) {
      floatMode = true;
      // Carries the best int so far into float mode; without it the ints before the first float
      // would be forgotten.
      runningFloat = static_cast<float>(running);
    }
    // NaN fails both comparisons, so it never replaces the running value.
    if (min ? f < runningFloat : f > runningFloat) runningFloat = f;
  }
  return floatMode ? Value(runningFloat) : Value(running);
}

}  // namespace

Runeweave::Value RuneweaveGlobals::Math_Abs(Args& args, Ctx& /*ctx*/) {
  const Value& v = engine::At(args, 0);
  if (v.IsInt()) {
    // The smallest int has no positive counterpart, and negating it would be undefined in C++, so
    // this case is raised as an overflow.
    if (v.AsInt() == std::numeric_limits<int32_t>::min()) {
      throw engine::OverflowError("Negating the minimum value of a twos complement number is invalid.");
    }
    return Value(v.AsInt() < 0 ? -v.AsInt() : v.AsInt());
  }
  if (v.IsFloat()) return Value(std::fabs(v.AsFloat()));
  throw std::runtime_error("math.Abs expects an int or float.");
}

Runeweave::Value RuneweaveGlobals::Math_Sign(Args& args, Ctx& /*ctx*/) {
  const Value& v = engine::At(args, 0);
  if (v.IsInt()) return Value(v.AsInt() > 0 ? 1 : v.AsInt() < 0 ? -1 : 0);
  // Zero differs by kind: the int 0 gives 0, while the float 0.0 gives 1.0.
  if (v.IsFloat()) return Value(v.AsFloat() >= 0 ? 1.0f : -1.0f);
  throw std::runtime_error("math.Sign expects an int or float.");
}

Runeweave::Value RuneweaveGlobals::Math_Min(Args& args, Ctx& /*ctx*/) {
  return MinMax(args, true, u"math.Min expects only ints and floats.");
}

Runeweave::Value RuneweaveGlobals::Math_Max(Args& args, Ctx& /*ctx*/) {
  return MinMax(args, false, u"math.Max expects only ints and floats.");
}

Runeweave::Value RuneweaveGlobals::Math_Clamp(Args& args, Ctx& /*ctx*/) {
  // Exactly three arguments are accepted, so a fourth is an error here, while math.Lerp does not
  // look at the count.
  if (args.size() != 3 || !IsNumber(args, 0) || !IsNumber(args, 1) || !IsNumber(args, 2)) {
    Fail(u"Invalid parameters for math.Clamp function");
  }
  // One float among the three turns the whole comparison and the result into floats: clamping 5 to
  // 0 and 3.0 gives 3.0. Three ints stay ints and keep full precision.
  if (args[0].IsFloat() || args[1].IsFloat() || args[2].IsFloat()) {
    const float v = AsFloat(args[0]);
    const float lo = AsFloat(args[1]);
    const float hi = AsFloat(args[2]);
    // The lower bound is tested first and wins if the bounds are crossed: clamping 1 to 5 and 3
    // gives 5. std::clamp is undefined for such bounds, so it is no drop-in replacement.
    return Value(v < lo ? lo : v > hi ? hi : v);
  }
  const int32_t v = args[0].AsInt();
  const int32_t lo = args[1].AsInt();
  const int32_t hi = args[2].AsInt();
  return Value(v < lo ? lo : v > hi ? hi : v);
}

Runeweave::Value RuneweaveGlobals::Math_Round(Args& args, Ctx& /*ctx*/) {
  return Rounded(args, u"math.Round expects a number", Rounding::Nearest, false);
}
Runeweave::Value RuneweaveGlobals::Math_RoundToInt(Args& args, Ctx& /*ctx*/) {
  return Rounded(args, u"math.RoundToInt expects a number", Rounding::Nearest, true);
}
Runeweave::Value RuneweaveGlobals::Math_Floor(Args& args, Ctx& /*ctx*/) {
  return Rounded(args, u"math.Floor expects a number", Rounding::Down, false);
}
Runeweave::Value RuneweaveGlobals::Math_FloorToInt(Args& args, Ctx& /*ctx*/) {
  return Rounded(args, u"math.FloorToInt expects a number", Rounding::Down, true);
}
Runeweave::Value RuneweaveGlobals::Math_Ceil(Args& args, Ctx& /*ctx*/) {
  return Rounded(args, u"math.Ceil expects a number", Rounding::Up, false);
}
Runeweave::Value RuneweaveGlobals::Math_CeilToInt(Args& args, Ctx& /*ctx*/) {
  return Rounded(args, u"math.CeilToInt expects a number", Rounding::Up, true);
}

Runeweave::Value RuneweaveGlobals::Math_Lerp(Args& args, Ctx& /*ctx*/) {
  if (!IsNumber(args, 0) || !IsNumber(args, 1) || !IsNumber(args, 2))
    Fail(u"math.Lerp expects three numbers");
  const float from = AsFloat(args[0]);
  const float to = AsFloat(args[1]);
  // Held between 0 and 1, so the result does not run past the ends: from 10 to 20 with 1.5 gives
  // 20.
  const float t = std::clamp(AsFloat(args[2]), 0.0f, 1.0f);
  return Value(from + (to - from) * t);
}

Runeweave::Value RuneweaveGlobals::Math_Exp(Args& args, Ctx& /*ctx*/) {
  return FloatOfOne(args, u"math.Exp expects a number", [](double x) { return std::exp(x); });
}

Runeweave::Value RuneweaveGlobals::Math_Log(Args& args, Ctx& /*ctx*/) {
  return FloatOfTwo(args, u"math.Log expects two numbers", [](double value, double base) {
    // The logarithm of base 1 is 0, and dividing by it would mostly give an infinity; NaN is
    // returned instead. Otherwise this is the change of base, so 8 with base 2 gives 3.
    return base == 1.0 ? std::numeric_limits<double>::quiet_NaN() : std::log(value) / std::log(base);
  });
}

Runeweave::Value RuneweaveGlobals::Math_Power(Args& args, Ctx& /*ctx*/) {
  return FloatOfTwo(args, u"math.Pow expects two numbers", [](double b, double e) { return std::pow(b, e); });
}

Runeweave::Value RuneweaveGlobals::Math_SquareRoot(Args& args, Ctx& /*ctx*/) {
  // A negative number gives NaN and no error; only the kind of the argument is checked.
  return FloatOfOne(args, u"math.Sqrt expects a number", [](double x) { return std::sqrt(x); });
}

Runeweave::Value RuneweaveGlobals::Math_ToDegrees(Args& args, Ctx& /*ctx*/) {
  if (!IsNumber(args, 0)) Fail(u"math.ToDeg expects a number");
  // Multiplied in single precision throughout, without the detour through double that FloatOfOne
  // makes. The factor is 180 divided by pi.
  return Value(AsFloat(args[0]) * 57.29578f);
}

Runeweave::Value RuneweaveGlobals::Math_ToRadians(Args& args, Ctx& /*ctx*/) {
  if (!IsNumber(args, 0)) Fail(u"math.ToRad expects a number");
  return Value(AsFloat(args[0]) * 0.017453292f);
}

Runeweave::Value RuneweaveGlobals::Math_ArcCosine(Args& args, Ctx& /*ctx*/) {
  // Input outside -1 to 1 gives NaN, here and in the arc sine.
  return FloatOfOne(args, u"math.Acos expects a number", [](double x) { return std::acos(x); });
}
Runeweave::Value RuneweaveGlobals::Math_ArcSine(Args& args, Ctx& /*ctx*/) {
  return FloatOfOne(args, u"math.Asin expects a number", [](double x) { return std::asin(x); });
}
Runeweave::Value RuneweaveGlobals::Math_ArcTangent(Args& args, Ctx& /*ctx*/) {
  return FloatOfOne(args, u"math.Atan expects a number", [](double x) { return std::atan(x); });
}
Runeweave::Value RuneweaveGlobals::Math_ArcTangent2(Args& args, Ctx& /*ctx*/) {
  // The y value comes first, as in std::atan2, and the signs of both pick the quadrant: 1 and -1
  // give about 2.356, or 135 degrees.
  return FloatOfTwo(args, u"math.Atan2 expects two numbers",
                    [](double y, double x) { return std::atan2(y, x); });
}
Runeweave::Value RuneweaveGlobals::Math_Cosine(Args& args, Ctx& /*ctx*/) {
  // Angles are in radians for all three functions from here on; scripts with degrees convert them
  // through math.ToRad first.
  return FloatOfOne(args, u"math.Cos expects a number", [](double x) { return std::cos(x); });
}
Runeweave::Value RuneweaveGlobals::Math_Sine(Args& args, Ctx& /*ctx*/) {
  return FloatOfOne(args, u"math.Sin expects a number", [](double x) { return std::sin(x); });
}
Runeweave::Value RuneweaveGlobals::Math_Tangent(Args& args, Ctx& /*ctx*/) {
  return FloatOfOne(args, u"math.Tan expects a number", [](double x) { return std::tan(x); });
}

Runeweave::Value RuneweaveGlobals::Math_BigNumber(Args& args, Ctx& /*ctx*/) {
  // No argument means zero, so the list must be tested before args[0] is read.
  if (args.empty()) return Value(MakeRef<Runeweave::RuneweaveBigNumber>(0));
  const Value& v = args[0];
  if (v.IsInt()) return Value(MakeRef<Runeweave::RuneweaveBigNumber>(v.AsInt()));
  if (v.IsFloat()) return Value(MakeRef<Runeweave::RuneweaveBigNumber>(v.AsFloat()));
  // Text goes through Parse and not through a float, so its digits are not first cut to single
  // precision.
  if (v.IsString()) return Value(Runeweave::RuneweaveBigNumber::Parse(v.AsString()));
  // Reached by any other kind, null included. As no return follows, Fail must not come back.
  Fail(u"math.BigNumber expects a number or a string");
}

}  // namespace glyphrun
