// Reading and writing a cost.
#include "foundation/records/Cost.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts a cost from and to record text, key by key. A missing amount reads as 0 and a missing
// level as 1. ToString passes on resource, amount, itemId and level whatever their values, and the
// two flags only when set.
Cost Cost::FromString(std::u16string_view sjson) {
  Cost c;
  c.resource = SlimJson::ParseEnum<Resource>(sjson, u"resource");
  c.amount = SlimJson::ParseInt(sjson, u"amount", 0);
  c.itemId = SlimJson::Parse(sjson, u"itemId");
  c.level = SlimJson::ParseInt(sjson, u"level", 1);
  c.requiresFlag = SlimJson::Parse(sjson, u"requiresFlag");
  c.blockedByFlag = SlimJson::Parse(sjson, u"blockedByFlag");
  return c;
}

std::u16string Cost::ToString() const {
  SlimJson::BeginSerialization();
  // The resource is written as its enumerator's name, so renaming an enumerator changes the text
  // of saved records.
  SlimJson::AddProperty(u"resource", std::u16string_view(EnumToName(resource)));
  SlimJson::AddProperty(u"amount", amount);
  SlimJson::AddProperty(u"itemId", itemId);
  SlimJson::AddProperty(u"level", level);
  detail::AddIfSet(u"requiresFlag", requiresFlag);
  detail::AddIfSet(u"blockedByFlag", blockedByFlag);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
