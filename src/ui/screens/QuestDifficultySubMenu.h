// The simple star difficulty sub-menu: the location's name, a list of the difficulties the
// player may choose (from 3, or 5 for rocky plateau, up to the reached one under the star
// stone's cap), a close button and a leaderboard button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"
#include "ui/screens/QuestDifficultyRow.h"

namespace glyphrun {

class DialogButton;
class ScrollContainer;

namespace Data {
struct Quest;
}

class QuestDifficultySubMenu : public DialogNineSlice {
 public:
  using QuestPtr = std::shared_ptr<Data::Quest>;
  static constexpr const char* PLAYER_PREFS_PRESSED_LEADERBOARD_BUTTON = "player_prefs_pressed_leaderboard_button";

  AsciiString title;
  AsciiString subtitle;
  engine::Handle<ScrollContainer> scrollContainer;
  std::string rowPrefab;
  engine::Handle<DialogButton> closeButton;
  engine::Handle<DialogButton> leaderboardButton;
  std::function<void(const QuestPtr&, int32_t)> OnQuestDifficultySelected;
  engine::Event<const std::u16string&, int32_t, const std::u16string&> OnShowLeaderboard;
  int defaultY = 0;
  int defaultHeight = 0;
  int testOffset = 0;
  std::u16string questId;
  int32_t currentlySelectedDifficulty = 0;
  std::u16string questName;
  QuestDifficultyRows difficultyRows;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void Setup(const QuestPtr& questData);
  void Show() override { SetState(State::In); }
  void Hide() override { SetState(State::Out); }
  void HideImmediatly() { SetState(State::Disabled); }
  [[nodiscard]] bool ShouldShowLeaderboardButton() const { return currentlySelectedDifficulty > 0; }
  [[nodiscard]] static int32_t CalculateMaxAvailableLeaderboardLevel(int32_t maxLevel) { return maxLevel / 5 * 5; }
  [[nodiscard]] static bool HasPressedLeaderboardButton();
  static void SetPressedLeaderboardButton();
  void UpdateLeaderboardButtonBadge();

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string listPath_, closePath_, leaderboardPath_;
  int rowTemplateHeight_ = 0;
};

// What both sub-menus share of their buttons: close and a click outside hide the panel; the
// leaderboard button raises the panel's event, records the analytics of an opening (a first
// one while the preference key is missing), stores the key and clears its "!" badge.
void SubscribeSubMenuButtons(DialogNineSlice& panel, DialogButton* close, DialogButton* leaderboard,
                             const std::function<void()>& raiseShowLeaderboard);
// The leaderboard badge: "!" until the first leaderboard press in either sub-menu.
void UpdateLeaderboardBadge(DialogButton* leaderboard);

}  // namespace glyphrun
