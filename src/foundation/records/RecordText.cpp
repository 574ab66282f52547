// Shared helpers of the data records.
#include "foundation/records/RecordText.h"

namespace glyphrun::Data::detail {

namespace {
// Trims UTF-16 text: code units are dropped from each end while the white space test accepts them,
// so inner spaces stay and a text of nothing but blanks becomes empty.
bool IsWhiteSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}
}  // namespace

std::u16string Trim(std::u16string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return std::u16string(text);
}

}  // namespace glyphrun::Data::detail
