// An animation's members as scripts see them: its length in frames of 30 a second, its flags,
// and Play, Pause and Stop.
#include <cmath>

#include "render/sprites/AsciiAnimation.h"
#include "script/expose/UiValues.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;

Value AsciiAnimation::GetDuration() {
  // Duration is held in seconds, so it is multiplied by FPS, and the floor drops any part of a
  // frame: 0.99 seconds at 30 a second is 29.7 and reads as 29.
  return Value(static_cast<int32_t>(std::floor(duration * static_cast<float>(FPS))));
}
void AsciiAnimation::SetDuration(const Value& v) {
  // Scripts hand in whole frames and the field takes seconds, so 45 becomes 1.5. Both sides are
  // cast to float because an integer division would lose the half second.
  duration = static_cast<float>(UiValues::Int(v)) / static_cast<float>(FPS);
}
Value AsciiAnimation::GetPlaying() {
  return Value(Playing());
}
Value AsciiAnimation::GetPaused() {
  return Value(Paused());
}
Value AsciiAnimation::GetPlayOnStart() {
  return Value(playOnStart);
}
void AsciiAnimation::SetPlayOnStart(const Value& v) {
  playOnStart = UiValues::Bool(v);
}
Value AsciiAnimation::GetLoop() {
  return Value(looping);
}
void AsciiAnimation::SetLoop(const Value& v) {
  looping = UiValues::Bool(v);
}
Value AsciiAnimation::GetGamePause() {
  return Value(pauseWithGameplay);
}
void AsciiAnimation::SetGamePause(const Value& v) {
  pauseWithGameplay = UiValues::Bool(v);
}
// The three script functions share this shape: the arguments and the context go unread, the
// matching C++ method does the work, and the script gets an empty Value back.
Value AsciiAnimation::PlayFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  Play();
  return Value();
}
Value AsciiAnimation::PauseFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  Pause();
  return Value();
}
Value AsciiAnimation::StopFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  Stop();
  return Value();
}

// Ties the script names to this object's methods. The strings are the names scripts use, so
// changing one breaks the scripts that use it. "playing" and "paused" get no setter here: their
// state changes through Play, Pause and Stop.
void AsciiAnimation::CollectRuneweaveMembers(RuneweaveMembers& m) {
  m.AddFunction(u"Play", this, &AsciiAnimation::PlayFn);
  m.AddFunction(u"Pause", this, &AsciiAnimation::PauseFn);
  m.AddFunction(u"Stop", this, &AsciiAnimation::StopFn);
  m.AddGetter(u"duration", this, &AsciiAnimation::GetDuration);
  m.AddGetter(u"playing", this, &AsciiAnimation::GetPlaying);
  m.AddGetter(u"paused", this, &AsciiAnimation::GetPaused);
  m.AddGetter(u"playOnStart", this, &AsciiAnimation::GetPlayOnStart);
  m.AddGetter(u"loop", this, &AsciiAnimation::GetLoop);
  m.AddGetter(u"gamePause", this, &AsciiAnimation::GetGamePause);
  m.AddSetter(u"duration", this, &AsciiAnimation::SetDuration);
  m.AddSetter(u"playOnStart", this, &AsciiAnimation::SetPlayOnStart);
  m.AddSetter(u"loop", this, &AsciiAnimation::SetLoop);
  m.AddSetter(u"gamePause", this, &AsciiAnimation::SetGamePause);
}

}  // namespace glyphrun
