// The fissure stone: the workstation that splits items into their pieces for resources or
// unmakes them for ki, keeps breaking the pieces down by itself on request, and offers to break
// every zero-star item in one run. Quest scripts may veto a split or an unmaking.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiString.h"
#include "ui/PopUpModalScreen.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class DialogButton;
class Item;
class ItemDetailsDialog;
class ItemSlot;
class OneChoiceIconDialog;
class PlusMinusButtons;
class RollingMessage;
class SpriteFrameFlashScreen;
class TwoChoiceDialog;

class FissureStoneScreen : public PopUpModalScreen, public engine::Singleton<FissureStoneScreen> {
 public:
  enum class FissureState : int32_t {
    Idle = 0,
    SelectingItem = 1,
    ItemDetails = 2,
    UnmakeConfirmation = 3,
    Unmaking = 4,
    Splitting = 5,
    ResultKi = 6,
    ResultItems = 7,
    InfoDialog = 8
  };
  struct AutomationEntry {
    engine::Handle<Item> item;
    int32_t count = 0;
  };

  static constexpr int AUTOMATION_ARC_DURATION = 11;
  static constexpr float AUTOMATION_LERP_MULTIPLY = 2.0f;
  static constexpr int WTE_SKIP_MINIMUM_REMAINING = 1;
  static constexpr const char* PLAYER_PREFS_KEY_SAW_FISSURE_INFO = "saw_fissure_info";
  // Set when the relic was upgraded: the next opening shows the info dialog.
  static inline bool showInfoOnActivate = false;

  float destItemXa = -13, destItemXb = 5, destItemY = 5, itemLerp = 6;
  float rOffsetX = -10, rOffsetY = -3, rLerp = 4;

  engine::Handle<ItemSlot> equipFrame, resultFrameA, resultFrameB;
  engine::Handle<DialogButton> splitButton, unmakeButton, breakCompletelyButton, stopAutomationButton,
      wteSkipButton, infoButton;
  AsciiString splitSubtitle, unmakeReward, doubleKiLabel, breakCompletelySubLabel;
  engine::Handle<TwoChoiceDialog> unmakeConfirmationDialog;
  engine::Handle<OneChoiceIconDialog> infoDialog;
  engine::Handle<RollingMessage> rollingMessage;
  engine::Handle<PlusMinusButtons> plusMinusButtons;
  // The crack of an upgraded stone, tinted by its level; the drag effect's sprite.
  engine::Handle<AsciiSprite> backgroundCrack, itemDragVfx;
  // The info dialog's icon once the stone has been upgraded.
  engine::Handle<AsciiSprite> upgradedInfoIcon;
  // Plays over a split or an unmaking; its flash is found among its children.
  engine::Handle<AsciiAnimation> electricityArcAnm;
  engine::Handle<SpriteFrameFlashScreen> electricityArcFlash;

  FissureState fissureState = FissureState::Idle, previousFissureState = FissureState::Idle;
  int elapsedFissureStateTics = 0;
  bool canSplitApart = false, canUnmake = false;
  int32_t splitApartCost = 0, unmakeValue = 0;
  bool isDoubleKi = false;
  std::optional<ItemFactory::Result> result;
  float resultItemXa = 0, resultItemXb = 0, resultItemY = 0, currentUnmakeX = 0, currentUnmakeY = 0;
  int blinkCostTime = 0;
  std::deque<AutomationEntry> automationQueue;
  // Written through SetAutomationEnabled only: it also silences the arc's flash.
  bool automationEnabled = false;
  int32_t zeroStarBreakableItemCount = 0;
  bool canBreakAllZeroStarItems = false, isActiveBreakAllZeroStarItems = false, wteSkipDesired = false;
  bool craftInterrupted = false;

  engine::Event<Item*, int32_t> OnPreFissure, OnPreUnmake;
  engine::Event<const ItemFactory::Result&, int32_t> OnFissure;
  engine::Event<Item*, int32_t, int32_t> OnUnmake;

  [[nodiscard]] static FissureStoneScreen* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void Show() override;
  void Hide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetFissureState(FissureState newState);
  [[nodiscard]] int32_t GetStateNumericRepresentation() const { return static_cast<int32_t>(fissureState); }
  [[nodiscard]] static int32_t ComputeUnmakeValue(const Item* item);
  [[nodiscard]] static ItemDetailsDialog* itemDetailsDialog();
  void ShowItemDetails(Item* item);

  // The pop-up's choice: the item enters the slot (its whole stack with an upgraded star stone).
  void HandleItemSelected(Item* item);
  void HandlePlusPressed(bool isRepeating);
  void HandleMinusPressed(bool isRepeating);
  void HandleSplitPressed();
  void HandleUnmakePressed();
  void HandleUnmakeConfirmed();
  void HandleBreakCompletelyButtonPressed();
  void HandleStopAutomationButtonPressed();
  void HandleWTESkipButtonPressed() { wteSkipDesired = true; }
  // Automated runs split many times in a row; the arc's flash stays off while they do.
  void SetAutomationEnabled(bool value);
  // One burst of the drag effect at the button's top-left corner.
  void EmitFromButton(DialogButton* button);
  // Breaks every remaining zero-star item at once; false when a veto or a split without result
  // ended the run early.
  bool CompleteMassSplitting();
  [[nodiscard]] bool ShouldShowWTESkipButton() const;
  [[nodiscard]] int GetItemCountLimit() const;
  void UpdateSplitApartCost();
  void UpdateUnmakeValue();

 private:
  // The grid's width at the last draw: the ki flies toward the resource bar at its right.
  int lastGridWidth_ = 46;
  void ClearEquipFrame();
  void ClearSplitResult();
  void UpdatePlusMinusButtonStates();
  void SetupBreakLabel(std::u16string_view textId);
  void ExecuteSplit();
  // The split's pieces into the inventory; the hand that held the split item takes the first.
  void ApplySplit(const ItemFactory::Result& split, int32_t count, bool mark);
  void TryPushResultToAutomation();
  void NextAutomated();
  void QueueNextAutomated();
  void StopMassBreaking();
  [[nodiscard]] bool Vetoed(engine::Event<Item*, int32_t>& event, Item* item, int32_t count);
  [[nodiscard]] Item* FramedItem() const;
  [[nodiscard]] int FrameCount() const;
  void Interrupted();

  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription popupSubscription_;
  std::string equipPath_, resultAPath_, resultBPath_, splitPath_, unmakePath_, breakPath_, stopPath_, skipPath_,
      infoPath_, confirmPath_, infoDialogPath_, plusMinusPath_, crackPath_, dragVfxPath_, arcPath_, upgradedIconPath_;
};

}  // namespace glyphrun
