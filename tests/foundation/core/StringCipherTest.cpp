// The pass-phrase cipher: layout and sizes, freshness, round trips of non-ASCII text, every
// refusal of Decrypt, and (with libmcrypt) the CBC stream against an independent cipher.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "engine/Text.h"
#include "foundation/core/Base64.h"
#include "foundation/core/StringCipher.h"

#ifdef GLYPHRUN_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace glyphrun {
namespace {

StringCipher::Entropy Pattern(uint8_t start) {
  StringCipher::Entropy e;
  for (size_t i = 0; i < e.size(); ++i) e[i] = static_cast<uint8_t>(start + i);
  return e;
}

// Uses EXPECT because ASSERT cannot return from a function with a result. On bad Base64 the caller
// gets an empty vector, and its own size check then fails.
std::vector<uint8_t> Decoded(const std::u16string& cipherText) {
  auto bytes = Base64Decode(engine::Utf16ToUtf8(cipherText));
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<uint8_t>{});
}

TEST(StringCipherTest, LengthIsSaltVectorAndPaddedBlocks) {
  struct Case {
    size_t utf8Bytes;
    size_t total;
  };
  // PKCS#7 always pads: an empty text and a text of exactly one block both gain a block.
  const Case cases[] = {{0, 96}, {1, 96}, {31, 96}, {32, 128}, {33, 128}, {64, 160}};
  for (const Case& c : cases) {
    // Each x is one byte in UTF-8, so the character count equals the byte count.
    const std::u16string text(c.utf8Bytes, u'x');
    const std::u16string enciphered = StringCipher::Encrypt(text, u"phrase");
    EXPECT_EQ(Decoded(enciphered).size(), c.total) << c.utf8Bytes;
    EXPECT_EQ(StringCipher::Decrypt(enciphered, u"phrase"), text) << c.utf8Bytes;
  }
}

TEST(StringCipherTest, TwoCallsDifferAndBothDecipher) {
  const std::u16string text = u"{flags:[show_locations,show_items]}";
  const auto a = StringCipher::Encrypt(text, u"pass");
  const auto b = StringCipher::Encrypt(text, u"pass");
  EXPECT_NE(a, b);
  const auto da = Decoded(a), db = Decoded(b);
  // The first 32 bytes are the salt. It must be drawn anew per call, since the same phrase and
  // salt would derive the same key.
  EXPECT_NE(std::vector<uint8_t>(da.begin(), da.begin() + 32),
            std::vector<uint8_t>(db.begin(), db.begin() + 32));
  EXPECT_EQ(StringCipher::Decrypt(a, u"pass"), text);
  EXPECT_EQ(StringCipher::Decrypt(b, u"pass"), text);
}

TEST(StringCipherTest, NonAsciiRoundTripsByteForByte) {
  // Covers two- and three-byte characters, a surrogate pair, and a backslash that must come back
  // unchanged.
  const std::u16string texts[] = {u"สวัสดีครับ ผู้เล่น", u"Привет, мир! Ёё",
                                  u"mixed: ไทย / кириллица / 日本語 / \U0001F600", u"\\n{a:\"b\"}"};
  // The phrase is not limited to ASCII either, so it too must be encoded the same way in both
  // directions.
  const std::u16string phrases[] = {u"ascii", u"пароль-ไทย"};
  for (const auto& phrase : phrases) {
    for (const auto& text : texts) {
      const std::u16string back = StringCipher::Decrypt(StringCipher::Encrypt(text, phrase), phrase);
      EXPECT_EQ(back, text);
      EXPECT_EQ(engine::Utf16ToUtf8(back), engine::Utf16ToUtf8(text));
    }
  }
}

// Fixed inputs keep the result reproducible: saves made with these settings read only so.
TEST(StringCipherTest, FixedSaltAndVectorGiveAFixedText) {
  // Salt bytes run from 0 to 31 and vector bytes from 100 to 131.
  const auto salt = Pattern(0), vector = Pattern(100);
  const auto a = StringCipher::EncryptWith(u"hello", u"pass", salt, vector);
  // Derived here; the cipher stream agrees with libmcrypt (AgreesWithLibmcryptCbc).
  EXPECT_EQ(a,
            u"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh9kZWZnaGlqa2xtbm9wcXJzdHV2d3h5ent8fX5/"
            u"gIGCgy0o4G0P14TWEqWKN1r6"
            u"sOtlz27LRTLDQhLwvmpDatIi");
  const auto bytes = Decoded(a);
  // Five bytes of text pad to one block: 32 + 32 + 32 = 96. This is an ASSERT because the slices
  // below read up to byte 64.
  ASSERT_EQ(bytes.size(), 96u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 32),
            std::vector<uint8_t>(salt.begin(), salt.end()));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32, bytes.begin() + 64),
            std::vector<uint8_t>(vector.begin(), vector.end()));
  EXPECT_EQ(StringCipher::Decrypt(a, u"pass"), u"hello");
}

TEST(StringCipherTest, WrongPassPhraseIsAnError) {
  // Fixed salt and vector: with random ones the padding looks valid about once in 256 runs.
  const auto enciphered =
      StringCipher::EncryptWith(u"the whole progress data", u"right", Pattern(7), Pattern(61));
  EXPECT_THROW((void)StringCipher::Decrypt(enciphered, u"wrong"), CipherError);
  // TryDecrypt reports the same failure as an empty result instead of an exception.
  EXPECT_FALSE(StringCipher::TryDecrypt(enciphered, u"wrong").has_value());
  EXPECT_THROW((void)StringCipher::Decrypt(enciphered, u""), CipherError);
}

TEST(StringCipherTest, MalformedTextIsRefused) {
  // Salt and vector take 64 bytes: 63 is one short of them, 64 leaves no cipher block, and 95
  // leaves 31 bytes, which is not a whole block.
  const std::vector<uint8_t> bytes63(63, 1), bytes64(64, 2), bytes95(95, 3);
  const std::string valid = engine::Utf16ToUtf8(StringCipher::Encrypt(u"abc", u"p"));
  struct Case {
    const char* name;
    std::string text;
  };
  // The non-ASCII row is four characters or eight bytes, both multiples of four, so the length
  // alone does not give it away. The truncated row is still valid Base64: 96 bytes encode to 128
  // characters without padding, and dropping four leaves 93 bytes, 29 of them cipher text.
  const Case cases[] = {
      {"empty", ""},
      {"not base64", "@@@@"},
      {"bad length", "abc"},
      {"padding inside", "AA==AAAA"},
      {"non-ascii",
       "\xe0\xb8\x81"
       "\xe0\xb8\x81"
       "AA"},
      {"too short", Base64Encode(bytes63)},
      {"no cipher block", Base64Encode(bytes64)},
      {"not whole blocks", Base64Encode(bytes95)},
      {"truncated", valid.substr(0, valid.size() - 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW((void)StringCipher::Decrypt(engine::Utf8ToUtf16(c.text), u"p"), CipherError);
    EXPECT_FALSE(StringCipher::TryDecrypt(engine::Utf8ToUtf16(c.text), u"p").has_value());
  }
}

TEST(StringCipherTest, Base64MatchesTheStandardForms) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // One, two and three bytes cover both padding lengths and the unpadded case.
  const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    const std::string plain = c.plain;
    const std::vector<uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(Base64Encode(bytes), c.encoded);
    EXPECT_EQ(Base64Decode(c.encoded), bytes);
  }
  // Line breaks inside the text are skipped, so wrapped Base64 decodes as well.
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), (std::vector<uint8_t>{'f', 'o', 'o', 'b', 'a', 'r'}));
}

#ifdef GLYPHRUN_HAVE_MCRYPT
// The whole chain (key derivation, padding, CBC) against libmcrypt's "rijndael-256" in CBC.
TEST(StringCipherTest, AgreesWithLibmcryptCbc) {
  const auto salt = Pattern(3), vector = Pattern(200);
  // 62 bytes, so the padded text fills two blocks and the second one depends on the chaining.
  const std::string plain = "Pack my box with five dozen liquor jugs, twice over and again.";
  const std::string phrase = "correct horse";
  const auto ours = Decoded(
      StringCipher::EncryptWith(engine::Utf8ToUtf16(plain), engine::Utf8ToUtf16(phrase), salt, vector));

  std::vector<uint8_t> key(32);
  // The key derivation must use the same settings as StringCipher: PBKDF2 with HMAC-SHA1, 1000
  // rounds, a 32-byte salt and a 32-byte key. OpenSSL returns 1 on success.
  ASSERT_EQ(PKCS5_PBKDF2_HMAC(phrase.data(), static_cast<int>(phrase.size()), salt.data(), 32, 1000,
                              EVP_sha1(), 32, key.data()),
            1);
  std::vector<uint8_t> data(plain.begin(), plain.end());
  // Here 62 % 32 is 30, so two bytes of value 2 are added. A text that already fills its blocks
  // would get 32 more, never zero.
  const size_t pad = 32 - data.size() % 32;
  data.insert(data.end(), pad, static_cast<uint8_t>(pad));
  char algorithm[] = "rijndael-256";
  char mode[] = "cbc";
  MCRYPT td = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
  ASSERT_TRUE(td != MCRYPT_FAILED);
  std::vector<uint8_t> iv(vector.begin(), vector.end());
  ASSERT_EQ(mcrypt_generic_init(td, key.data(), 32, iv.data()), 0);
  // Enciphers in place, so data then holds the expected cipher text.
  ASSERT_EQ(mcrypt_generic(td, data.data(), static_cast<int>(data.size())), 0);
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);

  // The first 64 bytes are salt and vector, which libmcrypt does not produce. The size is asserted
  // first so that the slice below stays in range.
  ASSERT_EQ(ours.size(), 64 + data.size());
  EXPECT_EQ(std::vector<uint8_t>(ours.begin() + 64, ours.end()), data);
}
#endif

}  // namespace
}  // namespace glyphrun
