// Reading and writing the treasure data file.
#include "items/records/AllTreasureData.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts the treasure file between its text and two record lists, each stored under its own key
// that reader and writer must spell alike.
AllTreasureData AllTreasureData::FromString(std::u16string_view sjson) {
  AllTreasureData a;
  a.treasures = detail::ParseRecords<Treasure>(sjson, u"treasures");
  a.dropCollections = detail::ParseRecords<TreasureDropCollection>(sjson, u"dropCollections");
  return a;
}

// Properties join the serialization opened by Begin, and End returns its text.
std::u16string AllTreasureData::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"treasures", treasures);
  SlimJson::AddProperty(u"dropCollections", dropCollections);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
