// The talent tree screen: one slot per node of the controller's tree (shown once every talent
// leading to it has a point), lines with arrows between them, a counter of the points left,
// plus and minus beside the selected slot, a description bubble, panning by drag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/AsciiString.h"
#include "render/grid/AsciiTextBox.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

// Lays out a talent tree as pressable slots that can be panned around inside a dialog. Each slot
// is a button that holds one tree node and its icon, and the screen keeps handles to the slots, to
// the shared plus and minus buttons and to the description bubble. Presses enter through the
// Handle methods, while point changes can leave through the two talent events. Update moves the
// pan offset per frame, UpdateTic is the separate tic step, and Draw paints from the state they
// leave behind.
class AsciiSprite;
class PlusMinusButtons;
class Talent;
class TalentTreeConnection;
class TalentTreeNode;

class TalentSlot : public DialogButton {
 public:
  AsciiString pointCount;
  bool isSelected = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Null until SetNode has stored a node. The pointer is borrowed, so keep it no longer than the
  // slot holds that node.
  [[nodiscard]] TalentTreeNode* node() const { return node_.get(); }
  // The icon arrives some time after SetNode, so callers must cope with a slot that has a node but
  // no icon yet.
  [[nodiscard]] AsciiSprite* icon() const { return icon_.get(); }
  // Takes the node's position and its talent's icon (loaded when it arrives).
  void SetNode(std::shared_ptr<TalentTreeNode> node);
  void UpdatePointsLabel();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  // Shared ownership keeps the node alive for as long as the slot holds it, even if the tree lets
  // go of its own reference.
  std::shared_ptr<TalentTreeNode> node_;
  engine::Handle<AsciiSprite> icon_;
};

class TalentDescriptionBubble : public DialogNineSlice {
 public:
  AsciiTextBox textBox;

  void ReadFields(const engine::TemplateFields& fields) override;
  // The text, wrapped; the bubble fits its lines.
  void SetText(const std::u16string& text);
  void Show() override;
  void Hide() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

class TalentTreeScreen : public DialogNineSlice, public engine::Singleton<TalentTreeScreen> {
 public:
  // The values are fixed because GetStateNumericRepresentation casts them straight to a number:
  // Idle gives 0 and TalentDetails gives 1. Reordering or renumbering them changes what its
  // callers receive.
  enum class TalentTreeState : int32_t { Idle = 0, TalentDetails = 1 };
  enum class ConnectionDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
  // (talent, its new points)
  using TalentEvent = engine::Event<Talent*, int32_t>;

  std::string talentSlotPrefab;
  std::string plusMinusButtonsPrefab;
  engine::Handle<PlusMinusButtons> plusMinusButtons;
  engine::Handle<TalentDescriptionBubble> descriptionBubble;
  int descriptionTopMargin = 1;
  int descriptionBottomMargin = 1;
  int descriptionSideMargin = 2;
  std::vector<engine::Handle<TalentSlot>> talentSlots;
  engine::Handle<DialogButton> closeButton;
  TalentEvent OnPlusTalent;
  TalentEvent OnMinusTalent;
  AsciiString pointsHud;
  int pointsHudBlinkTimer = 0;
  engine::Color pointsHudDefaultColor{1, 1, 1, 1};
  int autoPanMarginLeft = 6;
  int autoPanMarginRight = 8;
  int autoPanMarginTop = 3;
  int autoPanMarginBottom = 2;
  int contentOffsetX = 1;
  int contentOffsetY = 3;
  // Refers to a slot that is also listed in talentSlots, so code that removes or replaces slots
  // must deal with this handle, and with nextSlot, as well.
  engine::Handle<TalentSlot> activeSlot;
  // DrawConnection is const and cannot fill in these symbols itself, so they have to be set before
  // the first connection is drawn.
  int defaultFromX = 0;
  int defaultFromY = 0;
  int defaultToX = 0;
  int defaultToY = 0;
  int solidHorizontal = 0;
  int solidVertical = 0;
  int topLeftCorner = 0;
  int topRightCorner = 0;
  int bottomLeftCorner = 0;
  int bottomRightCorner = 0;
  int arrowEnding = 0;
  TalentTreeState talentTreeState = TalentTreeState::Idle;
  int elapsedTalentTreeStateTics = 0;
  engine::Handle<TalentSlot> nextSlot;
  int nextSlotDelay = 0;
  AsciiRenderProcedural::Clip myClip;
  // Kept as floats so that movements smaller than a cell add up between frames. A step of 0.25
  // stored in an int would be cut to 0 each time, while here four steps make one whole cell. Draw
  // takes integer offsets, so the fraction is lost only when painting.
  float f_offsetX = 0;
  float f_offsetY = 0;
  float f_targetOffsetX = 0;
  float f_targetOffsetY = 0;
  // Carried from one Update to the next, so that the first frame of a drag can be told from its
  // later ones.
  bool wasDragging = false;
  float dragStartOffsetX = 0;
  float dragStartOffsetY = 0;

  [[nodiscard]] static TalentTreeScreen* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  // Easing and dragging of the pan offset.
  void Update() override;

  void Show() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // Tests the dialog's own state, not talentTreeState: an open screen whose talentTreeState is
  // Idle still answers true.
  [[nodiscard]] bool ShouldDrawMoneyHUD() const { return CurrentState() != State::Idle; }
  [[nodiscard]] int32_t GetStateNumericRepresentation() const {
    return static_cast<int32_t>(talentTreeState);
  }

  // The slot arrives as its base type, so it has to be cast back to TalentSlot before its node can
  // be read.
  void HandleSlotPressed(DialogButton* button);
  void HandlePlusPressed(PlusMinusButtons* buttons, bool isRepeating);
  void HandleMinusPressed(PlusMinusButtons* buttons, bool isRepeating);
  void HandleClosePressed(DialogButton* button);

  void UpdateContents();
  void CenterOnRoots();
  void HideDescriptionBubble();
  void SetTargetOffset(float x, float y);
  void EnsureRectVisible(int x, int y, int w, int h);
  void UpdatePointsHud();
  void UpdatePlusMinusState();
  [[nodiscard]] bool IsNodeUnlocked(const TalentTreeNode& node) const;
  void DeselectActiveSlot();
  void SelectActiveSlot(TalentSlot* slot);
  void UpdatePointsHudBlink();
  void DrawConnection(AsciiRenderProcedural& r, int offsetX, int offsetY,
                      const TalentTreeConnection& connection, const engine::Color& color) const;
  void EnsureActiveSlotVisible();
  void ShowDescriptionForActiveSlot();
  void EnsureNewlyUnlockedVisible(TalentSlot* currentSlot, const std::vector<TalentSlot*>& newlyUnlocked,
                                  const std::vector<TalentTreeNode*>& connectionTargets);
  void BlinkPointsHud();
  void ResetChildren(const TalentTreeNode& node);
  void InitConnectionSymbols();
  void InitConnectionDefaults();

 private:
  [[nodiscard]] int SlotWidth() const;
  [[nodiscard]] int SlotHeight() const;
  [[nodiscard]] TalentSlot* SlotFor(const TalentTreeNode* node) const;
  // The screen's size, or the grid's when it has none.
  void ScreenSize(int& w, int& h) const;
  [[nodiscard]] bool RectVisible(int x, int y, int w, int h) const;
  void Unsubscribe();

  // Kept together so they can be dropped as one, because a callback into this screen must not
  // outlive it.
  std::vector<engine::Subscription> slotSubscriptions_;
  std::string bubblePath_;
  std::string closePath_;
  // The template slot's size, read once.
  int slotWidth_ = 7;
  // The 7 by 3 defaults stand until the template slot's size has been read.
  int slotHeight_ = 3;
};

}  // namespace glyphrun
