// The advanced sub-menu's selection, its estimate and statistics, and its buttons.
#include "ui/screens/QuestDifficultySubMenuAdvanced.h"

#include <algorithm>
#include <cmath>

#include "actors/OuroborosWeapon.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "foundation/CrashReportController.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "foundation/records/QuestStats.h"
#include "game/GameStates.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/TreasureFactory.h"
#include "persistence/screens/SaveSlots.h"
#include "foundation/ColorConstants.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/MultiTreasureCountsUI.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"
#include "ui/screens/QuestDifficultySubMenu.h"
#include "ui/screens/QuestRowStarString.h"

namespace glyphrun {

// Shows what a run at the selected difficulty would bring and starts it, played or offline. Setup
// picks a difficulty, rebuilds the rows and calls UpdateContents; pressing a row goes through
// SelectRow to the same method. UpdateContents turns questId and currentlySelectedDifficulty into
// texts, button states and flags, so both must be set before it runs. Draw reads those flags to
// choose and place the parts, and UpdateTic uses allowOffline to bring the offline button back
// after a save.
void QuestDifficultySubMenuAdvanced::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  listPath_ = ReadPathField(f, "scrollContainer");
  rowPrefab = engine::Utf16ToUtf8(f.String("rowPrefab"));
  ReadStringField(f, "title", title);
  ReadStringField(f, "timeToCompleteLabel", timeToCompleteLabel);
  ReadStringField(f, "timeToCompleteValue", timeToCompleteValue);
  ReadTextBoxField(f, "treasuresInInventoryText", treasuresInInventoryText);
  ReadTextBoxField(f, "maxTreasureLimitText", maxTreasureLimitText);
  treasuresPath_ = ReadPathField(f, "treasuresUI");
  ReadStringField(f, "bestTimeLabel", bestTimeLabel);
  ReadStringField(f, "averageTimeLabel", averageTimeLabel);
  ReadStringField(f, "bestTimeValue", bestTimeValue);
  ReadStringField(f, "averageTimeValue", averageTimeValue);
  closePath_ = ReadPathField(f, "closeButton");
  explorePath_ = ReadPathField(f, "exploreButton");
  offlinePath_ = ReadPathField(f, "offlineButton");
  ReadTextBoxField(f, "releasePendingLabel", releasePendingLabel);
  leaderboardPath_ = ReadPathField(f, "leaderboardButton");
}

void QuestDifficultySubMenuAdvanced::Awake() {
  DialogNineSlice::Awake();
  scrollContainer = ResolveChild<ScrollContainer>(*this, "scrollContainer", listPath_);
  treasuresUI = ResolveChild<MultiTreasureCountsUI>(*this, "treasuresUI", treasuresPath_);
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  exploreButton = ResolveChild<DialogButton>(*this, "exploreButton", explorePath_);
  offlineButton = ResolveChild<DialogButton>(*this, "offlineButton", offlinePath_);
  leaderboardButton = ResolveChild<DialogButton>(*this, "leaderboardButton", leaderboardPath_);
  UpdateLeaderboardButtonBadge();
}

void QuestDifficultySubMenuAdvanced::Start() {
  SubscribeSubMenuButtons(*this, closeButton.get(), leaderboardButton.get(),
                          [this] { OnShowLeaderboard.Raise(questId, currentlySelectedDifficulty, questName); });
  if (exploreButton) {
    exploreButton->OnPressed.Subscribe(this, [this](DialogButton*) {
      // The row is looked up at the press, not at subscription, so the button follows the current
      // selection and does nothing when there is none.
      QuestDifficultyRow* row = selectedDifficultyRow.get();
      if (row && OnQuestDifficultySelected) OnQuestDifficultySelected(row->quest, row->difficulty);
    });
  }
  if (offlineButton) {
    offlineButton->OnPressed.Subscribe(this, [this](DialogButton*) {
      QuestDifficultyRow* row = selectedDifficultyRow.get();
      if (!row || !row->quest) return;
      // The quest to replay is cleared before the farm is asked to begin, so it stays cleared even
      // if the farm declines. OnOfflineFarmSelected is called only after BeginOfflineFarm has
      // returned true.
      OuroborosWeapon::questToReplay.reset();
      OfflineFarmController* farm = OfflineFarmController::singleton();
      if (farm && farm->BeginOfflineFarm(*row->quest, row->difficulty) && OnOfflineFarmSelected) {
        OnOfflineFarmSelected(row->quest, row->difficulty);
      }
    });
  }
  SetState(State::Disabled);
}

void QuestDifficultySubMenuAdvanced::UpdateLeaderboardButtonBadge() { UpdateLeaderboardBadge(leaderboardButton.get()); }

void QuestDifficultySubMenuAdvanced::UpdateButton(DialogButton& button, bool enabled) {
  button.SetEnabled(enabled);
  button.label.color = enabled ? ColorConstants::white : ColorConstants::darkGrey;
  button.edgeSymbols.color = enabled ? ColorConstants::grey : ColorConstants::darkGrey;
}

std::optional<float> QuestDifficultySubMenuAdvanced::ExpectedTreasureAmount(float expected) {
  const float rounded = std::nearbyint(expected);
  // 0.5 rounds to 0 and is left out, while 0.6 rounds to 1 and is shown as 0.6. 9.4 stays 9.4, but
  // 9.6 rounds to 10 and is shown as 10. The test uses the rounded value, so no fraction appears
  // beside a two-digit amount.
  if (rounded <= 0) return std::nullopt;
  return rounded < 10 ? expected : rounded;
}

bool QuestDifficultySubMenuAdvanced::IsStorageSaving() const {
  const SaveSlots* saves = SaveSlots::Get();
  return saves && saves->IsStorageBusySaving();
}

void QuestDifficultySubMenuAdvanced::Setup(const QuestPtr& questData) {
  if (!questData) return;
  const Data::Quest& quest = *questData;
  title.SetValue(Te::xt(quest.Name().value_or(u"")));
  const std::u16string id = quest.id.value_or(u"");
  const int32_t first = FirstOfferedDifficulty(quest);
  const QuestController* quests = QuestController::singleton();
  const int32_t reached = quests ? quests->GetStarDifficultyForQuest(id) : 0;
  const int32_t max = std::min(StarStoneDifficultyCap(), reached);
  OfflineFarmController* farm = OfflineFarmController::singleton();
  const int32_t last = farm ? farm->GetLastPlayedDifficulty(id) : 0;
  // The last played difficulty is kept only while it is still on offer; otherwise the highest one
  // is chosen. With first 3 and max 8, a last of 5 selects 5, while 2, 9 or 0 (nothing known)
  // selects 8.
  const int32_t selected = last >= 1 && last >= first && last < max ? last : max;
  difficultyRows.Rebuild(*this, scrollContainer.get(), rowPrefab, questData, first, max,
                         [this](QuestDifficultyRow* row) {
                           // SelectRow comes first because UpdateContents reads the difficulty it
                           // stores.
                           SelectRow(row);
                           UpdateContents();
                         });
  // Rows from the pool may still carry the white frame of an earlier selection, so the loop
  // colours each one anew. The handle is emptied first: when the range holds no rows, nothing
  // stays selected and UpdateContents disables the explore button.
  selectedDifficultyRow = {};
  for (const engine::Handle<QuestDifficultyRow>& row : difficultyRows.rows) {
    if (!row) continue;
    const bool isSelected = row->difficulty == selected;
    row->edgeSymbols.color = isSelected ? ColorConstants::white : rowFrameColor;
    if (isSelected) selectedDifficultyRow = row;
  }
  if (ScrollContainer* list = scrollContainer.get()) {
    list->ScrollToBottom(true);
    list->ComputeOffsets();
    // This overrides the scroll to the bottom when a row is selected, stopping two lines short of
    // its position so that some of the list above it remains in view.
    if (QuestDifficultyRow* row = selectedDifficultyRow.get()) list->SetScrollY(list->GetRowPositionY(row) - 2, false);
  }
  bestTimeLabel.SetValue(Te::xt(u"tid_best_clear_time"));
  averageTimeLabel.SetValue(Te::xt(u"tid_average_clear_time"));
  questId = id;
  questName = quest.overrideName ? *quest.overrideName : quest.name.value_or(u"");
  currentlySelectedDifficulty = selected;
  UpdateContents();
}

void QuestDifficultySubMenuAdvanced::SelectRow(QuestDifficultyRow* row) {
  // The old row is dimmed before the new one is lit, so pressing the selected row again leaves it
  // white. A null row empties the selection but keeps the last difficulty.
  if (QuestDifficultyRow* old = selectedDifficultyRow.get()) old->edgeSymbols.color = rowFrameColor;
  selectedDifficultyRow = engine::Handle<QuestDifficultyRow>(row);
  if (row) {
    row->edgeSymbols.color = ColorConstants::white;
    currentlySelectedDifficulty = row->difficulty;
  }
}

void QuestDifficultySubMenuAdvanced::UpdateContents() {
  const int32_t d = currentlySelectedDifficulty;
  QuestController* quests = QuestController::singleton();
  const QuestPtr quest = quests ? quests->GetQuestByIdAndDifficulty(questId, d) : nullptr;
  CrashReportController::AddBreadcrumb(u"qId:" + questId);
  CrashReportController::AddBreadcrumb(u"dif:" + ToText(d));
  CrashReportController::AddBreadcrumb(std::u16string(u"1 ") + (quest ? u"True" : u"False"));
  OfflineFarmController* farm = OfflineFarmController::singleton();
  // Without a farm controller the panel works from a default OfflineRunInfo.
  const OfflineFarmController::OfflineRunInfo info =
      farm ? farm->ComputeOfflineRunInfo(questId, d, false) : OfflineFarmController::OfflineRunInfo{};
  const int32_t found = info.treasuresFound;
  if (MultiTreasureCountsUI* treasures = treasuresUI.get()) {
    treasures->Clear();
    TreasureFactory* factory = TreasureFactory::singleton();
    if (factory && quest) {
      const std::array<float, 10> p =
          factory->GetTreasureProbabilities(quest->expectedTreasureId.value_or(u""), d, questId);
      // The row has room for six kinds: the first six by index.
      int shown = 0;
      for (size_t i = 0; i < p.size() && shown < 6; ++i) {
        // The share of a kind times the treasures found gives its expected count: 0.25 of 8 is 2,
        // and 0.05 of 8 is 0.4, which is skipped without using up one of the six places.
        const std::optional<float> amount = ExpectedTreasureAmount(p[i] * static_cast<float>(found));
        if (!amount) continue;
        treasures->DisplayTreasure(static_cast<int>(i), *amount);
        ++shown;
      }
    }
  }
  const OfflineFarmController::StatsPtr stats = farm ? farm->GetStatsForQuest(questId, d, false) : nullptr;
  // FormatTimeCasual is given seconds, as with totalTimeSeconds below, and the stored times count
  // thirtieths of a second. A missing or zero time shows as a dash.
  bestTimeValue.SetValue(stats && stats->bestTime > 0 ? Utils::FormatTimeCasual(stats->bestTime / 30, false) : u"-");
  if (!stats || stats->averageTime <= 0) {
    averageTimeValue.SetValue(u"-");
    timeToCompleteValue.SetValue(u"-");
  } else {
    averageTimeValue.SetValue(
        Utils::FormatTimeCasual(static_cast<int32_t>(std::nearbyint(stats->averageTime / 30.0f)), false));
    const Inventory* inventory = Inventory::singleton();
    const auto n = static_cast<int32_t>(inventory ? inventory->GetTreasures().size() : 0);
    const int32_t limit = inventory ? inventory->GetTreasurePickupLimit() : 0;
    if (found > 0) {
      isInventoryFull = false;
      std::u16string value = Utils::FormatTimeCasual(info.totalTimeSeconds, false);
      // The mask of an earlier deadly run would otherwise colour the last character of this value
      // red.
      timeToCompleteValue.ClearColorMask();
      if (info.runEndsInDeath) {
        // The mask is sized before the text grows, hence the 2 for the space and the dagger. A
        // time of four characters gets six entries, and only the last, under the dagger, is red.
        auto mask = std::make_shared<AsciiString::ColorList>(value.size() + 2, timeToCompleteValue.color);
        mask->back() = ColorConstants::red;
        value += u" †";
        timeToCompleteValue.SetValue(value);
        timeToCompleteValue.SetColorMask(mask, 0);
      } else {
        timeToCompleteValue.SetValue(value);
      }
    } else {
      timeToCompleteValue.SetValue(u"-");
      // A run that finds nothing and does not end in death is taken to mean that the inventory has
      // no room. When it ends in death, only the dash is shown.
      isInventoryFull = !info.runEndsInDeath;
      if (isInventoryFull) maxTreasureLimitText.SetText(Format(Te::xt(u"tid_treasure_limit_reached"), limit));
    }
    // The hint to open treasures gives way to the limit message, so this branch never sets both
    // flags.
    hasTreasuresToOpen = n >= 1 && !isInventoryFull;
    if (hasTreasuresToOpen) treasuresInInventoryText.SetText(Format(Te::xt(u"tid_treasure_to_open"), n, limit));
  }
  runEndsInDeath = info.runEndsInDeath;
  timeToCompleteLabel.SetValue(Te::xt(runEndsInDeath ? u"tid_full_inventory_2" : u"tid_full_inventory_time"));
  const int b = bestTimeLabel.Length() + bestTimeValue.Length() + 1;
  const int a = averageTimeLabel.Length() + averageTimeValue.Length() + 1;
  const int w = std::max(a, b);
  // Both labels are placed by the wider of the two pairs, label plus value plus one space, and a
  // tie goes to the average. With labels of 12 and 10 and values of 3, a is 16 and b is 14, so the
  // shared PositionX is the title's plus 12 - 8 - 1, that is 3 to its right.
  const int lw = a >= b ? averageTimeLabel.Length() : bestTimeLabel.Length();
  bestTimeLabel.PositionX = averageTimeLabel.PositionX = title.PositionX + lw - w / 2 - 1;
  if (exploreButton) UpdateButton(*exploreButton, static_cast<bool>(selectedDifficultyRow));
  // allowOffline records that the run is worth offering, apart from whether a save is holding the
  // button back. UpdateTic needs that difference to tell a button that may return from one that
  // must stay disabled.
  allowOffline = found > 0;
  if (offlineButton) {
    if (allowOffline && IsStorageSaving()) {
      offlineButton->label.SetValue(Te::xt(u"tid_ui_storage_saving"));
      UpdateButton(*offlineButton, false);
    } else {
      offlineButton->label.SetValue(Te::xt(u"tid_button_offline"));
      UpdateButton(*offlineButton, allowOffline);
    }
  }
  releasePending = quest && !quest->IsReleased();
  // Leaderboards exist for multiples of five here: 10 enables the button, 12 disables it, and Draw
  // then leaves it out.
  if (leaderboardButton) UpdateButton(*leaderboardButton, d % 5 == 0);
}

void QuestDifficultySubMenuAdvanced::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() == State::Idle) {
    if (scrollContainer) scrollContainer->UpdateTic();
    for (DialogButton* b : {exploreButton.get(), offlineButton.get(), leaderboardButton.get()}) {
      // Disabled buttons get no tic.
      if (b && b->enabled()) b->UpdateTic();
    }
    // The end of a save is noticed by asking again on each idle tic, which restores label and
    // colours without a full UpdateContents.
    if (offlineButton && !offlineButton->enabled() && allowOffline && !IsStorageSaving()) {
      offlineButton->label.SetValue(Te::xt(u"tid_button_offline"));
      UpdateButton(*offlineButton, true);
    }
  }
  if (closeButton) closeButton->UpdateTic();
}

void QuestDifficultySubMenuAdvanced::Update() {
  const GameStates* machine = GameStates::Singleton();
  const MainNavigationBar* nav = machine ? machine->navBar.get() : nullptr;
  // Escape is left alone while the navigation bar is moving; a missing bar does not block it.
  if (CurrentState() == State::Idle && machine && machine->CurrentState() == GameStates::State::QuestScreen &&
      !(nav && nav->IsTransitioning()) && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    Hide();
  }
}

void QuestDifficultySubMenuAdvanced::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (closeButton) closeButton->Draw(r, x, y);
  if (scrollContainer) {
    scrollContainer->Draw(r, x, y);
    // From here on x is the column to the right of the list. The close button was drawn before the
    // shift because its position is relative to the whole panel.
    x += scrollContainer->Width + 1;
  }
  title.Draw(r, x, y);
  QuestRowStarString::Draw(r, x + title.PositionX - 4, y + title.PositionY + 1, currentlySelectedDifficulty);
  // The hint about treasures to open needs a line of its own, so the parts above it move up in
  // steps: the time by 1, the treasures by 2 and the clear times by 3. Without the hint k is 0 and
  // they keep their template positions.
  const int k = hasTreasuresToOpen ? 1 : 0;
  timeToCompleteLabel.Draw(r, x, y - k);
  timeToCompleteValue.Draw(r, x, y - k);
  if (treasuresUI) treasuresUI->Draw(r, x, y - 2 * k);
  bestTimeLabel.Draw(r, x, y - 3 * k);
  // The values are placed relative to their labels and so follow the PositionX that UpdateContents
  // works out.
  bestTimeValue.Draw(r, x + bestTimeLabel.PositionX, y - 3 * k + bestTimeLabel.PositionY);
  averageTimeLabel.Draw(r, x, y - 3 * k);
  averageTimeValue.Draw(r, x + averageTimeLabel.PositionX, y - 3 * k + averageTimeLabel.PositionY);
  if (hasTreasuresToOpen) treasuresInInventoryText.Draw(r, x, y);
  if (isInventoryFull) maxTreasureLimitText.Draw(r, x, y);
  if (releasePending) {
    // An unreleased quest shows this label in place of the explore and offline buttons.
    releasePendingLabel.Draw(r, x, y);
  } else {
    if (exploreButton) exploreButton->Draw(r, x, y);
    if (offlineButton) offlineButton->Draw(r, x, y);
  }
  if (leaderboardButton && leaderboardButton->enabled()) leaderboardButton->Draw(r, x, y);
}

}  // namespace glyphrun
