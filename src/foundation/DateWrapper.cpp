// DateWrapper: reads through engine::Clock, which tests replace with a FakeClock.
#include "foundation/DateWrapper.h"

#include "engine/Clock.h"

namespace glyphrun {

engine::DateTime DateWrapper::Now() {
  return engine::Clock::Get().LocalNow();
}

engine::DateTime DateWrapper::UtcNow() {
  return engine::Clock::Get().UtcNow();
}

engine::DateTime DateWrapper::Today() {
  return Now().Date();
}

int32_t DateWrapper::GetSecondsUtilMidnight() {
  const engine::DateTime now = Now();
  return 86400 - (now.Hour() * 3600 + now.Minute() * 60 + now.Second());
}

}  // namespace glyphrun
