// Reading and writing a treasure drop (on one line).
#include "foundation/records/TreasureDrop.h"

#include "foundation/SlimJson.h"

namespace glyphrun::Data {

// Converts one drop to a compact text and back, passing both keys to the writer every time.
TreasureDrop TreasureDrop::FromString(std::u16string_view sjson) {
  TreasureDrop d;
  d.treasureId = SlimJson::Parse(sjson, u"treasureId");
  d.incidence = SlimJson::ParseInt(sjson, u"incidence", 0);
  return d;
}

std::u16string TreasureDrop::ToString() const {
  // A named local, so it lasts until EndSerialization has produced the text; an unnamed temporary
  // would end at its own semicolon.
  const SlimJson::CompactScope compact;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"treasureId", treasureId);
  SlimJson::AddProperty(u"incidence", incidence);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
