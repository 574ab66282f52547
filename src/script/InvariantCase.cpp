// Invariant case mapping through ICU's simple (one to one) case mappings.
#include "script/InvariantCase.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace Runeweave {

namespace {
template <UChar32 (*Map)(UChar32)>
std::u16string MapCase(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    UChar32 c;
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t at = static_cast<int32_t>(i);
    U16_NEXT(text.data(), at, length, c);
    i = static_cast<size_t>(at);
    // Lone surrogates come back unchanged.
    const UChar32 mapped = U_IS_SURROGATE(c) ? c : Map(c);
    char16_t buffer[2];
    int32_t written = 0;
    [[maybe_unused]] UBool error = false;  // two units always have room
    U16_APPEND(buffer, written, 2, mapped, error);
    out.append(buffer, static_cast<size_t>(written));
  }
  return out;
}
}  // namespace

std::u16string ToLowerInvariant(std::u16string_view text) {
  return MapCase<&u_tolower>(text);
}
std::u16string ToUpperInvariant(std::u16string_view text) {
  return MapCase<&u_toupper>(text);
}

}  // namespace Runeweave
