// Reading the edition's configuration, the server address, the booth switch and the
// code-redemption salt.
#include "game/GameConfig.h"

#include <algorithm>
#include <cstdlib>

#include "actors/ActorRun.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/Admin.h"
#include "foundation/ServerConfig.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/NumberParser.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

namespace {

// Loads the edition's settings and derives the salt from them. ReadFields must run first: it
// stores the template's values and lets the chosen edition replace the general file name and salt.
// Awake then reads four numbers from that file and sets the server address, and SelectEdition can
// change the edition later and read its file. GetSalt combines the four numbers with the salt
// text, so its result follows the last file read. Update watches for the keys that turn on booth
// mode.
char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Folds ASCII letters alone. The size test must come first, because this form of std::equal reads
// as many units from b as a has.
bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

}  // namespace

std::optional<GameConfig::SequelType> GameConfig::SequelTypeFromName(std::u16string_view name) {
  for (const auto& [member, memberName] : EnumNames<SequelType>::entries) {
    if (SameIgnoringCase(memberName, name)) return member;
  }
  return std::nullopt;
}

// Order matters: sequelType has to be settled before the lookup at the end, which overwrites the
// configFile and salt read at the top.
void GameConfig::ReadFields(const engine::TemplateFields& fields) {
  configFile = engine::Utf16ToUtf8(fields.String("configFile"));
  salt = fields.String("salt");
  serverBaseAddress = engine::Utf16ToUtf8(fields.String("serverBaseAddress"));
  if (const auto raw = fields.Raw("sequelType")) {
    if (const auto type = SequelTypeFromName(*raw)) {
      sequelType = *type;
    } else {
      Utils::LogError(u"GameConfig: unknown edition " + *raw + u"; the first edition is used.");
    }
  }
  const engine::TemplateFields codes = fields.Record("accessCodes");
  accessCodes.clearAllSaveData = codes.String("clearAllSaveData");
  accessCodes.testNotifications = codes.String("testNotifications");
  accessCodes.unlockRuneweave = codes.String("unlockRuneweave");
  accessCodes.unlockShops = codes.String("unlockShops");
  accessCodes.keySequence = codes.String("keySequence");
  accessCodes.keySequenceUpper = codes.String("KEYSEQUENCE");
  for (const std::u16string& cell : codes.Array("touchCells")) {
    // Text that is not a number becomes -1 and fails the same range test as a cell such as 9.
    const int32_t c = NumberParser::TryParseInt(cell).value_or(-1);
    if (c < 0 || c > 8) {
      Utils::LogError(u"GameConfig: touchCells holds " + cell + u", not a cell 0 to 8; the gesture is off.");
      // One bad cell drops the whole list: with 0, 4, 9 the two cells already stored go too, since
      // a shortened list would be a different gesture.
      accessCodes.touchCells.clear();
      break;
    }
    accessCodes.touchCells.push_back(c);
  }
  const engine::TemplateFields editions = fields.Record("editions");
  for (const auto& [member, memberName] : EnumNames<SequelType>::entries) {
    const std::string key = engine::Utf16ToUtf8(memberName);
    // An edition the template omits gets no map entry, so later lookups leave the current
    // configFile and salt in place.
    if (!editions.Has(key)) continue;
    const engine::TemplateFields edition = editions.Record(key);
    editions_[member] =
        EditionSettings{engine::Utf16ToUtf8(edition.String("configFile")), edition.String("salt")};
  }
  if (const auto it = editions_.find(sequelType); it != editions_.end()) {
    configFile = it->second.configFile;
    salt = it->second.salt;
  }
}

void GameConfig::Awake() {
  ReadConfigFile();
  ConfigureServer();
}

// The configuration is made once, at start-up: the environment is read then and not again.
void GameConfig::ConfigureServer() const {
  std::string address = serverBaseAddress;
  const char* source = "serverBaseAddress";
  // A variable set to an empty text counts as unset, and the template's address stays.
  if (const char* env = std::getenv("GLYPHRUN_SERVER_URL"); env && *env) {
    address = env;
    source = "GLYPHRUN_SERVER_URL";
  }
  // Points into address, so it must not be used after the clear or the move below.
  const std::string_view view(address);
  // An empty address passes without a message. The comparison is exact, so a scheme in capitals is
  // refused.
  if (!address.empty() && !view.starts_with("http://") && !view.starts_with("https://")) {
    Utils::LogError(std::string("GameConfig: ") + source + " \"" + address +
                    "\" is not an http:// or https:// address; no server is used.");
    address.clear();
  }
  ServerConfig::SetBaseAddress(std::move(address));
}

void GameConfig::SelectEdition(SequelType type) {
  sequelType = type;
  if (const auto it = editions_.find(type); it != editions_.end()) {
    configFile = it->second.configFile;
    salt = it->second.salt;
  }
  ReadConfigFile();
}

void GameConfig::ReadConfigFile() {
  // Cleared first, so an empty name or a missing file leaves the range 0 to 0 and GetSalt returns
  // an empty text instead of using the previous edition's numbers.
  indexA = indexB = start = end = 0;
  if (configFile.empty()) return;
  const auto text = engine::Assets::LoadText(configFile);
  if (!text) {
    Utils::LogError("GameConfig: the configuration file " + configFile + " was not found.");
    return;
  }
  const std::u16string sjson = engine::Utf8ToUtf16(*text);
  try {
    indexA = SlimJson::ParseInt(sjson, u"a", 0);
    indexB = SlimJson::ParseInt(sjson, u"b", 0);
    start = SlimJson::ParseInt(sjson, u"s", 0);
    end = SlimJson::ParseInt(sjson, u"e", 0);
  } catch (const FormatError& e) {
    // A failure at the third key comes after indexA and indexB were set; resetting all four avoids
    // a half-read mixture.
    indexA = indexB = start = end = 0;
    Utils::LogError("GameConfig: the configuration file " + configFile + " is malformed: " + e.what());
  }
}

void GameConfig::Update() {
  UpdateBoothSwitch(ActorRun::State());
}

// Needs the Logo state and both keys held in the same call. Once the mode is on, the first test
// returns early, so the message is set a single time.
void GameConfig::UpdateBoothSwitch(GameStateId currentState) {
  if (expoBoothMode_ || currentState != GameStateId::Logo) return;
  if (!engine::Input::GetKey(engine::KeyCode::LeftShift) || !engine::Input::GetKey(engine::KeyCode::LeftAlt))
    return;
  expoBoothMode_ = true;
  ActionMessageLine::SetMessage(u" demo", ColorConstants::green, 8.0f);
}

const std::vector<std::u16string>& GameConfig::GetQuestIdSequence() const {
  switch (sequelType) {
    case SequelType::Tidemark:
      return questIdSequenceTidemark;
    case SequelType::Hollowdeep:
      return questIdSequenceHollowdeep;
    // Editions without a case share this list, so a new one needs its own case to differ.
    default:
      return questIdSequenceVLRPG;
  }
}

// Walks the text from start up to but not including end. At index i, bit i % 32 of indexA and of
// indexB each decide whether the character is appended, so it can appear zero, one or two times.
// With the text wxyz, the range 0 to 3, a = 5 and b = 4, the result is wyy.
std::u16string GameConfig::GetSalt() const {
  const std::u16string text = Admin::GetProperty(u"game_config_salt", salt).value_or(u"");
  // Unsigned, so the shifts below work on plain bits even when the configured number is negative.
  const auto a = static_cast<uint32_t>(indexA);
  const auto b = static_cast<uint32_t>(indexB);
  // Only indexes inside the text can give a character; the walk never leaves it, however
  // large the configured range.
  const int64_t first = std::max<int64_t>(start, 0);
  const int64_t last = std::min<int64_t>(end, static_cast<int64_t>(text.size()));
  if (start < end && (start < 0 || end > static_cast<int64_t>(text.size()))) {
    Utils::LogError(
        u"GameConfig: the salt range reaches past the configured text; those indexes are skipped.");
  }
  std::u16string out;
  for (int64_t i = first; i < last; ++i) {
    // Indexes 32 apart share a bit: 3 and 35 both test bit 3.
    const uint32_t bit = static_cast<uint32_t>(i % 32);
    const char16_t c = text[static_cast<size_t>(i)];
    if ((a >> bit) & 1u) out += c;
    if ((b >> bit) & 1u) out += c;
  }
  return out;
}

}  // namespace glyphrun
