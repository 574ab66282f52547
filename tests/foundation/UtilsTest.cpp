// Utils: logging entry points, line breaking, durations and numbers, colours, digests,
// random strings, forms, folder copies, resolutions, the frame-time guard and shuffling.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/ListExtensions.h"
#include "foundation/LocalizationFile.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {
namespace {

using Lines = std::vector<std::u16string>;

// Fixture for state that lives in statics: engine, log budget and localized texts are reset around
// each test, so tests can run in any order. While a test runs, a listener copies each engine log
// line into log, which is how the tests see what Utils wrote.
class UtilsTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineForTests();
    LogBudget::ResetForTests();
    // The listener captures this, so it must not outlive the fixture. The text arrives as a view
    // and is stored as an owned string.
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) { log.emplace_back(s, t); });
  }
  void TearDown() override {
    // Detached first, because the lambda points into a fixture that is destroyed right after
    // TearDown.
    engine::Log::SetListener({});
    engine::ResetEngineForTests();
    // Durations loads English texts into Te, and later tests must not inherit them.
    Te::ResetAll();
  }
  std::vector<std::pair<engine::LogSeverity, std::string>> log;
};

TEST_F(UtilsTest, NullMessagesAreNeitherLoggedNorCounted) {
  // The casts give the null a character type, wide for Log and narrow for LogError, so that the
  // call resolves to a text argument.
  Utils::Log(static_cast<const char16_t*>(nullptr));
  Utils::LogError(static_cast<const char*>(nullptr));
  Utils::LogIfEditor(u"chatty");
  EXPECT_TRUE(log.empty());
  // Checked before the two real messages below, which do get through and arrive in call order.
  EXPECT_EQ(LogBudget::LogSize(), 0);
  Utils::LogWarning(u"w");
  Utils::LogError("e");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].first, engine::LogSeverity::Warning);
  EXPECT_EQ(log[1].first, engine::LogSeverity::Error);
}

TEST_F(UtilsTest, LineBreaking) {
  // Width counts characters per line. A break replaces the last space that fits: "a b c d" at 3
  // keeps "a b" and turns the next space into the break. A word longer than the width is cut hard,
  // and width 0 behaves as 1. A backslash followed by n becomes a real break, and an existing
  // break restarts the count. In "one  two" at 4 the first space still fits, so only the second is
  // replaced.
  const struct {
    std::u16string_view text;
    int width;
    std::u16string_view broken;
  } cases[] = {
      {u"aaaa bbbb", 4, u"aaaa\nbbbb"},
      {u"abcdefgh", 3, u"abc\ndef\ngh"},
      {u"ab\\ncd", 10, u"ab\ncd"},
      {u"ab\\n\\ncd", 10, u"ab\n\ncd"},
      {u"a b c d", 3, u"a b\nc d"},
      {u"abc", 0, u"a\nb\nc"},
      {u"line\nbreak here", 20, u"line\nbreak here"},
      {u"aaa\nbbbbbb", 4, u"aaa\nbbbb\nbb"},
      {u"one two three", 7, u"one two\nthree"},
      {u"one  two", 4, u"one \ntwo"},
      {u"", 5, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::U8(Utils::InsertLineBreaks(c.text, c.width)), engine::U8(c.broken))
        << engine::U8(c.text);
  }
  EXPECT_EQ(Utils::BreakIntoLines(u"aaaa bbbb", 4), (Lines{u"aaaa", u"bbbb"}));
  // Many lines do not recurse once per line.
  std::u16string many;
  // "word word" is exactly 9 characters, so the space after every second word becomes a break:
  // 200000 words give 100000 full lines plus one empty line.
  for (int i = 0; i < 200000; ++i) many += u"word ";
  const Lines lines = Utils::BreakIntoLines(many, 9);
  ASSERT_EQ(lines.size(), 100001u);  // the final space breaks once more, before nothing
  EXPECT_EQ(lines.front(), u"word word");
  EXPECT_EQ(lines.back(), u"");
}

TEST_F(UtilsTest, Durations) {
  LocalizationFile english;
  english.id = u"EN";
  english.sheet = u"General";
  // The list is flat and alternates text id and text, so entries must be added in pairs.
  english.texts = {u"tid_time_suffix_days",    u"d", u"tid_time_suffix_hours",   u"h",
                   u"tid_time_suffix_minutes", u"m", u"tid_time_suffix_seconds", u"s"};
  Te::InitEnglish(english);
  // The casual form shows the two largest units, and precise allows a third: 90061 is 86400 + 3600
  // + 60 + 1, so it reads "1d 1h" or "1d 1h 1m". Without precise a zero second unit is dropped
  // after hours and days, but minutes keep it, as in "1m 0s".
  const struct {
    int32_t seconds;
    bool precise;
    std::u16string_view text;
  } cases[] = {
      {5, false, u"5s"},          {-5, false, u"-5s"},      {60, false, u"1m 0s"},     {61, false, u"1m 1s"},
      {3600, false, u"1h"},       {3660, false, u"1h 1m"},  {3600, true, u"1h 0m 0s"}, {86400, false, u"1d"},
      {90061, true, u"1d 1h 1m"}, {90061, false, u"1d 1h"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::FormatTimeCasual(c.seconds, c.precise), c.text) << c.seconds;
  }
  // The leading unit is not padded and the later ones have two digits. Hours appear only when
  // there are some, and they do not roll over into days: 90000 / 3600 is 25.
  EXPECT_EQ(Utils::FormatTimeDigital(59), u"0:59");
  EXPECT_EQ(Utils::FormatTimeDigital(600), u"10:00");
  EXPECT_EQ(Utils::FormatTimeDigital(3601), u"1:00:01");
  EXPECT_EQ(Utils::FormatTimeDigital(90000), u"25:00:00");
}

TEST_F(UtilsTest, NumbersAndYears) {
  // Grouping applies to positive amounts only, so -5000 stays without a comma. 1005 checks that
  // zeros inside a group survive.
  const std::pair<int64_t, std::u16string_view> cases[] = {
      {0, u"0"},
      {999, u"999"},
      {1000, u"1,000"},
      {1005, u"1,005"},
      {-5000, u"-5000"},
      {1234567, u"1,234,567"},
      {INT64_MAX, u"9,223,372,036,854,775,807"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(Utils::FormatNumber(amount), text);
  EXPECT_EQ(Utils::GetYearAbbreviated(engine::DateTime::FromParts(2024, 1, 1)), u"24");
  // 2024 loses its century but 2100 keeps all four digits, and year 7 gets no leading zero.
  EXPECT_EQ(Utils::GetYearAbbreviated(engine::DateTime::FromParts(2100, 1, 1)), u"2100");
  EXPECT_EQ(Utils::GetYearAbbreviated(engine::DateTime::FromParts(7, 1, 1)), u"7");
  EXPECT_EQ(Utils::Join(u", ", std::vector<int>{1, 2, 3}), u"1, 2, 3");
  EXPECT_EQ(Utils::Join(u"-", std::vector<std::u16string>{}), u"");
}

TEST_F(UtilsTest, ColourWords) {
  auto same = [](const engine::Color& a, const engine::Color& b) { return ColorConstants::Equal(a, b); };
  // After "#", cyan and red are words for rarity colours, while the bare name further down gives
  // plain cyan (0, 1, 1).
  EXPECT_TRUE(same(Utils::ConvertColor(u"#cyan"), ColorConstants::rarityUncommon));
  EXPECT_TRUE(same(Utils::ConvertColor(u"#red"), ColorConstants::rarityLegendary));
  // The two hexadecimal digits after "#rain" set red, green and blue alike: 80 is 128, a mid grey.
  // Anything but two valid digits yields the invalid colour.
  EXPECT_TRUE(same(Utils::ConvertColor(u"#rain80"), engine::Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f)));
  EXPECT_TRUE(same(Utils::ConvertColor(u"#rainzz"), ColorConstants::invalid));
  EXPECT_TRUE(same(Utils::ConvertColor(u"#rain8"), ColorConstants::invalid));
  // not the colour word: a "#" text is hexadecimal only; the bare name is read in any case
  EXPECT_TRUE(same(Utils::ConvertColor(u"#Cyan"), ColorConstants::invalid));
  EXPECT_TRUE(same(Utils::ConvertColor(u"Cyan"), engine::Color(0, 1, 1)));
  // In the three-digit form F stands for a full channel. Eight digits add alpha last, here 0x80 =
  // 128 of 255.
  EXPECT_TRUE(same(Utils::ConvertColor(u"#F00"), engine::Color(1, 0, 0)));
  EXPECT_TRUE(same(Utils::ConvertColor(u"#00FF0080"), engine::Color(0, 1, 0, 128 / 255.0f)));
  EXPECT_TRUE(same(Utils::ConvertColor(u"nonsense"), ColorConstants::invalid));
}

TEST_F(UtilsTest, DigestsAndRandomStrings) {
  EXPECT_EQ(Utils::MD5(u""), u"d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Utils::MD5(u"The quick brown fox jumps over the lazy dog"), u"9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(Utils::MD5(u"\u00e9"), u"66ddcd97cfdeabb2f6fb8a999b4bc76f");  // UTF-8 bytes C3 A9
  const std::u16string a = Utils::RandomString(64);
  ASSERT_EQ(a.size(), 64u);
  for (char16_t c : a)
    EXPECT_TRUE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'));
  // Two equal draws of 64 characters from 62 symbols are too unlikely to make this check flaky.
  EXPECT_NE(a, Utils::RandomString(64));
  EXPECT_EQ(Utils::RandomString(0), u"");
}

TEST_F(UtilsTest, FormsCarryTheCacheBuster) {
  // A pinned local time makes the tick count in field "t" predictable.
  engine::Clock::UseFake().SetLocalNow(engine::DateTime::FromParts(2024, 6, 15));
  const WebForm cached = Utils::GetWWWForm(true);
  EXPECT_TRUE(cached.Fields().empty());
  const WebForm fresh = Utils::GetWWWForm(false);
  ASSERT_NE(fresh.Find("t"), nullptr);
  EXPECT_EQ(*fresh.Find("t"), std::to_string(engine::DateTime::FromParts(2024, 6, 15).Ticks()));
  WebForm form;
  // A space becomes "+", the separators "&" and "=" are escaped so they cannot split the field,
  // and é is escaped as its two UTF-8 bytes.
  form.AddField("err", u"a b&c=\u00e9");
  EXPECT_EQ(form.Encode(), "err=a+b%26c%3D%C3%A9");
}

TEST_F(UtilsTest, DirectoryCopy) {
  namespace fs = std::filesystem;
  // The process id keeps parallel runs apart, and remove_all clears what an aborted run with the
  // same id may have left.
  const fs::path root = fs::temp_directory_path() / ("glyphrun_utils_copy_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "src/sub");
  // Each temporary stream closes at the end of its statement, so the content is on disk before the
  // copy starts.
  std::ofstream(root / "src/a.txt") << "a";
  std::ofstream(root / "src/skip.tmp") << "x";
  std::ofstream(root / "src/sub/b.txt") << "b";
  // The link points back to its own ancestor, so following it would descend without end.
  fs::create_directory_symlink(root / "src", root / "src/sub/loop");  // must not be followed

  Utils::DirectoryCopy(root / "src", root / "flat", false);
  EXPECT_TRUE(fs::exists(root / "flat/a.txt"));
  EXPECT_FALSE(fs::exists(root / "flat/sub"));

  // The filter decides per file, and returning false leaves that file out of the copy.
  Utils::DirectoryCopy(root / "src", root / "deep", true,
                       [](const fs::path& file, const fs::path&) { return file.extension() != ".tmp"; });
  EXPECT_TRUE(fs::exists(root / "deep/sub/b.txt"));
  EXPECT_FALSE(fs::exists(root / "deep/skip.tmp"));
  EXPECT_FALSE(fs::exists(root / "deep/sub/loop"));

  // A plain try block instead of EXPECT_THROW, because the message is checked too; ADD_FAILURE
  // catches the case where nothing is thrown.
  try {
    Utils::DirectoryCopy(root / "missing", root / "x", true);
    ADD_FAILURE();
  } catch (const DirectoryNotFoundError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Source directory does not exist or could not be found: " + (root / "missing").string());
  }
  fs::remove_all(root);
}

TEST_F(UtilsTest, ResolutionsWithoutDuplicates) {
  // Duplicates are judged by width and height alone. The first entry of a size wins, so 800x600
  // keeps 60 although 75 and 50 follow, and the order of first appearance stays.
  engine::Screen::SetResolutions({{800, 600, 60}, {800, 600, 75}, {1024, 768, 60}, {800, 600, 50}});
  EXPECT_EQ(Utils::GetScreenResolutions(false).size(), 4u);
  const auto unique = Utils::GetScreenResolutions(true);
  ASSERT_EQ(unique.size(), 2u);
  EXPECT_EQ(unique[0], (engine::Resolution{800, 600, 60}));
  EXPECT_EQ(unique[1], (engine::Resolution{1024, 768, 60}));
}

TEST_F(UtilsTest, FrameTimeGuard) {
  // The counter is static and limits the messages, so it starts from zero here and is put back at
  // the end.
  Utils::smallDeltaTimeLogCount = 0;
  engine::Time::BeginFrame(0.0f);
  // A zero frame time is replaced by 1/60 on every call, but only the first ten of the twelve
  // calls log.
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(Utils::deltaTime(), 1.0f / 60.0f);
  ASSERT_EQ(log.size(), 10u);
  // rfind with position 0 tests for a prefix: the tenth message announces that it is the last, and
  // the ninth does not.
  EXPECT_EQ(log[9].second.rfind("(FINAL LOG OF THIS TYPE) ", 0), 0u);
  EXPECT_EQ(log[8].second.find("FINAL"), std::string::npos);
  engine::Time::SetTimeScale(0.5f);  // paused or slowed: the engine's value stands
  engine::Time::BeginFrame(0.0f);
  EXPECT_EQ(Utils::deltaTime(), engine::Time::deltaTime());
  engine::Time::SetTimeScale(1.0f);
  engine::Time::BeginFrame(0.02f);
  EXPECT_FLOAT_EQ(Utils::deltaTime(), 0.02f);
  Utils::smallDeltaTimeLogCount = 0;
}

TEST_F(UtilsTest, ShuffleIsAPermutationFromTheEnd) {
  // A fixed seed lets the test replay the same draws below. The list extensions take ownership of
  // the generator.
  ListExtensions::SetRng(std::make_unique<engine::SubtractiveRandom>(7));
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  ListExtensions::Shuffle(list);
  EXPECT_EQ(std::multiset<int>(list.begin(), list.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // the same draws by hand: k from 0..n-1 swapped with n-1, n from the count down to 2
  engine::SubtractiveRandom replay(7);
  std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8};
  // The loop stops at n = 2. One draw more or less, or another order, would pair the draws with
  // other positions and give another permutation.
  for (size_t n = expected.size(); n > 1; --n)
    std::swap(expected[replay.Next(static_cast<int>(n))], expected[n - 1]);
  EXPECT_EQ(list, expected);
  std::vector<int> one{9};
  ListExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{9});
  // Removes the seeded generator so that later shuffles do not continue its sequence.
  ListExtensions::SetRng(nullptr);
}

}  // namespace
}  // namespace glyphrun
