// Template field reads the actor components share: enumerations, arrays of enumerations,
// cell positions, item stats and template paths. A malformed value logs an error naming the
// template and the key, and the field keeps the value it had.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "items/ItemData.h"
#include "render/sprites/IntPosition.h"

namespace engine {
struct Template;
}

namespace glyphrun::ActorFields {

void LogMalformed(const engine::TemplateFields& fields, std::string_view key, std::u16string_view value,
                  std::u16string_view expected);

template <NamedEnum E>
void ReadEnum(const engine::TemplateFields& fields, std::string_view key, E& value) {
  const auto raw = fields.Raw(key);
  if (!raw) return;
  if (const auto parsed = TryEnumFromName<E>(*raw)) {
    value = *parsed;
  } else {
    LogMalformed(fields, key, *raw, u"a member of its enumeration");
  }
}

// Every element must name a member; otherwise the whole field keeps its value.
template <NamedEnum E>
void ReadEnumArray(const engine::TemplateFields& fields, std::string_view key, std::vector<E>& value) {
  if (!fields.Has(key)) return;
  std::vector<E> out;
  for (const std::u16string& text : fields.Array(key)) {
    const auto parsed = TryEnumFromName<E>(text);
    if (!parsed) {
      LogMalformed(fields, key, text, u"a member of its enumeration");
      return;
    }
    out.push_back(*parsed);
  }
  value = std::move(out);
}

// A record {x,y,z}; missing axes keep the value's.
void ReadPosition(const engine::TemplateFields& fields, std::string_view key, IntPosition& value);
// A record in the item stat format ({type:Damage,baseValue:2,...}).
void ReadStat(const engine::TemplateFields& fields, std::string_view key,
              std::optional<ItemData::Stat>& value);
void ReadStat(const engine::TemplateFields& fields, std::string_view key, ItemData::Stat& value);
// A template path; an empty text leaves the value.
void ReadPath(const engine::TemplateFields& fields, std::string_view key, std::string& value);
// An array of template paths.
void ReadPaths(const engine::TemplateFields& fields, std::string_view key, std::vector<std::string>& value);
// An array of template paths loaded now; a path that does not load is kept as null (logged).
void ReadTemplates(const engine::TemplateFields& fields, std::string_view key,
                   std::vector<const engine::Template*>& value);

}  // namespace glyphrun::ActorFields
