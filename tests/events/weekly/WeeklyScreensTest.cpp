// The weekly row as shipped (texts, layout by title lines, the badge and new indicator, the
// week's clock and the next quest at its end) and the time card (the change in its colour, the
// slide in and out, the flash of a reached goal).
#include <gtest/gtest.h>

#include "actors/ActorRun.h"
#include "WeeklyFixture.h"
#include "events/screens/EventComponents.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "events/weekly/screens/WeeklyQuestProgressCard.h"
#include "events/weekly/screens/WeeklyQuestsRow.h"
#include "foundation/ColorConstants.h"
#include "foundation/records/QuestStats.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"
#include "ui/ButtonSheen.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using Type = Data::WeeklyQuest::Type;
using RowState = WeeklyQuestsRow::RowState;
using testing_weekly::Q;

// Drives the weekly row and the time card, both built from their templates, against live
// controllers and a fake clock. Show gives a quest to the controller and to the row, and the row
// is then read through its fields or its drawn cells. The clock tests move local time and real
// time separately, because the row uses both. The card tests add a card to the same setup and step
// it by hand with UpdateTic, forcing the Idle state where the slide does not matter. Colours are
// compared as text, so a failed check prints their components.
std::string Rgba(const engine::Color& c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

class WeeklyScreensTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterEventComponents();
    LoadEnglish();
    clock->SetLocalNow(engine::DateTime::FromParts(2025, 6, 11, 12));
    engine::GameObject* object = engine::World::Get().CreateGameObject("Controllers");
    quests = object->AddComponent<QuestController>();
    farm = object->AddComponent<OfflineFarmController>();
    weekly = object->AddComponent<WeeklyQuestsController>();
    // The controllers start in this frame, before any quest data is loaded and before the row is
    // made.
    Frame();  // the controllers' own start first
    quests->LoadQuestData(std::u16string(u"{quests:[{id:temple,name:tid_location_temple,level:0,procGenLevel:20},{id:zorid_shop}]}"),
                          std::u16string(u"{quests:[]}"), {});
    quests->MakeAvailable(u"zorid_shop");
    weekly->expiration = engine::DateTime::FromParts(2025, 6, 16);
    row = FromTemplate<WeeklyQuestsRow>("UI/Events/WeeklyRow");
    Frame();
  }
  void TearDown() override {
    // The state function belongs to a shared object, so one left behind would reach the next test.
    ActorRun::Running().state = nullptr;
    UiTest::TearDown();
  }
  void Show(const Data::WeeklyQuest& q) {
    // Both are needed: the row takes its title from the quest it is given, while drawing marks the
    // controller's own quest as seen.
    weekly->activeQuest = q;
    row->Setup(q);
  }

  QuestController* quests = nullptr;
  OfflineFarmController* farm = nullptr;
  WeeklyQuestsController* weekly = nullptr;
  WeeklyQuestsRow* row = nullptr;
};

TEST_F(WeeklyScreensTest, TitlesAndTheirLayout) {
  struct Case {
    Data::WeeklyQuest quest;
    std::u16string text;
    int lines, titleY, height;
  };
  farm->GetStatsForQuest(u"temple", 0, true)->averageTime = 1840;
  // A completed title moves up, as the claim button takes the bottom of the row: one line goes
  // from 3 to 2, two lines from 3 to 1. There are 30 tics to a second, so a goal of 1745 against
  // the average 1840 is 95 tics, shown as 3 seconds. A completed quest names no seconds.
  const Case cases[] = {
      {Q(Type::FindAllStones), u"Find all Soul Stones", 1, 3, 7},
      {Q(Type::FindAllStones, true), u"Find all Soul Stones", 1, 2, 7},
      {Q(Type::UpgradeStarStone), u"Upgrade:\n• Star Stone", 2, 3, 7},
      {Q(Type::UpgradeStarStone, true), u"Upgrade:\n• Star Stone", 2, 1, 7},
      {Q(Type::UpgradeStarOuro), u"Upgrade:\n• Star Stone\n• Ouroboros Stone", 3, 2, 7},
      // A three-line completed title grows the row by one line.
      {Q(Type::UpgradeStarOuro, true), u"Upgrade:\n• Star Stone\n• Ouroboros Stone", 3, 1, 8},
      // 40 tics below the average asks for 1 second (at the location's star level 0).
      {Q(Type::ImproveTime, false, u"temple", 1800), u"Improve your time in Temple by 1 seconds", 0, 0, 0},
      {Q(Type::ImproveTime, false, u"temple", 1745), u"Improve your time in Temple by 3 seconds", 0, 0, 0},
      {Q(Type::ImproveTime, true, u"temple", 1745), u"Improve your time in Temple", 0, 0, 0},
      {Q(Type::ImproveTime, false, u"icy_ridge", 1745), u"No offline stats for icy_ridge", 0, 0, 0},
  };
  for (const Case& c : cases) {
    Show(c.quest);
    std::u16string text;
    for (const std::u16string& line : row->titleBox.Lines()) text += (text.empty() ? u"" : u"\n") + line;
    if (c.lines > 0) {
      EXPECT_EQ(text, c.text);
      EXPECT_EQ(row->titleBox.lineCount(), c.lines) << engine::Utf16ToUtf8(c.text);
      EXPECT_EQ(row->titleBox.positionY, c.titleY) << engine::Utf16ToUtf8(c.text);
      EXPECT_EQ(row->Height, c.height) << engine::Utf16ToUtf8(c.text);
    } else {
      // A line count of 0 in the table means that the layout is not compared. Just the first 20
      // characters, such as "Improve your time in", are looked for, and whether Temple is named.
      EXPECT_NE(text.find(c.text.substr(0, 20)), std::u16string::npos) << engine::Utf16ToUtf8(text);
      EXPECT_EQ(row->titleBox.Text().find(u"Temple") != std::u16string::npos, c.text.find(u"Temple") != std::u16string::npos);
    }
  }
}

TEST_F(WeeklyScreensTest, ACompletedQuestShowsTheClaimAndTheBadgeAndIsSeenWhenDrawn) {
  Show(Q(Type::FindAllStones));
  EXPECT_EQ(row->currentRowState, RowState::Normal);
  EXPECT_FALSE(row->IsNewIndicating());
  EXPECT_EQ(row->timeRemaining.Value(), u"4d 11h");
  Show(Q(Type::FindAllStones, true));
  EXPECT_EQ(row->currentRowState, RowState::Completed);
  EXPECT_EQ(row->badge.number(), -1);
  EXPECT_TRUE(row->IsNewIndicating());
  EXPECT_EQ(row->GetNewIndicatorString(), u"!");
  EXPECT_EQ(Rgba(row->GetNewIndicatorColor()), Rgba(ColorConstants::rewardGreen));
  ASSERT_TRUE(row->claimRewardButton);
  // The button sits at the bottom of the row with one line left under it, so it follows the row
  // when a long title makes it taller.
  EXPECT_EQ(row->claimRewardButton->PositionY, row->Height - row->claimRewardButton->Height - 1);

  row->Draw(*r, 2, 30);
  EXPECT_FALSE(weekly->activeQuest->hasSeen) << "drawn below the grid";
  row->Draw(*r, 2, 4);
  row->Draw(*r, 2, 4);
  // The mark is set on the controller's quest, the one that Serialize writes, so it lasts through
  // a save.
  EXPECT_TRUE(weekly->activeQuest->hasSeen);
  const std::string grid = Dump();
  EXPECT_NE(grid.find("Claim"), std::string::npos) << grid;
  EXPECT_EQ(grid.find("4d 12h"), std::string::npos) << "the claim replaces the time left";
}

TEST_F(WeeklyScreensTest, TheRowsClockClearsInTheLastSecondAndBringsTheNextQuestOnlyInTheMenus) {
  Show(Q(Type::FindAllStones));
  // Stands for the quest already on show. The next one makes it 2, so the longer week of a first
  // quest cannot apply.
  weekly->questCount = 1;
  ActorRun::Running().state = [] { return GameStateId::Playing; };
  clock->SetLocalNow(engine::DateTime::FromParts(2025, 6, 15, 23, 59, 59).AddSeconds(0.5));
  Frame();
  EXPECT_EQ(row->timeRemaining.Value(), u"4d 11h") << "no refresh while playing";
  ActorRun::Running().state = [] { return GameStateId::CustomQuests; };
  Frame();
  // Half a second is left: the text is already empty, but the quest is not replaced until the week
  // has really ended.
  EXPECT_TRUE(row->timeRemaining.Value().empty());
  EXPECT_EQ(weekly->questCount, 1);
  clock->SetLocalNow(engine::DateTime::FromParts(2025, 6, 16, 0, 0, 1));
  Frame();
  EXPECT_EQ(weekly->questCount, 1) << "once a second of real time";
  // The refresh is paced by real time, not by the local date, so moving the date past the week's
  // end was not enough by itself.
  clock->SetRealtime(clock->RealtimeSinceStartup() + 1);
  Frame();
  EXPECT_EQ(weekly->questCount, 2);
  EXPECT_EQ(weekly->expiration, engine::DateTime::FromParts(2025, 6, 23));
  ASSERT_TRUE(row->mySheen);
  EXPECT_TRUE(row->mySheen->isPlaying);
}

class WeeklyCardTest : public WeeklyScreensTest {
 protected:
  void SetUp() override {
    // The base setup registers the components and loads the texts before the card's template is
    // built.
    WeeklyScreensTest::SetUp();
    card = FromTemplate<WeeklyQuestProgressCard>("UI/WeeklyQuestProgressCard");
  }
  WeeklyQuestProgressCard* card = nullptr;
};

TEST_F(WeeklyCardTest, TheChangeTakesRedOrGreenFromItsSign) {
  card->Show(1830, 1845, 1700);
  // At 30 tics a second, 1830 is 61 seconds and 1845 is 15 tics slower. The goal 1700 is 56
  // seconds and 20 tics.
  EXPECT_EQ(card->averageTime.Value(), u"1m 1s 0f +15f");
  EXPECT_EQ(card->goalTime.Value(), u"56s 20f");
  EXPECT_FALSE(card->isGoalCompleted);
  card->SetState(WeeklyQuestProgressCard::State::Idle);
  card->Draw(*r, r->width, 0);
  // In Idle the card stands with its right edge on the grid's right edge, so its left edge is the
  // grid's width less its own.
  const int x = r->width - card->Width + card->averageTime.PositionX;
  const int y = card->averageTime.PositionY;
  ASSERT_NE(r->GetCell(x + 12, y), nullptr) << x << " " << y << " " << r->width;
  const std::string red = Rgba({1, 0, 0, 1});
  EXPECT_NE(Rgba(r->GetCell(x + 8, y)->GetForeground()), red) << "the space keeps the line's colour";
  // "1m 1s 0f" fills cells 0 to 7 and the space is cell 8, so "+15f" takes cells 9 to 12. The
  // ASSERT above makes sure that the last of them is inside the grid before it is read.
  for (int i = 9; i < 13; ++i) EXPECT_EQ(Rgba(r->GetCell(x + i, y)->GetForeground()), red) << i;

  card->Show(1845, 1830, 1830);
  EXPECT_EQ(card->averageTime.Value(), u"1m 1s 15f -15f");
  // Reaching the goal exactly counts as completing it.
  EXPECT_TRUE(card->isGoalCompleted);
  r->Clear();
  card->SetState(WeeklyQuestProgressCard::State::Idle);
  card->Draw(*r, r->width, 0);
  // "1m 1s 15f" is one character longer, so the change now starts at cell 10.
  EXPECT_EQ(Rgba(r->GetCell(x + 10, y)->GetForeground()), Rgba({0, 1, 0, 1}));
}

TEST_F(WeeklyCardTest, ItSlidesInPastItsPlaceSettlesWaitsAndSlidesOut) {
  card->Show(1830, 1845, 1700);
  const float width = static_cast<float>(card->Width);
  float leftmost = 0;
  int tics = 0;
  // The limit of 200 tics ends the loop if the card never settles; the ASSERT after it then
  // reports the failure.
  while (card->currentState != WeeklyQuestProgressCard::State::Idle && tics < 200) {
    card->UpdateTic();
    leftmost = std::min(leftmost, card->f_posX);
    ++tics;
  }
  ASSERT_EQ(card->currentState, WeeklyQuestProgressCard::State::Idle);
  EXPECT_LT(leftmost, -width) << "it overshoots";
  EXPECT_EQ(card->f_posX, -width);
  // Idle lasts 120 tics, 4 seconds: after 119 the card still waits, and the next one sends it out.
  // The goal is not reached here, so no flash comes between.
  for (int i = 0; i < 119; ++i) card->UpdateTic();
  EXPECT_EQ(card->currentState, WeeklyQuestProgressCard::State::Idle);
  card->UpdateTic();
  EXPECT_EQ(card->currentState, WeeklyQuestProgressCard::State::Out);
  for (int i = 0; i < 60 && card->currentState != WeeklyQuestProgressCard::State::Hidden; ++i) card->UpdateTic();
  EXPECT_EQ(card->currentState, WeeklyQuestProgressCard::State::Hidden);
}

TEST_F(WeeklyCardTest, AReachedGoalFlashesThreeStepsThenPauses) {
  card->Show(1845, 1800, 1800);
  card->SetState(WeeklyQuestProgressCard::State::Idle);
  // With the goal reached, Idle gives way after 15 tics instead of 120.
  for (int i = 0; i < 15; ++i) card->UpdateTic();
  ASSERT_EQ(card->currentState, WeeklyQuestProgressCard::State::GoalCompleted1);
  for (int i = 0; i < 15; ++i) card->UpdateTic();
  EXPECT_EQ(card->currentState, WeeklyQuestProgressCard::State::GoalCompleted2);
  r->Clear();
  card->Draw(*r, r->width, 0);
  EXPECT_EQ(Rgba(r->GetCell(r->width - 1, 0)->GetBackground()), Rgba({1, 1, 1, 1})) << "full white";
  // Each step lasts 15 tics. The flash began at tic 15, so these 30 bring the count to 60, the end
  // of the third step. The pause takes up to 30 more, and the card is leaving by tic 90.
  for (int i = 0; i < 30; ++i) card->UpdateTic();
  EXPECT_EQ(card->currentState, WeeklyQuestProgressCard::State::PostGoalCompletedPause);
  for (int i = 0; i < 30; ++i) card->UpdateTic();
  EXPECT_EQ(card->currentState, WeeklyQuestProgressCard::State::Out);
}

}  // namespace
}  // namespace glyphrun::uitest
