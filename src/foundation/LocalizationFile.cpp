// Reading and writing one language sheet record.
#include "foundation/LocalizationFile.h"

#include "foundation/SlimJson.h"

namespace glyphrun {

// Converts a language sheet between its record text and its fields; both directions use the same
// four keys, so a key renamed in one must be renamed in the other.
LocalizationFile LocalizationFile::FromString(std::u16string_view sjson) {
  LocalizationFile file;
  file.id = SlimJson::Parse(sjson, u"id", u"");
  file.sheet = SlimJson::Parse(sjson, u"sheet", u"");
  file.displayName = SlimJson::Parse(sjson, u"display_name", u"");
  // With no array returned, texts keeps the value it was constructed with.
  if (auto texts = SlimJson::ParseArray(sjson, u"texts")) file.texts = std::move(*texts);
  return file;
}

std::u16string LocalizationFile::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", id);
  SlimJson::AddProperty(u"sheet", sheet);
  SlimJson::AddProperty(u"display_name", displayName);
  SlimJson::AddProperty(u"texts", texts, true);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
