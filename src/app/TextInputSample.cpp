// Text input sample screen.
#include "app/TextInputSample.h"

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Localization.h"
#include "foundation/Utils.h"
#include "foundation/core/HtmlColor.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"
#include "ui/GridText.h"
#include "ui/text/AsciiColorPicker.h"
#include "ui/text/AsciiGlyphPicker.h"
#include "ui/text/AsciiTextInputBox.h"
#include "ui/text/AsciiTextInputField.h"
#include "ui/text/TouchSelectionContextButtons.h"

namespace glyphrun {

namespace {

// Seconds per tic. Awake creates and links the widgets, Start draws them once and gives the editor
// area the keyboard, and LateUpdate then runs fixed tics and redraws the whole grid each frame.
// Tic passes input to an open picker alone, or else to the area, strip, field and buttons. Widgets
// are held by handles that are checked before use, so a template that fails to load costs only its
// own widget. Without a renderer the tics still run, but nothing is drawn and the area isn't
// activated.
constexpr float TIME_PER_TIC = 0.033333331f;
// Caps the time owed, so a long stall is followed by no more than three tics instead of a burst.
constexpr float MAX_ACCUMULATED = 0.1f;

// Gives an empty handle when the template or its component is missing.
template <class T>
engine::Handle<T> Make(const char* path) {
  engine::GameObject* object = engine::Templates::Instantiate(path);
  return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

engine::Handle<DialogButton> MakeButton(const char16_t* label, engine::KeyCode key, int x) {
  DialogButton* b = engine::World::Get().CreateGameObject("Button")->AddComponent<DialogButton>();
  b->PositionX = x;
  b->PositionY = 16;
  b->Width = 16;
  b->Height = 3;
  b->label.SetValue(label);
  b->label.PositionX = 2;
  b->label.PositionY = 1;
  b->SetKeyCode(key);
  return engine::Handle<DialogButton>(b);
}

}  // namespace

void TextInputSample::Awake() {
  // The labels' texts.
  engine::World::Get().CreateGameObject("Localization")->AddComponent<Localization>()->SetLanguage(u"EN");
  mouse_ = engine::Handle<AsciiMouse>(
      engine::World::Get().CreateGameObject("Ascii Mouse")->AddComponent<AsciiMouse>());
  // Placed one cell up and left of the editor area and drawn before it, so the area's text lies on
  // top of the frame.
  DialogNineSlice* frame = engine::World::Get().CreateGameObject("Frame")->AddComponent<DialogNineSlice>();
  frame->PositionX = 1;
  frame->PositionY = 1;
  frame->Width = 43;
  frame->Height = 14;
  frame->edgeSymbols.color = ColorConstants::grey;
  frame_ = engine::Handle<DialogNineSlice>(frame);
  area_ = Make<AsciiTextInputBox>("UI/Widgets/EditorArea");
  strip_ = Make<TouchSelectionContextButtons>("UI/Widgets/TouchStrip");
  field_ = Make<AsciiTextInputField>("UI/Widgets/TextField");
  colorPicker_ = Make<AsciiColorPicker>("UI/ColorPicker");
  glyphPicker_ = Make<AsciiGlyphPicker>("UI/GlyphPicker");
  colorButton_ = MakeButton(u"Colour (F2)", engine::KeyCode::F2, 26);
  glyphButton_ = MakeButton(u"Glyph (F3)", engine::KeyCode::F3, 42);
  if (AsciiTextInputBox* area = area_.get()) {
    area->PositionX = 2;
    area->PositionY = 2;
    // The area and the strip each need to know the other, so the link is made in both directions,
    // and only when both exist.
    if (TouchSelectionContextButtons* strip = strip_.get()) {
      area->SetTouchSelectionContextButtons(strip);
      strip->SetInputBox(area);
    }
  }
  if (AsciiTextInputField* field = field_.get()) {
    field->PositionX = 1;
    field->PositionY = 16;
  }
  if (AsciiColorPicker* picker = colorPicker_.get()) {
    // Pickers have to start Disabled: Tic takes any other state as open and would hold back input
    // from all the other widgets.
    picker->SetState(DialogNineSlice::State::Disabled);
    picker->SetStartingColor(ColorConstants::orange);
    colorButton_->OnPressed.Subscribe(this, [this](DialogButton*) {
      if (AsciiColorPicker* p = colorPicker_.get()) {
        // Reopening starts from the colour chosen last, not from the orange set at the start.
        p->SetStartingColor(p->currentColor());
        p->Show();
      }
    });
  }
  if (AsciiGlyphPicker* picker = glyphPicker_.get()) {
    picker->SetState(DialogNineSlice::State::Disabled);
    picker->SetStartingGlyph(1);
    glyphButton_->OnPressed.Subscribe(this, [this](DialogButton*) {
      if (AsciiGlyphPicker* p = glyphPicker_.get()) {
        p->SetStartingGlyph(p->currentGlyph());
        p->Show();
      }
    });
  }
}

void TextInputSample::Start() {
  if (!renderer) return;
  // Drawn once first, so the area knows where it lies before it takes the keyboard.
  renderer->Clear();
  Draw(*renderer);
  if (AsciiTextInputBox* area = area_.get()) {
    // One empty line rather than none, so that the caret has a line to stand on at 0, 0.
    area->SetText({u""});
    area->ActivateAt(0, 0);
    area->currentTouchState = AsciiTextInputBox::TouchState::InputKeyboard;
  }
}

void TextInputSample::Update() {
  // Asked once a frame rather than in Tic, because a short frame may run no tic and would miss the
  // key press. It quits even while a picker is open.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}

void TextInputSample::Tic() {
  // The mouse goes first, so the widgets below work with this tic's pointer.
  if (AsciiMouse* m = mouse_.get()) m->UpdateTic();
  AsciiColorPicker* colorPicker = colorPicker_.get();
  AsciiGlyphPicker* glyphPicker = glyphPicker_.get();
  // An open picker is modal.
  if (colorPicker && colorPicker->CurrentState() != DialogNineSlice::State::Disabled) {
    colorPicker->UpdateTic();
    return;
  }
  if (glyphPicker && glyphPicker->CurrentState() != DialogNineSlice::State::Disabled) {
    glyphPicker->UpdateTic();
    return;
  }
  if (AsciiTextInputBox* area = area_.get()) area->UpdateTic();
  if (TouchSelectionContextButtons* strip = strip_.get()) strip->UpdateTic();
  AsciiTextInputField* field = field_.get();
  const AsciiMouse* m = mouse_.get();
  if (field && m && m->down0) {
    // The bounds come from the last drawing of the field and leave out the far edge: drawn at
    // column 1 with a width of 20, it takes columns 1 to 20 and not 21.
    const bool inside = m->x >= field->lastDrawX() && m->x < field->lastDrawX() + field->Width &&
                        m->y >= field->lastDrawY() && m->y < field->lastDrawY() + field->Height;
    // A field that is already active isn't activated again while the button stays down.
    if (inside && !field->IsActive()) field->ActivateInput();
  }
  if (field) field->UpdateTic();
  if (DialogButton* b = colorButton_.get()) b->UpdateTic();
  if (DialogButton* b = glyphButton_.get()) b->UpdateTic();
}

// Neither clears nor pushes the grid; Start and LateUpdate do that around it. Later calls draw
// over earlier ones, so the strip and the pickers come last.
void TextInputSample::Draw(AsciiRenderProcedural& r) {
  GridText::Write(r, 2, 0, u"Text input sample (Esc quits)", ColorConstants::yellow);
  if (DialogNineSlice* frame = frame_.get()) frame->Draw(r, 0, 0);
  AsciiTextInputBox* area = area_.get();
  if (area) area->Draw(r, 0, 0);
  if (AsciiTextInputField* field = field_.get()) field->Draw(r, 0, 0);
  if (DialogButton* b = colorButton_.get()) b->Draw(r, 0, 0);
  if (DialogButton* b = glyphButton_.get()) b->Draw(r, 0, 0);
  std::u16string status = u"Colour ";
  if (AsciiColorPicker* p = colorPicker_.get()) {
    status += HtmlColor::ToHtmlRgb(p->currentColor());
    r.SetCell(9, 20, 219, p->currentColor());
  }
  // "Colour " has seven characters, so the word goes to column 2 and the value after the space to
  // column 11, leaving column 9 for the swatch. Without a picker the string ends at index 7 and
  // substr(7) is just empty.
  GridText::Write(r, 2, 20, status.substr(0, 6), ColorConstants::lightGrey);
  GridText::Write(r, 11, 20, status.substr(7), ColorConstants::lightGrey);
  if (AsciiGlyphPicker* p = glyphPicker_.get()) {
    GridText::Write(r, 20, 20, engine::Utf8ToUtf16("Glyph " + std::to_string(p->currentGlyph())),
                    ColorConstants::lightGrey);
    r.SetCell(30, 20, p->currentGlyph(), ColorConstants::white);
  }
  if (area) {
    GridText::Write(r, 2, 22,
                    engine::Utf8ToUtf16("Line " + std::to_string(area->caretY + 1) + ", column " +
                                        std::to_string(area->caretX + 1) + ", " +
                                        std::to_string(area->text().size()) + " lines"),
                    ColorConstants::grey);
  }
  if (TouchSelectionContextButtons* strip = strip_.get()) strip->Draw(r);
  const int cx = r.width / 2;
  const int cy = r.height / 2;
  if (AsciiColorPicker* p = colorPicker_.get()) p->Draw(r, cx, cy);
  if (AsciiGlyphPicker* p = glyphPicker_.get()) p->Draw(r, cx, cy);
}

void TextInputSample::LateUpdate() {
  // What is left below one tic stays for the next frame: 0.02 held plus a frame of 0.03 runs one
  // tic and keeps about 0.017.
  accumulatedTicTime_ = std::clamp(accumulatedTicTime_ + Utils::deltaTime(), 0.0f, MAX_ACCUMULATED);
  while (accumulatedTicTime_ >= TIME_PER_TIC) {
    accumulatedTicTime_ -= TIME_PER_TIC;
    Tic();
  }
  if (!renderer) return;
  renderer->Clear();
  Draw(*renderer);
  // The pointer is drawn after all widgets, open pickers included, so it is never hidden by them.
  if (AsciiMouse* m = mouse_.get()) m->Draw(*renderer, 0, 0);
  renderer->Push();
}

}  // namespace glyphrun
