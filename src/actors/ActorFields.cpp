// The shared template field reads of the actor components.
#include "actors/ActorFields.h"

#include "engine/Templates.h"
#include "foundation/core/FormatError.h"

namespace glyphrun::ActorFields {

// Reads template fields into variables the caller has already filled with defaults, so that a key
// left out changes nothing. Malformed text ends up here and is logged with the template's source,
// the key, what was expected and the start of the value; nothing is thrown, and the caller simply
// leaves its variable alone. At most 120 characters of the value are quoted, which keeps a large
// broken record from flooding the log.
void LogMalformed(const engine::TemplateFields& fields, std::string_view key, std::u16string_view value,
                  std::u16string_view expected) {
  Utils::LogError(u"Template " + engine::Utf8ToUtf16(fields.source()) + u": field " +
                  engine::Utf8ToUtf16(key) + u" is not " + std::u16string(expected) + u": " +
                  std::u16string(value.substr(0, 120)));
}

void ReadPosition(const engine::TemplateFields& fields, std::string_view key, IntPosition& value) {
  if (!fields.Has(key)) return;
  const engine::TemplateFields p = fields.Record(key);
  // The old axes serve as fallbacks: {x:4} read over (1, 2, 3) gives (4, 2, 3).
  value = IntPosition(p.Int("x", value.x), p.Int("y", value.y), p.Int("z", value.z));
}

void ReadStat(const engine::TemplateFields& fields, std::string_view key,
              std::optional<ItemData::Stat>& value) {
  const auto raw = fields.Raw(key);
  if (!raw) return;
  try {
    // The assignment happens only after parsing has succeeded, so a throw leaves the old stat
    // whole. Only FormatError is caught; any other exception goes on to the caller.
    value = ItemData::Stat::FromString(*raw);
  } catch (const FormatError& e) {
    LogMalformed(fields, key, *raw, u"an item stat (" + engine::Utf8ToUtf16(e.what()) + u")");
  }
}

// Goes through the optional form with an empty local: a missing key and a malformed record both
// leave it empty, and the value then stays.
void ReadStat(const engine::TemplateFields& fields, std::string_view key, ItemData::Stat& value) {
  std::optional<ItemData::Stat> read;
  ReadStat(fields, key, read);
  if (read) value = *read;
}

void ReadPath(const engine::TemplateFields& fields, std::string_view key, std::string& value) {
  const std::u16string text = fields.String(key);
  if (!text.empty()) value = engine::Utf16ToUtf8(text);
}

// Unlike ReadPath, a key with an empty array does take effect: it empties the list.
void ReadPaths(const engine::TemplateFields& fields, std::string_view key, std::vector<std::string>& value) {
  if (!fields.Has(key)) return;
  value.clear();
  for (const std::u16string& path : fields.Array(key)) value.push_back(engine::Utf16ToUtf8(path));
}

void ReadTemplates(const engine::TemplateFields& fields, std::string_view key,
                   std::vector<const engine::Template*>& value) {
  if (!fields.Has(key)) return;
  // The array replaces the defaults instead of adding to them. Paths that fail to load keep their
  // place as null, so indexes match the template's array and users must test each entry.
  value.clear();
  for (const std::u16string& path : fields.Array(key))
    value.push_back(Utils::LoadPrefab(engine::Utf16ToUtf8(path)));
}

}  // namespace glyphrun::ActorFields
