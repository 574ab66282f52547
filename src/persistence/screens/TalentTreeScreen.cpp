// The talent tree screen: slots, selection, points, panning and the connection lines.
#include "persistence/screens/TalentTreeScreen.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "persistence/progress/TalentTree.h"
#include "persistence/progress/TalentTreeController.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFields.h"
#include "ui/PlusMinusButtons.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Nearest integer, halves to even; saturating.
int RoundHalfEven(double v) {
  // NaN would pass through clamp unchanged, and converting it to int is undefined, so it is turned
  // into 0 first. Otherwise 2.5 gives 2 and 3.5 gives 4 in the default rounding mode.
  if (std::isnan(v)) return 0;
  return static_cast<int>(
      std::clamp(std::nearbyint(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The direction of a run by one cell. Equal arguments give -1, so DrawConnection rules out equal
// ends before it calls this.
int Step(int from, int to) {
  return to > from ? 1 : -1;
}

// Null when there is no controller or it holds no tree; callers have to handle both as "no tree".
TalentTree* Tree() {
  TalentTreeControllerBase* c = TalentTreeControllerBase::singleton();
  return c ? c->tree.get() : nullptr;
}

// True when the cell has no interaction layer. A missing grid or a position without a cell also
// counts as empty, so a press or drag there is treated as being off the buttons.
bool UnderPointerIsEmpty(const AsciiRenderProcedural* r, int x, int y) {
  if (!r) return true;
  const AsciiCellProcedural* cell = const_cast<AsciiRenderProcedural*>(r)->GetCell(x, y);
  return !cell || cell->GetInteractionLayer() == nullptr;
}

}  // namespace

// ---- Slot.

void TalentSlot::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  ReadStringField(f, "pointCount", pointCount);
}

// Binds the slot to a node and takes over its tree coordinates; the pan offset is added at drawing
// time, so PositionX and PositionY stay unpanned. A null node leaves the position and label as
// they were.
void TalentSlot::SetNode(std::shared_ptr<TalentTreeNode> node) {
  node_ = std::move(node);
  if (!node_) return;
  PositionX = node_->x;
  PositionY = node_->y;
  if (node_->talent && !node_->talent->iconId.empty()) {
    const std::string path = engine::Utf16ToUtf8(node_->talent->iconId);
    // The callback may run after this slot has been destroyed by a rebuild, so it holds a handle
    // and looks the slot up again instead of capturing this.
    const engine::Handle<TalentSlot> self(this);
    Utils::PreloadAsyncPrefab(path, [self](const engine::Template* t) {
      TalentSlot* slot = self.get();
      // A slot that already has its icon ignores a later load, which would otherwise add a second
      // icon object under it.
      if (!slot || !t || slot->icon_) return;
      engine::GameObject* object = engine::Templates::Instantiate(*t, &slot->transform());
      AsciiSprite* sprite = object ? object->GetComponentInChildren<AsciiSprite>(true) : nullptr;
      if (sprite) {
        sprite->Load();
        slot->icon_ = engine::Handle<AsciiSprite>(sprite);
      } else if (object) {
        // An icon object without a sprite could not be drawn, so it is removed instead of staying
        // as a stray child.
        engine::World::Get().Destroy(object);
      }
    });
  }
  UpdatePointsLabel();
}

void TalentSlot::UpdatePointsLabel() {
  if (!node_ || !node_->talent) return;
  // Current over maximum, such as "2/5". Has to be called after a change of points, since the
  // label keeps its text until then.
  pointCount.SetValue(ToText(node_->talent->currentPoints()) + u"/" + ToText(node_->talent->maxPoints));
}

void TalentSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The icon is drawn before the button, and the point count last, so later pictures lie over
  // earlier ones where they share cells.
  if (AsciiSprite* sprite = icon_.get())
    sprite->Draw(r, offsetX + PositionX + Width / 2, offsetY + PositionY + Height / 2);
  DialogButton::Draw(r, offsetX, offsetY);
  const bool hasPoints = node_ && node_->talent && node_->talent->currentPoints() > 0;
  // An untouched talent shows its count only while it is selected, for example "0/5".
  if (!hasPoints && !isSelected) return;
  // Four characters, such as "1/10", move the label one cell to the right. "1/5" with three and
  // "10/10" with five start at the slot's left edge.
  const int shift =
      node_ && node_->talent &&
              (ToText(node_->talent->currentPoints()) + u"/" + ToText(node_->talent->maxPoints)).size() == 4
          ? 1
          : 0;
  pointCount.Draw(r, offsetX + PositionX + shift, offsetY + PositionY);
}

// ---- Bubble.

void TalentDescriptionBubble::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadTextBoxField(f, "textBox", textBox);
}

// Wraps the text, then fits the bubble around it. Width and Height are valid for the new text only
// after this call, so the caller places the bubble afterwards.
void TalentDescriptionBubble::SetText(const std::u16string& text) {
  textBox.SetText(text);
  textBox.UpdateContents();
  // Every wrapped line: the box still has the height of the last text, which would cut a
  // longer one (a talent with points has its stat line under the description).
  const int lines = std::max(1, static_cast<int>(textBox.Lines().size()));
  // The second UpdateContents is needed because the first one ran with the old height; lines()
  // below is read after the contents have been rebuilt for the new one.
  textBox.height = lines;
  textBox.UpdateContents();
  int longest = 0;
  for (const std::u16string& line : textBox.lines())
    longest = std::max(longest, static_cast<int>(line.size()));
  // The text box's own position serves as the margin on both sides: a longest line of 20 with
  // positionX 2 gives a width of 24, and 3 lines with positionY 1 give a height of 5.
  Width = longest + 2 * textBox.positionX;
  Height = lines + 2 * textBox.positionY;
}

void TalentDescriptionBubble::Show() {
  // A bubble that is already opening or open is left alone, so refreshing the text after a point
  // change does not restart its opening.
  if (CurrentState() != State::In && CurrentState() != State::Idle) SetState(State::In);
}

void TalentDescriptionBubble::Hide() {
  // A disabled bubble stays disabled; sending it to Out would start a closing for something that
  // is not shown.
  if (CurrentState() != State::Disabled) SetState(State::Out);
}

void TalentDescriptionBubble::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // The text waits until the frame has finished opening. The base Draw must come first, as
  // lastDrawX and lastDrawY come from it.
  if (CurrentState() == State::Idle) textBox.Draw(r, lastDrawX(), lastDrawY());
}

// ---- Screen: creation.

void TalentTreeScreen::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  // The present member value is the fallback, so a template that lacks the field keeps the
  // default. The conversions are there because fields are read as UTF-16 while the path is kept as
  // UTF-8.
  talentSlotPrefab = engine::Utf16ToUtf8(f.String("talentSlotPrefab", engine::Utf8ToUtf16(talentSlotPrefab)));
  plusMinusButtonsPrefab =
      engine::Utf16ToUtf8(f.String("plusMinusButtonsPrefab", engine::Utf8ToUtf16(plusMinusButtonsPrefab)));
  bubblePath_ = ReadPathField(f, "descriptionBubble");
  closePath_ = ReadPathField(f, "closeButton");
  descriptionTopMargin = f.Int("descriptionTopMargin", descriptionTopMargin);
  descriptionBottomMargin = f.Int("descriptionBottomMargin", descriptionBottomMargin);
  descriptionSideMargin = f.Int("descriptionSideMargin", descriptionSideMargin);
  ReadStringField(f, "pointsHud", pointsHud);
  autoPanMarginLeft = f.Int("autoPanMarginLeft", autoPanMarginLeft);
  autoPanMarginRight = f.Int("autoPanMarginRight", autoPanMarginRight);
  autoPanMarginTop = f.Int("autoPanMarginTop", autoPanMarginTop);
  autoPanMarginBottom = f.Int("autoPanMarginBottom", autoPanMarginBottom);
  contentOffsetX = f.Int("contentOffsetX", contentOffsetX);
  contentOffsetY = f.Int("contentOffsetY", contentOffsetY);
}

void TalentTreeScreen::Awake() {
  DialogNineSlice::Awake();
  InitConnectionSymbols();
  // The slot template's size and frame colour shape the whole layout.
  engine::Color frameColor = edgeSymbols.color;
  // A throwaway slot is made just to read its measures and is destroyed again below. Without a
  // usable template the size and colour keep the values they had.
  if (engine::GameObject* probe =
          talentSlotPrefab.empty() ? nullptr : Utils::InstantiatePrefab(talentSlotPrefab)) {
    if (const TalentSlot* slot = probe->GetComponent<TalentSlot>()) {
      slotWidth_ = slot->Width;
      slotHeight_ = slot->Height;
      frameColor = slot->edgeSymbols.color;
    } else {
      Utils::LogError("The talent slot template has no TalentSlot: " + talentSlotPrefab);
    }
    engine::World::Get().Destroy(probe);
  }
  // Has to follow the probe, because the connection ends are computed from slotWidth_ and
  // slotHeight_.
  InitConnectionDefaults();
  if (engine::GameObject* pair = plusMinusButtonsPrefab.empty()
                                     ? nullptr
                                     : engine::Templates::Instantiate(plusMinusButtonsPrefab, &transform())) {
    plusMinusButtons = engine::Handle<PlusMinusButtons>(pair->GetComponent<PlusMinusButtons>());
  }
  if (PlusMinusButtons* pair = plusMinusButtons.get()) {
    pair->Hide();
    for (DialogButton* b : {pair->plusButton.get(), pair->minusButton.get()}) {
      // Both colours are set so that the button's default matches its present colour, and the pair
      // looks like the slots' frames.
      if (b) b->edgeSymbols.color = b->defaultEdgeColor = frameColor;
    }
    pair->OnPlus.Subscribe(this, [this](PlusMinusButtons* p, bool repeat) { HandlePlusPressed(p, repeat); });
    pair->OnMinus.Subscribe(this,
                            [this](PlusMinusButtons* p, bool repeat) { HandleMinusPressed(p, repeat); });
  }
  // A handle that is already set wins over the path from the template.
  if (!descriptionBubble)
    descriptionBubble = ResolveChild<TalentDescriptionBubble>(*this, "descriptionBubble", bubblePath_);
  if (!closeButton) closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  if (TalentDescriptionBubble* bubble = descriptionBubble.get()) {
    // The bubble belongs to a selection, and none exists yet, so one that is not disabled is sent
    // away.
    if (bubble->CurrentState() != State::Disabled) bubble->SetState(State::Out);
  }
  if (DialogButton* close = closeButton.get())
    close->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleClosePressed(b); });
  pointsHud.Init();
  // Kept so that the blink can give the label its own colour back.
  pointsHudDefaultColor = pointsHud.color;
}

void TalentTreeScreen::OnDestroy() {
  Unsubscribe();
}

// Relies on slotSubscriptions_[i] belonging to talentSlots[i]. It must run while the slots are
// still listed; clearing the tokens makes a second call do nothing.
void TalentTreeScreen::Unsubscribe() {
  for (size_t i = 0; i < talentSlots.size() && i < slotSubscriptions_.size(); ++i) {
    if (TalentSlot* slot = talentSlots[i].get()) slot->OnPressed.Unsubscribe(slotSubscriptions_[i]);
  }
  slotSubscriptions_.clear();
}

// Looks up the glyphs of the box-drawing characters and the arrow once, so DrawConnection can
// write them straight into cells.
void TalentTreeScreen::InitConnectionSymbols() {
  solidHorizontal = SpecialSymbols::Map(u'\u2500');
  solidVertical = SpecialSymbols::Map(u'\u2502');
  topLeftCorner = SpecialSymbols::Map(u'\u250C');
  topRightCorner = SpecialSymbols::Map(u'\u2510');
  bottomLeftCorner = SpecialSymbols::Map(u'\u2514');
  bottomRightCorner = SpecialSymbols::Map(u'\u2518');
  arrowEnding = SpecialSymbols::Map(u'\u2192');
}

void TalentTreeScreen::InitConnectionDefaults() {
  // Connections leave from the column just right of the slot and end in the column just left of
  // the next one, at half height. A slot 5 wide and 3 high gives an exit at (5, 1) and an entry at
  // (-1, 1), relative to each slot's corner.
  defaultFromX = slotWidth_;
  defaultFromY = slotHeight_ / 2;
  defaultToX = -1;
  defaultToY = slotHeight_ / 2;
}

int TalentTreeScreen::SlotWidth() const {
  return slotWidth_;
}
int TalentTreeScreen::SlotHeight() const {
  return slotHeight_;
}

// ---- Contents.

void TalentTreeScreen::Show() {
  SetState(State::In);
  // The slots are kept between openings; they are built here on the first one, or again if the
  // last build produced none.
  if (talentSlots.empty()) UpdateContents();
  // Levels gained since the last opening.
  UpdatePointsHud();
  // Needs the slots, so it comes after UpdateContents. It also drops any panning from the last
  // opening.
  CenterOnRoots();
}

void TalentTreeScreen::UpdateContents() {
  // Must come before the slots are destroyed and the list is cleared, since it reaches the events
  // through talentSlots.
  Unsubscribe();
  for (auto& slot : talentSlots) {
    if (TalentSlot* s = slot.get()) engine::World::Get().Destroy(&s->gameObject());
  }
  talentSlots.clear();
  activeSlot.reset();
  nextSlot.reset();
  if (TalentTree* tree = Tree(); tree && !talentSlotPrefab.empty()) {
    for (const auto& node : tree->nodes) {
      engine::GameObject* object = engine::Templates::Instantiate(talentSlotPrefab, &transform());
      TalentSlot* slot = object ? object->GetComponent<TalentSlot>() : nullptr;
      if (!slot) {
        if (object) engine::World::Get().Destroy(object);
        Utils::LogError("The talent slot template has no TalentSlot: " + talentSlotPrefab);
        // The same template is used for all nodes, so the next one would fail in the same way;
        // stopping here logs the error once.
        break;
      }
      slot->SetNode(node);
      // The token and the slot are appended in the same pass, which keeps the two lists matched by
      // index for Unsubscribe.
      slotSubscriptions_.push_back(
          slot->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleSlotPressed(b); }));
      talentSlots.emplace_back(slot);
    }
  }
  UpdatePointsHud();
}

// Compares node addresses, so it must be given a node of the tree the slots were built from. Null
// if no slot shows it.
TalentSlot* TalentTreeScreen::SlotFor(const TalentTreeNode* node) const {
  for (const auto& slot : talentSlots) {
    if (slot && slot->node() == node) return slot.get();
  }
  return nullptr;
}

// A node is open when every talent that leads to it has at least one point. With A and B both
// leading to C, a point in A alone leaves C locked. Nodes without incoming connections are open,
// and connections whose source has no node or talent do not count.
bool TalentTreeScreen::IsNodeUnlocked(const TalentTreeNode& node) const {
  const TalentTree* tree = Tree();
  if (!tree) return true;
  for (const auto& c : tree->connections) {
    if (c->to.node.get() != &node || !c->from.node || !c->from.node->talent) continue;
    if (c->from.node->talent->currentPoints() < 1) return false;
  }
  return true;
}

// Width and Height are set by Draw, so before the first draw they may still be below 1; the main
// grid's size stands in then. Without a grid the result can remain below 1.
void TalentTreeScreen::ScreenSize(int& w, int& h) const {
  w = Width;
  h = Height;
  const AsciiRenderProcedural* grid = MainGrid(const_cast<TalentTreeScreen*>(this)->asciiRenderer.get());
  if (w < 1 && grid) w = grid->width;
  if (h < 1 && grid) h = grid->height;
}

void TalentTreeScreen::CenterOnRoots() {
  const TalentTree* tree = Tree();
  if (talentSlots.empty() || !tree) return;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const auto& slot : talentSlots) {
    const TalentTreeNode* node = slot ? slot->node() : nullptr;
    if (!node) continue;
    // Nodes that some connection leads to are skipped, so only the roots are framed and a large
    // tree still opens at its beginning.
    const bool target = std::any_of(tree->connections.begin(), tree->connections.end(),
                                    [node](const auto& c) { return c->to.node.get() == node; });
    if (target) continue;
    left = std::min(left, node->x);
    top = std::min(top, node->y);
    right = std::max(right, node->x + SlotWidth());
    bottom = std::max(bottom, node->y + SlotHeight());
  }
  // No root was found, so the bounds still hold their extreme values and must not enter the sums
  // below.
  if (left == INT_MAX) return;
  int w = 0, h = 0;
  ScreenSize(w, h);
  // Puts the middle of the roots on the middle of the screen. On a width of 80, roots spanning 2
  // to 12 with no content offset give 40 - 7 = 33. Target and current offset are set together, so
  // the view jumps there without easing.
  f_targetOffsetX = f_offsetX = static_cast<float>(w) * 0.5f - static_cast<float>(left + right) * 0.5f -
                                static_cast<float>(contentOffsetX);
  f_targetOffsetY = f_offsetY = static_cast<float>(h) * 0.5f - static_cast<float>(top + bottom) * 0.5f -
                                static_cast<float>(contentOffsetY);
}

// Moves just the target; Update then eases the current offset towards it.
void TalentTreeScreen::SetTargetOffset(float x, float y) {
  f_targetOffsetX = x;
  f_targetOffsetY = y;
}

// ---- Per frame and per tic.

void TalentTreeScreen::Update() {
  if (CurrentState() == State::Disabled) return;
  if (!wasDragging) {
    // The view covers a share of the remaining way per frame: 0.02 seconds gives 0.2, a fifth of
    // the gap. The limit of 1 keeps a long frame from overshooting the target.
    const float t = std::clamp(Utils::deltaTime() * 10.0f, 0.0f, 1.0f);
    f_offsetX += (f_targetOffsetX - f_offsetX) * t;
    f_offsetY += (f_targetOffsetY - f_offsetY) * t;
  }
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (!mouse || !mouse->isDragging0) {
    wasDragging = false;
    return;
  }
  if (!wasDragging) {
    // Only a drag that begins off every button pans the tree.
    if (!UnderPointerIsEmpty(asciiRenderer.get(), mouse->dragBeginX, mouse->dragBeginY)) return;
    // The offsets at the start are remembered because the mouse reports the whole distance of the
    // drag; adding it to the current offset would count earlier movement again.
    wasDragging = true;
    dragStartOffsetX = f_targetOffsetX;
    dragStartOffsetY = f_targetOffsetY;
    HideDescriptionBubble();
  }
  // The target follows the drag too, so the view does not slide back to its old target after the
  // button is released.
  f_targetOffsetX = f_offsetX = dragStartOffsetX + static_cast<float>(mouse->dragAccumulatedX);
  f_targetOffsetY = f_offsetY = dragStartOffsetY + static_cast<float>(mouse->dragAccumulatedY);
}

void TalentTreeScreen::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (TalentDescriptionBubble* bubble = descriptionBubble.get()) bubble->UpdateTic();
  // Copies: a press may rebuild nothing, but handlers may change the selection.
  const std::vector<engine::Handle<TalentSlot>> slots = talentSlots;
  for (const auto& handle : slots) {
    TalentSlot* slot = handle.get();
    // Locked slots get no tic, just as Draw leaves them out.
    if (slot && slot->node() && IsNodeUnlocked(*slot->node())) slot->UpdateTic();
  }
  if (TalentSlot* active = activeSlot.get()) {
    // The points can change while a slot is selected, so its lock is checked again before the plus
    // and minus buttons get their tic.
    if (!active->node() || !IsNodeUnlocked(*active->node())) {
      DeselectActiveSlot();
    } else {
      if (PlusMinusButtons* pair = plusMinusButtons.get()) pair->UpdateTic();
      const AsciiMouse* mouse = AsciiMouse::singleton;
      if (mouse && mouse->down0 && UnderPointerIsEmpty(asciiRenderer.get(), mouse->x, mouse->y))
        DeselectActiveSlot();
    }
  }
  if (nextSlot) {
    // The delay starts at 5 and is read before it is lowered, so the passes see 5, 4, 3, 2 and 1,
    // and the fifth one selects the slot.
    const int was = nextSlotDelay--;
    if (was == 1) {
      TalentSlot* slot = nextSlot.get();
      // Cleared before the selection, so the countdown is over and the slot is not selected again
      // on a later tic.
      nextSlot.reset();
      SelectActiveSlot(slot);
    }
  }
  UpdatePointsHudBlink();
  if (DialogButton* close = closeButton.get()) close->UpdateTic();
}

// ---- Selection.

void TalentTreeScreen::HandleSlotPressed(DialogButton* button) {
  auto* slot = dynamic_cast<TalentSlot*>(button);
  if (!slot) return;
  if (slot == activeSlot.get()) {
    DeselectActiveSlot();
  } else if (!activeSlot) {
    SelectActiveSlot(slot);
  } else {
    // The old slot stays active during the delay while its buttons and bubble close; UpdateTic
    // then moves the selection. Another slot pressed meanwhile replaces nextSlot and starts the
    // delay again.
    if (PlusMinusButtons* pair = plusMinusButtons.get()) pair->Hide();
    HideDescriptionBubble();
    nextSlot = engine::Handle<TalentSlot>(slot);
    nextSlotDelay = 5;
  }
}

void TalentTreeScreen::SelectActiveSlot(TalentSlot* slot) {
  // Runs even for a null slot, which therefore just clears the selection. There is at most one
  // active slot.
  DeselectActiveSlot();
  if (!slot) return;
  slot->isSelected = true;
  activeSlot = engine::Handle<TalentSlot>(slot);
  if (PlusMinusButtons* pair = plusMinusButtons.get()) {
    // The pair starts on the slot's last column: a slot at 10 with a width of 5 puts it at 14.
    // These are tree coordinates like the slot's own, so both pan together.
    pair->PositionX = slot->PositionX + slot->Width - 1;
    pair->PositionY = slot->PositionY;
    UpdatePlusMinusState();
    pair->Show();
  }
  // The order matters: the buttons must be in place before the view is fitted around them, and the
  // bubble picks its side from the target offset this call may change.
  EnsureActiveSlotVisible();
  ShowDescriptionForActiveSlot();
}

void TalentTreeScreen::DeselectActiveSlot() {
  HideDescriptionBubble();
  if (TalentSlot* slot = activeSlot.get()) {
    slot->isSelected = false;
    if (PlusMinusButtons* pair = plusMinusButtons.get()) pair->Hide();
    activeSlot.reset();
  }
}

void TalentTreeScreen::HideDescriptionBubble() {
  if (TalentDescriptionBubble* bubble = descriptionBubble.get()) bubble->Hide();
}

// Minus is disabled at zero points. Plus is left alone, so that a press without points to spend
// can still reach HandlePlusPressed and blink the counter.
void TalentTreeScreen::UpdatePlusMinusState() {
  PlusMinusButtons* pair = plusMinusButtons.get();
  const TalentSlot* slot = activeSlot.get();
  if (!pair || !slot || !slot->node() || !slot->node()->talent) return;
  if (DialogButton* minus = pair->minusButton.get()) {
    const bool on = slot->node()->talent->currentPoints() >= 1;
    minus->SetEnabled(on);
    minus->SetDisabledState(!on);
  }
}

// ---- Points.

void TalentTreeScreen::HandlePlusPressed(PlusMinusButtons* /*buttons*/, bool /*isRepeating*/) {
  TalentSlot* slot = activeSlot.get();
  TalentTreeControllerBase* controller = TalentTreeControllerBase::singleton();
  if (!slot || !controller || !slot->node() || !slot->node()->talent) return;
  Talent& talent = *slot->node()->talent;
  // A full talent ignores the press quietly; the blink below is kept for the case where the points
  // have run out.
  if (talent.currentPoints() >= talent.maxPoints) return;
  if (controller->spentPoints >= controller->totalPoints()) {
    BlinkPointsHud();
    return;
  }
  const int32_t oldPoints = talent.currentPoints();
  // The locks must be recorded before the point is added, because afterwards there is no telling
  // which slots this press has opened.
  std::vector<TalentSlot*> lockedBefore;
  for (const auto& s : talentSlots) {
    if (s && s->node() && !IsNodeUnlocked(*s->node())) lockedBefore.push_back(s.get());
  }
  talent.SetCurrentPoints(oldPoints + 1);
  controller->spentPoints += 1;
  slot->UpdatePointsLabel();
  UpdatePointsHud();
  UpdatePlusMinusState();
  ShowDescriptionForActiveSlot();
  OnPlusTalent.Raise(&talent, talent.currentPoints());

  std::vector<TalentSlot*> newlyUnlocked;
  for (TalentSlot* s : lockedBefore) {
    if (IsNodeUnlocked(*s->node())) newlyUnlocked.push_back(s);
  }
  std::vector<TalentTreeNode*> waiting;
  // The first point makes this slot's outgoing connections appear, so their targets are brought
  // into view even if they stay locked. If C also needs B, a first point in A puts C in this list.
  if (oldPoints == 0) {
    if (const TalentTree* tree = Tree()) {
      for (const auto& c : tree->connections) {
        if (c->from.node.get() != slot->node() || !c->to.node) continue;
        const TalentSlot* targetSlot = SlotFor(c->to.node.get());
        // A target without a slot gives null, which is not among the new slots, so it is framed by
        // its node's coordinates instead.
        if (std::find(newlyUnlocked.begin(), newlyUnlocked.end(), targetSlot) == newlyUnlocked.end())
          waiting.push_back(c->to.node.get());
      }
    }
  }
  if (!newlyUnlocked.empty() || !waiting.empty()) EnsureNewlyUnlockedVisible(slot, newlyUnlocked, waiting);
}

// Gives one point back. The talent and spentPoints change together, as they do in
// HandlePlusPressed, so the counter stays right.
void TalentTreeScreen::HandleMinusPressed(PlusMinusButtons* /*buttons*/, bool /*isRepeating*/) {
  TalentSlot* slot = activeSlot.get();
  TalentTreeControllerBase* controller = TalentTreeControllerBase::singleton();
  if (!slot || !controller || !slot->node() || !slot->node()->talent) return;
  Talent& talent = *slot->node()->talent;
  if (talent.currentPoints() <= 0) return;
  talent.SetCurrentPoints(talent.currentPoints() - 1);
  controller->spentPoints -= 1;
  // Raised before the children are reset, so handlers still see the points of the talents below.
  OnMinusTalent.Raise(&talent, talent.currentPoints());
  // One remaining point is enough to keep the children open, so they lose theirs only when the
  // last one goes.
  if (talent.currentPoints() == 0) ResetChildren(*slot->node());
  slot->UpdatePointsLabel();
  UpdatePointsHud();
  UpdatePlusMinusState();
  ShowDescriptionForActiveSlot();
}

// Refunds all talents that depend on this node, down the tree. With A 1, B 2 and C 1 in a row, 4
// points are spent; taking A's point leaves 3, resetting B leaves 1, and resetting C leaves 0.
void TalentTreeScreen::ResetChildren(const TalentTreeNode& node) {
  const TalentTree* tree = Tree();
  TalentTreeControllerBase* controller = TalentTreeControllerBase::singleton();
  if (!tree || !controller) return;
  for (const auto& c : tree->connections) {
    if (c->from.node.get() != &node || !c->to.node || !c->to.node->talent) continue;
    Talent& target = *c->to.node->talent;
    // Ends the recursion. Because the points are set to zero before going deeper, a target reached
    // by two paths is refunded once and a loop in the connections also stops.
    if (target.currentPoints() == 0) continue;
    controller->spentPoints -= target.currentPoints();
    target.SetCurrentPoints(0);
    if (TalentSlot* s = SlotFor(c->to.node.get())) s->UpdatePointsLabel();
    ResetChildren(*c->to.node);
  }
}

void TalentTreeScreen::HandleClosePressed(DialogButton* /*button*/) {
  SetState(State::Out);
}

void TalentTreeScreen::UpdatePointsHud() {
  const TalentTreeControllerBase* controller = TalentTreeControllerBase::singleton();
  // Without a controller the counter shows 0.
  const int32_t left = controller ? controller->totalPoints() - controller->spentPoints : 0;
  pointsHud.SetValue(u"Talent points available: " + ToText(left));
}

void TalentTreeScreen::BlinkPointsHud() {
  pointsHudBlinkTimer = 10;
  pointsHud.color = ColorConstants::red;
}

void TalentTreeScreen::UpdatePointsHudBlink() {
  if (pointsHudBlinkTimer <= 0) return;
  // From 10 the values 10 to 8 are red, 7 to 5 normal, 4 to 2 red, and 1 normal. That gives two
  // flashes and leaves the label in its own colour.
  const int v = pointsHudBlinkTimer--;
  pointsHud.color = (v >= 8 || (v >= 2 && v <= 4)) ? ColorConstants::red : pointsHudDefaultColor;
}

// ---- Bringing into view.

bool TalentTreeScreen::RectVisible(int x, int y, int w, int h) const {
  // Uses the target offset rather than the current one, so the answer holds for where the view
  // will come to rest, even in the middle of easing.
  const float left = static_cast<float>(x) + f_targetOffsetX + static_cast<float>(contentOffsetX);
  const float top = static_cast<float>(y) + f_targetOffsetY + static_cast<float>(contentOffsetY);
  return left >= 0 && top >= 0 && left + static_cast<float>(w) <= static_cast<float>(Width) &&
         top + static_cast<float>(h) <= static_cast<float>(Height);
}

// Shifts the target by the smallest amount that brings the edge in. With a width of 80, a
// rectangle at 70 that is 20 wide sticks out by 10, so the target moves by -10. The left and top
// edges are tested first and win when a rectangle sticks out on both sides.
void TalentTreeScreen::EnsureRectVisible(int x, int y, int w, int h) {
  const float left = static_cast<float>(x) + f_targetOffsetX + static_cast<float>(contentOffsetX);
  const float top = static_cast<float>(y) + f_targetOffsetY + static_cast<float>(contentOffsetY);
  if (left < 0) {
    f_targetOffsetX -= left;
  } else if (left + static_cast<float>(w) > static_cast<float>(Width)) {
    f_targetOffsetX -= left + static_cast<float>(w) - static_cast<float>(Width);
  }
  if (top < 0) {
    f_targetOffsetY -= top;
  } else if (top + static_cast<float>(h) > static_cast<float>(Height)) {
    f_targetOffsetY -= top + static_cast<float>(h) - static_cast<float>(Height);
  }
}

void TalentTreeScreen::EnsureActiveSlotVisible() {
  const TalentSlot* slot = activeSlot.get();
  if (!slot || !slot->node()) return;
  const TalentTreeNode& node = *slot->node();
  int right = node.x + SlotWidth();
  int bottom = node.y + SlotHeight();
  if (const PlusMinusButtons* pair = plusMinusButtons.get()) {
    if (const DialogButton* plus = pair->plusButton.get())
      right = std::max(right, pair->PositionX + plus->PositionX + plus->Width);
    // The buttons' positions are relative to the pair, so the lowest button edge is found first
    // and the pair's own position is added afterwards.
    int lower = 0;
    for (const DialogButton* b : {pair->plusButton.get(), pair->minusButton.get()}) {
      if (b) lower = std::max(lower, b->PositionY + b->Height);
    }
    bottom = std::max(bottom, pair->PositionY + lower);
  }
  // The margins widen the rectangle on all sides. A node at 10 with a right edge of 15 and margins
  // of 2 gives x = 8 and w = 15 + 2 - 8 = 9.
  const int x = node.x - autoPanMarginLeft;
  const int y = node.y - autoPanMarginTop;
  const int w = right + autoPanMarginRight - x;
  const int h = bottom + autoPanMarginBottom - y;
  if (!RectVisible(x, y, w, h)) EnsureRectVisible(x, y, w, h);
}

void TalentTreeScreen::EnsureNewlyUnlockedVisible(TalentSlot* currentSlot,
                                                  const std::vector<TalentSlot*>& newlyUnlocked,
                                                  const std::vector<TalentTreeNode*>& connectionTargets) {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  auto add = [&](int x, int y, int w, int h) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + w);
    bottom = std::max(bottom, y + h);
  };
  // The slot just pressed is part of the rectangle, so the view tries to keep it on screen while
  // showing what it opened.
  if (currentSlot)
    add(currentSlot->PositionX, currentSlot->PositionY, currentSlot->Width, currentSlot->Height);
  for (const TalentSlot* s : newlyUnlocked) add(s->PositionX, s->PositionY, s->Width, s->Height);
  for (const TalentTreeNode* n : connectionTargets) add(n->x, n->y, SlotWidth(), SlotHeight());
  // Nothing was added, so the bounds are still at their extremes and the sums below would
  // overflow.
  if (left == INT_MAX) return;
  const int x = left - autoPanMarginLeft;
  const int y = top - autoPanMarginTop;
  const int w = right + autoPanMarginRight - x;
  const int h = bottom + autoPanMarginBottom - y;
  if (!RectVisible(x, y, w, h)) EnsureRectVisible(x, y, w, h);
}

void TalentTreeScreen::ShowDescriptionForActiveSlot() {
  TalentDescriptionBubble* bubble = descriptionBubble.get();
  const TalentSlot* slot = activeSlot.get();
  if (!bubble || !slot || !slot->node() || !slot->node()->talent) return;
  const std::optional<std::u16string> text = slot->node()->talent->GetFormattedTalentDescription();
  // A talent without a description closes the bubble, so the text of the slot before does not stay
  // up.
  if (!text || text->empty()) {
    bubble->Hide();
    return;
  }
  bubble->SetText(*text);
  int w = 0, h = 0;
  ScreenSize(w, h);
  // The slot's middle row at the target offset, where it will be once the view has settled.
  const float centre = f_targetOffsetY + static_cast<float>(slot->node()->y) +
                       static_cast<float>(SlotHeight()) * 0.5f + static_cast<float>(contentOffsetY);
  // The bubble goes to the half of the screen the slot is not in. With a height of 40, a middle at
  // 10, a bottom margin of 1 and a bubble 6 high, it starts at 40 - 1 - 6 = 33. A bubble too tall
  // for that starts at the top margin.
  bubble->PositionY = centre <= static_cast<float>(h) * 0.5f
                          ? std::max(descriptionTopMargin, h - descriptionBottomMargin - bubble->Height)
                          : descriptionTopMargin;
  bubble->PositionX = (w - bubble->Width) / 2;
  bubble->Show();
}

// ---- Drawing.

void TalentTreeScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  asciiRenderer = engine::Handle<AsciiRenderProcedural>(&r);
  // The panel takes the size of the grid it is drawn on; the visibility checks and ScreenSize rely
  // on these values between draws.
  Width = r.width;
  Height = r.height;
  // Half of what the scale leaves free goes to each side: a height of 40 at scale 0.5 gives
  // margins of 10. At full scale the margins are 0.
  const int marginY = (r.height - TruncateToInt(scaleY * static_cast<float>(r.height))) / 2;
  const int marginX = (r.width - TruncateToInt(scaleX * static_cast<float>(r.width))) / 2;
  myClip = AsciiRenderProcedural::Clip{marginY, marginY, marginX, marginX};
  r.PushClip(myClip, true);
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // Rounded once for the whole tree, so slots, connections and buttons move by the same number of
  // cells and lines stay attached while panning.
  const int ox = RoundHalfEven(static_cast<double>(offsetX) + PositionX + contentOffsetX + f_offsetX);
  const int oy = RoundHalfEven(static_cast<double>(offsetY) + PositionY + contentOffsetY + f_offsetY);
  for (const auto& slot : talentSlots) {
    if (slot && slot->node() && IsNodeUnlocked(*slot->node())) slot->Draw(r, ox, oy);
  }
  if (const TalentTree* tree = Tree()) {
    for (const auto& c : tree->connections) {
      // Lines start from talents with points. Both nodes are checked here because DrawConnection
      // dereferences them without a test. A line to a locked node is dark grey, which shows a path
      // that needs more talents although the node itself is hidden.
      if (!c->from.node || !c->to.node || !c->from.node->talent || c->from.node->talent->currentPoints() < 1)
        continue;
      DrawConnection(r, ox, oy, *c,
                     IsNodeUnlocked(*c->to.node) ? ColorConstants::lightGrey : ColorConstants::darkGrey);
    }
  }
  if (PlusMinusButtons* pair = plusMinusButtons.get()) pair->Draw(r, ox, oy);
  // The bubble, the close button and the counter use screen coordinates, so panning does not move
  // them. They come after the tree and lie over it.
  if (TalentDescriptionBubble* bubble = descriptionBubble.get()) bubble->Draw(r, 0, 0);
  if (DialogButton* close = closeButton.get()) close->Draw(r, r.width - 3, 0);
  pointsHud.Draw(r, 0, 0);
  // Must match the PushClip above, or the clip would stay on for whatever is drawn next.
  r.PopClip();
}

void TalentTreeScreen::DrawConnection(AsciiRenderProcedural& r, int offsetX, int offsetY,
                                      const TalentTreeConnection& c, const engine::Color& color) const {
  const TalentTreeNode& fromNode = *c.from.node;
  const TalentTreeNode& toNode = *c.to.node;
  const int fx = offsetX + fromNode.x + defaultFromX + c.from.offsetX;
  const int fy = offsetY + fromNode.y + defaultFromY + c.from.offsetY;
  const int tx = offsetX + toNode.x + defaultToX + c.to.offsetX;
  const int ty = offsetY + toNode.y + defaultToY + c.to.offsetY;
  const float hw = static_cast<float>(SlotWidth()) * 0.5f;
  const float hh = static_cast<float>(SlotHeight()) * 0.5f;
  // The ends measured from the slot's centre. For a slot 5 by 3 without extra offsets, the exit is
  // (2.5, -0.5) and the entry (-3.5, -0.5), so both count as sideways.
  const float fdx = static_cast<float>(defaultFromX + c.from.offsetX) - hw;
  const float fdy = static_cast<float>(defaultFromY + c.from.offsetY) - hh;
  const float tdx = static_cast<float>(defaultToX + c.to.offsetX) - hw;
  const float tdy = static_cast<float>(defaultToY + c.to.offsetY) - hh;
  const bool exitSideways = std::fabs(fdx) >= std::fabs(fdy);
  const bool exitRight = fdx >= 0;
  const bool entrySideways = std::fabs(tdx) >= std::fabs(tdy);

  auto set = [&](int x, int y, int glyph) { r.SetCell(x, y, glyph, color); };
  // From a up to but not including b.
  auto hRun = [&](int a, int b, int y) {
    // Leaving out the end cell leaves room for the corner or arrow that follows; equal ends draw
    // nothing.
    for (int x = a; x != b; x += Step(a, b)) set(x, y, solidHorizontal);
  };
  auto vRun = [&](int a, int b, int x) {
    for (int y = a; y != b; y += Step(a, b)) set(x, y, solidVertical);
  };
  auto middle = [&](int a, int b) {
    // The bend's place between two ends, shifted by the connection's own offset. Ends 3 and 10
    // give 6.5, rounded to 6; an offset of 5 would make 11, which is held at 9 so the bend stays
    // strictly between them. Ends closer than 2 have no cell between them and are not limited.
    int m = RoundHalfEven((static_cast<double>(a) + b) * 0.5) + c.midpointOffset;
    if (std::abs(b - a) >= 2) m = std::clamp(m, std::min(a, b) + 1, std::max(a, b) - 1);
    return m;
  };

  // If both ends share a cell, there is no line to draw and just the arrow is set.
  if (fx != tx || fy != ty) {
    const bool down = ty > fy;
    // Sideways at both ends takes two corners. From (5, 1) to (12, 6) the bend is in column 8:
    // cells 5 to 7 in row 1, a corner, rows 2 to 5 downwards, a corner in row 6, cells 9 to 11,
    // then the arrow at 12.
    if (exitSideways && entrySideways) {
      if (fy == ty) {
        hRun(fx, tx, fy);
      } else {
        const int m = middle(fx, tx);
        hRun(fx, m, fy);
        if (exitRight) {
          set(m, fy, down ? topRightCorner : bottomRightCorner);
        } else {
          set(m, fy, down ? topLeftCorner : bottomLeftCorner);
        }
        vRun(fy + Step(fy, ty), ty, m);
        const bool right = tx > m;
        if (right) {
          set(m, ty, down ? bottomLeftCorner : topLeftCorner);
        } else {
          set(m, ty, down ? bottomRightCorner : topRightCorner);
        }
        if (m != tx) hRun(m + Step(m, tx), tx, ty);
      }
    } else if (exitSideways) {
      if (fy == ty) {
        hRun(fx, tx, fy);
      } else {
        // Leaving sideways and entering from above or below needs one corner, in the target's
        // column and the source's row.
        hRun(fx, tx, fy);
        if (tx > fx) {
          set(tx, fy, down ? topRightCorner : bottomRightCorner);
        } else {
          set(tx, fy, down ? topLeftCorner : bottomLeftCorner);
        }
        vRun(fy + Step(fy, ty), ty, tx);
      }
    } else if (entrySideways) {
      if (fx == tx) {
        vRun(fy, ty, fx);
      } else {
        // The reverse case: the line runs along the source's column first and turns in the
        // target's row.
        vRun(fy, ty, fx);
        const bool right = tx > fx;
        if (down) {
          set(fx, ty, right ? bottomLeftCorner : bottomRightCorner);
        } else {
          set(fx, ty, right ? topLeftCorner : topRightCorner);
        }
        hRun(fx + Step(fx, tx), tx, ty);
      }
    } else {
      if (fx == tx) {
        vRun(fy, ty, fx);
      } else {
        // Vertical at both ends bends in a row between them, as the sideways case does with a
        // column.
        const int m = middle(fy, ty);
        const bool right = tx > fx;
        vRun(fy, m, fx);
        const bool cameDown = m > fy;
        if (cameDown) {
          set(fx, m, right ? bottomLeftCorner : bottomRightCorner);
        } else {
          set(fx, m, right ? topLeftCorner : topRightCorner);
        }
        hRun(fx + Step(fx, tx), tx, m);
        const bool goesDown = ty > m;
        if (goesDown) {
          set(tx, m, right ? topRightCorner : topLeftCorner);
        } else {
          set(tx, m, right ? bottomRightCorner : bottomLeftCorner);
        }
        // Without this test, a bend already in the target's row would make Step return -1 and the
        // run would start past its end and not stop there.
        if (m != ty) vRun(m + Step(m, ty), ty, tx);
      }
    }
  }
  set(tx, ty, arrowEnding);
}

}  // namespace glyphrun
