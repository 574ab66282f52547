// The weekly row's texts, layout, week clock and drawing.
#include "events/weekly/screens/WeeklyQuestsRow.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/CustomQuestsScreen.h"
#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "events/EventHooks.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "foundation/ColorConstants.h"
#include "foundation/DateWrapper.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "foundation/records/QuestStats.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/ButtonSheen.h"
#include "ui/UiFields.h"
#include "ui/screens/QuestRowStarString.h"

namespace glyphrun {

namespace {

using Type = Data::WeeklyQuest::Type;

// Turns one weekly quest into a row of text and keeps it current. Setup copies the quest, writes a
// title for its type, and then lays the row out from the title's line count, so the text has to
// come before the layout. Update refreshes the countdown about once a second while a menu tab is
// up, and asks the controller for a new quest once the week has run out. Draw and UpdateTic both
// follow currentRowState, which decides whether the row offers the claim button or the time left.
constexpr std::u16string_view UPGRADE_ITEM = u":\n• [color=#00ffff]";
constexpr std::u16string_view UPGRADE_END = u"[/color]";

// Falls back to the id itself when there is no quest controller, no such quest or no name, so a
// title still names something.
std::u16string LocationName(std::u16string_view locId) {
  const QuestController* quests = QuestController::singleton();
  const QuestController::QuestPtr quest = quests ? quests->GetQuestById(locId) : nullptr;
  return quest ? Te::xt(quest->Name().value_or(std::u16string(locId))) : std::u16string(locId);
}

WeeklyQuestsController* Controller() { return WeeklyQuestsController::singleton(); }

// Compares numeric values, both ends included, so the order of GameStateId matters: a state
// inserted between QuestScreen and LoadingRuneweaves counts as a menu tab here.
bool IsMenuTab(GameStateId state) {
  const auto n = static_cast<int32_t>(state);
  return n >= static_cast<int32_t>(GameStateId::QuestScreen) && n <= static_cast<int32_t>(GameStateId::LoadingRuneweaves);
}

}  // namespace

void WeeklyQuestsRow::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  ReadStringField(f, "weeklyHeader", weeklyHeader);
  ReadTextBoxField(f, "titleBox", titleBox);
  ReadStringField(f, "timeRemaining", timeRemaining);
  rewardIconX = f.Int("rewardIconX", rewardIconX);
  rewardIconY = f.Int("rewardIconY", rewardIconY);
  rewardIconPath = engine::Utf16ToUtf8(f.String("rewardIconPath"));
  claimPath_ = ReadPathField(f, "claimRewardButton");
}

void WeeklyQuestsRow::Awake() {
  DialogButton::Awake();
  mySheen = engine::Handle<ButtonSheen>(GetComponent<ButtonSheen>());
  // claimPath_ is filled by ReadFields, so the fields have to be read before Awake for the child
  // to be found.
  claimRewardButton = ResolveChild<DialogButton>(*this, "claimRewardButton", claimPath_);
  if (DialogButton* claim = claimRewardButton.get()) {
    claim->OnPressed.Subscribe(this, [this](DialogButton* pressed) { OnClaimPressed.Raise(pressed); });
  }
}

engine::Color WeeklyQuestsRow::GetNewIndicatorColor() const { return ColorConstants::rewardGreen; }

std::u16string WeeklyQuestsRow::GetNewIndicatorString() const { return Te::xt(u"!"); }

// ---- Set-up.

void WeeklyQuestsRow::Setup(const Data::WeeklyQuest& shown) {
  quest = shown;
  SetRowState(RowState::Normal);
  // The icon is looked up once; a later Setup keeps the handle while it is still valid.
  if (!rewardIcon && !rewardIconPath.empty()) {
    if (IconLoader* icons = IconLoader::Singleton()) {
      rewardIcon = engine::Handle<AsciiSprite>(icons->GetSharedIcon(rewardIconPath));
    }
  }
  const std::u16string upgrade = Te::xt(u"Upgrade");
  const std::u16string star = Te::xt(u"Star Stone");
  const std::u16string ouro = Te::xt(u"Ouroboros Stone");
  switch (quest.type) {
    case Type::FindAllStones:
      titleBox.SetText(Te::xt(u"Find all Soul Stones"));
      break;
    case Type::UpgradeStarOuro:
      // UPGRADE_ITEM carries the colon after "Upgrade", so the second item spells out its own
      // bullet without one. The text has two line breaks, hence at least three lines for the
      // layout.
      titleBox.SetText(upgrade + std::u16string(UPGRADE_ITEM) + star + std::u16string(UPGRADE_END) +
                       u"\n• [color=#00ffff]" + ouro + std::u16string(UPGRADE_END));
      break;
    case Type::UpgradeStarStone:
      titleBox.SetText(upgrade + std::u16string(UPGRADE_ITEM) + star + std::u16string(UPGRADE_END));
      break;
    case Type::UpgradeOuroboros:
      titleBox.SetText(upgrade + std::u16string(UPGRADE_ITEM) + ouro + std::u16string(UPGRADE_END));
      break;
    case Type::ImproveStars:
      SetupImproveStars(quest);
      break;
    case Type::ImproveTime:
      SetupImproveTime(quest);
      break;
  }
  UpdateVerticalLayout(quest);
  if (quest.completed) {
    SetRowState(RowState::Completed);
  } else {
    UpdateTimeRemainingLabel();
  }
}

void WeeklyQuestsRow::SetupImproveStars(const Data::WeeklyQuest& shown) {
  // The title ends in a line holding only a star; Draw later puts the star string for the quest's
  // goal over that last line, so the line break has to stay.
  titleBox.SetText(Format(Te::xt(u"Beat {0} at difficulty\n☆"), LocationName(shown.locId.value_or(u""))));
}

void WeeklyQuestsRow::SetupImproveTime(const Data::WeeklyQuest& shown) {
  const std::u16string locId = shown.locId.value_or(u"");
  const std::u16string name = LocationName(locId);
  // A completed quest needs no number, so this branch returns before the offline stats are looked
  // up.
  if (shown.completed) {
    titleBox.SetText(Format(Te::xt(u"Improve your time in {0}"), name));
    return;
  }
  const QuestController* quests = QuestController::singleton();
  OfflineFarmController* farm = OfflineFarmController::singleton();
  const int32_t d = quests ? quests->GetStarDifficultyForQuest(locId) : 0;
  const OfflineFarmController::StatsPtr stats = farm ? farm->GetStatsForQuest(locId, d, false) : nullptr;
  if (!stats) {
    titleBox.SetText(u"No offline stats for " + locId);
    return;
  }
  const auto average = static_cast<int32_t>(std::nearbyint(stats->averageTime));
  // The integer division drops the remainder and the floor of 1 avoids asking for 0 seconds. An
  // average of 900 with a goal of 750 gives 150 / 30 = 5; a gap of 20 gives 0 and is shown as 1.
  const int32_t seconds = std::max(1, (average - shown.goal) / 30);
  titleBox.SetText(Format(Te::xt(u"Improve your time in {0} by {1} seconds"), name, seconds));
}

void WeeklyQuestsRow::UpdateVerticalLayout(const Data::WeeklyQuest& shown) {
  // Height restarts from ROW_HEIGHT, so repeated calls don't add up. Only a completed title of
  // three or more lines grows the row: four lines give 7 + 4 - 2 = 9.
  Height = ROW_HEIGHT;
  const int lines = titleBox.lineCount();
  const bool done = shown.completed;
  if (lines <= 1) {
    titleBox.positionY = done ? 2 : 3;
  } else if (lines == 2) {
    titleBox.positionY = done ? 1 : 3;
  } else if (done) {
    titleBox.positionY = 1;
    Height += lines - 2;
  } else {
    titleBox.positionY = lines == 3 ? 2 : 1;
  }
  // Placed last because it depends on the final Height: in a row 9 high, a button 3 high sits at 9
  // - 3 - 1 = 5, leaving one line below it.
  if (DialogButton* claim = claimRewardButton.get()) claim->PositionY = Height - claim->Height - 1;
}

void WeeklyQuestsRow::SetRowState(RowState newState) {
  badge.SetNumber(newState == RowState::Completed ? -1 : 0);
  currentRowState = newState;
}

// ---- The week's clock.

void WeeklyQuestsRow::UpdateTimeRemainingLabel() {
  const WeeklyQuestsController* weekly = Controller();
  if (!weekly) return;
  // The cast drops fractions, so with less than a whole second left the label is already empty.
  // The cap at INT32_MAX below keeps the narrowing to 32 bits from overflowing.
  const auto seconds = static_cast<int64_t>((weekly->expiration - DateWrapper::Now()).TotalSeconds());
  if (seconds < 1) {
    timeRemaining.Clear();
  } else {
    timeRemaining.SetValue(Utils::FormatTimeCasual(static_cast<int32_t>(std::min<int64_t>(seconds, INT32_MAX)), false));
  }
}

// Without a controller nothing counts as expired. The comparison is strict, so the exact moment of
// expiration still belongs to the old week.
bool WeeklyQuestsRow::IsExpired() const {
  const WeeklyQuestsController* weekly = Controller();
  return weekly && DateWrapper::Now() > weekly->expiration;
}

void WeeklyQuestsRow::Update() {
  DialogButton::Update();
  const GameStateId state = ActorRun::State();
  if (ButtonSheen* sheen = mySheen.get()) sheen->SetEnabled(state == GameStateId::CustomQuests);
  if (!IsMenuTab(state)) return;
  const auto* board = gameObject().GetComponentInParent<CustomQuestsScreen>();
  // Holds back the clock and the quest change while a treasure is opening. lastClockRefreshTime is
  // left alone, so the check resumes without an extra wait.
  if (board && board->currentState == CustomQuestsScreen::State::OpeningTreasure) return;
  const double now = engine::Clock::Get().RealtimeSinceStartup();
  // The field starts at -1, which lets the first call through at once; after that at least one
  // second of real time passes between refreshes.
  if (lastClockRefreshTime >= 0 && now - lastClockRefreshTime < 1.0) return;
  lastClockRefreshTime = now;
  UpdateTimeRemainingLabel();
  WeeklyQuestsController* weekly = Controller();
  // The time was stored above, so when no new quest is generated the next attempt waits for the
  // next refresh instead of running every frame. The board is marked dirty and the sheen played
  // only on success.
  if (weekly && IsExpired() && weekly->TryGenerateNew()) {
    EventHooks::MarkQuestBoardDirty();
    if (ButtonSheen* sheen = mySheen.get()) sheen->Play();
  }
}

// ---- Tic and drawing.

void WeeklyQuestsRow::UpdateTic() {
  DialogButton::UpdateTic();
  if (currentRowState == RowState::Completed) {
    if (DialogButton* claim = claimRewardButton.get()) claim->UpdateTic();
  }
}

void WeeklyQuestsRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  WeeklyQuestsController* weekly = Controller();
  // The quest counts as seen once enough of the row is on the grid. With r.height 30 the range is
  // -1 to 26, and at 26 the top four lines still fit.
  if (!quest.hasSeen && lastDrawnY() >= -1 && lastDrawnY() <= r.height - 4) {
    quest.hasSeen = true;
    // The row holds its own copy of the quest, so the controller's active quest has to be marked
    // too, and before UpdateBadge is called.
    if (weekly && weekly->activeQuest) weekly->activeQuest->hasSeen = true;
    if (CustomQuestsController* board = CustomQuestsController::singleton()) board->UpdateBadge();
  }
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (titleBox.positionY > 1) weeklyHeader.Draw(r, x + titleBox.positionX, y + titleBox.positionY - 1);
  titleBox.Draw(r, x, y);
  if (AsciiSprite* icon = rewardIcon.get()) icon->Draw(r, x + rewardIconX, y + rewardIconY);
  if (quest.type == Type::ImproveStars) {
    // Has to follow titleBox.Draw, since it covers the title's last line: a two-line title at 3
    // puts the stars at 3 + 2 - 1 = 4.
    QuestRowStarString::Draw(r, x + titleBox.positionX, y + titleBox.positionY + titleBox.lineCount() - 1, quest.goal);
  }
  if (currentRowState == RowState::Completed) {
    if (DialogButton* claim = claimRewardButton.get()) claim->Draw(r, x, y);
  } else {
    timeRemaining.Draw(r, x + Width / 2, y);
  }
  if (ButtonSheen* sheen = mySheen.get()) sheen->Draw(r, x, y);
}

}  // namespace glyphrun
