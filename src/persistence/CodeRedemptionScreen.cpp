// New user codes.
#include "persistence/CodeRedemptionScreen.h"

#include "foundation/core/StringCipher.h"

namespace glyphrun {

// Maps six random bytes to digits or capitals: 75 % 36 = 3 gives "3", and 46 % 36 = 10 gives "A".
std::u16string CodeRedemptionScreen::GenerateNewUserCode() {
  const StringCipher::Entropy bytes = StringCipher::Generate256BitsOfRandomEntropy();
  std::u16string code;
  for (size_t i = 0; i < 6; ++i) {
    const int v = bytes[i] % 36;
    code.push_back(static_cast<char16_t>(v < 10 ? u'0' + v : u'A' + (v - 10)));
  }
  return code;
}

}  // namespace glyphrun
