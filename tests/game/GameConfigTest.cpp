// Editions: the shipped configuration and the switch between editions, the code-redemption
// salt taken from the configured text, the server address, the booth switch on the logo, and
// the touch settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Admin.h"
#include "foundation/ServerConfig.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "foundation/core/LogBudget.h"
#include "foundation/Features.h"
#include "game/GameComponents.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {
namespace {

using Edition = GameConfig::SequelType;

// Gathers the log's error entries for the tests to count and keeps the process-wide admin data
// empty around each of them.
class GameConfigTest : public testing::Test {
 protected:
  void SetUp() override {
    LogBudget::ResetForTests();
    // The listener captures this, so TearDown has to remove it before the fixture is destroyed.
    engine::Log::SetListener([this](engine::LogSeverity severity, std::string_view text) {
      if (severity == engine::LogSeverity::Error) errors.emplace_back(text);
    });
    // Admin data can replace the configured salt, so a value left by another test would change
    // what GetSalt returns.
    Admin::data.reset();
  }
  void TearDown() override {
    engine::Log::SetListener({});
    Admin::data.reset();
  }
  // A component with its default fields and no template behind it, for tests that set the fields
  // themselves.
  GameConfig* Plain() { return engine::World::Get().CreateGameObject("Config")->AddComponent<GameConfig>(); }
  std::vector<std::string> errors;
};

TEST_F(GameConfigTest, ShippedConfigurationNamesEachEditionsSaltAndMasks) {
  // The format and the component types have to be registered before Instantiate, which needs both
  // to turn the template's text into components.
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterGameComponents();
  engine::GameObject* object = engine::Templates::Instantiate("Config/GameConfig");
  ASSERT_NE(object, nullptr);
  GameConfig* config = object->GetComponent<GameConfig>();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(GameConfig::singleton(), config);
  EXPECT_TRUE(config->IsVLRPG());
  EXPECT_EQ(config->GetQuestIdSequence().front(), u"virovova_valley");
  EXPECT_EQ(config->GetQuestIdSequence().size(), 8u);
  std::vector<std::u16string> salts;
  for (Edition edition : {Edition::VLRPG, Edition::Tidemark, Edition::Hollowdeep}) {
    // The same component is switched three times, so each switch has to replace what the one
    // before it set. The checks for Hollowdeep below the loop rely on it being last.
    config->SelectEdition(edition);
    EXPECT_EQ(config->sequelType, edition);
    // The range has to hold at least one position, or the salt could not be non-empty.
    EXPECT_LT(config->start, config->end);
    const std::u16string salt = config->GetSalt();
    EXPECT_FALSE(salt.empty());
    salts.push_back(salt);
  }
  EXPECT_NE(salts[0], salts[1]);
  EXPECT_NE(salts[1], salts[2]);
  EXPECT_TRUE(config->IsHollowdeep());
  EXPECT_EQ(config->GetQuestIdSequence(), std::vector<std::u16string>{u"..."});
  config->SelectEdition(Edition::Tidemark);
  EXPECT_EQ(config->GetQuestIdSequence().front(), u"storm_street");
  EXPECT_TRUE(errors.empty());
}

// Xi is the answer when no configuration exists and also for a plain one; of the editions selected
// here, only Tidemark changes it to Coin. The first check has to run before Plain creates the
// component.
TEST_F(GameConfigTest, MainCurrencyFollowsTheEdition) {
  EXPECT_EQ(GameStates::GetResourceByGameScene(), Data::Resource::Xi);  // no configuration
  GameConfig* config = Plain();
  EXPECT_EQ(GameStates::GetResourceByGameScene(), Data::Resource::Xi);
  config->SelectEdition(Edition::Tidemark);
  EXPECT_EQ(GameStates::GetResourceByGameScene(), Data::Resource::Coin);
  config->SelectEdition(Edition::Hollowdeep);
  EXPECT_EQ(GameStates::GetResourceByGameScene(), Data::Resource::Xi);
}

// Letter case is ignored but the whole name has to match: a number, a prefix such as "Tide" or a
// trailing space gives no value.
TEST_F(GameConfigTest, EditionNames) {
  EXPECT_EQ(GameConfig::SequelTypeFromName(u"VLRPG"), Edition::VLRPG);
  EXPECT_EQ(GameConfig::SequelTypeFromName(u"tidemark"), Edition::Tidemark);
  EXPECT_EQ(GameConfig::SequelTypeFromName(u"HOLLOWDEEP"), Edition::Hollowdeep);
  for (const char16_t* bad : {u"", u"1", u"Tide", u"VLRPG "}) {
    EXPECT_FALSE(GameConfig::SequelTypeFromName(bad).has_value());
  }
}

// Bit i of a mask selects the character at index i of the whole text, not of the range, and end is
// exclusive. Masks 0b101 and 0b100 over 0 to 3 select a and c, then c again through the second
// mask, giving "acc". Mask 0b110 over 1 to 3 gives "bc".
TEST_F(GameConfigTest, SaltTakesTheMaskedCharactersOfItsRange) {
  GameConfig* config = Plain();
  config->salt = u"abcdef";
  struct Case {
    int32_t a, b, start, end;
    const char16_t* salt;
  };
  for (const Case& c : {Case{0b101, 0b100, 0, 3, u"acc"}, Case{0b110, 0, 1, 3, u"bc"},
                        Case{-1, -1, 2, 2, u""}, Case{-1, 0, 4, 6, u"ef"}, Case{0, 0, 0, 6, u""}}) {
    config->indexA = c.a;
    config->indexB = c.b;
    config->start = c.start;
    config->end = c.end;
    EXPECT_EQ(config->GetSalt(), c.salt);
  }
  EXPECT_TRUE(errors.empty());

  // A range past the text gives what the text has and says so, however large it is.
  config->indexA = -1;
  // Both ends lie outside the six characters, yet one error is logged for the call. indexB is
  // still 0 from the last case, so each character appears once.
  config->start = -5;
  config->end = 2147483647;
  EXPECT_EQ(config->GetSalt(), u"abcdef");
  EXPECT_EQ(errors.size(), 1u);

  // The admin property replaces the configured text.
  Admin::data = u"{game_config_salt:zyx}";
  // The mask that selects everything is still set, so the range 0 to 3 takes all of "zyx" although
  // the salt field still holds "abcdef".
  config->start = 0;
  config->end = 3;
  EXPECT_EQ(config->GetSalt(), u"zyx");
}

// A file that cannot be found leaves an empty range and so an empty salt. It is reported once, and
// the message names the file.
TEST_F(GameConfigTest, MissingOrBrokenConfigurationFileGivesZeroMasks) {
  GameConfig* config = Plain();
  config->configFile = "Config/Editions/NoSuchEdition";
  config->SelectEdition(Edition::VLRPG);
  EXPECT_EQ(config->end, 0);
  EXPECT_EQ(config->GetSalt(), u"");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("NoSuchEdition"), std::string::npos);
}

// A non-empty environment value wins over the template's field, and an empty one counts as unset.
// A missing final slash is added. An address that is neither http nor https gives an empty result
// and one error; a bad environment value does not fall back to the template's good one.
TEST_F(GameConfigTest, ServerAddressComesFromTheTemplateOrTheEnvironment) {
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterGameComponents();
  struct Case {
    const char* field;  // nullptr: the template has no such field
    const char* env;    // nullptr: unset
    const char* address;
    size_t errors;
  };
  for (const Case& c :
       {Case{nullptr, nullptr, "", 0}, Case{"http://127.0.0.1:8080", nullptr, "http://127.0.0.1:8080/", 0},
        Case{"https://game.example/", "", "https://game.example/", 0},
        Case{"https://game.example/", "http://127.0.0.1:9/", "http://127.0.0.1:9/", 0},
        Case{nullptr, "http://127.0.0.1:9", "http://127.0.0.1:9/", 0}, Case{"game.example", nullptr, "", 1},
        Case{"https://game.example/", "ftp://x/", "", 1}}) {
    SCOPED_TRACE(std::string(c.field ? c.field : "-") + " / " + (c.env ? c.env : "-"));
    // Starts each case from a stale address, so the cases that expect an empty one prove that it
    // was overwritten.
    ServerConfig::SetBaseAddress("http://left.over/");
    if (c.env) {
      // The last argument makes setenv replace a value that is already in the environment.
      setenv("GLYPHRUN_SERVER_URL", c.env, 1);
    } else {
      unsetenv("GLYPHRUN_SERVER_URL");
    }
    errors.clear();
    std::string text = "{type:GameConfig";
    // The address is quoted because it contains colons, which separate keys from values in this
    // format.
    if (c.field) text += std::string(",serverBaseAddress:\"") + c.field + "\"";
    text += "}";
    std::string error;
    const auto parsed = engine::Templates::Parse(engine::Utf8ToUtf16(text), "Config/Test", error);
    ASSERT_TRUE(parsed.has_value()) << error;
    ASSERT_NE(engine::Templates::Instantiate(*parsed), nullptr);
    EXPECT_EQ(ServerConfig::BaseAddress(), c.address);
    EXPECT_EQ(errors.size(), c.errors);
    // Clears this case's objects away before the next case instantiates its own.
    engine::World::Reset();
  }
  // The environment and the server address belong to the whole process, so both are put back for
  // the tests that follow.
  unsetenv("GLYPHRUN_SERVER_URL");
  ServerConfig::SetBaseAddress("");
}

TEST_F(GameConfigTest, BoothModeSwitchesOnOnTheLogoOnly) {
  GameConfig* config = Plain();
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::LeftShift, true);
  config->UpdateBoothSwitch(GameStates::State::Logo);
  EXPECT_FALSE(config->expoBoothMode());  // Alt is not held
  engine::Input::KeyEvent(engine::KeyCode::LeftAlt, true);
  // Both keys are held now, so only the state can be what keeps the mode off.
  config->UpdateBoothSwitch(GameStates::State::MainMenu);
  EXPECT_FALSE(config->expoBoothMode());
  config->UpdateBoothSwitch(GameStates::State::Logo);
  EXPECT_TRUE(config->expoBoothMode());
  EXPECT_EQ(GameplayActionMessages::lastMessage, u" demo");
  EXPECT_TRUE(ColorConstants::Equal(GameplayActionMessages::lastColor, ColorConstants::green));
  EXPECT_EQ(GameplayActionMessages::lastDuration, 8.0f);
  // Emptied so that a second message from the next call would show.
  GameplayActionMessages::lastMessage.clear();
  config->UpdateBoothSwitch(GameStates::State::Logo);
  EXPECT_TRUE(GameplayActionMessages::lastMessage.empty());  // once
}

TEST_F(GameConfigTest, TouchSettingsFollowThePointer) {
  // A mouse left over from another test would make the touch half below fail.
  ASSERT_EQ(AsciiMouse::singleton, nullptr);
  EXPECT_TRUE(Features::IS_TOUCH_MACRO());
  EXPECT_TRUE(Features::SCROLL_BY_DRAGGING());
  EXPECT_EQ(Features::SCROLL_BY_DRAG_DELAY(), 1);
  EXPECT_EQ(Features::ITEM_DRAG_AUTO_INIT_NO_MOVE_TICS(), 20);
  EXPECT_EQ(Features::ITEM_DRAG_MIN_TICS_WITHOUT_MOVE(), 4);
  AsciiMouse mouse;
  // The singleton points at a local object and has to be cleared before the function returns. The
  // checks in between use EXPECT, which does not return early, so the clearing is always reached.
  AsciiMouse::singleton = &mouse;
  EXPECT_FALSE(Features::IS_TOUCH_MACRO());
  EXPECT_EQ(Features::SCROLL_BY_DRAG_DELAY(), 0);
  EXPECT_EQ(Features::ITEM_DRAG_AUTO_INIT_NO_MOVE_TICS(), 10);
  EXPECT_EQ(Features::ITEM_DRAG_MIN_TICS_WITHOUT_MOVE(), 0);
  AsciiMouse::singleton = nullptr;
}

}  // namespace
}  // namespace glyphrun
