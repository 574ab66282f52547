// The gate skull's lines: rotation per type, random picks that leave it alone, name forms, and
// every line of the shipped table with its text in the English sheets.
#include "content/story/ScottyTheSkull.h"
#include "engine/Assets.h"
#include "foundation/HeroSettings.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using Type = ScottyTheSkull::DialogType;

// Checks how the gate skull hands out its lines, and the shipped table against the English sheets
// that SetUp loads. Each test builds its own skull, so a type's rotation starts at its first line.
// Asking for a type's next line moves that type's cursor, a random pick moves none, and a type
// without lines yields null and an error.
class ScottyTheSkullTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadEnglish();
  }
};

TEST_F(ScottyTheSkullTest, EachTypeCyclesThroughItsLinesOnItsOwn) {
  ScottyTheSkull scotty;
  const auto* hello = scotty.GetDialogListForType(Type::Hello);
  ASSERT_NE(hello, nullptr);
  ASSERT_EQ(hello->size(), 7u);
  // Asked before any Hello, so a cursor shared between types would make Hello start at its second
  // line.
  EXPECT_EQ(scotty.GetDialogForType(Type::WelcomeBack)->sfxId, u"scotty_failte_back");
  // The second round shows the wrap from index 6 back to 0.
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < hello->size(); ++i) {
      EXPECT_EQ(scotty.GetDialogForType(Type::Hello), (*hello)[i]) << round << " " << i;
      if (i == 2) (void)scotty.GetRandomDialogForType(Type::Hello);  // leaves the rotation alone
    }
  }
  EXPECT_EQ(scotty.GetDialogForType(Type::WelcomeBack)->sfxId, u"scotty_shall_we_up")
      << "the other type's cursor moved on its own";
  EXPECT_TRUE((*hello)[0]->continuesInNextDialog);
  EXPECT_EQ((*hello)[0]->expression, ScottyTheSkull::Expression::Annoyed);
}

TEST_F(ScottyTheSkullTest, ANameFormReadsPlainUntilTheNameIsSet) {
  ScottyTheSkull scotty;
  // The same line is read before and after the name changes, so message() has to choose its form
  // on each call.
  const auto line = (*scotty.GetDialogListForType(Type::Hello))[1];
  EXPECT_EQ(line->message(), u"And what are ye staring at? Welcome to this here gate.");
  HeroSettings::name = u"Ada";
  EXPECT_EQ(line->message(), u"Ada eh? Welcome to this here gate.");
}

TEST_F(ScottyTheSkullTest, EveryShippedLineHasItsTextAndATypeWithoutLinesYieldsNone) {
  ScottyTheSkull scotty;
  EXPECT_EQ(scotty.allDialogs.size(), 51u);
  for (const auto& line : scotty.allDialogs) {
    const std::u16string text = line->message();
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(text.starts_with(u"tid_")) << engine::Utf16ToUtf8(text);
    EXPECT_TRUE(engine::Assets::Exists("sfx_" + engine::Utf16ToUtf8(line->sfxId))) << engine::Utf16ToUtf8(line->sfxId);
  }
  const std::u16string ask = (*scotty.GetDialogListForType(Type::NoTreasureReminderAsk))[1]->message();
  EXPECT_NE(ask.find(u"\n&\n"), std::u16string::npos) << "the time's marker on a line of its own";
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Comes after the check for no errors, because both lookups below add one. The number in
  // brackets tells them apart: 1 from the rotation, 3 from the random pick.
  scotty.dialogsPerTypeDict.erase(u"GoodBye");
  EXPECT_EQ(scotty.GetDialogForType(Type::GoodBye), nullptr);
  EXPECT_EQ(scotty.GetRandomDialogForType(Type::GoodBye), nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "[ScottyTheSkull] (1) There is no dialog for type GoodBye");
  EXPECT_EQ(errors[1], "[ScottyTheSkull] (3) There is no dialog for type GoodBye");
}

}  // namespace
}  // namespace glyphrun::uitest
