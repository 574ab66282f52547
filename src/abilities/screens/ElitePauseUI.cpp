// The elite panel's set-up, its states and its clipped drawing.
#include "abilities/screens/ElitePauseUI.h"

#include "abilities/EliteModifierBase.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/DialogNineSlice.h"
#include "ui/UiFields.h"

namespace glyphrun {

using State = DialogNineSlice::State;

namespace {

// Halved, rounding down (a panel wider than the grid gives negative margins).
int HalfDown(int v) {
  // Integer division cuts towards zero, so a negative value takes its own branch to round down: 5
  // gives 2, while -3 gives -((1 + 3) / 2) = -2 where plain division would give -1.
  return v >= 0 ? v / 2 : -((1 - v) / 2);
}

}  // namespace

// Each read passes the field's present value as the fallback, so the defaults in the header hold
// for keys a template leaves out.
void ElitePauseUI::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  iconOffsetX = f.Int("iconOffsetX", iconOffsetX);
  iconOffsetY = f.Int("iconOffsetY", iconOffsetY);
  ReadTextBoxField(f, "textBox", textBox);
  // Only the path is kept here; Awake turns it into the handle, so the fields must be read before
  // Awake runs.
  textBackgroundPath_ = ReadPathField(f, "textBackground");
}

// The handle can come back empty, which is why each later use of the frame tests the pointer
// first.
void ElitePauseUI::Awake() {
  textBackground = ResolveChild<DialogNineSlice>(*this, "textBackground", textBackgroundPath_);
  if (DialogNineSlice* panel = textBackground.get()) panel->SetCurrentState(State::Disabled);
}

// Prepares the icon and texts without opening the panel; SetPaused does that later. A null
// modifier returns before anything is touched, so an earlier modifier stays until Clear.
void ElitePauseUI::Setup(const EliteModifierBase* modifier) {
  if (!modifier) return;
  hasModifier = true;
  IconLoader* loader = IconLoader::Singleton();
  // Without a loader the icon handle stays empty and Draw skips it, but the texts are still set.
  AsciiSprite* sprite = loader ? loader->GetSharedIcon(modifier->iconPath) : nullptr;
  if (sprite) sprite->EnsureLoaded();
  icon = engine::Handle<AsciiSprite>(sprite);
  // The double line breaks leave an empty line between name, header and description.
  textBox.SetText(modifier->GetName() + u"\n\n" + Te::xt(HEADER_TEXT_ID) + u"\n\n" +
                  modifier->GetDescription());
  // The line count is that of the text just set, so this must follow SetText. Seven lines give a
  // box height of 8 and a frame height of 10.
  textBox.height = textBox.lineCount() + 1;
  if (DialogNineSlice* panel = textBackground.get()) panel->Height = textBox.height + 2;
}

// The old text stays in the box, unseen because Draw stops at a Disabled frame; the next Setup
// replaces it.
void ElitePauseUI::Clear() {
  hasModifier = false;
  icon = {};
  if (DialogNineSlice* panel = textBackground.get()) panel->SetState(State::Disabled);
}

void ElitePauseUI::SetPaused() {
  DialogNineSlice* panel = textBackground.get();
  if (hasModifier && panel) panel->SetState(State::In);
}

// A hidden frame must not be sent to Out, since any state but Disabled is ticked and drawn, and
// one already closing is left to finish.
void ElitePauseUI::SetPlaying() {
  DialogNineSlice* panel = textBackground.get();
  if (panel && (panel->CurrentState() == State::In || panel->CurrentState() == State::Idle)) {
    panel->SetState(State::Out);
  }
}

// This class never sets Idle, so the step from opening to open is left to the frame, which gets
// its tics from here.
void ElitePauseUI::UpdateTic() {
  DialogNineSlice* panel = textBackground.get();
  if (panel && panel->CurrentState() != State::Disabled) panel->UpdateTic();
}

void ElitePauseUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The icon is drawn before the frame's state is looked at, so it shows during play while the
  // panel is hidden.
  if (AsciiSprite* sprite = icon.get()) sprite->Draw(r, offsetX + iconOffsetX, offsetY + iconOffsetY);
  DialogNineSlice* panel = textBackground.get();
  if (!panel || panel->CurrentState() == State::Disabled) return;
  // Disabled has already returned, so anything but Idle is opening or closing. The answer is kept
  // in a local so that the push below and the pop at the end always agree.
  const bool scaling = panel->CurrentState() != State::Idle;
  if (scaling) {
    const int w = TruncateToInt(panel->GetScaleX() * static_cast<float>(panel->Width));
    const int h = TruncateToInt(panel->GetScaleY() * static_cast<float>(panel->Height));
    // The clip is held as margins from the grid's edges: a grid 40 high and a frame scaled to 10
    // leave 15 above and 15 below.
    myClip.top = myClip.bottom = HalfDown(r.height - h);
    myClip.left = myClip.right = HalfDown(r.width - w);
    r.PushClip(myClip, true);
  }
  const int x = (r.width - panel->Width) / 2;
  // The panel sits two rows above the middle: a grid 40 high and a frame 10 high give (40 - 10) /
  // 2 - 2 = 13.
  const int y = (r.height - panel->Height) / 2 - 2;
  panel->Draw(r, x, y);
  // The text shares the frame's origin and is drawn after it, so it lands on top of the frame.
  textBox.Draw(r, x, y);
  if (scaling) r.PopClip();
}

}  // namespace glyphrun
