// The game bindings' own handlers: time formatting in tics, the shared key bindings, text
// lookup, music and ambience, new damage records and the retired bridge call.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "actors/Damage.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/Music.h"
#include "render/audio/MusicController.h"
#include "render/input/Binding.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWNativeObject.h"

namespace glyphrun {

using namespace ScriptArgs;
using Runeweave::Value;

namespace {

// Adds no padding or sign handling of its own. The time formatters pass it only non-negative
// parts, because SignedTics has already taken the sign off.
std::u16string Decimal(int64_t n) {
  return engine::U16(std::to_string(n));
}

// A negative count of tics shows as "-" and the text of its absolute value.
template <class F>
Value SignedTics(int32_t tics, F format) {
  // The formatter sees only counts of zero or more, so its divisions and remainders by 30 need no
  // care for negative values.
  if (tics >= 0) return Value(format(tics));
  // Widened to 64 bits before negating: -2147483648 has no positive counterpart in an int32_t. As
  // the sign is put on here, -15 tics still shows a minus although it is zero whole seconds.
  return Value(u"-" + format(-int64_t{tics}));
}

}  // namespace

Runeweave::Value RuneweaveGlobals::Time_FormatCasual(Args& args, Ctx& /*ctx*/) {
  if (!IsInt(args, 0)) Fail(u"Invalid parameters for time.FormatCasual function");
  // The second argument is optional and is read only after IsBool has accepted it; a value of
  // another kind counts as false and raises no error.
  const bool precise = IsBool(args, 1) && args[1].AsBool();
  return SignedTics(args[0].AsInt(), [precise](int64_t tics) {
    // There are 30 tics to a second. With 95 tics the seconds part is 3, and in precise mode " 5"
    // and the localized frame suffix follow. After the division even the largest count fits an
    // int32_t again.
    std::u16string text = Utils::FormatTimeCasual(static_cast<int32_t>(tics / 30), precise);
    if (precise) text += u" " + Decimal(tics % 30) + Te::xt(u"tid_time_suffix_frames");
    return text;
  });
}

Runeweave::Value RuneweaveGlobals::Time_FormatDigital(Args& args, Ctx& /*ctx*/) {
  if (!IsInt(args, 0)) Fail(u"Invalid parameters for time.FormatDigital function");
  const bool hundredths = IsBool(args, 1) && args[1].AsBool();
  return SignedTics(args[0].AsInt(), [hundredths](int64_t tics) {
    std::u16string text = Utils::FormatTimeDigital(static_cast<int32_t>(tics / 30));
    if (hundredths) {
      // Hundredths of a second, always two digits: 1 tic gives 03, 29 tics give 96.
      const int64_t f = tics % 30;
      // This is f * 100 / 30 in whole numbers. Multiplying first matters: 2 tics give 20 / 3 = 6,
      // whereas dividing first would give 0.
      const int64_t h = f * 10 / 3;
      // Up to 2 tics the value is a single digit and needs the leading zero, so 2 gives ".06";
      // from 3 tics on it has two digits, so 3 gives ".10".
      text += (f > 2 ? u"." : u".0") + Decimal(h);
    }
    return text;
  });
}

Runeweave::Value RuneweaveGlobals::Key_Bind(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0) || !IsString(args, 1)) Fail(u"Invalid parameters for key.Bind function");
  // A third string selects the overload with a second key. Anything else in that place is ignored
  // and only the first key is passed.
  if (IsString(args, 2)) {
    Binding::singleton().Set(args[0].AsString(), args[1].AsString(), args[2].AsString());
  } else {
    Binding::singleton().Set(args[0].AsString(), args[1].AsString());
  }
  return Value();
}

Runeweave::Value RuneweaveGlobals::Key_GetKeyAction(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"Invalid parameters for key.GetCodeAction function");
  return Value(Binding::singleton().GetActionForCode(args[0].AsString()));
}

Runeweave::Value RuneweaveGlobals::Key_GetActionKey(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"Invalid parameters for key.GetActionCode function");
  return Value(Binding::singleton().GetFirstCodeForAction(args[0].AsString()));
}

Runeweave::Value RuneweaveGlobals::Key_GetActionKey2(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"Invalid parameters for key.GetActionCode2 function");
  return Value(Binding::singleton().GetSecondCodeForAction(args[0].AsString()));
}

Runeweave::Value RuneweaveGlobals::Key_GetActionLabel(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"Invalid parameters for key.GetActionLabel function");
  const std::u16string key = Binding::singleton().GetFirstCodeForAction(args[0].AsString());
  // An action without a key gives an empty label. Without the test for "None", such an action
  // would be labelled "N".
  if (key.empty() || key == u"None") return Value(u"");
  // Only the first character is kept, so a key called "Space" is labelled "S".
  return Value(key.substr(0, 1));
}

Runeweave::Value RuneweaveGlobals::Key_ResetBindings(Args& /*args*/, Ctx& /*ctx*/) {
  Binding::singleton().ResetToDefault();
  return Value();
}

Runeweave::Value RuneweaveGlobals::Text_Localization(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"te.xt expects a string");
  return Value(Te::xt(args[0].AsString()));
}

Runeweave::Value RuneweaveGlobals::Text_GetTID(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"te.GetTID expects a string");
  return Value(Te::GetTID(args[0].AsString()));
}

Runeweave::Value RuneweaveGlobals::Text_ToEnglish(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"te.ToEnglish expects a string");
  return Value(Te::ToEnglish(args[0].AsString()));
}

Runeweave::Value RuneweaveGlobals::Music_GetCurrent() {
  // Without a controller or a current track the answer is an empty text, not null, so scripts can
  // compare `music` with a string at any time.
  const MusicController* music = MusicController::singleton();
  const Music* current = music ? music->currentMusic() : nullptr;
  return Value(current ? current->id : std::u16string());
}

Runeweave::Value RuneweaveGlobals::Music_Play(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"music.Play expects a string");
  // The script gives the delay in tics and the controller gets seconds: 45 becomes 1.5. Only an
  // int counts; a float or a missing value means no delay.
  const float delay = IsInt(args, 1) ? static_cast<float>(args[1].AsInt()) / 30.0f : 0.0f;
  // The argument is checked before this point, so a wrong call fails even when there is no
  // controller. A correct call without a controller does nothing.
  if (MusicController* music = MusicController::singleton()) music->Play(args[0].AsString(), delay, -1);
  return Value();
}

Runeweave::Value RuneweaveGlobals::Music_Stop(Args& /*args*/, Ctx& /*ctx*/) {
  if (MusicController* music = MusicController::singleton()) music->FadeToSilence(0);
  return Value();
}

Runeweave::Value RuneweaveGlobals::Ambient_GetCurrent() {
  const AmbianceController* ambience = AmbianceController::singleton();
  return Value(ambience ? ambience->GetCurrentAmbientIDs() : std::u16string());
}

Runeweave::Value RuneweaveGlobals::Ambient_Add(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"ambient.Add expects a string");
  if (AmbianceController* ambience = AmbianceController::singleton())
    ambience->AddAmbient(args[0].AsString());
  return Value();
}

Runeweave::Value RuneweaveGlobals::Ambient_Stop(Args& /*args*/, Ctx& /*ctx*/) {
  if (AmbianceController* ambience = AmbianceController::singleton()) ambience->StopAllAmbient(0);
  return Value();
}

Runeweave::Value RuneweaveGlobals::Damage_New(Args& /*args*/, Ctx& /*ctx*/) {
  // Each call makes a new Damage, so records from two calls share no state. The script object
  // holds it through a shared pointer.
  return Value(Runeweave::MakeRef<RWNativeObject<Damage>>(std::make_shared<Damage>()));
}

Runeweave::Value RuneweaveGlobals::Sys_RodeDevuvor(Args& /*args*/, Ctx& /*ctx*/) {
  // No return follows, so this handler relies on Fail not coming back to its caller.
  Fail(u"sys.RodeDevuvor() is deprecated, use \"//RodeDevuvor: $mode\" instead");
}

}  // namespace glyphrun
