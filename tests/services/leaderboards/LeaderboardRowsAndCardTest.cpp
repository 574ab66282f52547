// The leaderboard rows and the run summary card: "-" rows, the own entry in green, run times
// as casual seconds and tics, plain names, and the card's two set-ups with "---", arrows
// after the number and the colours of the changes.
#include <gtest/gtest.h>

#include <string>

#include "foundation/ColorConstants.h"
#include "services/ServicesFixture.h"
#include "services/leaderboards/LeaderboardController.h"
#include "services/leaderboards/LeaderboardServiceDouble.h"
#include "services/leaderboards/screens/LeaderboardDialogs.h"
#include "services/leaderboards/screens/LeaderboardRow.h"
#include "services/leaderboards/screens/RunSummaryCard.h"

namespace glyphrun::uitest {
namespace {

// Compares through ColorConstants::Equal and gives a plain bool, so a failing check does not print
// the two colours; add a message where the case is not obvious.
bool Same(const engine::Color& a, const engine::Color& b) {
  return ColorConstants::Equal(a, b);
}

// Builds an entry without setting its rank or time. The rows take their rank from Setup's first
// argument, so the tests below do not need it.
EntryPtr Entry(std::optional<std::u16string> name, int32_t score, bool mine = false) {
  auto e = std::make_shared<LeaderboardEntry>();
  e->playerId = u"p1";
  e->name = std::move(name);
  e->score = score;
  e->isLocalPlayer = mine;
  return e;
}

// Loads the English texts for all tests here, because some of them search the drawn screen for
// English words such as "Damage".
class LeaderboardRowsAndCardTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadEnglish();
  }
  // Joins the renderer's lines with line breaks, so a search finds text anywhere on the screen but
  // not text that wraps from one line to the next.
  std::u16string RowsText() {
    std::u16string all;
    for (int y = 0; y < r->height; ++y) all += Row(y) + u"\n";
    return all;
  }
};

TEST_F(LeaderboardRowsAndCardTest, RowsShowDashesTheOwnEntryInGreenAndRunTimes) {
  auto* row = Make<LeaderboardRow>("Row");
  // With no entry the rank still shows, since it comes from the argument and not from the entry.
  row->Setup(7, nullptr);
  EXPECT_EQ(row->rankLabel.Value(), u"7.");
  EXPECT_EQ(row->nameLabel.Value(), u"-");
  EXPECT_EQ(row->scoreLabel.Value(), u"-");
  EXPECT_TRUE(Same(row->nameLabel.color, ColorConstants::white));
  row->Setup(2, Entry(std::nullopt, 55));
  EXPECT_EQ(row->nameLabel.Value(), u"-") << "a null name";
  EXPECT_EQ(row->scoreLabel.Value(), u"55");
  row->Setup(2, Entry(u"Ada", 55, true));
  for (const AsciiString* label : {&row->rankLabel, &row->nameLabel, &row->scoreLabel}) {
    EXPECT_TRUE(Same(label->color, ColorConstants::green));
  }

  auto* location = Make<LocationLeaderboardRow>("LocationRow");
  // A second has 30 tics: 59 is 1 s and 29 tics, 1234 is 41 * 30 + 4, and 30 * 61 + 2 is 61 s and
  // 2 tics, shown as 1m 1s 2f. Minutes are left out below 60 seconds, but 0 still shows its
  // seconds.
  const std::pair<int32_t, const char16_t*> times[] = {
      {59, u"1s 29f"}, {0, u"0s 0f"}, {1234, u"41s 4f"}, {30 * 61 + 2, u"1m 1s 2f"}};
  for (const auto& [tics, text] : times) {
    location->Setup(1, Entry(u"Ada", tics));
    EXPECT_EQ(location->scoreLabel.Value(), text) << tics;
  }
  location->Setup(1, nullptr);
  EXPECT_EQ(location->scoreLabel.Value(), u"-");
}

TEST_F(LeaderboardRowsAndCardTest, NamesFromTheServerAreDrawnPlainAndCutToTheNameColumn) {
  auto* row = Make<LeaderboardRow>("Row");
  row->nameWidth = 8;
  // Control characters go before the cut. Without the escape and the line break the name is
  // "Red[2JBob", nine characters, and the width of 8 leaves "Red[2JBo"; cutting first would have
  // left just "Red[2J".
  row->Setup(1, Entry(u"Red\x1b[2J\nBob", 3));
  EXPECT_EQ(row->nameLabel.Value(), u"Red[2JBo");
  row->Setup(1, Entry(u"a<b>[c]", 3));
  EXPECT_EQ(row->nameLabel.Value(), u"a<b>[c]") << "brackets are text";
  row->Setup(1, Entry(u"Tiny", 3));
  EXPECT_EQ(row->nameLabel.Value(), u"Tiny");
}

TEST_F(LeaderboardRowsAndCardTest, TheResultCardShowsDashesWithoutChangesAndArrowsAfterTheNumber) {
  auto* card = Make<RunSummaryCard>("Card");
  // After the level come five pairs of a value and its change, in the order rank, power, time,
  // damage, health. All changes are 0 here, which shows as "---" in grey rather than as an arrow
  // with 0.
  card->Setup(u"Rocky plateau", u"rocky_plateau", 10, 3, 0, 40, 0, 59, 0, 120, 0, -6, 0);
  EXPECT_TRUE(Same(card->title.color, ColorConstants::cyan));
  EXPECT_EQ(card->rankNumber.Value(), u"3");
  EXPECT_TRUE(Same(card->rankNumber.color, ColorConstants::white));
  for (const AsciiString* change :
       {&card->rankDelta, &card->powerDelta, &card->timeDelta, &card->damageDelta, &card->healthDelta}) {
    EXPECT_EQ(change->Value(), u"---");
    EXPECT_TRUE(Same(change->color, ColorConstants::grey));
  }
  EXPECT_EQ(card->timeValue.Value(), u"1s 29f");
  EXPECT_EQ(card->healthNumber.Value(), u"-6");
  EXPECT_FALSE(card->drawIcon);

  // Rank and time: smaller is better, so their colour is the negated change's.
  card->Setup(u"Rocky plateau", u"rocky_plateau", 5, 2, 3, 38, -2, 500, -45, 130, 10, 4, -1);
  // The arrow follows the sign of the change and the number drops the sign. A change in time stays
  // in plain tics: -45 shows as "↓45f", not as 1s 15f. More power, damage or health is better, so
  // those three take the colour of their own sign.
  const std::tuple<const AsciiString*, const char16_t*, engine::Color> changes[] = {
      {&card->rankDelta, u"↑3", RunSummaryCard::WORSE},
      {&card->powerDelta, u"↓2", RunSummaryCard::WORSE},
      {&card->timeDelta, u"↓45f", RunSummaryCard::BETTER},
      {&card->damageDelta, u"↑10", RunSummaryCard::BETTER},
      {&card->healthDelta, u"↓1", RunSummaryCard::WORSE}};
  for (const auto& [field, text, color] : changes) {
    EXPECT_EQ(field->Value(), text);
    EXPECT_TRUE(Same(field->color, color)) << engine::Utf16ToUtf8(text);
  }
  EXPECT_TRUE(Same(card->title.color, ColorConstants::grey)) << "level 5";
  // Levels 35 and 0 have no colour of their own and fall back to grey, the same colour as level 5.
  const std::pair<int32_t, engine::Color> levels[] = {
      {15, ColorConstants::yellow}, {20, ColorConstants::green}, {25, ColorConstants::blue},
      {30, ColorConstants::red},    {35, ColorConstants::grey},  {0, ColorConstants::grey}};
  for (const auto& [level, color] : levels)
    EXPECT_TRUE(Same(RunSummaryCard::ColorForLevel(level), color)) << level;
  // The negation of INT32_MIN does not fit in 32 bits, so the magnitude has to be formed in a
  // wider type to give 2147483648.
  card->Setup(u"x", u"x", 5, 1, INT32_MIN, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(card->rankDelta.Value(), u"↓2147483648");
}

TEST_F(LeaderboardRowsAndCardTest, TheFailureCardShowsTheMessageInsteadOfTheRunsLines) {
  auto* card = FromTemplate<RunSummaryCard>("UI/Leaderboards/RunSummaryCard");
  ASSERT_NE(card, nullptr);
  // This overload takes level, rank, power and a message, with no changes. Rank 0 means unranked
  // and shows "---", while the change fields are empty rather than dashed.
  card->Setup(u"Rocky plateau", u"rocky_plateau", 15, 0, 51,
              u"Not recorded: this board takes gear power up to 50.");
  EXPECT_EQ(card->rankNumber.Value(), u"---");
  EXPECT_TRUE(Same(card->rankNumber.color, ColorConstants::grey));
  EXPECT_EQ(card->rankDelta.Value(), u"");
  EXPECT_EQ(card->powerNumber.Value(), u"51");
  EXPECT_EQ(card->powerDelta.Value(), u"");
  EXPECT_TRUE(card->drawIcon);
  card->Draw(*r, 0, 0);
  const std::u16string screen = RowsText();
  EXPECT_NE(screen.find(u"Not recorded"), std::u16string::npos);
  EXPECT_EQ(screen.find(u"Damage"), std::u16string::npos) << "no damage line on a failure card";

  // The same card is set up again with a result, so the run's lines must come back and the old
  // message must go.
  card->Setup(u"Rocky plateau", u"rocky_plateau", 15, 4, 0, 51, 0, 90, 0, 7, 0, 2, 0);
  // Without clearing, cells left from the failure card could still hold "Not recorded" and upset
  // the last check.
  r->Clear();
  card->Draw(*r, 0, 0);
  EXPECT_NE(RowsText().find(u"Damage"), std::u16string::npos);
  EXPECT_EQ(RowsText().find(u"Not recorded"), std::u16string::npos);
}

TEST_F(LeaderboardRowsAndCardTest, TheAdminDialogMarksTheEntryOnOk) {
  // Must exist before OK is pressed: its constructor makes it the controller's service, and that
  // is how the dialog's call ends up in this list.
  LeaderboardServiceDouble service;
  auto* dialog = Make<LeaderboardAdminDialog>("Admin");
  LeaderboardEntry entry;
  entry.name = u"Cheaty";
  entry.playerId = u"p9";
  entry.rank = 1;
  dialog->Setup(u"rocky_plateau_5", u"location", entry);
  EXPECT_NE(infos.back().find("Rank:   1"), std::string::npos);
  dialog->HandleOkPressed();
  // Comparing the whole list also proves that one press makes one call and no other request.
  EXPECT_EQ(service.calls, (std::vector<std::u16string>{u"MarkAsCheater rocky_plateau_5"}));
}

}  // namespace
}  // namespace glyphrun::uitest
