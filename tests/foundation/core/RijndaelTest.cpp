// Known answers of the block cipher for every block and key length, and agreement with an
// independent 256-bit-block implementation (libmcrypt) where that library is present.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/Rijndael.h"

#ifdef GLYPHRUN_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace glyphrun {
namespace {

// Reads two digits per byte, so "2b7e" gives 0x2b and 0x7e. Writing the bound as i + 1 < size
// avoids unsigned wrap-around for an empty string and ignores a lone last digit.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Writes the high half of each byte first and in lower case, the form of the vectors below, so
// results compare as strings and failures are readable.
std::string ToHex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

// One known answer, all in hexadecimal. The lengths are not stored: the key text gives the key
// length and the plain text the block length.
struct Vector {
  const char* name;
  const char* key;
  const char* plain;
  const char* cipher;
};

// 128-bit blocks: the worked example and the three example vectors of FIPS-197. 256-bit blocks:
// the inputs of the same worked example stretched to 32 bytes, plus zero and counting inputs;
// their outputs were derived here and agree with libmcrypt's "rijndael-256".
const Vector kVectors[] = {
    {"aes128_worked", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"aes128", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"aes192", "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"aes256", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"b256_k256_worked", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"b256_k128_worked", "2b7e151628aed2a6abf7158809cf4f3c",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {"b256_k192_worked", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {"b256_k256_zero", "0000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
    {"b256_k256_counting", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff",
     "86632a22a5f7f50f4f254acd6ea413dc1dbffa33cf7f0aa7f1a0c605464ab0bd"},
};

TEST(RijndaelTest, KnownAnswersBothWays) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.name);
    const auto key = Hex(v.key);
    const auto plain = Hex(v.plain);
    // The block length comes from the plain text, 16 or 32 bytes, and is fixed for the life of the
    // cipher object.
    const Rijndael cipher(key, plain.size());
    std::vector<uint8_t> out(plain.size());
    cipher.EncryptBlock(plain, out);
    EXPECT_EQ(ToHex(out), v.cipher);
    // Input and output are the same buffer, so DecryptBlock must not read input bytes it has
    // already overwritten.
    cipher.DecryptBlock(out, out);  // in place
    EXPECT_EQ(ToHex(out), v.plain);
  }
}

// 24-byte blocks have no vectors above; every block and key length must at least invert.
TEST(RijndaelTest, EveryBlockAndKeyLengthInverts) {
  for (size_t block : {16u, 24u, 32u}) {
    for (size_t keyBytes : {16u, 24u, 32u}) {
      std::vector<uint8_t> key(keyBytes), plain(block), out(block), back(block);
      // For these lengths neither pattern wraps: key bytes run from 1 up to 218 and plain bytes
      // from 255 down to 162. All bytes within a buffer differ, so a swapped position cannot go
      // unnoticed.
      for (size_t i = 0; i < keyBytes; ++i) key[i] = static_cast<uint8_t>(i * 7 + 1);
      for (size_t i = 0; i < block; ++i) plain[i] = static_cast<uint8_t>(255 - i * 3);
      const Rijndael cipher(key, block);
      cipher.EncryptBlock(plain, out);
      // Without this check a cipher that merely copied its input would pass the inversion test.
      EXPECT_NE(out, plain);
      cipher.DecryptBlock(out, back);
      EXPECT_EQ(back, plain) << block << "/" << keyBytes;
    }
  }
}

TEST(RijndaelTest, RejectsOtherSizes) {
  // Each call below has one wrong size and is otherwise valid, so the exception can only come from
  // that size.
  const std::vector<uint8_t> key15(15), key32(32), block16(16), block32(32);
  std::vector<uint8_t> out32(32);
  EXPECT_THROW(Rijndael(key15, 32), std::invalid_argument);
  EXPECT_THROW(Rijndael(key32, 20), std::invalid_argument);
  const Rijndael cipher(key32, 32);
  EXPECT_THROW(cipher.EncryptBlock(block16, out32), std::invalid_argument);
  // The input is a full block here; the output span covers only 16 of the 32 bytes and must be
  // refused before anything is written past it.
  EXPECT_THROW(cipher.DecryptBlock(block32, std::span<uint8_t>(out32.data(), 16)), std::invalid_argument);
}

#ifdef GLYPHRUN_HAVE_MCRYPT
// Many keys and blocks from a fixed pattern, one block each, against libmcrypt's ECB.
TEST(RijndaelTest, AgreesWithLibmcrypt) {
  // The fixed seed makes each run use the same keys and blocks, so a mismatch can be reproduced.
  uint32_t seed = 12345;
  // A linear congruential generator; unsigned overflow wraps by definition. The byte is taken from
  // bits 16 to 23 because the low bits of such a generator repeat after short periods.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  // Writable arrays, because libmcrypt takes these names as non-const char pointers.
  char algorithm[] = "rijndael-256";
  char mode[] = "ecb";
  for (size_t keyBytes : {16u, 24u, 32u}) {
    for (int round = 0; round < 50; ++round) {
      std::vector<uint8_t> key(keyBytes), block(32), ours(32);
      for (auto& b : key) b = next();
      for (auto& b : block) b = next();
      const Rijndael cipher(key, 32);
      cipher.EncryptBlock(block, ours);

      MCRYPT td = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
      ASSERT_TRUE(td != MCRYPT_FAILED);
      // ECB uses no initialization vector, hence the null last argument.
      ASSERT_EQ(mcrypt_generic_init(td, key.data(), static_cast<int>(keyBytes), nullptr), 0);
      // mcrypt_generic enciphers in place, so it works on a copy and block stays intact for the
      // failure message.
      std::vector<uint8_t> theirs = block;
      ASSERT_EQ(mcrypt_generic(td, theirs.data(), 32), 0);
      // The order matters: deinit ends the keyed state, then close releases the module.
      mcrypt_generic_deinit(td);
      mcrypt_module_close(td);
      ASSERT_EQ(ToHex(ours), ToHex(theirs)) << "key " << ToHex(key) << " block " << ToHex(block);
    }
  }
}
#endif

}  // namespace
}  // namespace glyphrun
