// Admin properties over the record text readers.
#include "foundation/Admin.h"

#include "foundation/SlimJson.h"

namespace glyphrun {

std::optional<std::u16string> Admin::GetProperty(std::u16string_view key, std::u16string_view defaultValue) {
  if (!data) return std::u16string(defaultValue);
  return SlimJson::Parse(*data, key);
}

}  // namespace glyphrun
