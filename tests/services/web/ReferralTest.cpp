// The referral service: the progress table, the redemption limit, the section keys, the
// requests with their throttles and "valid" checks, and the code dialog's cleaning.
#include <gtest/gtest.h>

#include <string>

#include "engine/Text.h"
#include "foundation/HeroSettings.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "services/ServicesFixture.h"
#include "services/screens/ReferralCodeInputDialog.h"
#include "services/screens/ReferralTests.h"
#include "services/web/ReferralController.h"
#include "services/web/ReferralDataModel.h"
#include "services/web/WebIdentity.h"
#include "support/StandInReplies.h"

namespace glyphrun::uitest {
namespace {

using testing_support::ScriptedReply;

// Checks the referral rules from the data model up to the controller and the code dialog. The
// model works out progress and expiry from two counts; the controller trades signed requests and
// replies with a scripted server and answers through callbacks, so tests run frames until an
// answer is there. Replies have to be scripted before the call that fetches them. The hero's name,
// the web identity and the clock are static and are put back after use.
TEST(ReferralDataModelTest, ProgressFallsDueAtTheThresholdsAndOneTreasureWaitsAtATime) {
  struct Row {
    int c, r, value, goal, earned;
    bool waiting;
  };
  // Columns: collected, redemptions, then the expected value, goal, treasures earned and whether
  // one waits. Collected treasures use up their goals first: with 2 collected and 5 redemptions, 1
  // + 2 = 3 are spent and 2 of the next 3 remain. The value stops at the goal, so 40 redemptions
  // with none collected still show 1 of 1, and just one treasure is earned until it is collected.
  const Row rows[] = {{0, 0, 0, 1, 0, false},  {0, 1, 1, 1, 1, true},   {0, 40, 1, 1, 1, true},
                      {1, 1, 0, 2, 1, false},  {1, 3, 2, 2, 2, true},   {2, 5, 2, 3, 2, false},
                      {2, 8, 3, 3, 3, true},   {3, 10, 4, 5, 3, false}, {3, 40, 5, 5, 4, true},
                      {6, 40, 10, 10, 7, true}, {7, 40, 2, 10, 7, false}};
  for (const Row& row : rows) {
    ReferralDataModel m;
    m.collectedTreasureCount = row.c;
    m.redemptionCount = row.r;
    m.UpdateProgressValues();
    EXPECT_EQ((std::array<int, 3>{m.progressValue, m.progressGoal, m.totalTreasureCount}),
              (std::array<int, 3>{row.value, row.goal, row.earned}))
        << row.c << " collected, " << row.r << " redemptions";
    EXPECT_EQ(m.HasTreasureToCollect(), row.waiting);
  }
}

TEST(ReferralDataModelTest, ExpiryGrowsWithTreasuresAndASavedNegativeCountIsClamped) {
  // The fake clock stands still between setting the expiry and reading it, so the difference comes
  // out in whole days.
  engine::FakeClock& clock = engine::Clock::UseFake();
  for (const auto& [collected, days] : std::vector<std::pair<int, int>>{{-4, 7}, {0, 7}, {1, 10}, {2, 14}, {3, 21}, {9, 21}}) {
    ReferralDataModel m = ReferralDataModel::FromString(u"{t:" + engine::U16(std::to_string(collected)) + u"}");
    // A negative count is kept as it was read. It is treated as 0 when the expiry is worked out,
    // so -4 gives the same 7 days as 0.
    EXPECT_EQ(m.collectedTreasureCount, collected);
    m.UpdateExpirationDate();
    EXPECT_EQ((m.expiration - clock.LocalNow()).TotalDays(), days) << collected;
  }
  ReferralDataModel m;
  m.expiration = clock.LocalNow().AddDays(7);
  m.collectedTreasureCount = 2;
  m.isNewQuestRow = true;
  // Written out and read back: the expiry, the count and the new-row flag must all survive the
  // text form.
  const ReferralDataModel back = ReferralDataModel::FromString(m.ToString());
  EXPECT_EQ(back.expiration, m.expiration);
  EXPECT_EQ(back.collectedTreasureCount, 2);
  EXPECT_TRUE(back.isNewQuestRow);
  EXPECT_TRUE(SlimJson::Parse(m.ToString(), u"n") == u"True");
  // This test has no fixture to put the process-wide clock back.
  engine::Clock::Reset();
}

class ReferralTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    referral = Make<ReferralController>("Referral");
    // Known salts let the tests work out both signatures: "in" goes into the requests' check value
    // and "out" signs the replies.
    referral->inputSalt = u"in";
    referral->outputSalt = u"out";
    // The name must differ from the default one, for which the controller makes no requests.
    HeroSettings::name = u"Ada";
    WebIdentity::saveFileId = [] { return std::optional<std::u16string>(u"SLOT01"); };
    WebIdentity::deviceId = [] { return std::u16string(u"dev"); };
  }
  // The static identity and name are put back before the base fixture shuts down, so later tests
  // start from the defaults.
  void TearDown() override {
    WebIdentity::Reset();
    HeroSettings::name = std::u16string(HeroSettings::DEFAULT_NAME);
    ServicesTest::TearDown();
  }
  // Runs frames until the callback has answered. An empty result means that no answer came, which
  // is different from a refusal, where the pair holds false and an empty name.
  std::optional<std::pair<bool, std::u16string>> Redeem(std::u16string_view key) {
    std::optional<std::pair<bool, std::u16string>> result;
    referral->RedeemKey(key, [&](bool ok, const std::u16string& name) { result.emplace(ok, name); });
    FramesUntil([&] { return result.has_value(); });
    return result;
  }
  // The section text the board would write around the keys.
  std::u16string Section() {
    // Serialize writes its keys into the object that is open in SlimJson, so the call must stand
    // between Begin and End.
    SlimJson::BeginSerialization();
    referral->Serialize();
    return SlimJson::EndSerialization();
  }

  ReferralController* referral = nullptr;
};

TEST_F(ReferralTest, ARedemptionSendsTheKeyInCapitalsAndIsTakenOnlyWithTheServersSignature) {
  server->Script("/ref/redeem.php", ScriptedReply{200, testing_support::RedeemReply(u"ABCD", u"Bo\x01<b>b</b>by the builder of bridges", u"out"), 0});
  // Cleaning comes before the cut: "Bobby the builder of bridges" has 28 characters once the
  // mark-up is gone, and the first 24 end in "bri".
  EXPECT_EQ(Redeem(u"abcd"), (std::pair<bool, std::u16string>{true, u"Bobby the builder of bri"}))
      << "control characters and mark-up dropped, 24 characters kept";
  const auto r = server->RequestsFor("/ref/redeem.php").at(0);
  const std::vector<std::string> names = {"t", "key", "save_id", "device", "valid"};
  ASSERT_EQ(r.FormFields().size(), names.size());
  // The order of the fields is checked as well as their names.
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(r.FormFields()[i].first, names[i]);
  EXPECT_EQ(r.Field("key"), "ABCD");
  // The check value covers the key in capitals, then the save id, then the input salt.
  EXPECT_EQ(r.Field("valid"), engine::Utf16ToUtf8(Utils::MD5(u"ABCDSLOT01in")));
  EXPECT_EQ(referral->currentRedeemingKey, u"ABCD");

  // A reply with status 200 but signed with another salt is refused, and the caller sees the same
  // answer as for the server error below.
  server->Script("/ref/redeem.php", ScriptedReply{200, testing_support::RedeemReply(u"WXYZ", u"x", u"tampered"), 0});
  EXPECT_EQ(Redeem(u"wxyz"), (std::pair<bool, std::u16string>{false, u""}));
  server->Script("/ref/redeem.php", ScriptedReply{500, "", 0});
  EXPECT_EQ(Redeem(u"QRST"), (std::pair<bool, std::u16string>{false, u""}));
}

TEST_F(ReferralTest, TheLastFiveKeysAreRefusedWithoutARequestAndTheTotalCountsAll) {
  for (const std::u16string key : {u"K1AA", u"K2AA", u"K3AA", u"K4AA", u"K5AA", u"K6AA"}) {
    server->Script("/ref/redeem.php", ScriptedReply{200, testing_support::RedeemReply(key, u"f", u"out"), 0});
    ASSERT_TRUE(Redeem(key)->first);
    // Each redemption is reported complete before the next key is tried.
    referral->ReportCurrentRedeemTransactionComplete();
  }
  // Six keys were redeemed but the list holds five, so K1AA has dropped out while the total still
  // counts it.
  EXPECT_EQ(*referral->lastRedeemedKeys, (std::vector<std::u16string>{u"K2AA", u"K3AA", u"K4AA", u"K5AA", u"K6AA"}));
  EXPECT_EQ(referral->totalRedeemedKeys, 6);
  const size_t sent = server->RequestsFor("/ref/redeem.php").size();
  // Typed in small letters, the key still matches the stored K6AA, so the comparison is made on
  // capitals. The request count taken before the call shows that nothing was sent.
  EXPECT_EQ(Redeem(u"k6aa"), (std::pair<bool, std::u16string>{false, u""}));
  EXPECT_EQ(server->RequestsFor("/ref/redeem.php").size(), sent);
}

TEST_F(ReferralTest, CanRedeemFollowsTheOwnKeysRedemptionsInSinglePrecision) {
  EXPECT_TRUE(referral->CanRedeem());
  referral->totalRedeemedKeys = 1;
  EXPECT_FALSE(referral->CanRedeem()) << "without a quest: one key";
  referral->data.emplace();
  referral->data->redemptionCount = 20;
  referral->data->collectedTreasureCount = 2;
  // 20 redemptions allow 20 x 1.05 = 21 keys. A total equal to the limit still passes and 22 does
  // not.
  for (const auto& [total, can] : std::vector<std::pair<int, bool>>{{21, true}, {22, false}}) {
    referral->totalRedeemedKeys = total;
    EXPECT_EQ(referral->CanRedeem(), can) << total;
  }
  referral->data->redemptionCount = 1;
  referral->totalRedeemedKeys = 2;
  EXPECT_TRUE(referral->CanRedeem()) << "1 x 1.05 rounds up to 2";
}

TEST_F(ReferralTest, TheSectionKeysAreWrittenOnlyWhenTheyHoldSomething) {
  EXPECT_EQ(Section(), u"{}") << "nothing written by default";
  // The total is the larger of the saved number and the length of the list: 1 with two listed keys
  // becomes 2, while 3 with two keys stays 3. A missing list leaves the number as it is. Each
  // Parse replaces the earlier total, so 2 can follow 3.
  const std::pair<std::u16string, int> loads[] = {{u"{trk:3,lrk:[A1,B2]}", 3}, {u"{trk:1,lrk:[A1,B2]}", 2}, {u"{trk:4}", 4}};
  for (const auto& [text, total] : loads) {
    referral->Parse(text);
    EXPECT_EQ(referral->totalRedeemedKeys, total) << engine::Utf16ToUtf8(text);
  }
  referral->Parse(u"{scotRef:True,scotExh:False,lrk:[A1],trk:2,referral:{e:\"01/02/2030 00:00:00\",t:1,n:True}}");
  EXPECT_TRUE(referral->hasSeenScottyQuestion);
  EXPECT_FALSE(referral->scottyExplainsExhaustion);
  ASSERT_TRUE(referral->data.has_value());
  EXPECT_EQ(referral->data->collectedTreasureCount, 1);
  const std::u16string written = Section();
  // scotExh is expected although its value is False, so for this key False is something to keep.
  for (const char16_t* key : {u"referral", u"scotRef", u"scotExh", u"lrk", u"trk"}) EXPECT_TRUE(SlimJson::HasKey(written, key)) << engine::Utf16ToUtf8(key);
  referral->ClearProgress();
  EXPECT_EQ(Section(), u"{}");
}

TEST_F(ReferralTest, TheEnabledTestAsksOnceIn1200SecondsAndNeverForAnUnnamedHero) {
  server->Script("/ref/isenabled.php", ScriptedReply{200, "True", 0});
  std::vector<bool> answers;
  const auto ask = [&] { referral->IsSystemEnabled([&](bool on) { answers.push_back(on); }); };
  ask();
  ASSERT_TRUE(FramesUntil([&] { return answers.size() == 1; }));
  // One second short of the limit, the second question is answered from memory, at once and
  // without running a frame.
  clock->SetRealtime(clock->RealtimeSinceStartup() + 1199);
  ask();
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(server->RequestsFor("/ref/isenabled.php").size(), 1u);
  HeroSettings::name = std::u16string(HeroSettings::DEFAULT_NAME);
  // Far past the 1200 seconds, so it is the default name and not the throttle that holds the
  // request back.
  clock->SetRealtime(clock->RealtimeSinceStartup() + 5000);
  ask();
  // Starts with a value, so that an empty key proves the callback ran.
  std::optional<std::u16string> key = u"x";
  referral->GetKey([&](const std::optional<std::u16string>& k, int32_t) { key = k; });
  referral->SendHeartbeat();
  // The condition is never met, so this just runs frames for a while and gives a stray request
  // time to reach the server.
  FramesUntil([] { return false; }, 0.2);
  EXPECT_EQ(answers.back(), false);
  EXPECT_FALSE(key.has_value());
  EXPECT_EQ(server->Requests().size(), 1u) << "\"simple one\" never reaches the service";
}

TEST_F(ReferralTest, UnlockingMakesTheQuestFromASignedKeyAndATamperedOneIsRefused) {
  // Unlocking asks whether the system is enabled and then fetches a key, so both replies are laid
  // out first.
  server->Script("/ref/isenabled.php", ScriptedReply{200, "True", 0});
  server->Script("/ref/getkey.php", ScriptedReply{200, testing_support::KeyReply(u"MYKEY", 3, u"out"), 0});
  int changes = 0;
  referral->OnReferralDataChanged.Subscribe([&](const ReferralDataModel*) { ++changes; });
  referral->UnlockReferralQuest();
  ASSERT_TRUE(FramesUntil([&] { return changes == 1; }));
  ASSERT_TRUE(referral->data.has_value());
  EXPECT_EQ(referral->data->referralKey, u"MYKEY");
  EXPECT_EQ(referral->data->redemptionCount, 3);
  // Three redemptions with none collected pass the first goal of 1.
  EXPECT_TRUE(referral->data->HasTreasureToCollect());
  // For a key request the check value covers the hero's name, the save id and the input salt.
  EXPECT_EQ(server->RequestsFor("/ref/getkey.php").at(0).Field("valid"), engine::Utf16ToUtf8(Utils::MD5(u"AdaSLOT01in")));

  server->Script("/ref/getkey.php", ScriptedReply{200, testing_support::KeyReply(u"MYKEY", 9, u"forged"), 0});
  std::optional<int> count;
  // -1 stands for an answer without a key, while an empty count means that no answer has come yet.
  referral->GetKey([&](const std::optional<std::u16string>& k, int32_t rs) { count = k ? rs : -1; });
  ASSERT_TRUE(FramesUntil([&] { return count.has_value(); }));
  EXPECT_EQ(*count, -1);
}

TEST(ReferralCodeInputDialogTest, OnlyDigitsOneToNineAndLettersAreKept) {
  // A typed 0 is dropped like a hyphen, a space or an accented letter, so "100" leaves just "1".
  // Letters keep their case here; the capitals are made when the key is redeemed.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"ab-12", u"ab12"}, {u"a0b0c", u"abc"}, {u"100", u"1"}, {u" Q9 z\u00e9!", u"Q9z"}};
  for (const auto& [typed, clean] : cases) EXPECT_EQ(ReferralCodeInputDialog::Sanitize(typed), clean);
  // Five characters typed but three left, so the length has to be measured after the cleaning.
  EXPECT_LT(ReferralCodeInputDialog::Sanitize(u"a0b0c").size(), ReferralCodeInputDialog::MIN_CODE_LENGTH);
}

TEST_F(ReferralTest, TheSelfTestLogsTheProgressOfEachPair) {
  // Entries logged during set-up would shift the indexes used below.
  infos.clear();
  ReferralTests::RunProgressTest();
  ASSERT_EQ(infos.size(), 22u);
  EXPECT_EQ(infos[1], "___________\nRedemptions: 3\nCollected:   0\nProgress:    1 / 1\nTreasures:   1");
  // 8 collected is more than the 7 that 40 redemptions earn. Progress is counted from the seven:
  // they use up 38, which leaves 2 of the next 10.
  EXPECT_EQ(infos[21], "___________\nRedemptions: 40\nCollected:   8\nProgress:    2 / 10\nTreasures:   7");
}

}  // namespace
}  // namespace glyphrun::uitest
