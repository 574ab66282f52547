// The location screen, the first tab: one row per available location. A press explains a
// locked one, refuses one whose costs are short, starts a timed task, opens a star difficulty
// sub-menu, or reports the location to play. It hosts the leaderboard panel and the toast of
// locked locations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/ScrollContainerScreen.h"
#include "ui/ToastQueue.h"
#include "ui/screens/QuestRow.h"

namespace glyphrun {

class DialogButton;
class LocationLeaderboardScreen;
class LockedQuestToast;
class QuestDifficultySubMenu;
class QuestDifficultySubMenuAdvanced;
struct EventData;

namespace Data {
struct Quest;
}

class QuestScreen : public ScrollContainerScreen {
 public:
  using QuestPtr = std::shared_ptr<Data::Quest>;
  // Takes a location and its star difficulty; gives the difficulty that decides about the
  // sub-menu.
  using DifficultyOverride = std::function<int32_t(const Data::Quest&, int32_t)>;

  engine::Handle<QuestDifficultySubMenu> difficultySubMenu;
  engine::Handle<QuestDifficultySubMenuAdvanced> difficultySubMenuAdvanced;
  std::string rowPrefab;
  std::string shopRowPrefab;
  std::string hauntedRowPrefab;
  std::string zoridShopRowPrefab;
  engine::Event<const QuestPtr&> OnQuestSelected;
  engine::Event<const QuestPtr&> OnQuestTimerCompleted;
  const EventData* lastActiveEvent = nullptr;
  engine::Handle<LocationLeaderboardScreen> leaderboardScreen;
  std::string lockedQuestToastPrefab;
  engine::Handle<LockedQuestToast> lockedQuestToast;
  ToastQueue::ToastPtr lockedQuestToastObject;
  int lastGridWidth = 0;
  int lastGridHeight = 0;
  int pendingScrollCheck = -1;
  DifficultyOverride difficultyOverride;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  virtual std::vector<QuestPtr> GetDataList();
  // The row below the last the list may take, on a grid of this height.
  [[nodiscard]] virtual int ListEnd(int gridHeight) const { return gridHeight; }
  void UpdateContents() override;
  virtual void HandleOnRowPressed(DialogButton* button);
  void ShowDifficultySubMenu(const QuestPtr& questData);
  [[nodiscard]] bool IsShowingDifficultySubMenu() const;
  [[nodiscard]] bool IsCurrentStateIdle() const;
  [[nodiscard]] bool ShouldShowMoneyHUD() const;
  void FireQuestSelected(const QuestPtr& questData) { OnQuestSelected.Raise(questData); }
  void UpdateGridSizeChanged(int gridWidth, int gridHeight);
  void ShowLockedQuestToast(std::u16string_view lockedMessage);
  // The rows' quests in display order, each with its row.
  [[nodiscard]] std::vector<QuestRow*> QuestRows() const;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void UpdateScrollCheck();
  void HandleDifficultyChosen(const QuestPtr& quest, int32_t difficulty);
  void HandleShowLeaderboard(const std::u16string& questId, int32_t difficulty, const std::u16string& questName);
  std::string simplePath_, advancedPath_, leaderboardPath_;
  engine::Handle<AsciiRenderProcedural> lastGrid_;
};

}  // namespace glyphrun
