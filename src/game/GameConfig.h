// The edition this build runs as (one build serves three), its starting quest sequence, the
// booth demo switch, the material of the code-redemption salt and the server's base address.
// The values come from the configuration template and the edition's configuration file,
// never from code.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "foundation/core/EnumNames.h"
#include "game/GameStateId.h"

namespace glyphrun {

class GameConfig : public engine::Component, public engine::Singleton<GameConfig> {
 public:
  enum class SequelType : int32_t { VLRPG = 0, Tidemark = 1, Hollowdeep = 2 };

  // The hidden words of the code screen and the typed unlock sequence (its two forms and its
  // five-finger arrangement on a 3 by 3 division of the screen, cells numbered row by row).
  // Empty (the default): that code does nothing. They live in data, not in code.
  struct AccessCodes {
    std::u16string clearAllSaveData;
    std::u16string testNotifications;
    std::u16string unlockRuneweave;
    std::u16string unlockShops;
    std::u16string keySequence;
    std::u16string keySequenceUpper;
    std::vector<int32_t> touchCells;
  };

  // Set on the template; the template's "editions" record may give each edition its own two.
  std::string configFile;  // asset path of a record with "a", "b", "s" and "e"
  std::u16string salt;
  // From the configuration file (0 when absent): bit masks and the index range of the salt.
  int32_t indexA = 0;
  int32_t indexB = 0;
  int32_t start = 0;
  int32_t end = 0;
  SequelType sequelType = SequelType::VLRPG;
  // The server that crash reports and code redemption talk to; empty: none, nothing is sent.
  // GLYPHRUN_SERVER_URL, when set, replaces it for the run.
  std::string serverBaseAddress;
  AccessCodes accessCodes;

  const std::vector<std::u16string> questIdSequenceVLRPG{
      u"virovova_valley", u"caustic_caves", u"fungus_forest", u"undead_crypt",
      u"bronze_mine",     u"icy_ridge",     u"temple",        u"rocky_plateau"};
  const std::vector<std::u16string> questIdSequenceTidemark{u"storm_street", u"university_of_the_moon"};
  const std::vector<std::u16string> questIdSequenceHollowdeep{u"..."};

  [[nodiscard]] static GameConfig* singleton() { return instance(); }

  // Exact member names, or the same letters in another case.
  [[nodiscard]] static std::optional<SequelType> SequelTypeFromName(std::u16string_view name);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

  // Switches to another edition (the --edition flag): its configuration file and salt text
  // replace the current ones and the masks are read again.
  void SelectEdition(SequelType type);

  [[nodiscard]] bool IsVLRPG() const { return sequelType == SequelType::VLRPG; }
  [[nodiscard]] bool IsTidemark() const { return sequelType == SequelType::Tidemark; }
  [[nodiscard]] bool IsHollowdeep() const { return sequelType == SequelType::Hollowdeep; }
  [[nodiscard]] const std::vector<std::u16string>& GetQuestIdSequence() const;

  [[nodiscard]] bool expoBoothMode() const { return expoBoothMode_; }
  void setExpoBoothMode(bool value) { expoBoothMode_ = value; }
  // Left Shift and left Alt held on the logo switch booth mode on, once; nothing switches it off.
  void UpdateBoothSwitch(GameStateId currentState);

  // Per index i in [start, end): the configured text's character i once when bit i mod 32 of
  // indexA is set and once more for indexB. The text is the admin property "game_config_salt",
  // else the salt field.
  [[nodiscard]] std::u16string GetSalt() const;

 private:
  struct EditionSettings {
    std::string configFile;
    std::u16string salt;
  };
  void ReadConfigFile();
  void ConfigureServer() const;

  std::map<SequelType, EditionSettings> editions_;
  bool expoBoothMode_ = false;
};

template <>
struct EnumNames<GameConfig::SequelType> {
  using E = GameConfig::SequelType;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::VLRPG, u"VLRPG"}, {E::Tidemark, u"Tidemark"}, {E::Hollowdeep, u"Hollowdeep"}};
};

}  // namespace glyphrun
