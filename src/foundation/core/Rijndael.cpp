// Byte-oriented Rijndael (FIPS-197 generalised to block lengths of 128, 192 and 256
// bits). Tables are derived from GF(2^8) arithmetic at compile time, not typed in.
#include "foundation/core/Rijndael.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace glyphrun {
namespace {

// Enciphers and deciphers one block at a time, using substitution and product tables built at
// compile time. The constructor expands the key into nr_ + 1 round keys, which both block methods
// then only read. Each block method checks sizes, copies the input into a local state, runs the
// round steps on it in place and writes the result at the end. The state lies column by column, so
// row r of column c is at r + 4 * c.
constexpr uint8_t XTime(uint8_t a) {
  return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
}

// Adds up the doublings of a picked out by the bits of b, where adding is xor. Mul(0x57, 3) takes
// 0x57, doubles it to 0xAE, and gives 0x57 ^ 0xAE = 0xF9.
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t result = 0;
  while (b != 0) {
    if (b & 1) result ^= a;
    a = XTime(a);
    b >>= 1;
  }
  return result;
}

struct Boxes {
  std::array<uint8_t, 256> sbox{};
  std::array<uint8_t, 256> inverse{};
};

// S-box: multiplicative inverse (0 maps to 0) followed by the affine map with constant 0x63.
constexpr Boxes MakeBoxes() {
  Boxes boxes;
  for (int x = 0; x < 256; ++x) {
    uint8_t inv = 0;
    for (int y = 1; y < 256 && x != 0; ++y) {
      if (Mul(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
        inv = static_cast<uint8_t>(y);
        break;
      }
    }
    uint8_t s = 0x63;
    for (int bit = 0; bit < 8; ++bit) {
      // Each output bit is the xor of five inverse bits; the final & 1 drops the higher bits the
      // shifts leave.
      int v = ((inv >> bit) ^ (inv >> ((bit + 4) % 8)) ^ (inv >> ((bit + 5) % 8)) ^ (inv >> ((bit + 6) % 8)) ^
               (inv >> ((bit + 7) % 8))) &
              1;
      s ^= static_cast<uint8_t>(v << bit);
    }
    boxes.sbox[x] = s;
    boxes.inverse[s] = static_cast<uint8_t>(x);
  }
  return boxes;
}

constexpr Boxes kBoxes = MakeBoxes();
static_assert(kBoxes.sbox[0x00] == 0x63 && kBoxes.sbox[0x53] == 0xed && kBoxes.inverse[0x63] == 0x00);

bool ValidSize(size_t bytes) {
  return bytes == 16 || bytes == 24 || bytes == 32;
}

// Row shifts by block length: 4 and 6 columns shift rows 1-3 by 1, 2, 3; 8 columns by 1, 3, 4.
constexpr std::array<size_t, 4> ShiftOffsets(size_t nb) {
  return nb == 8 ? std::array<size_t, 4>{0, 1, 3, 4} : std::array<size_t, 4>{0, 1, 2, 3};
}

void SubBytes(uint8_t* state, size_t bytes, const std::array<uint8_t, 256>& box) {
  for (size_t i = 0; i < bytes; ++i) state[i] = box[state[i]];
}

// Products by the mixing factors (1, 2, 3 and the inverse's 9, 11, 13, 14), one table each: a
// save's load deciphers every copy of the slot, and the multiplying loop was most of it.
struct Products {
  // Indexed by the factor itself, so rows of unlisted factors stay zero, and a new factor must
  // also join the list in MakeProducts.
  std::array<std::array<uint8_t, 256>, 15> by{};
};

constexpr Products MakeProducts() {
  Products p;
  for (const uint8_t factor : {1, 2, 3, 9, 11, 13, 14}) {
    for (int a = 0; a < 256; ++a) p.by[factor][a] = Mul(static_cast<uint8_t>(a), factor);
  }
  return p;
}

constexpr Products kProducts = MakeProducts();
static_assert(kProducts.by[2][0x80] == 0x1b && kProducts.by[14][0x01] == 14 && kProducts.by[9][0x57] == Mul(0x57, 9));

// Each output row uses the same four factors, turned one place further. The column 1, 0, 0, 0
// becomes 2, 1, 1, 3 forward and 14, 9, 13, 11 inverse.
void MixColumns(uint8_t* state, size_t nb, bool inverse) {
  const auto& m0 = kProducts.by[inverse ? 14 : 2];
  const auto& m1 = kProducts.by[inverse ? 11 : 3];
  const auto& m2 = kProducts.by[inverse ? 13 : 1];
  const auto& m3 = kProducts.by[inverse ? 9 : 1];
  for (size_t c = 0; c < nb; ++c) {
    uint8_t* col = state + 4 * c;
    // All four bytes are read first because the writes below overwrite the column.
    const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    col[0] = m0[a0] ^ m1[a1] ^ m2[a2] ^ m3[a3];
    col[1] = m3[a0] ^ m0[a1] ^ m1[a2] ^ m2[a3];
    col[2] = m2[a0] ^ m3[a1] ^ m0[a2] ^ m1[a3];
    col[3] = m1[a0] ^ m2[a1] ^ m3[a2] ^ m0[a3];
  }
}

}  // namespace

Rijndael::Rijndael(std::span<const uint8_t> key, size_t blockBytes) {
  if (!ValidSize(key.size()) || !ValidSize(blockBytes)) {
    throw std::invalid_argument("Rijndael keys and blocks are 16, 24 or 32 bytes");
  }
  nb_ = blockBytes / 4;
  const size_t nk = key.size() / 4;
  // The longer of key and block sets the rounds: 16 bytes for both gives 10 rounds, 44 words and
  // 176 bytes of round keys.
  nr_ = std::max(nb_, nk) + 6;
  const size_t words = nb_ * (nr_ + 1);
  roundKeys_.assign(4 * words, 0);
  std::copy(key.begin(), key.end(), roundKeys_.begin());
  uint8_t rcon = 1;
  // Each word builds on the one before it and the one nk back, so the order must be ascending.
  for (size_t i = nk; i < words; ++i) {
    std::array<uint8_t, 4> temp;
    std::copy_n(&roundKeys_[4 * (i - 1)], 4, temp.begin());
    if (i % nk == 0) {
      std::rotate(temp.begin(), temp.begin() + 1, temp.end());
      for (auto& b : temp) b = kBoxes.sbox[b];
      temp[0] ^= rcon;
      // After 0x80 this wraps to 0x1b instead of zero, which small keys with large blocks rely on.
      rcon = XTime(rcon);
    } else if (nk > 6 && i % nk == 4) {
      // Reached only with 32-byte keys, where nk is 8.
      for (auto& b : temp) b = kBoxes.sbox[b];
    }
    for (size_t j = 0; j < 4; ++j) roundKeys_[4 * i + j] = roundKeys_[4 * (i - nk) + j] ^ temp[j];
  }
}

Rijndael::~Rijndael() {
  // Key material should not outlive the cipher in freed memory.
  volatile uint8_t* p = roundKeys_.data();
  for (size_t i = 0; i < roundKeys_.size(); ++i) p[i] = 0;
}

// The exact size also keeps the copy into the 32-byte state within bounds.
void Rijndael::CheckBlock(std::span<const uint8_t> in, std::span<uint8_t> out) const {
  if (in.size() != BlockSize() || out.size() != BlockSize()) {
    throw std::invalid_argument("Rijndael works on exactly one block at a time");
  }
}

void Rijndael::AddRoundKey(uint8_t* state, size_t round) const {
  const uint8_t* k = &roundKeys_[4 * nb_ * round];
  for (size_t i = 0; i < 4 * nb_; ++i) state[i] ^= k[i];
}

void Rijndael::ShiftRows(uint8_t* state, bool inverse) const {
  const auto offsets = ShiftOffsets(nb_);
  std::array<uint8_t, 8> row;
  for (size_t r = 1; r < 4; ++r) {
    for (size_t c = 0; c < nb_; ++c) row[c] = state[r + 4 * c];
    // With four columns, column 0 of row 1 comes from column 1 forward and column 3 inverse.
    // Adding nb_ first keeps the unsigned subtraction from wrapping.
    for (size_t c = 0; c < nb_; ++c) {
      // Row r moves left by its offset when enciphering, right when deciphering.
      const size_t from = inverse ? (c + nb_ - offsets[r]) % nb_ : (c + offsets[r]) % nb_;
      state[r + 4 * c] = row[from];
    }
  }
}

// The output is written only after the whole input was read, so both spans may be the same buffer.
void Rijndael::EncryptBlock(std::span<const uint8_t> in, std::span<uint8_t> out) const {
  CheckBlock(in, out);
  std::array<uint8_t, 32> state;
  std::copy(in.begin(), in.end(), state.begin());
  const size_t bytes = BlockSize();
  AddRoundKey(state.data(), 0);
  for (size_t round = 1; round < nr_; ++round) {
    SubBytes(state.data(), bytes, kBoxes.sbox);
    ShiftRows(state.data(), false);
    MixColumns(state.data(), nb_, false);
    AddRoundKey(state.data(), round);
  }
  // The last round has no MixColumns, which is why it stands outside the loop.
  SubBytes(state.data(), bytes, kBoxes.sbox);
  ShiftRows(state.data(), false);
  AddRoundKey(state.data(), nr_);
  std::copy_n(state.begin(), bytes, out.begin());
}

void Rijndael::DecryptBlock(std::span<const uint8_t> in, std::span<uint8_t> out) const {
  CheckBlock(in, out);
  std::array<uint8_t, 32> state;
  std::copy(in.begin(), in.end(), state.begin());
  const size_t bytes = BlockSize();
  AddRoundKey(state.data(), nr_);
  // Stops at 1, since round key 0 belongs to the final step below.
  for (size_t round = nr_ - 1; round >= 1; --round) {
    ShiftRows(state.data(), true);
    SubBytes(state.data(), bytes, kBoxes.inverse);
    // The key must come off before the columns are unmixed, the reverse of enciphering.
    AddRoundKey(state.data(), round);
    MixColumns(state.data(), nb_, true);
  }
  ShiftRows(state.data(), true);
  SubBytes(state.data(), bytes, kBoxes.inverse);
  AddRoundKey(state.data(), 0);
  std::copy_n(state.begin(), bytes, out.begin());
}

}  // namespace glyphrun
