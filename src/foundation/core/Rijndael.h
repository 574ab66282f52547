// The Rijndael block cipher for 128-, 192- and 256-bit blocks and keys. Enciphered saves use
// the 256-bit block, which AES (and so every system library) leaves out, hence our own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace glyphrun {

class Rijndael {
 public:
  // The key and the block are each 16, 24 or 32 bytes; other sizes throw std::invalid_argument.
  Rijndael(std::span<const uint8_t> key, size_t blockBytes);
  ~Rijndael();
  Rijndael(const Rijndael&) = delete;
  Rijndael& operator=(const Rijndael&) = delete;

  [[nodiscard]] size_t BlockSize() const { return 4 * nb_; }
  // Both take exactly one block; in and out may be the same buffer. A wrong size throws.
  void EncryptBlock(std::span<const uint8_t> in, std::span<uint8_t> out) const;
  void DecryptBlock(std::span<const uint8_t> in, std::span<uint8_t> out) const;

 private:
  void CheckBlock(std::span<const uint8_t> in, std::span<uint8_t> out) const;
  void AddRoundKey(uint8_t* state, size_t round) const;
  void ShiftRows(uint8_t* state, bool inverse) const;

  size_t nb_;  // block length in 32-bit columns
  size_t nr_;  // rounds
  // Round key columns, four bytes each, in the order the state's columns are laid out.
  std::vector<uint8_t> roundKeys_;
};

}  // namespace glyphrun
