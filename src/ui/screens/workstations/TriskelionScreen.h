// The triskelion: the workstation on which three enchanted boosts fuse their quality into the
// enchantment of the item in its centre, by hand or, planned by its fuse-more dialog, many
// fusions in a row. Quest scripts may veto a fusion before it is paid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiString.h"
#include "render/grid/AsciiTextBox.h"
#include "render/grid/IAsciiObject.h"
#include "ui/PopUpModalScreen.h"

namespace glyphrun {

// Holds the slots, costs, buttons and progress of one fusion screen behind a single state value.
// The inline press handlers do no work of their own: they hand a new state to SetTriskelionState.
// Outside code reaches the one instance through singleton() and reads its state as a plain number.
// WorkstationScreen creates the screen only when singleton() is null, then shows, tics and draws
// it as a pop-up.
class AsciiSprite;
class BurstAndGatherEmitter;
class DialogButton;
class EnchantmentProgressBar;
class Item;
class ItemDetailsDialog;
class ItemSlot;
class OneChoiceIconDialog;
class RollingMessage;
class Sfx;
class SettingsToggleButton;
class TriskelionFuseMoreDialog;

class TriskelionScreen : public PopUpModalScreen,
                         public IPostAsciiRendererEffect,
                         public engine::Singleton<TriskelionScreen> {
 public:
  // The numbers leave this class: WorkstationScreen adds them to its own state times 100, so
  // Fusing (4) inside TriskelionStone (4) reads as 404. Renumbering a state changes that value for
  // whoever reads it.
  enum class TriskelionState : int32_t {
    Idle = 0,
    SelectingItem = 1,
    ItemDetails = 2,
    FuseMoreDialog = 3,
    Fusing = 4,
    AutomatedCraftStep1 = 5,
    AutomatedCraftStep2 = 6,
    AutomatedCraftStep3 = 7,
    InfoDialog = 8
  };
  // Where the bar goes for an enchantment of bonus b holding quality q.
  struct BarTarget {
    float percent = 0;
    int32_t bonus = 0;
    bool max = false, rainbow = false;
  };

  static constexpr int AUTOMATION_DURATION_STEP_1 = 1;
  static constexpr int AUTOMATION_DURATION_STEP_2 = 1;
  static constexpr int AUTOMATION_DURATION_STEP_3 = 1;
  static constexpr int FUSING_TICS = 60;
  // A separate, shorter length for automated fusions: 19 tics, a little under a third of the 60
  // above.
  static constexpr int FUSING_TICS_AUTOMATED = 19;
  static constexpr const char* PLAYER_PREFS_KEY_SAW_TRISKELION_INFO = "saw_triskelion_info";
  static constexpr const char16_t* PETAL_ICON_PATH = u"Relics/Moonbloom/moonbloom_petal_icon";
  // Set when the stone was painted: the next opening shows the info dialog.
  static inline bool showInfoOnActivate = false;

  // Handles can be empty, so test get() before using one, as WorkstationScreen does with its own.
  engine::Handle<ItemSlot> centerFrame, topFrame, leftFrame, rightFrame;
  engine::Handle<EnchantmentProgressBar> progressBar;
  engine::Handle<AsciiSprite> centerHighlight, topHighlight, leftHighlight, rightHighlight;
  engine::Handle<BurstAndGatherEmitter> topEmitter, leftEmitter, rightEmitter;
  engine::Handle<DialogButton> fuseButton, fuseMoreButton, infoButton;
  AsciiString fuseCostLabel, petalCostLabel, totalPetalsLabel;
  engine::Handle<AsciiSprite> petalIcon;
  AsciiTextBox slotCountRemaining;
  engine::Handle<TriskelionFuseMoreDialog> fuseMoreDialog;
  engine::Handle<RollingMessage> rollingMessage;
  engine::Handle<OneChoiceIconDialog> infoDialog;
  engine::Handle<AsciiSprite> upgradedInfoIcon;
  engine::Handle<SettingsToggleButton> enchantmentToggleButton;

  // Distinct from the pop-up's own currentState, which tells whether the frame is open at all.
  // This one starts at Idle and says what the open screen is doing.
  TriskelionState triskelionState = TriskelionState::Idle;
  int elapsedTriskelionStateTics = 0;
  engine::Handle<ItemSlot> selectedFrame;
  // Until something writes them, fusing reads as allowed while toggling and fusing more read as
  // not allowed.
  bool canFuse = true, canToggle = false, canFuseMore = false;
  int32_t fuseKiCost = 0, fusePetalCost = 0;
  int insufficientKiCounter = 0, insufficientPetalCounter = 0;
  int initialCloseButtonY = 0;
  engine::Handle<Sfx> fuseSfx;
  ItemFactory::FuseResult result;
  bool craftInterrupted = false;

  // The four Item pointers are not const, so a subscriber can change the items as well as look at
  // them.
  engine::Event<Item*, Item*, Item*, Item*> OnPreFuse;

  // May be null before a screen exists. WorkstationScreen tests for that both when it creates the
  // screen and when it opens it.
  [[nodiscard]] static TriskelionScreen* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void Show() override;
  void Hide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;

  void SetTriskelionState(TriskelionState newState);
  // Idle gives 0 even while the screen is open, so a zero here must not be taken to mean closed.
  [[nodiscard]] int32_t GetStateNumericRepresentation() const {
    return static_cast<int32_t>(triskelionState);
  }
  // Static and given both levels, so a cost can be worked out for a planned span without touching
  // the slots.
  [[nodiscard]] static int32_t CalculatePetalCost(int32_t startingEnchantmentLevel,
                                                  int32_t endingEnchantmentLevel);
  // Takes its inputs as arguments instead of reading the slots, so a target can be computed for an
  // enchantment that no slot holds yet.
  [[nodiscard]] static BarTarget ComputeBarTarget(int32_t bonus, int32_t quality);
  [[nodiscard]] bool IsSecondEnchantmentOn() const;
  [[nodiscard]] bool automationEnabled() const;
  [[nodiscard]] static ItemDetailsDialog* itemDetailsDialog();

  void HandleFramePressed(ItemSlot* slot);
  void HandleFrameSecondaryPressed(ItemSlot* slot);
  void HandleItemSelected(Item* item);
  void HandleFusePressed();
  // Only asks for the state; what the dialog needs on opening is left to the state change.
  void HandleFuseMorePressed() { SetTriskelionState(TriskelionState::FuseMoreDialog); }
  void HandleInfoButtonPressed() { SetTriskelionState(TriskelionState::InfoDialog); }
  void HandleEnchantmentTogglePressed();
  void ShowItemDetails(Item* item);
  void CleanupCommonItems();
  void UpdateCanFuse();
  void UpdateCanToggle();
  void UpdatePetalCountLabel();
  void UpdateProgressBar();
  // Loaded on first use; shared with the fuse-more dialog.
  [[nodiscard]] AsciiSprite* PetalIcon();

 private:
  // Builds a new vector on each call, so editing the returned list leaves the slot handles as they
  // are.
  [[nodiscard]] std::vector<ItemSlot*> Slots() const;
  [[nodiscard]] Item* ItemIn(const engine::Handle<ItemSlot>& slot) const;
  void EmitFireworks();
  void StartFusion();
  void CompleteFusion();
  void StopAutomation();

  // Held as members so that the subscriptions can last beyond the method that makes them. The
  // pop-up's is kept apart and can be replaced without disturbing the others.
  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription popupSubscription_;
  engine::Handle<AsciiRenderProcedural> postEffectGrid_, lastGrid_;
  // The grid's width at the last draw: the fireworks are placed from it.
  int lastGridWidth_ = 46;
  // One stored path per child, the same split as WorkstationScreen's buttonPath_, which ReadFields
  // fills and Awake turns into a handle.
  std::string centerPath_, topPath_, leftPath_, rightPath_, barPath_, centerHighlightPath_, topHighlightPath_,
      leftHighlightPath_, rightHighlightPath_, topEmitterPath_, leftEmitterPath_, rightEmitterPath_,
      fusePath_, fuseMorePath_, infoPath_, dialogPath_, infoDialogPath_, upgradedIconPath_, togglePath_;
};

}  // namespace glyphrun
