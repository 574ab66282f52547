// The pass-phrase cipher. Its settings (PBKDF2-HMAC-SHA1 x1000, 32-byte key, 32-byte block,
// CBC, PKCS#7, salt|vector|cipher layout) are fixed: existing saves read only with exactly these.
#include "foundation/core/StringCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "engine/Text.h"
#include "foundation/core/Base64.h"
#include "foundation/core/Rijndael.h"

namespace glyphrun {
namespace {

// Turns a text into a self-contained enciphered form and back. Both directions derive the key from
// the pass phrase and the salt, then chain the blocks here, since Rijndael itself handles one
// block at a time. Encrypt draws a salt and a vector and hands over to EncryptWith, while Decrypt
// takes both from the front of the decoded bytes, so the pass phrase is all a reader needs besides
// the text. Malformed input surfaces as CipherError, whereas a failing key derivation or random
// source raises a plain std::runtime_error.
constexpr size_t kBlock = StringCipher::BLOCK_BYTES;

// Wipes a byte buffer when it goes out of scope (keys, plain text).
struct Wiped {
  std::vector<uint8_t> bytes;
  ~Wiped() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// The salt must point to at least kBlock (32) readable bytes, because that length is passed on
// unchecked. The same phrase and salt give the same key, which is how Decrypt arrives at the key
// EncryptWith used.
void DeriveKey(std::u16string_view passPhrase, const uint8_t* salt, Wiped& key) {
  std::string phrase = engine::Utf16ToUtf8(passPhrase);
  key.bytes.assign(kBlock, 0);
  // The length test guards the narrowing to int. For a longer phrase the && stops before the
  // derivation, ok becomes 0 and the throw below follows.
  const int ok = phrase.size() <= static_cast<size_t>(INT_MAX) &&
                 PKCS5_PBKDF2_HMAC(phrase.data(), static_cast<int>(phrase.size()), salt,
                                   static_cast<int>(kBlock), StringCipher::DerivationIterations, EVP_sha1(),
                                   static_cast<int>(kBlock), key.bytes.data());
  // Wiped before the result is checked, so the UTF-8 copy of the phrase is also cleared when the
  // derivation fails.
  OPENSSL_cleanse(phrase.data(), phrase.size());
  if (ok != 1) throw std::runtime_error("Key derivation failed");
}

}  // namespace

StringCipher::Entropy StringCipher::Generate256BitsOfRandomEntropy() {
  Entropy bytes;
  size_t filled = 0;
  // getrandom may deliver fewer bytes than asked for. After 20 of 32 bytes, the next call asks for
  // 12 at offset 20.
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      // A signal interrupted the call before it delivered anything, so it is repeated with filled
      // unchanged.
      if (errno == EINTR) continue;
      throw std::runtime_error("The system's random source failed");
    }
    filled += static_cast<size_t>(got);
  }
  return bytes;
}

std::u16string StringCipher::Encrypt(std::u16string_view plainText, std::u16string_view passPhrase) {
  const Entropy salt = Generate256BitsOfRandomEntropy();
  const Entropy vector = Generate256BitsOfRandomEntropy();
  return EncryptWith(plainText, passPhrase, salt, vector);
}

std::u16string StringCipher::EncryptWith(std::u16string_view plainText, std::u16string_view passPhrase,
                                         const Entropy& salt, const Entropy& vector) {
  Wiped key;
  DeriveKey(passPhrase, salt.data(), key);
  const Rijndael cipher(key.bytes, kBlock);

  Wiped data;
  const std::string utf8 = engine::Utf16ToUtf8(plainText);
  data.bytes.assign(utf8.begin(), utf8.end());
  // PKCS#7 always adds 1 to 32 bytes, a whole block when the text already fills its blocks.
  const size_t pad = kBlock - data.bytes.size() % kBlock;
  // Each added byte holds the count of added bytes: 5 bytes of text get 27 bytes of value 27, and
  // 32 bytes get 32 of value 32. Decrypt reads the count from the last byte.
  data.bytes.insert(data.bytes.end(), pad, static_cast<uint8_t>(pad));

  std::vector<uint8_t> out;
  out.reserve(2 * kBlock + data.bytes.size());
  out.insert(out.end(), salt.begin(), salt.end());
  out.insert(out.end(), vector.begin(), vector.end());
  // Holds the vector for the first block and afterwards the cipher block just produced, which is
  // what the next block is mixed with.
  std::array<uint8_t, kBlock> chain = vector;
  for (size_t offset = 0; offset < data.bytes.size(); offset += kBlock) {
    for (size_t i = 0; i < kBlock; ++i) chain[i] ^= data.bytes[offset + i];
    cipher.EncryptBlock(chain, chain);
    out.insert(out.end(), chain.begin(), chain.end());
  }
  return engine::Utf8ToUtf16(Base64Encode(out));
}

std::u16string StringCipher::Decrypt(std::u16string_view cipherText, std::u16string_view passPhrase) {
  const auto decoded = Base64Decode(engine::Utf16ToUtf8(cipherText));
  if (!decoded) throw CipherError("The enciphered text is not valid Base64");
  const std::vector<uint8_t>& bytes = *decoded;
  // Salt and vector take the first 64 bytes. These size checks come before the key derivation, so
  // text of a wrong length is refused without running its iterations.
  if (bytes.size() < 2 * kBlock) throw CipherError("The enciphered text is too short");
  const size_t cipherBytes = bytes.size() - 2 * kBlock;
  if (cipherBytes % kBlock != 0) throw CipherError("The enciphered text is not a whole number of blocks");
  // Padding makes even an empty text one block long, so no blocks at all cannot come from
  // EncryptWith. The check also keeps back() below from reading an empty buffer.
  if (cipherBytes == 0) throw CipherError("Padding is invalid");

  Wiped key;
  DeriveKey(passPhrase, bytes.data(), key);
  const Rijndael cipher(key.bytes, kBlock);

  Wiped plain;
  plain.bytes.resize(cipherBytes);
  const uint8_t* previous = bytes.data() + kBlock;  // the vector chains into the first block
  for (size_t offset = 0; offset < cipherBytes; offset += kBlock) {
    const uint8_t* block = bytes.data() + 2 * kBlock + offset;
    std::span<uint8_t> target(plain.bytes.data() + offset, kBlock);
    cipher.DecryptBlock(std::span<const uint8_t>(block, kBlock), target);
    for (size_t i = 0; i < kBlock; ++i) target[i] ^= previous[i];
    // Chaining uses the cipher block, not the deciphered one. The pointer stays valid because the
    // decoded bytes are not changed during the loop.
    previous = block;
  }

  const uint8_t pad = plain.bytes.back();
  bool padOk = pad >= 1 && pad <= kBlock;
  // With a last byte of 3, the last three bytes must all be 3. The limit of kBlock keeps the index
  // inside the buffer, which holds at least one block here.
  for (size_t i = 0; padOk && i < pad; ++i) padOk = plain.bytes[cipherBytes - 1 - i] == pad;
  if (!padOk) throw CipherError("Padding is invalid");
  const size_t length = cipherBytes - pad;
  return engine::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(plain.bytes.data()), length));
}

std::optional<std::u16string> StringCipher::TryDecrypt(std::u16string_view cipherText,
                                                       std::u16string_view passPhrase) {
  try {
    return Decrypt(cipherText, passPhrase);
  } catch (const CipherError&) {
    // Only CipherError becomes an empty result; a std::runtime_error from the key derivation still
    // reaches the caller.
    return std::nullopt;
  }
}

}  // namespace glyphrun
