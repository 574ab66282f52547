// Reading and writing an event reward table.
#include "items/records/EventRewardCollection.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts an event's reward table between text and record, with the free track under "f" and the
// premium track under "p". The checksum is copied as text in both directions, so changing a reward
// here does not update it.
EventRewardCollection EventRewardCollection::FromString(std::u16string_view sjson) {
  EventRewardCollection c;
  c.checksum = SlimJson::Parse(sjson, u"cs");
  c.signature = SlimJson::Parse(sjson, u"sig");
  c.id = SlimJson::Parse(sjson, u"id");
  c.free = detail::ParseRecords<EventReward>(sjson, u"f");
  c.premium = detail::ParseRecords<EventReward>(sjson, u"p");
  return c;
}

// Every field is handed to the writer without a test for being set, unlike the optional fields of
// a single reward.
std::u16string EventRewardCollection::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"cs", checksum);
  SlimJson::AddProperty(u"sig", signature);
  SlimJson::AddProperty(u"id", id);
  SlimJson::AddProperty(u"f", free);
  SlimJson::AddProperty(u"p", premium);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
