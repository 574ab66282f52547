// The progress data in "primary_save.txt" is read by code of its own (OpenSSL for Base64 and
// the key, libmcrypt for the 256-bit-block cipher), and progress enciphered that way loads.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Text.h"
#include "foundation/HeroSettings.h"
#include "foundation/SlimJson.h"
#include "foundation/core/StringCipher.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveTestSupport.h"
#include "support/GameStatics.h"
#include "support/Preferences.h"

#ifdef GLYPHRUN_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace glyphrun {
namespace {

#ifdef GLYPHRUN_HAVE_MCRYPT

using Bytes = std::vector<unsigned char>;

// The game's passphrase is UTF-16, while the key derivation works on bytes, so both directions use
// its UTF-8 form.
std::string Passphrase() {
  return engine::Utf16ToUtf8(SaveFiles::Passphrase());
}

// Derives the 32-byte key with PBKDF2 over HMAC-SHA1 in 1000 rounds. The salt length is fixed at
// 32, so a shorter salt would be read past its end. Rounds, hash and lengths have to equal the
// game's, or neither side can read the other's text.
Bytes Key(const Bytes& salt) {
  Bytes key(32);
  const std::string phrase = Passphrase();
  EXPECT_EQ(PKCS5_PBKDF2_HMAC(phrase.data(), static_cast<int>(phrase.size()), salt.data(), 32, 1000,
                              EVP_sha1(), 32, key.data()),
            1);
  return key;
}

// Rijndael with 32-byte blocks in CBC, by libmcrypt.
Bytes Cipher(Bytes data, const Bytes& key, Bytes iv, bool decipher) {
  // Writable arrays, because libmcrypt takes these names as non-const char pointers.
  char algorithm[] = "rijndael-256";
  char mode[] = "cbc";
  MCRYPT td = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
  EXPECT_TRUE(td != MCRYPT_FAILED);
  EXPECT_EQ(mcrypt_generic_init(td, const_cast<unsigned char*>(key.data()), 32, iv.data()), 0);
  const int size = static_cast<int>(data.size());
  // Works in place on the by-value copy. Data has to be a whole number of 32-byte blocks, which
  // the padding in Encipher provides.
  EXPECT_EQ(decipher ? mdecrypt_generic(td, data.data(), size) : mcrypt_generic(td, data.data(), size), 0);
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  return data;
}

// Undoes Encipher: the decoded bytes are 32 of salt, 32 of initialisation vector and then the
// body.
std::string Decipher(const std::string& base64) {
  Bytes raw(base64.size());
  const int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                static_cast<int>(base64.size()));
  // More than 64 bytes are needed, as salt and vector alone take 64.
  EXPECT_GT(n, 64);
  size_t length = static_cast<size_t>(n);
  // Example: 128 bytes encode to 172 characters with one '=', which decode to 129 bytes; taking
  // off one gives 128 again.
  for (size_t i = base64.size(); i > 0 && base64[i - 1] == '='; --i) --length;  // padding decodes as zeros
  const Bytes salt(raw.begin(), raw.begin() + 32), iv(raw.begin() + 32, raw.begin() + 64);
  Bytes plain =
      Cipher(Bytes(raw.begin() + 64, raw.begin() + static_cast<std::ptrdiff_t>(length)), Key(salt), iv, true);
  const size_t pad = plain.empty() ? 0 : plain.back();
  // The last byte tells how many padding bytes to drop. A value outside 1 to 32 usually means a
  // wrong key or damaged text, and would make the erase below cut the wrong amount.
  if (pad < 1 || pad > 32 || pad > plain.size()) {
    ADD_FAILURE() << "bad padding";
    return {};
  }
  plain.erase(plain.end() - static_cast<std::ptrdiff_t>(pad), plain.end());
  return std::string(plain.begin(), plain.end());
}

std::string Encipher(const std::string& text) {
  Bytes salt(32), iv(32);
  EXPECT_EQ(RAND_bytes(salt.data(), 32), 1);
  EXPECT_EQ(RAND_bytes(iv.data(), 32), 1);
  Bytes data(text.begin(), text.end());
  // Padding is added even to a full block: 40 bytes get 24 more, 64 bytes get another 32, so the
  // last byte is always a padding count.
  const size_t pad = 32 - data.size() % 32;
  data.insert(data.end(), pad, static_cast<unsigned char>(pad));
  const Bytes body = Cipher(data, Key(salt), iv, false);
  Bytes all(salt);
  all.insert(all.end(), iv.begin(), iv.end());
  all.insert(all.end(), body.begin(), body.end());
  // Four characters for every three bytes begun, plus one for the terminating zero that
  // EVP_EncodeBlock writes; the resize then drops that zero.
  std::string out(4 * ((all.size() + 2) / 3) + 1, '\0');
  out.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), all.data(),
                                                 static_cast<int>(all.size()))));
  return out;
}

class SaveCipherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    (void)engine::Clock::UseFake();
    // Saves go to a temporary folder, so each test begins without slots and leaves the player's
    // files alone.
    SaveFiles::singleton().storage = std::make_unique<DesktopFileStorage>(dir.path);
  }
  void TearDown() override { ResetGameStatics(); }
  ScopedPreferences preferences;
  savetest::TempFolder dir;
};

TEST_F(SaveCipherTest, TheSavedSlotDeciphersWithIndependentCode) {
  HeroSettings::name = u"Ann";
  const SaveFiles::SlotPtr saved = GameSave::Save();
  ASSERT_NE(saved, nullptr);
  const std::u16string fileText = engine::Utf8ToUtf16(savetest::ReadBytes(dir.path / "primary_save.txt"));
  const std::u16string slot = SlimJson::Parse(fileText, u"save_file_0", u"");
  EXPECT_TRUE(SlimJson::ParseBool(slot, u"encrypted", false));
  const std::string plain = Decipher(engine::Utf16ToUtf8(SlimJson::Parse(slot, u"progress_data", u"")));
  // A match at position 0 means that the plain text begins with the version, followed by the
  // random state.
  EXPECT_EQ(plain.rfind("{version:4.33.0,rng:", 0), 0u);
  EXPECT_NE(plain.find(",playerName:Ann,"), std::string::npos);
  // The game's own decipher must give the same text as the independent one, character for
  // character.
  EXPECT_EQ(engine::Utf8ToUtf16(plain), StringCipher::Decrypt(saved->progressData, SaveFiles::Passphrase()));
}

TEST_F(SaveCipherTest, ProgressEncipheredIndependentlyLoads) {
  SaveFiles::SaveFileMeta meta;
  meta.saveId = u"0";
  meta.displayName = u"Primary Game";
  meta.encrypted = true;
  meta.progressData = engine::Utf8ToUtf16(Encipher("{version:4.33.0,rng:3,hero_settings:{playerName:Zed}}"));
  // The slot text and the last id are stored before Init, so both are in place when the game
  // starts up its save files.
  SaveFiles::singleton().storage->SetString(u"save_file_0", meta.ToString());
  SaveFiles::singleton().storage->SetInt(u"save_file_last_id", 0);
  SaveFiles::singleton().Init();
  ASSERT_TRUE(SaveFiles::singleton().LoadSaveFile(std::u16string_view(u"0")));
  EXPECT_EQ(HeroSettings::name, u"Zed");
}

#endif

}  // namespace
}  // namespace glyphrun
