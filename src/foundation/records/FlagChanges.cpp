// Reading and writing flag changes.
#include "foundation/records/FlagChanges.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Carries four independent lists between record text and memory under matching keys. ToString
// leaves out unset lists, and neither direction applies the changes or checks whether a flag or
// quest appears in two opposing lists.
FlagChanges FlagChanges::FromString(std::u16string_view sjson) {
  FlagChanges f;
  f.setFlags = SlimJson::ParseArray(sjson, u"setFlags");
  f.unsetFlags = SlimJson::ParseArray(sjson, u"unsetFlags");
  f.enableQuests = SlimJson::ParseArray(sjson, u"enableQuests");
  f.disableQuests = SlimJson::ParseArray(sjson, u"disableQuests");
  return f;
}

std::u16string FlagChanges::ToString() const {
  SlimJson::BeginSerialization();
  detail::AddIfSet(u"setFlags", setFlags);
  detail::AddIfSet(u"unsetFlags", unsetFlags);
  detail::AddIfSet(u"enableQuests", enableQuests);
  detail::AddIfSet(u"disableQuests", disableQuests);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
