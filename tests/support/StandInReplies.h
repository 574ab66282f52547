// The web service's replies as the stand-in server writes them: the game's own record writer
// and digest, so that a reply the game checks is signed exactly as the game checks it.
#pragma once

#include <string>
#include <string_view>

namespace glyphrun::testing_support {

// An event-data record with its "checksum" set over the game's writing of it and the salt.
[[nodiscard]] std::string SignedEventData(std::u16string_view recordText, std::u16string_view salt);
// "getkey.php": {key, rs, valid = MD5(key + rs + salt)}.
[[nodiscard]] std::string KeyReply(std::u16string_view key, int redemptions, std::u16string_view salt);
// "redeem.php": {valid = MD5(key + salt), friendName}.
[[nodiscard]] std::string RedeemReply(std::u16string_view key, std::u16string_view friendName,
                                      std::u16string_view salt);
// "save.php": {exchangeCode}.
[[nodiscard]] std::string SaveReply(std::u16string_view code);
// A salt field of a shipped template ("Services/ReferralController", "inputSalt"); empty when absent.
[[nodiscard]] std::u16string TemplateSalt(const std::string& assetsDir, const std::string& templateName,
                                          std::u16string_view field);

}  // namespace glyphrun::testing_support
