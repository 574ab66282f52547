// Event reward records: short keys with defaults left out, "ly" and "Ly" kept apart, the
// signature's year mark, and the table with both tracks.
#include <gtest/gtest.h>

#include "foundation/records/RecordTestSupport.h"
#include "items/records/EventRewardCollection.h"

namespace glyphrun::Data {
namespace {

using testing::ExpectRoundTrip;
using testing::LogCapture;

// Checks that event rewards and their collection come back equal after being written as text, and
// that left-out keys give defaults. FullReward gives the members of each X and Y pair different
// values, so that a swapped key breaks the equality; the table test uses it again as an entry.
// Signatures are made for dates passed in, so the results do not depend on the day of the run.
EventReward FullReward() {
  EventReward r;
  r.itemId = u"treasure_event";
  r.iconPath = u"Icons/chest";
  r.cosmeticId = u"hat_1";
  r.signature = u"Winter <YY>";
  r.rarityBonus = 4;
  r.count = 3;
  r.level = 9;
  r.element = ItemData::Element::Ice;
  r.countX = 1;
  r.countY = 2;
  r.rarityX = 3;
  r.rarityY = 4;
  r.levelY = 5;
  r.lockY = 6;
  r.iconX = -7;
  r.iconY = 8;
  ItemInTreasure item;
  item.id = u"gem";
  // An item entry's bonus of 0 reads back as -1, so -1 is the value that survives the round trip.
  item.rarityBonus = item.secondRarityBonus = -1;
  r.treasureItems = std::vector<ItemInTreasure>{item};
  return r;
}

TEST(EventRewardRecordsTest, RewardReaderDefaultsAndKeys) {
  const EventReward r = EventReward::FromString(u"{id:treasure_event}");
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.element, ItemData::Element::Stone);
  EXPECT_TRUE(r.IsSpecialEventTreasure());
  EXPECT_FALSE(r.IsTreasure());  // no item prototypes are loaded here
  // The keys differ only in case: a reader that ignored case could not give 3 to levelY and 5 to
  // lockY.
  const EventReward rows = EventReward::FromString(u"{ly:3,Ly:5}");
  EXPECT_EQ(rows.levelY, 3);
  EXPECT_EQ(rows.lockY, 5);
  EXPECT_FALSE(rows.IsSpecialEventTreasure());
}

TEST(EventRewardRecordsTest, RewardRoundTrip) {
  LogCapture log;
  ExpectRoundTrip(FullReward());
  const EventReward defaults = EventReward::FromString(u"{}");
  ExpectRoundTrip(defaults);
  EXPECT_EQ(defaults.ToString(), u"{}");
}

TEST(EventRewardRecordsTest, SignatureYear) {
  EventReward r;
  EXPECT_FALSE(r.GetSignature(engine::DateTime::FromParts(2024, 1, 1)).has_value());
  r.signature = u"<YY> edition, <YY>!";
  EXPECT_EQ(r.GetSignature(engine::DateTime::FromParts(2024, 12, 1)), u"24 edition, 24!");
  // 2024 is shortened to 24, but 2100 keeps its four digits, and every mark in the text is
  // replaced.
  EXPECT_EQ(r.GetSignature(engine::DateTime::FromParts(2100, 1, 1)), u"2100 edition, 2100!");
  EventRewardCollection c;
  c.signature = u"S<YY>";
  EXPECT_EQ(c.GetSignature(engine::DateTime::FromParts(2031, 5, 5)), u"S31");
}

TEST(EventRewardRecordsTest, TableRoundTrip) {
  LogCapture log;
  EventRewardCollection c;
  c.checksum = u"a1b2";
  c.signature = u"sig";
  c.id = u"winter";
  c.free = std::vector<EventReward>{FullReward(), EventReward::FromString(u"{id:coin,c:100}")};
  c.premium = std::vector<EventReward>{};
  ExpectRoundTrip(c);
  EventRewardCollection empty;
  // A collection as made needs its own expected value: once read back, its texts are empty and
  // both lists are present with no entries.
  ExpectRoundTrip(
      empty, EventRewardCollection{u"", u"", u"", std::vector<EventReward>{}, std::vector<EventReward>{}});
}

}  // namespace
}  // namespace glyphrun::Data
