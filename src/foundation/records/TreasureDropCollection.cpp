// Reading and writing a drop collection.
#include "foundation/records/TreasureDropCollection.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts a collection to text and back. Each element of the array goes through
// TreasureDrop::FromString, so the rules for a single drop stay there, and an absent drops key
// leaves the list unset.
TreasureDropCollection TreasureDropCollection::FromString(std::u16string_view sjson) {
  TreasureDropCollection c;
  c.collectionId = SlimJson::Parse(sjson, u"collectionId");
  c.drops = detail::ParseRecords<TreasureDrop>(sjson, u"drops");
  return c;
}

std::u16string TreasureDropCollection::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"collectionId", collectionId);
  SlimJson::AddProperty(u"drops", drops);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
