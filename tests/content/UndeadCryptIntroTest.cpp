// The crypt gate's class-wide progress: the prize (key, then treasures by a clock), the clock's
// steps as treasures are handed over, and its save section.
#include "content/UndeadCryptIntro.h"
#include "foundation/DateWrapper.h"
#include "game/quests/QuestController.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Checks which prize the crypt gate offers and when, by writing its progress fields directly and
// asking for the result. The prize follows from whether the crypt quest is open, how often the
// gate was played and the next treasure date. That progress is static and outlives a test, so the
// fixture clears it both before and after.
class UndeadCryptIntroTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    quests = Make<QuestController>("Quests");
    Frame();
    quests->LoadQuestData(u"{quests:[{id:undead_crypt_intro},{id:undead_crypt}]}", u"{quests:[]}", {});
    UndeadCryptIntro::ClearProgress();
  }
  void TearDown() override {
    UndeadCryptIntro::ClearProgress();
    UiTest::TearDown();
  }
  void OpenTheCrypt() { quests->MakeAvailable(u"undead_crypt"); }
  QuestController* quests = nullptr;
};

TEST_F(UndeadCryptIntroTest, TheKeyComesFirstThenTreasuresByTheClock) {
  EXPECT_TRUE(UndeadCryptIntro::IsItemKey());
  EXPECT_FALSE(UndeadCryptIntro::IsTreasureAvailable()) << "fresh progress: the key game";
  UndeadCryptIntro::timesPlayed = 1;
  EXPECT_FALSE(UndeadCryptIntro::IsTreasureAvailable()) << "still the key while the crypt is shut";

  OpenTheCrypt();
  EXPECT_FALSE(UndeadCryptIntro::IsItemKey());
  // An open crypt with no plays means the key was never won here, so the treasures do not start.
  UndeadCryptIntro::timesPlayed = 0;
  EXPECT_FALSE(UndeadCryptIntro::IsTreasureAvailable()) << "opened by other means: neither prize";
  UndeadCryptIntro::timesPlayed = 1;
  // The date lies five hours ahead and is still ignored: after exactly one play the clock has no
  // say. From the second play it decides.
  UndeadCryptIntro::nextTreasureAvailableDate = DateWrapper::Now().AddHours(5);
  EXPECT_TRUE(UndeadCryptIntro::IsTreasureAvailable()) << "the first treasure follows the key at once";

  UndeadCryptIntro::timesPlayed = 2;
  UndeadCryptIntro::nextTreasureAvailableDate = DateWrapper::Now().AddSeconds(10);
  EXPECT_FALSE(UndeadCryptIntro::IsTreasureAvailable());
  EXPECT_NEAR(UndeadCryptIntro::GetTreasureSecondsRemaining(), 10, 0.5);
  UndeadCryptIntro::ResetClock();
  EXPECT_TRUE(UndeadCryptIntro::IsTreasureAvailable());
  EXPECT_LE(UndeadCryptIntro::GetTreasureSecondsRemaining(), 0);
}

TEST_F(UndeadCryptIntroTest, EachTreasureHandedOverSetsTheNextDate) {
  struct Step {
    int32_t timesPlayed;
    double hoursAhead;
  };
  // The wait grows with the plays: none at 0, 300 seconds at 1, 3600 at 2 and 82800 from 3 on,
  // with 9 showing that it grows no further.
  for (const Step& s : {Step{0, 0}, Step{1, 5.0 / 60}, Step{2, 1}, Step{3, 23}, Step{9, 23}}) {
    SCOPED_TRACE(s.timesPlayed);
    UndeadCryptIntro::timesPlayed = s.timesPlayed;
    UndeadCryptIntro::SetNextTreasureAvailableDate();
    EXPECT_NEAR(UndeadCryptIntro::GetTreasureSecondsRemaining(), s.hoursAhead * 3600, 1);
  }
}

TEST_F(UndeadCryptIntroTest, TheSectionRoundTripsAndBadTextLoadsAsFreshProgress) {
  UndeadCryptIntro::timesPlayed = 4;
  UndeadCryptIntro::nextTreasureAvailableDate = DateWrapper::Now().AddHours(3);
  const std::u16string saved = UndeadCryptIntro::Serialize();
  UndeadCryptIntro::ClearProgress();
  EXPECT_EQ(UndeadCryptIntro::timesPlayed, 0);
  UndeadCryptIntro::Parse(saved);
  EXPECT_EQ(UndeadCryptIntro::timesPlayed, 4);
  EXPECT_NEAR(UndeadCryptIntro::GetTreasureSecondsRemaining(), 3 * 3600, 2);

  // The date is still about three hours ahead on the first pass, so a Parse that left the old
  // value alone would fail. The last text lacks only the date.
  for (const std::optional<std::u16string>& text :
       {std::optional<std::u16string>(), std::optional<std::u16string>(u"not a record"),
        std::optional<std::u16string>(u"{timesPlayed:2}")}) {
    UndeadCryptIntro::Parse(text);
    EXPECT_LE(UndeadCryptIntro::GetTreasureSecondsRemaining(), 1) << "the date defaults to now";
  }
  // The partial record kept its count of 2, which gives the bad text below something to reset.
  EXPECT_EQ(UndeadCryptIntro::timesPlayed, 2);
  UndeadCryptIntro::Parse(std::u16string(u"not a record"));
  EXPECT_EQ(UndeadCryptIntro::timesPlayed, 0);
}

}  // namespace
}  // namespace glyphrun::uitest
