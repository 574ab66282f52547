// Reading, writing and testing a column range.
#include "foundation/records/Range.h"

#include "foundation/records/ProgressAnswers.h"
#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts a column range to and from text and tests columns against it. The flag is asked for at
// each test, so a change of progress counts at once; while ProgressAnswers has no flagSet, a range
// naming a flag contains no column.
bool Range::IsInside(int32_t x) const {
  if (requiresFlag && !requiresFlag->empty() && !ProgressAnswers::FlagSet(*requiresFlag)) return false;
  return begin <= x && x <= end;
}

Range Range::FromString(std::u16string_view sjson) {
  Range r;
  r.begin = SlimJson::ParseInt(sjson, u"begin", 0);
  r.end = SlimJson::ParseInt(sjson, u"end", 0);
  r.requiresFlag = SlimJson::Parse(sjson, u"requiresFlag");
  return r;
}

std::u16string Range::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"begin", begin);
  SlimJson::AddProperty(u"end", end);
  detail::AddIfSet(u"requiresFlag", requiresFlag);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
