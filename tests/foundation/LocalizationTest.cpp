// Language sheets: the component's loads (English on creation, the chosen language on
// request, a switch, retries and the failure message), the sheet record, garbage given to the
// sheet reader, and the English sheets the game ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Localization.h"
#include "foundation/Te.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/LogBudget.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {
namespace {

namespace fs = std::filesystem;

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Te::ResetAll();
    LogBudget::ResetForTests();
    GameplayActionMessages::lastMessage.clear();
    savedRoots = engine::Assets::Roots();
    root = fs::temp_directory_path() / ("glyphrun_localization_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Localization");
    engine::Assets::SetRoots({root});
    engine::Log::SetListener([this](engine::LogSeverity severity, std::string_view text) {
      logs.emplace_back(std::string(severity == engine::LogSeverity::Error     ? "E:"
                                    : severity == engine::LogSeverity::Warning ? "W:"
                                                                               : "I:") +
                        std::string(text));
    });
  }
  void TearDown() override {
    engine::World::Reset();
    engine::Log::SetListener({});
    engine::Assets::SetRoots(savedRoots);
    fs::remove_all(root);
    Te::ResetAll();
  }

  void WriteSheet(const std::string& name, const std::string& text) {
    std::ofstream(root / "Localization" / (name + ".txt")) << text;
    engine::Assets::Rescan();
  }

  Localization* Create() {
    auto* object = engine::World::Get().CreateGameObject("Localization");
    return object->AddComponent<Localization>();
  }

  // Sheet loads finish on later frames; the bound keeps a broken retry loop from hanging.
  void RunUntilIdle(Localization* localization) {
    for (int frame = 0; frame < 50 && localization->IsBusy(); ++frame) engine::World::Get().Frame(1.0f / 60);
    EXPECT_FALSE(localization->IsBusy());
  }

  bool Logged(const std::string& entry) const {
    for (const auto& line : logs) {
      if (line == entry) return true;
    }
    return false;
  }

  std::vector<fs::path> savedRoots;
  fs::path root;
  std::vector<std::string> logs;
};

TEST_F(LocalizationTest, EnglishOnCreationThenTheChosenLanguage) {
  WriteSheet("EN_General", "{id:EN,sheet:General,display_name:English,texts:[tid_hi,Hello,tid_bye,Bye]}");
  WriteSheet("EN_Items", "{id:EN,sheet:Items,display_name:English,texts:[tid_sword,Sword]}");
  WriteSheet("FR_General",
             "{id:FR,sheet:General,display_name:Fran\xc3\xa7"
             "ais,texts:[tid_hi,Bonjour,tid_bye,#]}");
  Localization* localization = Create();
  EXPECT_EQ(Localization::singleton(), localization);
  EXPECT_TRUE(localization->IsBusy());
  RunUntilIdle(localization);
  EXPECT_EQ(Te::xt(u"tid_hi"), u"Hello");
  EXPECT_EQ(Te::xt(u"tid_sword"), u"Sword");
  EXPECT_EQ(Te::id, u"");  // English is only the fallback until a language is chosen
  // Four English sheets are missing: each is tried six times, then reported.
  EXPECT_EQ(GameplayActionMessages::lastMessage.rfind(u"Failed to load texts file EN_", 0), 0u);

  localization->SetLanguage(u"FR");
  EXPECT_TRUE(Logged("I:Loading language: FR"));
  RunUntilIdle(localization);
  EXPECT_EQ(Te::id, u"FR");
  EXPECT_EQ(Te::displayName, u"Français");
  EXPECT_EQ(Te::xt(u"tid_hi"), u"Bonjour");
  EXPECT_EQ(Te::xt(u"Hello"), u"Bonjour");
  EXPECT_EQ(Te::xt(u"tid_bye"), u"Bye");      // "#": untranslated
  EXPECT_EQ(Te::xt(u"tid_sword"), u"Sword");  // sheet missing: English
  EXPECT_EQ(GameplayActionMessages::lastMessage.rfind(u"Failed to load texts file FR_", 0), 0u);

  logs.clear();
  localization->SetLanguage(u"FR");
  EXPECT_FALSE(localization->IsBusy());
  EXPECT_TRUE(Logged("W:Language is already FR"));
}

TEST_F(LocalizationTest, RetriesUntilTheSheetArrives) {
  for (const char* sheet : {"General", "Characters", "Community", "Info", "Items", "Quests"}) {
    WriteSheet(std::string("EN_") + sheet,
               std::string("{id:EN,sheet:") + sheet + ",display_name:English,texts:[]}");
  }
  WriteSheet("DE_General", "{id:DE,sheet:General,display_name:Deutsch,texts:[tid_hi,Hallo]}");
  engine::Assets::FailLoads("Localization/DE_General");
  Localization* localization = Create();
  RunUntilIdle(localization);
  EXPECT_TRUE(GameplayActionMessages::lastMessage.empty());
  localization->SetLanguage(u"DE");
  // Let a few attempts fail, then let the file through: a later attempt succeeds.
  engine::World::Get().Frame(1.0f / 60);
  engine::Assets::ClearFailures();
  RunUntilIdle(localization);
  EXPECT_EQ(Te::xt(u"tid_hi"), u"Hallo");
}

// The texts are replaced whole when the new language's sheets arrive: until then the old ones
// answer, a language that ships no sheet changes nothing, and the latest choice wins.
TEST_F(LocalizationTest, ASwitchReplacesTheTextsAsTheNewOnesArrive) {
  WriteSheet("EN_General", "{id:EN,sheet:General,display_name:English,texts:[tid_hi,Hello]}");
  WriteSheet("FR_General", "{id:FR,sheet:General,display_name:French,texts:[tid_hi,Bonjour]}");
  WriteSheet("DE_General", "{id:DE,sheet:General,display_name:Deutsch,texts:[tid_hi,Hallo]}");
  Localization* localization = Create();
  localization->SetLanguage(u"FR");
  RunUntilIdle(localization);
  logs.clear();

  localization->SetLanguage(u"DE");
  EXPECT_EQ(Te::xt(u"Hello"), u"Bonjour");
  RunUntilIdle(localization);
  EXPECT_EQ(Te::xt(u"Hello"), u"Hallo");

  localization->SetLanguage(u"RU");
  EXPECT_EQ(Te::xt(u"Hello"), u"Hallo");
  RunUntilIdle(localization);
  EXPECT_EQ(Te::id, u"DE");
  EXPECT_EQ(Te::xt(u"Hello"), u"Hallo");

  localization->SetLanguage(u"FR");
  localization->SetLanguage(u"DE");  // already active: the switch to French is called off
  RunUntilIdle(localization);
  EXPECT_EQ(Te::xt(u"Hello"), u"Hallo");
  localization->SetLanguage(u"FR");
  localization->SetLanguage(u"IT");
  RunUntilIdle(localization);
  EXPECT_EQ(Te::id, u"DE") << "Italian ships no sheet and French was replaced by it";
  for (const std::string& line : logs) EXPECT_NE(line.rfind("E:", 0), 0u) << line;
}

TEST_F(LocalizationTest, UnknownLanguageIsRefused) {
  Localization* localization = Create();
  RunUntilIdle(localization);
  logs.clear();
  localization->SetLanguage(u"../EN");
  EXPECT_FALSE(localization->IsBusy());
  EXPECT_TRUE(Logged("E:Unknown language ../EN; the texts stay as they are"));
}

TEST_F(LocalizationTest, BrokenSheetFallsBackToEnglish) {
  WriteSheet("EN_General", "{id:EN,sheet:General,display_name:English,texts:[tid_hi,Hello]}");
  WriteSheet("IT_General", "{id:IT,sheet:General,display_name:\"Italiana,texts:[tid_hi,Ciao]}");
  Localization* localization = Create();
  RunUntilIdle(localization);
  localization->SetLanguage(u"IT");
  RunUntilIdle(localization);
  EXPECT_EQ(Te::xt(u"tid_hi"), u"Hello");
  bool reported = false;
  for (const auto& line : logs) reported |= line.rfind("E:Failed to read texts file IT_General: ", 0) == 0;
  EXPECT_TRUE(reported);
}

TEST(LocalizationLanguagesTest, IdsAndDisplayNames) {
  EXPECT_TRUE(Localization::IsValidLanguage(u"TK"));
  EXPECT_FALSE(Localization::IsValidLanguage(u"TR"));
  EXPECT_FALSE(Localization::HasLanguage(u"en"));
  EXPECT_EQ(Localization::GetLanguageDisplayName(u"TK"), u"Türkçe");
  EXPECT_EQ(Localization::GetLanguageDisplayName(u"TH"), u"แบบไทย");
  EXPECT_EQ(Localization::GetLanguageDisplayName(u"XX"), std::nullopt);
}

TEST(LocalizationFileTest, RoundTrip) {
  const LocalizationFile file{
      u"ES-EU",
      u"Quests",
      u"Español (EU)",
      {u"// note", u"-", u"tid_a", u"Uno, dos", u"tid_b", u"[x]", u"tid_c", u" padded "}};
  const LocalizationFile back = LocalizationFile::FromString(file.ToString());
  EXPECT_EQ(back.id, file.id);
  EXPECT_EQ(back.sheet, file.sheet);
  EXPECT_EQ(back.displayName, file.displayName);
  EXPECT_EQ(back.texts, file.texts);
}

// Garbage ends in a reader error or in a neutral sheet; never a crash, a hang or a deep stack.
TEST(LocalizationFileTest, GarbageEndsInAnErrorOrANeutralSheet) {
  LogBudget::ResetForTests();
  engine::Log::SetListener([](engine::LogSeverity, std::string_view) {});
  const std::u16string megabyteOfBrackets(1 << 20, u'[');
  const std::u16string megabyteOfOneLetter(1 << 20, u'a');
  const std::u16string cases[] = {
      u"",
      u"{",
      u"{id:EN,texts:[tid_a,A",
      u"{id:EN,texts:[tid_a,\"A]}",
      u"{id:\"EN,texts:[tid_a,A]}",
      u"}}}]]]{id:EN}",
      u"{texts:[[[[[]]]]}",
      u"{texts:tid_a}",
      u"{texts:[\"a\" \"b\",\"c]}",
      u"\"\"\"\"",
      u"{id:EN,texts:[tid_a,A]}garbage\"",
      u"{id:{texts:[tid_a,A]}",
      megabyteOfBrackets,
      u"{texts:" + megabyteOfBrackets + u"}",
      megabyteOfOneLetter,
      u"{id:" + megabyteOfOneLetter,
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(engine::Utf16ToUtf8(text.substr(0, 40)));
    try {
      const LocalizationFile file = LocalizationFile::FromString(text);
      Te::ResetAll();
      Te::InitEnglish(file);
      Te::Load(file);
      (void)Te::xt(u"tid_a");
    } catch (const FormatError&) {
      // the reader's error for an unclosed quote
    }
  }
  Te::ResetAll();
  engine::Log::SetListener({});
}

// The shipped English sheets read cleanly (every comment paired with "-"), each names its own sheet, and the ids the
// foundation itself uses have texts.
TEST(ShippedEnglishSheetsTest, ReadCleanly) {
  LogBudget::ResetForTests();
  std::vector<std::string> errors;
  engine::Log::SetListener([&errors](engine::LogSeverity severity, std::string_view text) {
    if (severity != engine::LogSeverity::Info) errors.emplace_back(text);
  });
  Te::ResetAll();
  for (auto sheet : Localization::SHEET_NAMES) {
    const std::string path = "Localization/EN_" + engine::Utf16ToUtf8(sheet);
    const auto text = engine::Assets::LoadText(path);
    ASSERT_TRUE(text.has_value()) << path;
    const LocalizationFile file = LocalizationFile::FromString(engine::Utf8ToUtf16(*text));
    EXPECT_EQ(file.id, u"EN") << path;
    EXPECT_EQ(file.sheet, sheet) << path;
    EXPECT_EQ(file.displayName, u"English") << path;
    EXPECT_EQ(file.texts.size() % 2, 0u) << path;
    // A comment is a pair of its own: one without its "-" takes the next id as its text.
    for (size_t i = 0; i + 1 < file.texts.size(); i += 2) {
      if (file.texts[i].starts_with(u"//")) {
        EXPECT_EQ(file.texts[i + 1], u"-") << path << ": " << engine::Utf16ToUtf8(file.texts[i]);
      }
    }
    Te::InitEnglish(file);
    Te::Load(file);
  }
  for (const char16_t* tid :
       {u"tid_time_suffix_days", u"tid_time_suffix_hours", u"tid_time_suffix_minutes",
        u"tid_time_suffix_seconds", u"tid_location_complete_f", u"tid_location_complete_m"}) {
    EXPECT_TRUE(Te::HasTID(tid)) << engine::Utf16ToUtf8(tid);
    EXPECT_NE(Te::xt(tid), tid);
  }
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  engine::Log::SetListener({});
  Te::ResetAll();
}

}  // namespace
}  // namespace glyphrun
