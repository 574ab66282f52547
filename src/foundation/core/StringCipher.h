// Enciphers a text with a pass phrase into Base64 of salt, vector and cipher text (PBKDF2 key,
// 256-bit-block Rijndael in CBC with PKCS#7 padding), and back. Saves and script storage use it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace glyphrun {

// Raised by StringCipher::Decrypt; the caller decides what a failed load means.
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StringCipher {
 public:
  static constexpr int Keysize = 256;  // bits, of the key and of the block
  static constexpr int DerivationIterations = 1000;
  static constexpr size_t BLOCK_BYTES = Keysize / 8;
  using Entropy = std::array<uint8_t, BLOCK_BYTES>;

  // Fresh salt and vector on every call, so the same text enciphers differently each time.
  [[nodiscard]] static std::u16string Encrypt(std::u16string_view plainText, std::u16string_view passPhrase);
  // The same with a given salt and vector: for reproducible tests.
  [[nodiscard]] static std::u16string EncryptWith(std::u16string_view plainText,
                                                  std::u16string_view passPhrase, const Entropy& salt,
                                                  const Entropy& vector);
  // Throws CipherError for text that is no Base64, too short, not whole blocks, or whose padding
  // is wrong after deciphering (a wrong pass phrase nearly always). Never returns partial text.
  [[nodiscard]] static std::u16string Decrypt(std::u16string_view cipherText, std::u16string_view passPhrase);
  // Decrypt without the exception: nothing on any failure.
  [[nodiscard]] static std::optional<std::u16string> TryDecrypt(std::u16string_view cipherText,
                                                                std::u16string_view passPhrase);
  // Bytes from the operating system's cryptographic source; throws std::runtime_error when it fails.
  [[nodiscard]] static Entropy Generate256BitsOfRandomEntropy();
};

}  // namespace glyphrun
