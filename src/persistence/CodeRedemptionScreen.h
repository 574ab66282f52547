// Code redemption. So far only its new six-character codes of digits and capital letters,
// which also serve the device id and the unique ids of save slots.
#pragma once

#include <string>

namespace glyphrun {

class CodeRedemptionScreen {
 public:
  // Six bytes from the system's cryptographic source, each taken modulo 36 into "0"-"9" and
  // "A"-"Z" (so "0" to "3" come slightly more often).
  [[nodiscard]] static std::u16string GenerateNewUserCode();
};

}  // namespace glyphrun
