// Reading and writing a sub-section spawn rule.
#include "foundation/records/SubSectionSpawn.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts a spawn rule to text and back. The column is written every time, the other two values
// only when they say something, and the reader fills in the defaults for absent keys.
SubSectionSpawn SubSectionSpawn::FromString(std::u16string_view sjson) {
  SubSectionSpawn s;
  s.x = SlimJson::ParseInt(sjson, u"x", 999);
  s.instanceId = SlimJson::Parse(sjson, u"instanceId");
  s.foesDefeated = SlimJson::ParseInt(sjson, u"foesDefeated", 0);
  return s;
}

std::u16string SubSectionSpawn::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"x", x);
  detail::AddIfSet(u"instanceId", instanceId);
  // Zero is what the reader assumes, so it can be left out; a negative count is left out too and
  // reads back as 0.
  if (foesDefeated > 0) SlimJson::AddProperty(u"foesDefeated", foesDefeated);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
