// The stand-in's signed replies.
#include "support/StandInReplies.h"

#include <fstream>
#include <sstream>

#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "services/web/RemoteEventDataController.h"

namespace glyphrun::testing_support {

// Writes the web service's replies with the game's own serializer and digest, turning UTF-16
// inputs into UTF-8 bodies. Event data is parsed into a record, given its checksum and written out
// again; the other replies are built property by property. TemplateSalt reads the salt to sign
// with from a template file.
std::string SignedEventData(std::u16string_view recordText, std::u16string_view salt) {
  RemoteEventDataController signer;
  signer.outputSalt = std::u16string(salt);
  RemoteEventDataController::RemoteData record = RemoteEventDataController::RemoteData::FromString(recordText);
  record.checksum = signer.ComputeChecksum(record);
  return engine::Utf16ToUtf8(record.ToString());
}

// The count is a number in the reply but its decimal text in the digest: key "AB" with 3
// redemptions signs "AB3" plus salt.
std::string KeyReply(std::u16string_view key, int redemptions, std::u16string_view salt) {
  const std::u16string rs = engine::Utf8ToUtf16(std::to_string(redemptions));
  // The SlimJson calls are static and share one serialization, so finish it before beginning
  // another.
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"key", key);
  SlimJson::AddProperty(u"rs", redemptions);
  SlimJson::AddProperty(u"valid", Utils::MD5(std::u16string(key) + rs + std::u16string(salt)));
  return engine::Utf16ToUtf8(SlimJson::EndSerialization());
}

// Only the key and the salt go into the digest, in that order.
std::string RedeemReply(std::u16string_view key, std::u16string_view friendName, std::u16string_view salt) {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"valid", Utils::MD5(std::u16string(key) + std::u16string(salt)));
  SlimJson::AddProperty(u"friendName", friendName);
  return engine::Utf16ToUtf8(SlimJson::EndSerialization());
}

std::string SaveReply(std::u16string_view code) {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"exchangeCode", code);
  return engine::Utf16ToUtf8(SlimJson::EndSerialization());
}

// A missing file, a missing field and a text that fails to parse all give an empty salt, so the
// caller cannot tell them apart.
std::u16string TemplateSalt(const std::string& assetsDir, const std::string& templateName, std::u16string_view field) {
  std::ifstream in(assetsDir + "/" + templateName + ".tmpl", std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  try {
    return SlimJson::Parse(engine::Utf8ToUtf16(text.str()), field).value_or(u"");
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace glyphrun::testing_support
