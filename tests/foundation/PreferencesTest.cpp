// Device preferences straight through the store, the hero settings section and its clock
// rules, and the empty admin holder.
#include <gtest/gtest.h>

#include <optional>

#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/PreferenceStore.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Admin.h"
#include "foundation/HeroSettings.h"
#include "foundation/SlimJson.h"
#include "foundation/core/FormatError.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// Checks the settings classes against a preference store of the test's own and a fake clock that
// starts at noon on 15 June 2024. HeroSettings keeps its values in static members, so they are
// cleared before and after each test. The tests set those members or the store's keys directly,
// then serialize, parse or call the clock functions and compare the results. TearDown drops the
// store before it resets the engine.
class PreferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineForTests();  // before the store of our own, which the reset would drop
    preferences.emplace();
    clock = &engine::Clock::UseFake();
    clock->SetLocalNow(DateTime::FromParts(2024, 6, 15, 12, 0, 0));
    HeroSettings::ClearProgress();
  }
  void TearDown() override {
    HeroSettings::ClearProgress();
    preferences.reset();
    engine::ResetEngineForTests();
  }
  engine::FakeClock* clock = nullptr;
  std::optional<ScopedPreferences> preferences;
};

TEST_F(PreferencesTest, FreshInstallAndSwitches) {
  EXPECT_EQ(AdditionalSettings::selectedLanguage(), u"");
  EXPECT_TRUE(AdditionalSettings::isAntiAlias());
  EXPECT_TRUE(AdditionalSettings::isScreenFlash());
  EXPECT_TRUE(AdditionalSettings::isCameraShake());
  EXPECT_TRUE(AdditionalSettings::isBackgroundSfx());
  EXPECT_TRUE(AdditionalSettings::isBoldFont());
  EXPECT_EQ(AdditionalSettings::playerName(), u"simple one");
  EXPECT_FALSE(AdditionalSettings::isPlayerNameSet());

  engine::PreferenceStore::Instance().SetInt("settings_camera_shake", 2);  // only 1 is on
  EXPECT_FALSE(AdditionalSettings::isCameraShake());
  engine::PreferenceStore::Instance().SetString("settings_bg_sfx", u"1");  // wrong kind: default
  EXPECT_TRUE(AdditionalSettings::isBackgroundSfx());
  AdditionalSettings::SetIsBoldFont(false);
  // The fallback of -1 would show up if the key were missing, so 0 proves that "off" was really
  // stored.
  EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("settings_bold_font", -1), 0);
  AdditionalSettings::SetPlayerName(u"Zoë");
  EXPECT_TRUE(AdditionalSettings::isPlayerNameSet());
  EXPECT_EQ(AdditionalSettings::playerName(), u"Zoë");
}

TEST_F(PreferencesTest, HeroSectionRoundTrip) {
  HeroSettings::name = u"Zoë";
  HeroSettings::bigHeadEnabled = true;
  HeroSettings::lastSaveTime = DateTime::FromParts(2020, 1, 1);
  // Stays in force to the end of the test, so both calls of Serialize write the same compact form.
  SlimJson::CompactScope compact;
  const std::u16string text = HeroSettings::Serialize();
  EXPECT_EQ(text, u"{lastSaveTime:06/15/2024 12:00:00,playerName:Zoë,bigHead:True}");  // moved up to now
  HeroSettings::ClearProgress();
  EXPECT_FALSE(HeroSettings::isNameSet());
  HeroSettings::Parse(text);
  EXPECT_EQ(HeroSettings::name, u"Zoë");
  EXPECT_TRUE(HeroSettings::bigHeadEnabled);
  EXPECT_EQ(HeroSettings::lastSaveTime, DateTime::FromParts(2024, 6, 15, 12, 0, 0));
  EXPECT_TRUE(HeroSettings::isNameSet());
  // The text repeats exactly because the fake clock has not moved, and the saved time already
  // equals now.
  EXPECT_EQ(HeroSettings::Serialize(), text);

  // No section at all gives the minimum time, whereas a section that merely lacks lastSaveTime
  // gives the current time, as the last check shows.
  HeroSettings::Parse(std::nullopt);
  EXPECT_EQ(HeroSettings::lastSaveTime, DateTime::MinValue());
  HeroSettings::Parse(u"{bigHead:false}");
  EXPECT_EQ(HeroSettings::name, u"simple one");
  EXPECT_FALSE(HeroSettings::isNameSet());
  EXPECT_EQ(HeroSettings::lastSaveTime, DateTime::FromParts(2024, 6, 15, 12, 0, 0));
}

TEST_F(PreferencesTest, MalformedSectionIsTheReadersError) {
  HeroSettings::name = u"Kept";
  EXPECT_THROW(HeroSettings::Parse(u"{bigHead:maybe}"), FormatError);
  // The text carries a usable name beside the bad time, yet the old name has to survive the failed
  // read.
  EXPECT_THROW(HeroSettings::Parse(u"{lastSaveTime:soon,playerName:X}"), FormatError);
  EXPECT_EQ(HeroSettings::name, u"Kept");
}

TEST_F(PreferencesTest, FutureSaveTimeAndTheHourglass) {
  const DateTime now = DateTime::FromParts(2024, 6, 15, 12, 0, 0);
  HeroSettings::lastSaveTime = now.AddDays(7);
  (void)HeroSettings::Serialize();
  EXPECT_EQ(HeroSettings::lastSaveTime, now.AddDays(7));  // the future stays
  // Each call takes one day off the lead, so six calls bring it from 7 days to 1.
  for (int day = 6; day >= 1; --day) {
    HeroSettings::HourglassBonus();
    EXPECT_EQ(HeroSettings::lastSaveTime, now.AddDays(day));
  }
  HeroSettings::HourglassBonus();  // exactly a day ahead: now
  EXPECT_EQ(HeroSettings::lastSaveTime, now);
  HeroSettings::HourglassBonus();  // not in the future: left alone
  EXPECT_EQ(HeroSettings::lastSaveTime, now);
  // A lead of 30 hours shrinks to 6; the next call finds less than a day left and stops at now,
  // not 18 hours in the past.
  HeroSettings::lastSaveTime = now.AddHours(30);
  HeroSettings::HourglassBonus();
  EXPECT_EQ(HeroSettings::lastSaveTime, now.AddHours(6));
  HeroSettings::HourglassBonus();
  EXPECT_EQ(HeroSettings::lastSaveTime, now);
  // Moving the clock makes the new time differ from the stored one, so the check can tell that
  // ResetClock did something.
  clock->Advance(TimeSpan::FromHours(1));
  HeroSettings::ResetClock();
  EXPECT_EQ(HeroSettings::lastSaveTime, now.AddHours(1));
}

TEST_F(PreferencesTest, TypedNamesCannotBreakTheSection) {
  // The quote, the colon and the brace are dropped and the commas stay, so the text cannot pass
  // for a bigHead field when it is read back.
  HeroSettings::name = u"x\",bigHead:True,{";
  HeroSettings::Parse(HeroSettings::Serialize());
  EXPECT_FALSE(HeroSettings::bigHeadEnabled);
  EXPECT_EQ(HeroSettings::name, u"x,bigHeadTrue,");
}

TEST_F(PreferencesTest, AdminAlwaysGivesItsDefault) {
  Admin::Initialize();
  EXPECT_EQ(Admin::GetProperty(u"anything", u"dflt"), u"dflt");
  EXPECT_FALSE(Admin::hasPermissions());
}

}  // namespace
}  // namespace glyphrun
