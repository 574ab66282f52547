// The treasure upgrade table and the ten-minute wait between two upgrades in the preference
// store: none stored, a stored time, a reset, and an unreadable value.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "items/ItemTestSupport.h"
#include "items/W2ETreasureUpgradeDialog.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

// Checks which treasure ids can be upgraded and when a second upgrade is allowed, with a fake
// clock for the time and the start of the wait kept as text in the preference store. The one test
// runs as a chain: nothing stored, a wait read at four times, a reset, then unreadable text, so a
// step works on what the one before it left. TearDown resets the clock, which is shared through
// static calls, so that the fake one does not outlive the test.
class W2ETreasureUpgradeDialogTest : public testing::Test {
 protected:
  void TearDown() override { engine::Clock::Reset(); }

  engine::FakeClock& clock = engine::Clock::UseFake();
  ScopedPreferences preferences;
  itemtest::LogLines log;
};

TEST_F(W2ETreasureUpgradeDialogTest, TreasureUpgradeTableAndWaitingTime) {
  const std::vector<std::pair<std::u16string, bool>> ids{
      {u"treasure_0", true}, {u"treasure_1", true}, {u"treasure_3", true},
      {u"bone", true},       {u"treasure_4", false}, {u"", false}};
  for (const auto& [id, can] : ids) EXPECT_EQ(W2ETreasureUpgradeDialog::CanTreasureBeUpgraded(id), can);
  EXPECT_EQ(W2ETreasureUpgradeDialog::treasureUpgrades().at(u"treasure_1"), u"treasure_2");

  EXPECT_FALSE(W2ETreasureUpgradeDialog::InCooldownPeriod());
  EXPECT_TRUE(log.others.empty()) << "nothing stored, nothing logged";

  clock.SetLocalNow(engine::DateTime::FromParts(2026, 3, 4, 12, 0, 0));
  W2ETreasureUpgradeDialog::StartCooldownPeriod();
  EXPECT_EQ(engine::PreferenceStore::Instance().GetString("last_treasure_upgrade"), u"03/04/2026 12:00:00");
  // The wait runs 600 seconds from 12:00:00 and its end is open: 12:09:59 is 599 seconds in and
  // still waits, 12:10:00 does not.
  const std::vector<std::pair<engine::DateTime, bool>> times{
      {engine::DateTime::FromParts(2026, 3, 4, 12, 0, 0), true},
      {engine::DateTime::FromParts(2026, 3, 4, 12, 9, 59), true},
      {engine::DateTime::FromParts(2026, 3, 4, 12, 10, 0), false},
      {engine::DateTime::FromParts(2026, 3, 5, 0, 0, 0), false}};
  for (const auto& [now, cooling] : times) {
    clock.SetLocalNow(now);
    EXPECT_EQ(W2ETreasureUpgradeDialog::InCooldownPeriod(), cooling) << now.Minute();
  }
  ASSERT_FALSE(log.others.empty());
  EXPECT_NE(log.others.back().find("treasure_upgrade will next be available at: 03/04/2026 12:10:00"), std::string::npos);

  W2ETreasureUpgradeDialog::ResetCooldownPeriod();
  // 12:01:00 lies inside the old wait, so the false answer comes from the reset and not from time
  // having passed.
  clock.SetLocalNow(engine::DateTime::FromParts(2026, 3, 4, 12, 1, 0));
  EXPECT_FALSE(W2ETreasureUpgradeDialog::InCooldownPeriod());

  // Text that is no date means no wait and one logged error, not an exception. The count of one
  // also shows that the steps before logged no error.
  engine::PreferenceStore::Instance().SetString("last_treasure_upgrade", u"soon");
  EXPECT_FALSE(W2ETreasureUpgradeDialog::InCooldownPeriod());
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
}  // namespace glyphrun
