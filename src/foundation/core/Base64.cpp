// Base64 through OpenSSL's EVP block coder; validation is ours, since the block decoder
// accepts padding in the middle and reports padded lengths.
#include "foundation/core/Base64.h"

#include <openssl/evp.h>

#include <climits>

namespace glyphrun {
namespace {

// Converts bytes to padded Base64 and back, with OpenSSL's block functions doing the conversion.
// Decoding drops white space, then checks length, padding and alphabet, and only then calls the
// block decoder. Its output is finally cut by the number of padding characters.
bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  // Three bytes become four characters and EVP counts in int, so larger input gives an empty
  // string.
  if (bytes.size() > static_cast<size_t>(INT_MAX / 4 * 3 - 3)) return {};
  // The extra character holds the NUL that EVP_EncodeBlock appends; the resize below cuts it off.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(written));
  return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (!IsSpace(c)) clean.push_back(c);
  }
  if (clean.size() % 4 != 0 || clean.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  size_t padding = 0;
  while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
  for (size_t i = 0; i < clean.size() - padding; ++i) {
    if (!IsAlphabet(clean[i])) return std::nullopt;
  }
  std::vector<uint8_t> out(clean.size() / 4 * 3);
  if (clean.empty()) return out;
  const int decoded = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                      static_cast<int>(clean.size()));
  // The decoder returns whole groups of three bytes: "QQ==" decodes to 3, less 2 for padding,
  // leaving one byte.
  if (decoded < 0 || static_cast<size_t>(decoded) < padding) return std::nullopt;
  out.resize(static_cast<size_t>(decoded) - padding);
  return out;
}

}  // namespace glyphrun
