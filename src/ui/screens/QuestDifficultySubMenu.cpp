// The simple sub-menu's rows, layout and buttons.
#include "ui/screens/QuestDifficultySubMenu.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/quests/QuestController.h"
#include "services/platform/AnalyticsMacros.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Runs the simple sub-menu from template fields to a chosen difficulty. ReadFields stores child
// paths, Awake resolves them, and Start records the default place and size, which Setup needs,
// before it closes the panel. Setup then fills the rows for one location and fits the panel to
// their number, and Show opens it. The leaderboard helpers here also serve the advanced sub-menu,
// and both share one preference key, so a press in either counts for both.
bool QuestDifficultySubMenu::HasPressedLeaderboardButton() {
  return engine::PreferenceStore::Instance().HasKey(PLAYER_PREFS_PRESSED_LEADERBOARD_BUTTON);
}

void QuestDifficultySubMenu::SetPressedLeaderboardButton() {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  store.SetString(PLAYER_PREFS_PRESSED_LEADERBOARD_BUTTON, u"true");
  store.Save();
}

void UpdateLeaderboardBadge(DialogButton* leaderboard) {
  if (leaderboard) leaderboard->badge.SetNumber(QuestDifficultySubMenu::HasPressedLeaderboardButton() ? 0 : -1);
}

void SubscribeSubMenuButtons(DialogNineSlice& panel, DialogButton* close, DialogButton* leaderboard,
                             const std::function<void()>& raiseShowLeaderboard) {
  if (close) close->OnPressed.Subscribe(&panel, [&panel](DialogButton*) { panel.Hide(); });
  if (leaderboard) {
    leaderboard->OnPressed.Subscribe(&panel, [leaderboard, raiseShowLeaderboard](DialogButton*) {
      // The key is tested before it is stored below; stored first, it would make even the first
      // opening count as a repeated one. The badge is refreshed last because it reads the same
      // key.
      raiseShowLeaderboard();
      if (QuestDifficultySubMenu::HasPressedLeaderboardButton()) {
        AnalyticsMacros::LocationLeaderboardOpen();
      } else {
        AnalyticsMacros::LocationLeaderboardFirstOpen();
      }
      QuestDifficultySubMenu::SetPressedLeaderboardButton();
      UpdateLeaderboardBadge(leaderboard);
    });
  }
  panel.OnClickedOutside.Subscribe(&panel, [&panel] {
    // A click while the panel is still opening or already closing is ignored.
    if (panel.CurrentState() == DialogNineSlice::State::Idle) panel.Hide();
  });
}

void QuestDifficultySubMenu::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "title", title);
  ReadStringField(f, "subtitle", subtitle);
  listPath_ = ReadPathField(f, "scrollContainer");
  closePath_ = ReadPathField(f, "closeButton");
  leaderboardPath_ = ReadPathField(f, "leaderboardButton");
  rowPrefab = engine::Utf16ToUtf8(f.String("rowPrefab"));
  testOffset = f.Int("testOffset", testOffset);
}

void QuestDifficultySubMenu::Awake() {
  DialogNineSlice::Awake();
  scrollContainer = ResolveChild<ScrollContainer>(*this, "scrollContainer", listPath_);
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  leaderboardButton = ResolveChild<DialogButton>(*this, "leaderboardButton", leaderboardPath_);
  rowTemplateHeight_ = TemplateHeight(rowPrefab);
  UpdateLeaderboardButtonBadge();
}

void QuestDifficultySubMenu::Start() {
  defaultY = PositionY;
  defaultHeight = Height;
  SubscribeSubMenuButtons(*this, closeButton.get(), leaderboardButton.get(),
                          [this] { OnShowLeaderboard.Raise(questId, currentlySelectedDifficulty, questName); });
  SetState(State::Disabled);
}

void QuestDifficultySubMenu::UpdateLeaderboardButtonBadge() { UpdateLeaderboardBadge(leaderboardButton.get()); }

void QuestDifficultySubMenu::Setup(const QuestPtr& questData) {
  // A null quest leaves the previous rows, title and ids in place.
  if (!questData) return;
  const Data::Quest& quest = *questData;
  title.SetValue(Te::xt(quest.Name().value_or(u"")));
  const int32_t cap = StarStoneDifficultyCap();
  const int32_t first = FirstOfferedDifficulty(quest);
  const QuestController* quests = QuestController::singleton();
  const int32_t reached = quests ? quests->GetStarDifficultyForQuest(quest.id.value_or(u"")) : 0;
  // testOffset raises the reached difficulty but not the cap. With reached 7, offset 0, cap 10 and
  // first 3, the rows are 3 to 7; with reached 2 there are none.
  const int32_t max = std::min(cap, reached + testOffset);
  difficultyRows.Rebuild(*this, scrollContainer.get(), rowPrefab, questData, first, max,
                         [this](QuestDifficultyRow* row) {
                           if (OnQuestDifficultySelected) OnQuestDifficultySelected(row->quest, row->difficulty);
                         });
  ScrollContainer* list = scrollContainer.get();
  // The highest difficulty is the last row, so the list opens on it.
  if (list) list->ScrollToBottom(true);
  const size_t count = difficultyRows.rows.size();
  // With fewer than three rows the panel loses one row's height and moves by half of it, which
  // keeps it about centred: a row height of 4 takes 4 off Height and adds 2 to PositionY. Both
  // start from the defaults, so repeated calls don't add up.
  if (count < 3) {
    Height = defaultHeight - rowTemplateHeight_;
    PositionY = defaultY + rowTemplateHeight_ / 2;
  } else {
    Height = defaultHeight;
    PositionY = defaultY;
  }
  if (list) {
    // The list takes its place from its scroll bar each time, so the two lines given up below for
    // the subtitle are not taken twice. The limit of 3 must match the one in Draw, or subtitle and
    // rows would overlap.
    list->PositionY = list->scrollBar.PositionY;
    list->Height = list->scrollBar.Height;
    if (count <= 3) {
      list->PositionY += 2;
      list->Height -= 2;
    }
    list->UpdateForHeightChange();
  }
  questId = quest.id.value_or(u"");
  // The leaderboard goes by full steps of five: max 12 gives 10, and max 4 gives 0, which keeps
  // the button from being drawn or ticked.
  currentlySelectedDifficulty = max / 5 * 5;
  questName = quest.overrideName ? *quest.overrideName : quest.name.value_or(u"");
}

void QuestDifficultySubMenu::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() == State::Idle && scrollContainer) scrollContainer->UpdateTic();
  if (closeButton) closeButton->UpdateTic();
  if (currentlySelectedDifficulty > 0 && leaderboardButton) leaderboardButton->UpdateTic();
}

void QuestDifficultySubMenu::Update() {
  const GameStates* machine = GameStates::Singleton();
  if (CurrentState() == State::Idle && machine && machine->CurrentState() == GameStates::State::QuestScreen &&
      engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    Hide();
  }
}

void QuestDifficultySubMenu::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  title.Draw(r, x, y);
  if (difficultyRows.rows.size() <= 3) subtitle.Draw(r, x, y);
  if (closeButton) closeButton->Draw(r, x, y);
  if (scrollContainer) scrollContainer->Draw(r, x, y);
  if (currentlySelectedDifficulty > 0 && leaderboardButton) leaderboardButton->Draw(r, x, y);
}

}  // namespace glyphrun
