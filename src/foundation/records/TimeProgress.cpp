// Reading, writing and advancing a quest timer.
#include "foundation/records/TimeProgress.h"

#include <algorithm>

#include "foundation/SlimJson.h"

namespace glyphrun::Data {

void TimeProgress::Update(int32_t deltaMilliseconds) {
  // Summed in 64 bits: a long absence must not wrap the elapsed time negative.
  const int64_t sum = static_cast<int64_t>(elapsedMilliseconds) + deltaMilliseconds;
  elapsedMilliseconds = static_cast<int32_t>(std::min<int64_t>(sum, durationMilliseconds));
}

TimeProgress TimeProgress::FromString(std::u16string_view sjson) {
  TimeProgress t;
  t.durationMilliseconds = SlimJson::ParseInt(sjson, u"durationMilliseconds", 0);
  t.elapsedMilliseconds = SlimJson::ParseInt(sjson, u"elapsedMilliseconds", 0);
  t.running = SlimJson::ParseBool(sjson, u"running", false);
  return t;
}

std::u16string TimeProgress::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"durationMilliseconds", durationMilliseconds);
  SlimJson::AddProperty(u"elapsedMilliseconds", elapsedMilliseconds);
  SlimJson::AddProperty(u"running", running);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
