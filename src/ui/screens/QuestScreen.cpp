// The location rows, their layout, the press and the sub-menus' answers.
#include "ui/screens/QuestScreen.h"
#include "events/objectives/ObjectiveNews.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "events/EventController.h"
#include "events/EventData.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "services/leaderboards/screens/LocationLeaderboardScreen.h"
#include "shop/ShopController.h"
#include "ui/MainNavigationBar.h"
#include "ui/UiFields.h"
#include "ui/screens/HauntedGateQuestRow.h"
#include "ui/screens/QuestDifficultyRow.h"
#include "ui/screens/QuestDifficultySubMenu.h"
#include "ui/screens/QuestDifficultySubMenuAdvanced.h"

namespace glyphrun {

namespace {

// Fills a scrolling list with one row for each available quest and turns a press into a toast, a
// refusal, a difficulty menu or a chosen quest. UpdateContents rebuilds the rows with their
// subscriptions, and a change of grid size triggers it from Draw or UpdateGridSizeChanged. The
// answers of both difficulty menus come back through HandleDifficultyChosen, which raises the same
// events as a direct choice. An open difficulty menu takes the tics from the list. A panel counts
// as open in any state but Disabled, so it is still served while it moves out.
bool Open(const DialogNineSlice* panel) {
  return panel && panel->CurrentState() != DialogNineSlice::State::Disabled;
}

void PlaySfx(std::u16string_view id) {
  if (SfxController* sounds = SfxController::singleton()) sounds->Play(id);
}

std::u16string IdOf(const Data::Quest& q) { return q.id.value_or(u""); }

}  // namespace

// The order matters for the fallbacks: the shop and haunted rows fall back to rowPrefab, and the
// zorid row to the shop row, which must be known by then.
void QuestScreen::ReadFields(const engine::TemplateFields& f) {
  ScrollContainerScreen::ReadFields(f);
  simplePath_ = ReadPathField(f, "difficultySubMenu");
  advancedPath_ = ReadPathField(f, "difficultySubMenuAdvanced");
  leaderboardPath_ = ReadPathField(f, "leaderboardScreen");
  rowPrefab = engine::Utf16ToUtf8(f.String("rowPrefab"));
  shopRowPrefab = engine::Utf16ToUtf8(f.String("shopRowPrefab", engine::Utf8ToUtf16(rowPrefab)));
  hauntedRowPrefab = engine::Utf16ToUtf8(f.String("hauntedRowPrefab", engine::Utf8ToUtf16(rowPrefab)));
  zoridShopRowPrefab = engine::Utf16ToUtf8(f.String("zoridShopRowPrefab", engine::Utf8ToUtf16(shopRowPrefab)));
  lockedQuestToastPrefab = engine::Utf16ToUtf8(f.String("lockedQuestToastPrefab"));
}

// Turns the stored paths into handles, which Start then needs for its subscriptions. A template
// without a scroll container gets one here.
void QuestScreen::Awake() {
  ScrollContainerScreen::Awake();
  if (!scrollContainer) scrollContainer = ScrollContainer::AddChildTo(gameObject());
  difficultySubMenu = ResolveChild<QuestDifficultySubMenu>(*this, "difficultySubMenu", simplePath_);
  difficultySubMenuAdvanced =
      ResolveChild<QuestDifficultySubMenuAdvanced>(*this, "difficultySubMenuAdvanced", advancedPath_);
  leaderboardScreen = ResolveChild<LocationLeaderboardScreen>(*this, "leaderboardScreen", leaderboardPath_);
}

// Both difficulty menus report to the same two handlers, so the rest of the screen need not know
// which one was shown.
void QuestScreen::Start() {
  const auto chosen = [this](const QuestPtr& q, int32_t d) { HandleDifficultyChosen(q, d); };
  const auto leaderboard = [this](const std::u16string& id, int32_t d, const std::u16string& name) {
    HandleShowLeaderboard(id, d, name);
  };
  if (QuestDifficultySubMenu* simple = difficultySubMenu.get()) {
    simple->OnQuestDifficultySelected = chosen;
    simple->OnShowLeaderboard.Subscribe(this, leaderboard);
  }
  if (QuestDifficultySubMenuAdvanced* advanced = difficultySubMenuAdvanced.get()) {
    advanced->OnQuestDifficultySelected = chosen;
    advanced->OnShowLeaderboard.Subscribe(this, leaderboard);
  }
}

std::vector<QuestScreen::QuestPtr> QuestScreen::GetDataList() {
  const QuestController* quests = QuestController::singleton();
  return quests ? quests->AvailableQuests() : std::vector<QuestPtr>{};
}

// Goes through the list in row order and leaves out entries that are empty or of another type.
std::vector<QuestRow*> QuestScreen::QuestRows() const {
  std::vector<QuestRow*> out;
  for (const engine::Handle<AsciiObject>& row : rows) {
    if (auto* q = dynamic_cast<QuestRow*>(row.get())) out.push_back(q);
  }
  return out;
}

// Rebuilds everything from the controller's list. Panels at rest are hidden at once, because they
// may refer to a quest whose row is about to go; one that is still moving in or out is left alone.
void QuestScreen::UpdateContents() {
  for (QuestDifficultySubMenu* m : {difficultySubMenu.get()}) {
    if (m && m->CurrentState() == DialogNineSlice::State::Idle) m->HideImmediatly();
  }
  if (QuestDifficultySubMenuAdvanced* m = difficultySubMenuAdvanced.get()) {
    if (m->CurrentState() == DialogNineSlice::State::Idle) m->HideImmediatly();
  }
  if (LocationLeaderboardScreen* board = leaderboardScreen.get()) {
    if (board->CurrentState() == DialogNineSlice::State::Idle) board->HideImmediatly();
  }
  // The rows are subscribed afresh below, so the old subscriptions go first; a reused row that
  // kept them would answer one press twice.
  for (QuestRow* row : QuestRows()) {
    row->OnPressed.Clear();
    row->OnProgressBarComplete.Clear();
  }
  RecycleAllRows();
  QuestController* quests = QuestController::singleton();
  // A copy: a closed gate shop leaves the controller's list while the walk goes on.
  const std::vector<QuestPtr> list = GetDataList();
  for (const QuestPtr& quest : list) {
    if (!quest) continue;
    const std::u16string id = IdOf(*quest);
    // The two ids are tested before the shop flag, so they keep their own prefab even if the quest
    // is a gate shop.
    const std::string& prefab = id == u"undead_crypt_intro" ? hauntedRowPrefab
                                : id == u"zorid_shop"       ? zoridShopRowPrefab
                                : quest->isGateShop         ? shopRowPrefab
                                                            : rowPrefab;
    // A closed shop gets no row, and its saved shop state goes together with its place among the
    // available quests.
    if (quest->isGateShop && ShopController::IsClosed(id)) {
      if (quests) quests->MakeUnavailable(quest);
      ShopController::RemoveShopState(id);
      continue;
    }
    auto* row = dynamic_cast<QuestRow*>(AddRowFromPrefab(prefab));
    if (!row) continue;
    row->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleOnRowPressed(b); });
    row->OnProgressBarComplete.Subscribe(this, [this](const QuestPtr& q) {
      PlaySfx(u"buy");
      OnQuestTimerCompleted.Raise(q);
    });
    row->data = quest;
    row->UpdateContents();
    // Comes after UpdateContents because the stars depend on the mode it sets. Passing false shows
    // them finished, without replaying the animation on each rebuild.
    row->SetStarDifficulty(quests ? quests->GetStarDifficultyForQuest(id) : 0, false);
  }
  const AsciiRenderProcedural* grid = MainGrid(lastGrid_.get());
  // Before the first Draw there may be no grid to ask, so a height of 25 is assumed.
  const int h = grid ? grid->height : 25;
  const int room = h - 1;
  const int end = ListEnd(h);
  const int rowHeight = TemplateHeight(rowPrefab);
  // Neighbouring rows share one line, hence the height less one: five rows of height 5 take 21
  // lines, not 25.
  const int content = static_cast<int>(rows.size()) * (rowHeight - 1) + 1;
  // Centred below the resource bar, raised (and cut) where it would pass its end.
  const int height = std::max(1, std::min({room, content, end - 1}));
  if (ScrollContainer* c = scrollContainer.get()) {
    c->Height = height;
    // With h 25, content 21 and end 25 the list is 21 high and starts at 2. With end 20 it is cut
    // to 19 and starts at 1.
    c->PositionY = std::max(1, std::min((room - height) / 2 + 1, end - height));
    c->scrollBar.Height = height;
    c->scrollBar.PositionY = c->PositionY;
    c->UpdateForHeightChange();
    c->ConstrainScrollY();
  }
  // Two calls of UpdateScrollCheck pass before the third one acts.
  pendingScrollCheck = 2;
}

// The tests run from the strictest to the mildest: a locked quest, a row that cannot be played in
// its mode, missing resources. Nothing is paid or started until all of them have passed.
void QuestScreen::HandleOnRowPressed(DialogButton* button) {
  auto* row = dynamic_cast<QuestRow*>(button);
  if (!row) return;
  const QuestPtr quest = row->data;
  // An unreleased quest is stopped here if it has a message to show; without one the press goes on
  // to the tests below.
  if (quest && !quest->IsReleased() && quest->lockedMessage && !quest->lockedMessage->empty()) {
    PlaySfx(u"click");
    ShowLockedQuestToast(*quest->lockedMessage);
    return;
  }
  if (row->mode() != QuestRow::Mode::Normal && row->mode() != QuestRow::Mode::NormalWithCost) {
    PlaySfx(u"click");
    return;
  }
  if (!quest) return;
  QuestController* quests = QuestController::singleton();
  if (quests && !quests->PlayerHasSufficientResourcesToPlay(*quest)) {
    PlaySfx(u"click");
    row->DisplayInsufficientResources(quests->GetInsufficientResources(*quest).value_or(std::vector<Data::Cost>{}));
    return;
  }
  // The costs are taken once per accepted press; HandleDifficultyChosen takes none.
  if (quests) quests->DeductCostsToPlay(*quest);
  PlaySfx(u"confirm");
  if (quest->timeProgress) row->BeginProgress();
  const std::u16string id = IdOf(*quest);
  int32_t d = quests ? quests->GetStarDifficultyForQuest(id) : 0;
  // The override changes the number for the choice below, not the difficulty stored by the
  // controller.
  if (difficultyOverride) d = difficultyOverride(*quest, d);
  // With a difficulty of 5 rocky_plateau starts directly, while another location opens the menu.
  const int32_t threshold = id == u"rocky_plateau" ? 6 : 4;
  if (d >= threshold) {
    ShowDifficultySubMenu(quest);
  } else {
    OnQuestSelected.Raise(quest);
    ObjectiveNews::OnQuestSelected.Raise(quest);
  }
}

// The advanced menu needs an ouroboros_stone of level 2 or more; without the stone, or with a
// lower level, the simple one is used. The menu is set up before it is shown, so it does not
// appear with the former quest.
void QuestScreen::ShowDifficultySubMenu(const QuestPtr& questData) {
  const Inventory* inventory = Inventory::singleton();
  const Item* ouroboros = inventory ? inventory->GetFirstItemWithId(u"ouroboros_stone") : nullptr;
  if (!ouroboros || ouroboros->level < 2) {
    if (QuestDifficultySubMenu* simple = difficultySubMenu.get()) {
      simple->Setup(questData);
      simple->Show();
    }
  } else if (QuestDifficultySubMenuAdvanced* advanced = difficultySubMenuAdvanced.get()) {
    advanced->Setup(questData);
    advanced->Show();
  }
}

bool QuestScreen::IsShowingDifficultySubMenu() const {
  return Open(difficultySubMenu.get()) || Open(difficultySubMenuAdvanced.get());
}

bool QuestScreen::IsCurrentStateIdle() const {
  return !IsShowingDifficultySubMenu() && !Open(leaderboardScreen.get());
}

bool QuestScreen::ShouldShowMoneyHUD() const {
  const LocationLeaderboardScreen* board = leaderboardScreen.get();
  return !board || board->showMoneyHUD;
}

// Draw makes the same comparison and stores the same two numbers, so whichever notices a new size
// first does the rebuild and the other finds nothing to do.
void QuestScreen::UpdateGridSizeChanged(int gridWidth, int gridHeight) {
  if (gridWidth == lastGridWidth && gridHeight == lastGridHeight) return;
  lastGridWidth = gridWidth;
  lastGridHeight = gridHeight;
  UpdateContents();
}

void QuestScreen::ShowLockedQuestToast(std::u16string_view lockedMessage) {
  // One toast is made on first need and used again for later messages.
  if (!lockedQuestToast && !lockedQuestToastPrefab.empty()) {
    if (engine::GameObject* copy = engine::Templates::Instantiate(lockedQuestToastPrefab, &transform())) {
      lockedQuestToast = engine::Handle<LockedQuestToast>(copy->GetComponent<LockedQuestToast>());
    }
  }
  LockedQuestToast* toast = lockedQuestToast.get();
  if (!toast) return;
  // Runs before the test for a toast already on show, so a second press changes the text in place
  // instead of queueing another toast.
  toast->Setup(lockedMessage);
  if (lockedQuestToastObject) return;
  ToastQueue* toasts = ToastQueue::singleton();
  if (!toasts) return;
  lockedQuestToastObject = toasts->Add(toast, 0, 3);
  if (lockedQuestToastObject) {
    // Toast objects are pooled: the subscription ends with this showing.
    lockedQuestToastObject->OnCollapsing.Subscribe(this, [this](ToastQueue::ToastObject* t) {
      if (t) t->OnCollapsing.Clear();
      lockedQuestToastObject.reset();
    });
  }
}

// The quest is looked up again by id and difficulty, so listeners get the variant of the chosen
// level and not the row's own object. Without a controller both events are raised with null.
void QuestScreen::HandleDifficultyChosen(const QuestPtr& quest, int32_t difficulty) {
  if (!quest) return;
  const std::u16string id = IdOf(*quest);
  if (OfflineFarmController* farm = OfflineFarmController::singleton()) farm->ReportQuestDifficultySelected(id, difficulty);
  const QuestController* quests = QuestController::singleton();
  const QuestPtr chosen = quests ? quests->GetQuestByIdAndDifficulty(id, difficulty) : nullptr;
  OnQuestSelected.Raise(chosen);
  ObjectiveNews::OnQuestSelected.Raise(chosen);
}

void QuestScreen::HandleShowLeaderboard(const std::u16string& questId, int32_t difficulty,
                                        const std::u16string& questName) {
  if (LocationLeaderboardScreen* board = leaderboardScreen.get()) {
    // The board's key joins id and difficulty, as in rocky_plateau_7.
    board->Show(questId + u"_" + ToText(difficulty), questName, difficulty);
  }
}

// The list stands still under a difficulty menu, but an open leaderboard gets its tic in addition
// to the list.
void QuestScreen::UpdateTic() {
  if (Open(difficultySubMenu.get())) {
    difficultySubMenu->UpdateTic();
  } else if (Open(difficultySubMenuAdvanced.get())) {
    difficultySubMenuAdvanced->UpdateTic();
  } else {
    ScrollContainerScreen::UpdateTic();
  }
  if (Open(leaderboardScreen.get())) leaderboardScreen->UpdateTic();
  UpdateScrollCheck();
}

// Sets the scroll position once after each rebuild. While the navigation bar is moving the
// countdown waits.
void QuestScreen::UpdateScrollCheck() {
  const GameStates* machine = GameStates::Singleton();
  const MainNavigationBar* nav = machine ? machine->navBar.get() : nullptr;
  if (nav && nav->IsTransitioning()) return;
  // Set to 2, the counter returns on 2 and 1 and lets 0 through; after that it is negative and
  // blocks until the next rebuild.
  if (pendingScrollCheck-- != 0) return;
  ScrollContainer* c = scrollContainer.get();
  if (!c) return;
  const EventController* events = EventController::instance();
  const EventData* ev = events ? events->GetActiveAndStartedEvent() : nullptr;
  // Each new event brings its location into view once. It is remembered before the search, so an
  // event whose location has no row is not searched for again.
  if (ev && ev != lastActiveEvent) {
    lastActiveEvent = ev;
    if (!ev->uniqueLocation.empty()) {
      for (QuestRow* row : QuestRows()) {
        if (row->data && IdOf(*row->data) == ev->uniqueLocation) {
          c->ComputeOffsets();
          // Leaves the row 8 lines below the top of the view. The offsets are computed first
          // because the row's position is read from them.
          c->SetScrollY(c->GetRowPositionY(row) - 8, false);
          return;
        }
      }
    }
  }
  const GameConfig* config = GameConfig::singleton();
  if (!(config && config->IsVLRPG())) return;
  if (c->totalContentLength() <= c->GetContainerLength()) return;
  const int r = c->ScrollY() % 6;
  const QuestController* quests = QuestController::singleton();
  const bool afterPlateau = machine && machine->lastQuestId == u"rocky_plateau";
  // Moves the list by 3 when its offset lies within one line of a multiple of 6, so remainders 5,
  // 0 and 1 become 2, 3 and 4. The step goes towards the middle: with a middle of 18, offset 12
  // becomes 15 and 30 becomes 27.
  if ((r == 0 || r == 1 || r == 5) && !(quests && quests->IsAvailable(u"fungus_forest")) && !afterPlateau) {
    c->ComputeOffsets();
    const int middle = (c->totalContentLength() - c->GetContainerLength()) / 2;
    c->SetScrollY(c->ScrollY() + (c->ScrollY() > middle ? -3 : 3), false);
  }
}

void QuestScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Stored ahead of the rebuild below, which reads the grid's height through it.
  lastGrid_ = engine::Handle<AsciiRenderProcedural>(&r);
  // The rebuild comes before the drawing, so the first frame at a new size already has the new
  // layout.
  if (r.width != lastGridWidth || r.height != lastGridHeight) {
    lastGridWidth = r.width;
    lastGridHeight = r.height;
    UpdateContents();
  }
  ScrollContainerScreen::Draw(r, offsetX, offsetY);
  if (Open(difficultySubMenu.get())) {
    difficultySubMenu->Draw(r, offsetX, offsetY);
  } else if (Open(difficultySubMenuAdvanced.get())) {
    difficultySubMenuAdvanced->Draw(r, r.width / 2, offsetY);
  }
  // Drawn last so that the leaderboard lies over the list and a difficulty menu.
  if (Open(leaderboardScreen.get())) leaderboardScreen->Draw(r, r.width / 2, r.height / 2);
}

}  // namespace glyphrun
