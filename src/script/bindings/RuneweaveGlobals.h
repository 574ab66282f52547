// The vocabulary every Runeweave program of the game reaches, registered into a machine: the
// game-independent library (colour, integer, math, vector, text and type functions, `ui`,
// `sys`), the game bindings against one game model, and the command words. The library's
// handlers and the game bindings' own ones are here; the game model answers the rest.
#pragma once

#include <memory>

#include "script/runtime/InvocationContext.h"
#include "script/types/Value.h"

namespace Runeweave {
class Machine;
}

namespace glyphrun {

class ARuneweaveGameModel;

class RuneweaveGlobals {
 public:
  using Value = Runeweave::Value;
  using Args = Runeweave::ValueList;
  using Ctx = Runeweave::InvocationContext;

  // RegisterGlobals, then RegisterGameModel (which ends with RegisterCommands). Every name is
  // registered once per machine; a second registration throws and the first stays.
  static void RegisterAll(Runeweave::Machine& machine, const std::shared_ptr<ARuneweaveGameModel>& gameModel);
  // The 49 names of the library, with a new `ui` and `sys` for this machine.
  static void RegisterGlobals(Runeweave::Machine& machine);
  // The 184 names of the game bindings; the getters call the model on every read.
  static void RegisterGameModel(Runeweave::Machine& machine,
                                const std::shared_ptr<ARuneweaveGameModel>& gameModel);
  static void RegisterCommands(Runeweave::Machine& machine);

  // Colours, integers, vectors, types and the run budget.
  static Value Color_FromRGB(Args& args, Ctx& ctx);
  static Value Color_ToRGB(Args& args, Ctx& ctx);
  static Value Color_Random(Args& args, Ctx& ctx);
  static Value Color_Lerp(Args& args, Ctx& ctx);
  static Value IntParse(Args& args, Ctx& ctx);
  static Value Vector2_Length(Args& args, Ctx& ctx);
  static Value GetType(Args& args, Ctx& ctx);
  static Value SetMaxExecutionTime(Args& args, Ctx& ctx);

  // Math.
  static Value Math_Abs(Args& args, Ctx& ctx);
  static Value Math_Sign(Args& args, Ctx& ctx);
  static Value Math_Min(Args& args, Ctx& ctx);
  static Value Math_Max(Args& args, Ctx& ctx);
  static Value Math_Clamp(Args& args, Ctx& ctx);
  static Value Math_Round(Args& args, Ctx& ctx);
  static Value Math_RoundToInt(Args& args, Ctx& ctx);
  static Value Math_Floor(Args& args, Ctx& ctx);
  static Value Math_FloorToInt(Args& args, Ctx& ctx);
  static Value Math_Ceil(Args& args, Ctx& ctx);
  static Value Math_CeilToInt(Args& args, Ctx& ctx);
  static Value Math_Lerp(Args& args, Ctx& ctx);
  static Value Math_Exp(Args& args, Ctx& ctx);
  static Value Math_Log(Args& args, Ctx& ctx);
  static Value Math_Power(Args& args, Ctx& ctx);
  static Value Math_SquareRoot(Args& args, Ctx& ctx);
  static Value Math_ToDegrees(Args& args, Ctx& ctx);
  static Value Math_ToRadians(Args& args, Ctx& ctx);
  static Value Math_ArcCosine(Args& args, Ctx& ctx);
  static Value Math_ArcSine(Args& args, Ctx& ctx);
  static Value Math_ArcTangent(Args& args, Ctx& ctx);
  static Value Math_ArcTangent2(Args& args, Ctx& ctx);
  static Value Math_Cosine(Args& args, Ctx& ctx);
  static Value Math_Sine(Args& args, Ctx& ctx);
  static Value Math_Tangent(Args& args, Ctx& ctx);
  static Value Math_BigNumber(Args& args, Ctx& ctx);

  // Strings.
  static Value IndexOf(Args& args, Ctx& ctx);
  static Value Length(Args& args, Ctx& ctx);
  static Value Equals(Args& args, Ctx& ctx);
  static Value SubString(Args& args, Ctx& ctx);
  static Value String_Capitalize(Args& args, Ctx& ctx);
  static Value String_Format(Args& args, Ctx& ctx);
  static Value String_ToLower(Args& args, Ctx& ctx);
  static Value String_ToUpper(Args& args, Ctx& ctx);
  static Value String_BreakLines(Args& args, Ctx& ctx);
  static Value String_Split(Args& args, Ctx& ctx);
  static Value String_Join(Args& args, Ctx& ctx);

  // Registered by the quest board's machine as debug.Log and debug.LogWarning.
  static Value Debug_Log(Args& args, Ctx& ctx);
  static Value Debug_LogWarning(Args& args, Ctx& ctx);

  // The game bindings' own handlers: time, keys, text, music, ambience.
  static Value Time_FormatCasual(Args& args, Ctx& ctx);
  static Value Time_FormatDigital(Args& args, Ctx& ctx);
  static Value Key_Bind(Args& args, Ctx& ctx);
  static Value Key_GetKeyAction(Args& args, Ctx& ctx);
  static Value Key_GetActionKey(Args& args, Ctx& ctx);
  static Value Key_GetActionKey2(Args& args, Ctx& ctx);
  static Value Key_GetActionLabel(Args& args, Ctx& ctx);
  static Value Key_ResetBindings(Args& args, Ctx& ctx);
  static Value Text_Localization(Args& args, Ctx& ctx);
  static Value Text_GetTID(Args& args, Ctx& ctx);
  static Value Text_ToEnglish(Args& args, Ctx& ctx);
  static Value Music_GetCurrent();
  static Value Music_Play(Args& args, Ctx& ctx);
  static Value Music_Stop(Args& args, Ctx& ctx);
  static Value Ambient_GetCurrent();
  static Value Ambient_Add(Args& args, Ctx& ctx);
  static Value Ambient_Stop(Args& args, Ctx& ctx);
  static Value Damage_New(Args& args, Ctx& ctx);
  static Value Sys_RodeDevuvor(Args& args, Ctx& ctx);
};

}  // namespace glyphrun
