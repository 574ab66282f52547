// Registering the library into a machine, and the library's colour, integer, vector, type,
// budget and log handlers.
#include "script/bindings/RuneweaveGlobals.h"

#include <algorithm>
#include <cmath>

#include "engine/Errors.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "foundation/Utils.h"
#include "script/expose/ScriptArgs.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/bindings/ui/RWUIStatic.h"
#include "script/commands/RuneweaveCommands.h"
#include "script/runtime/IFunction.h"
#include "script/runtime/Machine.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveArray.h"
#include "script/types/RuneweaveBigNumber.h"

namespace glyphrun {

using Runeweave::MakeRef;
using Runeweave::Ref;
using namespace ScriptArgs;

namespace {

// "#" and two upper-case hexadecimal digits per component (times 255, halves to even, held
// to 0..255); alpha is never written.
std::u16string ColorText(const engine::Color& c) {
  static constexpr char16_t HEX[] = u"0123456789ABCDEF";
  std::u16string text(7, u'#');
  const float parts[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    // A part of 0.5 gives 127.5, which rounds to the even 128; 128 >> 4 is 8 and 128 & 15 is 0, so
    // "80" is written. The clamp also guards the table: 300 >> 4 would be 18, past its sixteen
    // digits.
    const int v = std::clamp(engine::Mathf::RoundToInt(parts[i] * 255.0f), 0, 255);
    text[static_cast<size_t>(1 + 2 * i)] = HEX[v >> 4];
    text[static_cast<size_t>(2 + 2 * i)] = HEX[v & 15];
  }
  return text;
}

std::u16string JoinedTexts(const Runeweave::ValueList& args) {
  std::u16string text;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += u'\n';
    // Null is spelled out here, so TextOf is never asked for the text of a null. The arguments 1
    // and null give "1" and "null" on two lines, and no arguments give an empty text.
    text += Runeweave::Types::DataTypes::IsNull(args[i]) ? std::u16string(u"null")
                                                         : Runeweave::Types::DataTypes::TextOf(args[i]);
  }
  return text;
}

}  // namespace

// The commands are not included: a machine that needs them must also be passed to
// RegisterCommands.
void RuneweaveGlobals::RegisterAll(Runeweave::Machine& machine,
                                   const std::shared_ptr<ARuneweaveGameModel>& gameModel) {
  RegisterGlobals(machine);
  RegisterGameModel(machine, gameModel);
}

// The quoted names are what scripts call, and they need not match the handlers: math.Pow runs
// Math_Power and string.Size runs Length. A handler can be renamed freely, but a change to the
// quoted text breaks the scripts that use it. Every call makes new ui and sys objects, so two
// machines do not share them.
void RuneweaveGlobals::RegisterGlobals(Runeweave::Machine& machine) {
  machine.RegisterFunction(u"color.FromRGB", Color_FromRGB);
  machine.RegisterFunction(u"color.ToRGB", Color_ToRGB);
  machine.RegisterFunction(u"color.Random", Color_Random);
  machine.RegisterFunction(u"color.Lerp", Color_Lerp);
  machine.RegisterFunction(u"int.Parse", IntParse);
  machine.RegisterFunction(u"vector2.Length", Vector2_Length);
  machine.RegisterFunction(u"Type", GetType);
  machine.RegisterGlobal(u"ui", Value(MakeRef<RWUIStatic>()));
  machine.RegisterGlobal(u"sys", Value(MakeRef<RWSystemProperties>()));
  machine.RegisterFunction(u"runeweave.SetMaxExecutionTime", SetMaxExecutionTime);

  machine.RegisterFunction(u"math.Abs", Math_Abs);
  machine.RegisterFunction(u"math.Sign", Math_Sign);
  machine.RegisterFunction(u"math.Min", Math_Min);
  machine.RegisterFunction(u"math.Max", Math_Max);
  machine.RegisterFunction(u"math.Clamp", Math_Clamp);
  machine.RegisterFunction(u"math.Round", Math_Round);
  machine.RegisterFunction(u"math.RoundToInt", Math_RoundToInt);
  machine.RegisterFunction(u"math.Floor", Math_Floor);
  machine.RegisterFunction(u"math.FloorToInt", Math_FloorToInt);
  machine.RegisterFunction(u"math.Ceil", Math_Ceil);
  machine.RegisterFunction(u"math.CeilToInt", Math_CeilToInt);
  machine.RegisterFunction(u"math.Lerp", Math_Lerp);
  machine.RegisterFunction(u"math.Exp", Math_Exp);
  machine.RegisterFunction(u"math.Log", Math_Log);
  machine.RegisterFunction(u"math.Pow", Math_Power);
  machine.RegisterFunction(u"math.Sqrt", Math_SquareRoot);
  // The single-precision values nearest to pi and e.
  machine.RegisterVariable(u"math.pi", [] { return Value(3.14159274f); });
  machine.RegisterVariable(u"math.e", [] { return Value(2.71828175f); });
  machine.RegisterFunction(u"math.ToDeg", Math_ToDegrees);
  machine.RegisterFunction(u"math.ToRad", Math_ToRadians);
  machine.RegisterFunction(u"math.Acos", Math_ArcCosine);
  machine.RegisterFunction(u"math.Asin", Math_ArcSine);
  machine.RegisterFunction(u"math.Atan", Math_ArcTangent);
  machine.RegisterFunction(u"math.Atan2", Math_ArcTangent2);
  machine.RegisterFunction(u"math.Cos", Math_Cosine);
  machine.RegisterFunction(u"math.Sin", Math_Sine);
  machine.RegisterFunction(u"math.Tan", Math_Tangent);
  machine.RegisterFunction(u"math.BigNumber", Math_BigNumber);

  machine.RegisterFunction(u"string.IndexOf", IndexOf);
  machine.RegisterFunction(u"string.Size", Length);
  machine.RegisterFunction(u"string.Equals", Equals);
  machine.RegisterFunction(u"string.Sub", SubString);
  machine.RegisterFunction(u"string.Capitalize", String_Capitalize);
  machine.RegisterFunction(u"string.Format", String_Format);
  machine.RegisterFunction(u"string.ToLower", String_ToLower);
  machine.RegisterFunction(u"string.ToUpper", String_ToUpper);
  machine.RegisterFunction(u"string.Break", String_BreakLines);
  machine.RegisterFunction(u"string.Split", String_Split);
  machine.RegisterFunction(u"string.Join", String_Join);
}

void RuneweaveGlobals::RegisterCommands(Runeweave::Machine& machine) {
  Runeweave::RuneweaveCommands::RegisterCommands(machine);
}

// --- colours -----------------------------------------------------------------------------

Runeweave::Value RuneweaveGlobals::Color_FromRGB(Args& args, Ctx& /*ctx*/) {
  // The count is tested first, so the type tests never look past the end of the list. Fail does
  // not return, which lets the lines below read three integers without further checks.
  if (args.size() != 3 || !IsInt(args, 0) || !IsInt(args, 1) || !IsInt(args, 2)) {
    Fail(u"Invalid parameters for color.FromRGB function");
  }
  // Components outside 0 to 255 are not refused but held to the range when the text is written:
  // 300, -5 and 128 give "#FF0080".
  const engine::Color c{static_cast<float>(args[0].AsInt()) / 255.0f,
                        static_cast<float>(args[1].AsInt()) / 255.0f,
                        static_cast<float>(args[2].AsInt()) / 255.0f, 1.0f};
  return Value(ColorText(c));
}

Runeweave::Value RuneweaveGlobals::Color_ToRGB(Args& args, Ctx& /*ctx*/) {
  if (args.size() != 1 || !IsString(args, 0)) Fail(u"Invalid parameters for color.ToRGB function");
  const engine::Color c = Utils::ConvertColor(args[0].AsString());
  auto rgb = MakeRef<Runeweave::RuneweaveArray>(std::size_t{3});
  // Reverses the division in color.FromRGB: parts of 1, 0.5 and 0 become the integers 255, 128 and
  // 0. Alpha is left out.
  for (const float part : {c.r, c.g, c.b}) rgb->Add(Value(engine::Mathf::RoundToInt(part * 255.0f)));
  return Value(rgb);
}

Runeweave::Value RuneweaveGlobals::Color_Random(Args& /*args*/, Ctx& /*ctx*/) {
  // The generator is shared, so each call moves it on by three values for its other users as well.
  // The draws are separate statements in the order red, green, blue; changing that order changes
  // the colour that a given generator state yields.
  engine::EngineRandom& random = engine::EngineRandom::Shared();
  const float r = random.value();
  const float g = random.value();
  const float b = random.value();
  return Value(ColorText(engine::Color{r, g, b, 1.0f}));
}

Runeweave::Value RuneweaveGlobals::Color_Lerp(Args& args, Ctx& /*ctx*/) {
  if (args.size() != 3 || !IsString(args, 0) || !IsString(args, 1) || !IsFloat(args, 2)) {
    Fail(u"Invalid parameters for color.Lerp function");
  }
  const engine::Color from = Utils::ConvertColor(args[0].AsString());
  const engine::Color to = Utils::ConvertColor(args[1].AsString());
  // Held to 0..1 so that the result never leaves the span between the two colours: 2 gives the
  // second colour and -1 the first. From parts of 0 to parts of 1, a t of 0.25 gives 63.75,
  // rounded to 64, and so "#404040".
  const float t = std::clamp(args[2].AsFloat(), 0.0f, 1.0f);
  return Value(ColorText(engine::Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                       from.b + (to.b - from.b) * t, 1.0f}));
}

// --- integers, vectors, types ----------------------------------------------------------------

Runeweave::Value RuneweaveGlobals::IntParse(Args& args, Ctx& /*ctx*/) {
  if (args.size() != 1 || !IsString(args, 0)) Fail(u"Invalid parameters for int.Parse function");
  const std::u16string& text = args[0].AsString();
  // Whatever standard exception the parser throws becomes a script failure that quotes the text,
  // shortened so that a very long input does not fill the message. No return follows because Fail
  // always throws.
  try {
    return Value(Utils::ParseInt(text));
  } catch (const std::exception&) {
    Fail(u"Parse failed for '" + Runeweave::RuneweaveBigNumber::ShortenForMessage(text) + u"'");
  }
}

Runeweave::Value RuneweaveGlobals::Vector2_Length(Args& args, Ctx& /*ctx*/) {
  const float x = Runeweave::Types::DataTypes::ToFloat(engine::At(args, 0));
  const float y = Runeweave::Types::DataTypes::ToFloat(engine::At(args, 1));
  return Value(std::sqrt(x * x + y * y));
}

Runeweave::Value RuneweaveGlobals::GetType(Args& args, Ctx& /*ctx*/) {
  if (args.size() != 1) Fail(u"Invalid parameters for Type function");
  // The order of the tests matters. Arrays and big numbers are objects too, so they must be told
  // apart before the last line, which names whatever is left "object". Scripts compare these names
  // as text, so changing one changes what their tests find.
  const Value& v = args[0];
  if (Runeweave::Types::DataTypes::IsNull(v)) return Value(u"null");
  if (v.IsInt()) return Value(u"int");
  if (v.IsString()) return Value(u"string");
  if (v.IsBool()) return Value(u"bool");
  if (v.IsFloat()) return Value(u"float");
  if (v.IsFunction()) return Value(u"function");
  if (v.IsObject() && v.AsObject()->IsArray()) return Value(u"array");
  if (v.IsObject() && dynamic_cast<Runeweave::RuneweaveBigNumber*>(v.AsObject())) return Value(u"bignumber");
  return Value(u"object");
}

// The run budget, from 1 ms up to the game's 100 ms: a program may shorten it, never lengthen it.
Runeweave::Value RuneweaveGlobals::SetMaxExecutionTime(Args& args, Ctx& ctx) {
  const Value& limit = engine::At(args, 0);
  // The type is checked before the machine, so a wrong argument raises even when there is no
  // machine to set. A float such as 50.0 is refused, not converted.
  if (!limit.IsInt()) throw engine::InvalidCastError();
  // 0 becomes 1, 40 stays 40 and 500 becomes 100. Without a machine in the context the call does
  // nothing.
  if (ctx.machine) ctx.machine->SetMaxExecutionTime(std::clamp(limit.AsInt(), 1, 100));
  return Value();
}

Runeweave::Value RuneweaveGlobals::Debug_Log(Args& args, Ctx& /*ctx*/) {
  // All arguments go out as one log entry with a line for each, and the script gets an empty value
  // back.
  Utils::Log(JoinedTexts(args));
  return Value();
}

Runeweave::Value RuneweaveGlobals::Debug_LogWarning(Args& args, Ctx& /*ctx*/) {
  // Builds the same text as Debug_Log, so a change to JoinedTexts shows in both; only the log
  // level differs.
  Utils::LogWarning(JoinedTexts(args));
  return Value();
}

}  // namespace glyphrun
