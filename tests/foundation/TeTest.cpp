// Text lookup: the English-text hash, the fallbacks of Te::xt, embedded ids (bounded), sheet
// conventions ("//", "#", "(F)", backslash-n) and the errors the sheets log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/core/LogBudget.h"

namespace glyphrun {
namespace {

// Drives Te through small in-memory sheets: English is set by InitEnglish, a translation is put on
// top by Load, and lookups go through Te::xt and its helpers. Te is static, so the fixture resets
// it before and after each test. Only log lines of Error severity are gathered, which lets tests
// count reports exactly. Lookups depend on what was loaded before them, so the order of
// InitEnglish, Load and Clear within a test matters.
class TeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Te::ResetAll();
    LogBudget::ResetForTests();
    engine::Log::SetListener([this](engine::LogSeverity severity, std::string_view text) {
      if (severity == engine::LogSeverity::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    engine::Log::SetListener({});
    Te::ResetAll();
  }

  static LocalizationFile Sheet(std::u16string language, std::vector<std::u16string> texts) {
    // Built before the return because language is moved from there. The braces are evaluated left
    // to right, so a name built inside them would read the moved string.
    std::u16string displayName = u"Lang " + language;
    return {std::move(language), u"General", std::move(displayName), std::move(texts)};
  }

  std::vector<std::string> errors;
};

TEST_F(TeTest, EnglishTextHash) {
  // Fixed numbers pin the hash itself, so a change to the algorithm shows here even if it agrees
  // with itself.
  EXPECT_EQ(Te::GetKey(u""), 757602046);
  EXPECT_EQ(Te::GetKey(u"abc"), -320589142);
  // A manual break hashes like the line feed it stands for.
  EXPECT_EQ(Te::GetKey(u"two\\nlines"), Te::GetKey(u"two\nlines"));
  // A backslash followed by a letter other than n is not a break.
  EXPECT_NE(Te::GetKey(u"two\\lines"), Te::GetKey(u"two\nlines"));
  // Only the first 1024 values count.
  const std::u16string longText(1024, u'x');
  // The texts differ only in value 1025, which the hash ignores.
  EXPECT_EQ(Te::GetKey(longText + u"a"), Te::GetKey(longText + u"b"));
  // With one x fewer the differing letter is value 1024 and still counts, so the bound is exact.
  EXPECT_NE(Te::GetKey(longText.substr(1) + u"a"), Te::GetKey(longText.substr(1) + u"b"));
}

TEST_F(TeTest, LookupFallbacks) {
  Te::InitEnglish(Sheet(u"EN", {u"tid_city", u"City", u"tid_hello", u"Hello", u"tid_bye", u"Goodbye",
                                u"tid_lines", u"One\\nTwo"}));
  // Until a sheet of the chosen language arrives no language is active: nothing is missing.
  EXPECT_EQ(Te::xt(u"Hello"), u"Hello");
  EXPECT_TRUE(errors.empty());
  // The "#" marks tid_hello as not translated, and tid_bye is left out altogether. Both ways of
  // missing a translation are needed below.
  Te::Load(Sheet(u"ES-EU", {u"tid_city", u"Ciudad", u"tid_hello", u"#"}));
  struct Case {
    const char* name;
    std::u16string in;
    std::u16string out;
    // Whether a plain lookup reports one error.
    bool logs;
  };
  // Lookups by id fall back to English without a report. English text is hashed to find its id
  // first: "City" leads to tid_city and so to Ciudad. If the hash finds an id without a
  // translation, the text comes back unchanged and an error is logged. "just text" matches no hash
  // and passes quietly.
  const Case cases[] = {
      {"translated id", u"tid_city", u"Ciudad", false},
      {"untranslated id gives English", u"tid_hello", u"Hello", false},
      {"id missing in the sheet gives English", u"tid_bye", u"Goodbye", false},
      {"unknown id shows itself", u"tid_nowhere", u"tid_nowhere", false},
      {"English text through its hash", u"City", u"Ciudad", false},
      {"English text without translation", u"Hello", u"Hello", true},
      {"English text with a real line feed", u"One\nTwo", u"One\nTwo", true},
      {"other text passes", u"just text", u"just text", false},
      {"empty", u"", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    EXPECT_EQ(Te::xt(c.in), c.out);
    EXPECT_EQ(errors.size(), c.logs ? 1u : 0u);
    errors.clear();
    // The second argument suppresses the report and must not change the result.
    EXPECT_EQ(Te::xt(c.in, true), c.out);
    EXPECT_TRUE(errors.empty());
  }
  ASSERT_FALSE(errors.size());
  errors.clear();
  (void)Te::xt(u"Hello");
  ASSERT_EQ(errors.size(), 1u);
  // The caller passed only "Hello", so the id in the message shows that it was found through the
  // hash.
  EXPECT_EQ(errors[0], "Found tid_hello, but there's no corresponding localized text.");
}

TEST_F(TeTest, EmbeddedIds) {
  // tid_self contains itself, and tid_ping and tid_pong contain each other, so expansion without a
  // bound would not end.
  Te::InitEnglish(Sheet(u"EN", {u"tid_a", u"A", u"tid_b", u"B", u"tid_pair", u"<tid_a>+<tid_b>", u"tid_self",
                                u"[<tid_self>]", u"tid_ping", u"<tid_pong>", u"tid_pong", u"<tid_ping>"}));
  // An empty sheet is enough to make a language active; the texts then come from the English
  // fallback.
  Te::Load(Sheet(u"EN", {}));
  struct Case {
    const char* name;
    std::u16string in;
    std::u16string out;
  };
  // In the last case A, B, A+B and the unknown tid_c use up the four replacements, so tid_d and
  // tid_e keep their brackets. An unknown id thus counts as one, while the two ids inside tid_pair
  // do not count against the outer text.
  const Case cases[] = {
      {"one id twice, another once", u"<tid_a>-<tid_b>-<tid_a>", u"A-B-A"},
      {"nested through another text", u"(<tid_pair>)", u"(A+B)"},
      {"no closing bracket", u"x <tid_a y", u"x <tid_a y"},
      {"unknown id", u"<tid_zzz>!", u"tid_zzz!"},
      {"break after expansion", u"<tid_a>\\n<tid_b>", u"A\nB"},
      {"at most four replacements", u"<tid_a><tid_b><tid_pair><tid_c><tid_d><tid_e>",
       u"ABA+Btid_c<tid_d><tid_e>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Te::xt(c.in), c.out);
  }
  // Texts that embed themselves stop at the depth bound instead of overflowing the stack.
  errors.clear();
  const std::u16string self = Te::xt(u"tid_self");
  EXPECT_EQ(self.substr(0, 3), u"[[[");
  // The cut leaves the innermost id unexpanded in the result, brackets included.
  EXPECT_NE(self.find(u"<tid_self>"), std::u16string::npos);
  EXPECT_EQ(errors.size(), 1u);  // one report per lookup, not one per cut branch
  EXPECT_NE(Te::xt(u"tid_ping").find(u"<tid_p"), std::u16string::npos);
}

TEST_F(TeTest, SheetConventionsAndErrors) {
  Te::InitEnglish(Sheet(u"EN", {u"tid_city", u"City", u"tid_two", u"Two"}));
  // The list alternates ids and texts. A comment takes the entry after it along, and the last id
  // has no text to pair with.
  Te::Load(Sheet(
      u"ES-LA", {u"// comment", u"tid_ignored_comment_text", u"tid_city", u"(F)Ciudad", u"bad_key", u"text",
                 u"tid_two", u"Dos\\nlineas", u"tid_two", u"Otra", u"tid_same", u"Ciudad", u"tid_dangling"}));
  EXPECT_EQ(Te::xt(u"tid_city"), u"Ciudad");
  EXPECT_TRUE(Te::IsFemale(u"Ciudad"));
  // The "(F)" is cut from the shown text but remembered, and it is found through the text or the
  // id.
  EXPECT_TRUE(Te::IsFemale(u"tid_city"));
  EXPECT_FALSE(Te::IsFemale(u"Dos\nlineas"));
  EXPECT_EQ(Te::xt(u"tid_two"), u"Dos\nlineas");  // the first of two duplicates stays
  EXPECT_FALSE(Te::HasTID(u"tid_ignored_comment_text"));
  EXPECT_EQ(Te::GetTID(u"Ciudad"), u"tid_city");  // the first id of a text wins
  EXPECT_EQ(Te::GetTID(u"unknown"), u"unknown");
  EXPECT_EQ(Te::ToEnglish(u"Ciudad"), u"City");
  // Otra came only from the rejected duplicate, so it was not registered and passes through
  // unchanged.
  EXPECT_EQ(Te::ToEnglish(u"Otra"), u"Otra");
  EXPECT_TRUE(Te::HasTID(u"tid_two"));
  EXPECT_FALSE(Te::HasTID(u""));
  EXPECT_FALSE(Te::HasTID(u"tid_dangling"));
  // Only the bad key and the duplicate are reported. The comment and the dangling id are skipped
  // without a word.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "There may be something wrong with bad_key: text");
  EXPECT_EQ(errors[1], "Duplicate tid tid_two in localization file Lang ES-LA ES-LA");
  EXPECT_EQ(Te::id, u"ES-LA");

  // Clearing leaves English in place.
  Te::Clear();
  // The translation and its "(F)" mark are gone, and the same id now gives the English text.
  EXPECT_EQ(Te::xt(u"tid_city"), u"City");
  EXPECT_FALSE(Te::IsFemale(u"Ciudad"));
}

TEST_F(TeTest, EnglishSheetRealignsAndKeepsFirstText) {
  // "loose" is not an id, so the reader moves on by one entry and tid_c still meets Cee. Moving by
  // two would take tid_c for a text and shift the pairs after it.
  Te::InitEnglish(Sheet(u"EN", {u"// note", u"skipped note text", u"tid_a", u"Same", u"tid_b", u"Same",
                                u"loose", u"tid_c", u"Cee", u"tid_a", u"Other"}));
  EXPECT_TRUE(Te::HasTID(u"tid_a"));
  EXPECT_EQ(Te::xt(u"tid_c", true), u"Cee");
  EXPECT_EQ(Te::xt(u"tid_a", true), u"Same");  // the first text of a repeated id stays
  // Two ids with one English text: the hash belongs to the first, yet neither shows raw.
  EXPECT_EQ(Te::xt(u"tid_b", true), u"Same");
  Te::Load(Sheet(u"FR", {u"tid_a", u"Pareil", u"tid_b", u"Idem"}));
  // The hash of "Same" leads to tid_a and so to Pareil. Asking by id still reaches the separate
  // translation of tid_b.
  EXPECT_EQ(Te::xt(u"Same"), u"Pareil");
  EXPECT_EQ(Te::xt(u"tid_b"), u"Idem");
}

TEST_F(TeTest, LanguageChangedOncePerSheet) {
  std::vector<std::pair<std::u16string, std::u16string>> seen;
  Te::OnLanguageChanged.Subscribe([&seen](const std::u16string& before, const std::u16string& after) {
    seen.emplace_back(before, after);
  });
  // Loading the same language twice is reported twice. Clear reports nothing and does not forget
  // the language, so the next change still starts from FR.
  Te::Load(Sheet(u"FR", {}));
  Te::Load(Sheet(u"FR", {}));
  Te::Clear();
  Te::Load(Sheet(u"DE", {}));
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"", u"FR"}, {u"FR", u"FR"}, {u"FR", u"DE"}};
  EXPECT_EQ(seen, expected);
}

TEST_F(TeTest, MutateReplacesOnlyLetters) {
  const std::u16string out = Te::Mutate(u"Ab 12, ไทย!");
  ASSERT_EQ(out.size(), 11u);
  EXPECT_EQ(out.substr(2), u" 12, ไทย!");
  // Only the kind of character is checked, since the replacement letters are not fixed.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE((out[i] >= u'a' && out[i] <= u'z') || (out[i] >= u'A' && out[i] <= u'Z'));
}

}  // namespace
}  // namespace glyphrun
