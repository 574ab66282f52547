// Reading the server's replies: entries with quoted or bare keys, pages by their quoted keys,
// standings and run permissions by bare keys, and garbage that gives defaults.
#include <gtest/gtest.h>

#include <string>

#include "engine/Text.h"
#include "services/leaderboards/LeaderboardRecords.h"

namespace glyphrun {
namespace {

// Runs one parser over all the table's texts. A number that is missing, not a number or too large
// for 32 bits reads as 0, a missing time as NO_TIME and a missing name as none. With both name
// keys present "player_name" wins, even when "name" comes first.
TEST(LeaderboardRecordsTest, EntriesReadQuotedOrBareWithTheirDefaults) {
  struct Case {
    const char16_t* text;
    std::optional<std::u16string> name;
    int32_t rank, score, time;
  };
  const Case cases[] = {
      {u"{\"player_id\":\"p1\",\"player_name\":\"Ada\",\"rank\":3,\"score\":90,\"time\":5}", u"Ada", 3, 90,
       5},
      {u"{player_id:p1,player_name:Ada,rank:3,score:90}", u"Ada", 3, 90, LeaderboardEntry::NO_TIME},
      {u"{player_id:p1,name:Bo}", u"Bo", 0, 0, LeaderboardEntry::NO_TIME},
      {u"{\"player_id\":\"p1\",\"name\":\"Bo\",\"player_name\":\"Cy\"}", u"Cy", 0, 0,
       LeaderboardEntry::NO_TIME},
      // A bare entry loses a quote in the name as the whole text loses its quotes.
      {u"{player_id:p1,player_name:A\"da}", u"Ada", 0, 0, LeaderboardEntry::NO_TIME},
      // A JSON entry loses it too, and a name that looks like keys stays a name.
      {u"{\"player_name\":\"A\\\"da,rank:1\",\"rank\":7}", u"Ada,rank:1", 7, 0, LeaderboardEntry::NO_TIME},
      {u"{player_id:p1}", std::nullopt, 0, 0, LeaderboardEntry::NO_TIME},
      {u"garbage{{", std::nullopt, 0, 0, LeaderboardEntry::NO_TIME},
      {u"{rank:abc,score:99999999999}", std::nullopt, 0, 0, LeaderboardEntry::NO_TIME},
  };
  int index = 0;
  for (const Case& c : cases) {
    // The message names the case by its index, because the expectations below do not print the
    // text they parsed.
    SCOPED_TRACE(index++);
    const EntryPtr e = LeaderboardEntry::FromJson(c.text);
    // Even garbage must give a record; the check stops the test here, since the lines below
    // dereference it.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, c.name);
    EXPECT_EQ(e->rank, c.rank);
    EXPECT_EQ(e->score, c.score);
    EXPECT_EQ(e->time, c.time);
    EXPECT_FALSE(e->isLocalPlayer);
  }
}

TEST(LeaderboardRecordsTest, APageIsNoneWithoutItsEntriesArray) {
  const auto page = LeaderboardEventGetResponseData::FromJson(
      u"{\"leaderboard_id\":\"rocky_plateau_5\",\"count\":2,\"last_score\":40,\"last_player_id\":\"p2\","
      u"\"entries\":[{\"player_id\":\"p1\",\"player_name\":\"Ada\",\"score\":30},{\"player_id\":\"p2\","
      u"\"score\":40}],"
      u"\"is_last_page\":true}");
  // The array is optional, so its presence is asserted before the dereferences that follow.
  ASSERT_TRUE(page->entries);
  ASSERT_EQ(page->entries->size(), 2u);
  EXPECT_EQ((*page->entries)[1]->playerId, u"p2");
  // The last score and the last player id are the second entry's values, the pair that a request
  // for the following page hands back.
  EXPECT_EQ(page->lastScore, 40);
  EXPECT_EQ(page->lastPlayerId, u"p2");
  EXPECT_TRUE(page->isLastPage);
  EXPECT_EQ(page->leaderboardId, u"rocky_plateau_5");

  // A reply without the array, or no JSON at all, still gives a page object; the missing array is
  // what marks it as unusable.
  EXPECT_FALSE(LeaderboardEventGetResponseData::FromJson(u"{\"count\":0}")->entries);
  EXPECT_FALSE(LeaderboardEventGetResponseData::FromJson(u"<html>502</html>")->entries);
  // Bare keys are no page keys: a page is found only by its quoted keys.
  EXPECT_FALSE(LeaderboardEventGetResponseData::FromJson(u"{entries:[{player_id:p1}]}")->entries);
  // An empty array is a valid page without rows and must stay distinct from a missing one.
  const auto empty = LeaderboardEventGetResponseData::FromJson(u"{\"entries\":[]}");
  ASSERT_TRUE(empty->entries);
  EXPECT_TRUE(empty->entries->empty());
}

TEST(LeaderboardRecordsTest, StandingsAndRunsReadBareKeys) {
  // The two literals join into one text, so the health value reads "health:-3" and covers a
  // negative number.
  const auto standing = LeaderboardLocationSubmitResponseData::FromReply(
      u"{leaderboard_id:rocky_plateau_5,success:true,player_id:p1,name:Ada,rank:4,damage:7,power:50,health:-"
      u"3,max_power:60}");
  EXPECT_TRUE(standing->success);
  EXPECT_EQ(standing->name, u"Ada") << "\"name\" when \"player_name\" lacks";
  EXPECT_EQ(standing->score, 0) << "a reply without \"score\" gives 0";
  EXPECT_EQ(standing->maxPower, 60);
  EXPECT_EQ(standing->health, -3);
  // The default -1 tells a record that no reply has filled from one whose reply had no score,
  // which gives 0.
  EXPECT_EQ(LeaderboardLocationSubmitResponseData().score, -1) << "made without a reply";
  const EntryPtr entry = standing->ToLeaderboardEntry();
  // The converted entry has time 0 although the reply names no time; an entry read by FromJson
  // would have NO_TIME here.
  EXPECT_EQ(entry->time, 0);
  EXPECT_EQ(entry->rank, 4);
  EXPECT_FALSE(entry->isLocalPlayer);

  // A seed alone does not grant a run.
  for (const char16_t* refused : {u"{seed:5}", u"{auth:\"\",seed:5}", u"nonsense"}) {
    EXPECT_FALSE(LeaderboardStartRunResponseData::FromReply(refused)->success)
        << engine::Utf16ToUtf8(refused);
  }
  const auto granted =
      LeaderboardStartRunResponseData::FromReply(u"{auth:run1,seed:1234,device_id:D,player_id:p9}");
  // The reply has no "success" key, so success is derived from the token being there.
  EXPECT_TRUE(granted->success);
  EXPECT_EQ(granted->seed, 1234);
  EXPECT_EQ(granted->ToString().find(u"run1"), std::u16string::npos) << "the token stays out of the log";
}

}  // namespace
}  // namespace glyphrun
