// The advanced star difficulty sub-menu, once the ouroboros stone has reached level 2: the
// difficulty list on the left; on the right what an offline run of the selected difficulty
// would bring (time, treasures by kind), the best and average clear times, and the play,
// offline and leaderboard buttons.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"
#include "ui/screens/QuestDifficultyRow.h"

namespace glyphrun {

class DialogButton;
class MultiTreasureCountsUI;
class ScrollContainer;

namespace Data {
struct Quest;
}

class QuestDifficultySubMenuAdvanced : public DialogNineSlice {
 public:
  using QuestPtr = std::shared_ptr<Data::Quest>;

  engine::Handle<ScrollContainer> scrollContainer;
  std::string rowPrefab;
  AsciiString title;
  AsciiString timeToCompleteLabel;
  AsciiString timeToCompleteValue;
  AsciiMultiColorTextBox treasuresInInventoryText;
  AsciiMultiColorTextBox maxTreasureLimitText;
  engine::Handle<MultiTreasureCountsUI> treasuresUI;
  AsciiString bestTimeLabel;
  AsciiString averageTimeLabel;
  AsciiString bestTimeValue;
  AsciiString averageTimeValue;
  engine::Handle<DialogButton> closeButton;
  engine::Handle<DialogButton> exploreButton;
  engine::Handle<DialogButton> offlineButton;
  AsciiMultiColorTextBox releasePendingLabel;
  engine::Handle<DialogButton> leaderboardButton;
  std::function<void(const QuestPtr&, int32_t)> OnQuestDifficultySelected;
  std::function<void(const QuestPtr&, int32_t)> OnOfflineFarmSelected;
  engine::Event<const std::u16string&, int32_t, const std::u16string&> OnShowLeaderboard;
  engine::Handle<QuestDifficultyRow> selectedDifficultyRow;
  bool isInventoryFull = false;
  bool hasTreasuresToOpen = false;
  bool runEndsInDeath = false;
  std::u16string questId;
  int32_t currentlySelectedDifficulty = 0;
  std::u16string questName;
  bool releasePending = false;
  bool allowOffline = false;
  // The rows' frame colour; the selected row's is white.
  engine::Color rowFrameColor{0.5f, 0.5f, 0.5f, 1};
  QuestDifficultyRows difficultyRows;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void Setup(const QuestPtr& questData);
  void UpdateContents();
  void Show() override { SetState(State::In); }
  void Hide() override { SetState(State::Out); }
  void HideImmediatly() { SetState(State::Disabled); }
  void UpdateLeaderboardButtonBadge();
  static void UpdateButton(DialogButton& button, bool enabled);
  // The amount an expected count of a treasure kind is shown with: itself below 10, else
  // rounded (halves to even); none when it rounds to 0.
  [[nodiscard]] static std::optional<float> ExpectedTreasureAmount(float expected);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void SelectRow(QuestDifficultyRow* row);
  [[nodiscard]] bool IsStorageSaving() const;
  std::string listPath_, treasuresPath_, closePath_, explorePath_, offlinePath_, leaderboardPath_;
};

}  // namespace glyphrun
