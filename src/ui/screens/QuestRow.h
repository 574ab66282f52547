// One location row of the location screen: the name (with the quest's icon or the event's
// laurels), its costs, the new tag, the stars of its difficulty, or the bar of a running timed
// task. Shops and the workstation screen derive their rows from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "foundation/records/Cost.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogButton.h"
#include "ui/INewIndicatorProvider.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class ButtonSheen;
class ProgressBar;

namespace Data {
struct Quest;
struct TimeProgress;
}  // namespace Data

class QuestRow : public DialogButton, public INewIndicatorProvider {
 public:
  enum class Mode : int32_t { Empty = 0, Normal = 1, NormalWithCost = 2, Progress = 3 };
  using QuestPtr = std::shared_ptr<Data::Quest>;

  static constexpr int32_t insufficientResourcesBlinkDuration = 20;
  // The quest whose labelled timed task runs; while set every other row is disabled.
  static inline QuestPtr questInProgress;
  // One laurel icon for every row, made on first need.
  static inline engine::Handle<AsciiSprite> deltaLaurelsIcon;

  AsciiString questName;
  AsciiString questNameIcon;
  AsciiString newIndicator;
  std::vector<AsciiString> costFields;
  int costFieldsRegionX = 0;
  int costFieldsRegionWidth = 40;
  int costFieldsRegionXIcon = 0;
  int costFieldsRegionWidthIcon = 40;
  int preferredDescriptionWidth = 34;
  engine::Handle<ProgressBar> progressBar;
  std::vector<engine::Handle<AsciiAnimation>> starDifficultyAnimations;
  engine::Event<const QuestPtr&> OnProgressBarComplete;
  int iconPosX = 5;
  engine::Handle<ButtonSheen> mySheen;
  QuestPtr data;
  bool isVisible = false;
  int32_t insufficientResourcesTicsRemaining = 0;
  std::vector<Data::Resource> insufficientResources;
  engine::Handle<AsciiSprite> icon;
  AsciiString* selectedNameField = &questName;
  AsciiString secondaryField;
  AsciiString thirdField;
  engine::Handle<AsciiAnimation> starAnim;
  engine::Color difficultyColor{1, 1, 1, 1};
  std::string deltaLaurelsIconPrefab;
  AsciiString deltaLaurelsLabel;
  bool showDeltaLaurels = false;
  bool wasVisible = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  [[nodiscard]] const QuestPtr& QuestData() const { return data; }
  void SetQuestData(QuestPtr quest) {
    data = std::move(quest);
    UpdateContents();
  }
  [[nodiscard]] Mode mode() const { return mode_; }
  void SetMode(Mode value) { mode_ = value; }
  // The star difficulty last shown (0 for none).
  [[nodiscard]] int32_t shownStarDifficulty() const { return shownStarDifficulty_; }

  virtual void UpdateContents();
  void SetStarDifficulty(int32_t difficulty, bool animated);
  void BeginProgress();
  void DisplayInsufficientResources(const std::vector<Data::Cost>& resources);
  [[nodiscard]] bool DrawEnabled() const;
  [[nodiscard]] bool IsNewIndicating() const override;
  [[nodiscard]] engine::Color GetNewIndicatorColor() const override;
  [[nodiscard]] std::u16string GetNewIndicatorString() const override;
  virtual void DrawIcon(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void DrawNewIndicator(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void UpdateVisibility(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void SetupCostFields();
  void HandleOnProgressBarComplete(Data::TimeProgress& timeData);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  Mode mode_ = Mode::Empty;
  int32_t shownStarDifficulty_ = 0;
  int32_t shownCostCount_ = 0;
  std::string progressBarPath_;
  std::vector<std::string> starPaths_;
};

}  // namespace glyphrun
