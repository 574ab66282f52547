// Reading and writing procedural encounter settings.
#include "foundation/records/ProcGen.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts the settings from and to record text. A missing pointsPerLevel reads as -1, which keeps
// it distinct from a written 0, while points and maxLevel fall back to 0. All three numbers are
// written whatever their value, excludeIds only when set.
ProcGen ProcGen::FromString(std::u16string_view sjson) {
  ProcGen p;
  p.points = SlimJson::ParseInt(sjson, u"points", 0);
  p.pointsPerLevel = SlimJson::ParseInt(sjson, u"pointsPerLevel", -1);
  p.maxLevel = SlimJson::ParseInt(sjson, u"maxLevel", 0);
  p.excludeIds = SlimJson::ParseArray(sjson, u"excludeIds");
  return p;
}

std::u16string ProcGen::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"points", points);
  SlimJson::AddProperty(u"pointsPerLevel", pointsPerLevel);
  SlimJson::AddProperty(u"maxLevel", maxLevel);
  detail::AddIfSet(u"excludeIds", excludeIds);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
