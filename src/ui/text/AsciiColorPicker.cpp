// The colour picker's handlers, the hex field's cleaning, and drawing.
#include "ui/text/AsciiColorPicker.h"

#include <optional>

#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/core/HtmlColor.h"
#include "ui/Slider.h"
#include "ui/UiFields.h"
#include "ui/text/AsciiTextInputField.h"
#include "ui/text/UUInputField.h"

namespace glyphrun {

namespace {

// Edits one colour through sliders, a hex field, presets and a random button. SetColor stores the
// colour and refreshes the sample box and hex text; the sliders are set separately by
// SlidersFollow. UpdateTic works in two modes: Idle tics the buttons and sliders, and hex typing
// tics only the field, whose text CleanField repairs and reads back. SetStartingColor has to run
// before the user edits, because cancelling returns to the colour it remembers.
constexpr const char* FIELDS[10] = {
    "mainColorBox", "hexInputField", "hexInputButton", "redSlider",    "greenSlider",
    "blueSlider",   "okButton",      "randButton",     "cancelButton", ""};

// Gives 0 to 15, so 'C' is 12, or -1 for a character that is no hex digit.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

}  // namespace

void AsciiColorPicker::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  // Index i ties FIELDS[i] to paths_[i], and Awake uses the same fixed numbers, so a change in the
  // order must be made in all three places.
  for (int i = 0; i < 9; ++i) paths_[i] = ReadPathField(f, FIELDS[i]);
  colorPresetX = f.Int("colorPresetX", colorPresetX);
  colorPresetY = f.Int("colorPresetY", colorPresetY);
  for (const std::u16string& p : f.Array("colorPresetButtons"))
    presetPaths_.push_back(engine::Utf16ToUtf8(p));
}

void AsciiColorPicker::Awake() {
  DialogNineSlice::Awake();
  mainColorBox = ResolveChild<DialogNineSlice>(*this, FIELDS[0], paths_[0]);
  hexInputField = ResolveChild<AsciiTextInputField>(*this, FIELDS[1], paths_[1]);
  hexInputButton = ResolveChild<DialogButton>(*this, FIELDS[2], paths_[2]);
  redSlider = ResolveChild<Slider>(*this, FIELDS[3], paths_[3]);
  greenSlider = ResolveChild<Slider>(*this, FIELDS[4], paths_[4]);
  blueSlider = ResolveChild<Slider>(*this, FIELDS[5], paths_[5]);
  okButton = ResolveChild<DialogButton>(*this, FIELDS[6], paths_[6]);
  randButton = ResolveChild<DialogButton>(*this, FIELDS[7], paths_[7]);
  cancelButton = ResolveChild<DialogButton>(*this, FIELDS[8], paths_[8]);
  for (const std::string& p : presetPaths_) {
    // A path that resolves to nothing is left out, which is why the subscription loop below uses
    // the entries without a null test.
    if (auto b = ResolveChild<DialogButton>(*this, "colorPresetButtons", p)) colorPresetButtons.push_back(b);
  }
  if (AsciiTextInputField* field = hexInputField.get()) {
    field->OnEndEdit.Subscribe(this, [this](const std::u16string&) {
      // Back to Idle, so the buttons and sliders tic again.
      currentColorPickerState = ColorPickerState::Idle;
      SlidersFollow();
    });
  }
  if (DialogButton* b = hexInputButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) {
      if (AsciiTextInputField* field = hexInputField.get()) field->ActivateInput();
      // From here UpdateTic feeds only the field, and the other controls do not react until
      // OnEndEdit returns the picker to Idle.
      currentColorPickerState = ColorPickerState::HexTyping;
    });
  }
  for (const auto& preset : colorPresetButtons) {
    preset->OnPressed.Subscribe(this, [this](DialogButton* b) {
      // A preset has no colour field of its own: the colour of its border is the colour it offers,
      // alpha included.
      SetColor(b->edgeSymbols.color);
      SlidersFollow();
    });
  }
  Slider* sliders[3] = {redSlider.get(), greenSlider.get(), blueSlider.get()};
  for (int channel = 0; channel < 3; ++channel) {
    if (!sliders[channel]) continue;
    sliders[channel]->OnPercentChanged.Subscribe(this, [this, channel](Slider* s) {
      // Starts from a copy of the current colour so that the other two channels and alpha survive
      // the change.
      engine::Color c = currentColor_;
      (channel == 0 ? c.r : channel == 1 ? c.g : c.b) = s->percent;
      // The moved slider already holds its value and the other channels are unchanged, so the
      // sliders need no update here.
      SetColor(c);
    });
  }
  // Nothing to commit: currentColor_ has followed the edits all along, so accepting just closes
  // the dialog.
  if (DialogButton* b = okButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  if (DialogButton* b = randButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) {
      engine::EngineRandom& random = engine::EngineRandom::Shared();
      engine::Color c = currentColor_;
      c.r = random.value();
      c.g = random.value();
      c.b = random.value();
      SetColor(c);
    });
  }
  if (DialogButton* b = cancelButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) {
      // previousColor is written by SetStartingColor and not by SetColor, so the edits made since
      // have not overwritten it.
      SetColor(previousColor);
      SlidersFollow();
      Hide();
    });
  }
}

void AsciiColorPicker::SetColor(const engine::Color& color) {
  currentColor_ = color;
  if (DialogNineSlice* box = mainColorBox.get()) box->edgeSymbols.color = color;
  // Remembered so that CleanField sees the picker's own text as unchanged. Otherwise it would
  // parse that text back and round each channel to two hex digits.
  lastHexText = HtmlColor::ToHtmlRgb(color);
  if (AsciiTextInputField* field = hexInputField.get()) field->SetText(lastHexText);
}

void AsciiColorPicker::SlidersFollow() {
  // Moving a slider from here must not feed back into the colour.
  const engine::Color c = currentColor_;
  Slider* sliders[3] = {redSlider.get(), greenSlider.get(), blueSlider.get()};
  const float values[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    if (sliders[i]) sliders[i]->percent = values[i];
  }
}

void AsciiColorPicker::SetStartingColor(const engine::Color& color) {
  previousColor = color;
  SetColor(color);
  SlidersFollow();
}

// Makes any text a '#' followed by at most six upper-case hex digits and moves the caret to match.
// For example "12g" with the caret at 3 becomes "#120" with the caret at 4.
std::u16string AsciiColorPicker::CleanHex(std::u16string text, int& caret) {
  if (text.empty()) {
    caret = 1;
    return u"#";
  }
  if (text[0] != u'#') {
    text.insert(text.begin(), u'#');
    ++caret;
  }
  // Seven characters are the limit, '#' and six digits. "#1234567" is cut to "#123456", and the
  // caret goes to the end wherever it was.
  if (text.size() >= 8) {
    text.resize(7);
    caret = 7;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t& c = text[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    // Bad characters are replaced, not removed, so the length and the caret stay valid. Index 0 is
    // spared for the '#'; a second one turns into 0, so "##12" becomes "#012".
    if (i > 0 && HexDigit(c) < 0) c = u'0';
  }
  return text;
}

void AsciiColorPicker::CleanField() {
  AsciiTextInputField* field = hexInputField.get();
  UUInputField* input = field ? field->input() : nullptr;
  // Unchanged text ends the work here, so the field is not rewritten on each tic.
  if (!input || input->text() == lastHexText) return;
  int caret = input->caretPosition();
  const std::u16string cleaned = CleanHex(input->text(), caret);
  input->SetText(cleaned);
  // Set after the text, since the position was worked out for the cleaned text and may lie beyond
  // the end of the old one.
  input->SetCaretPosition(caret);
  lastHexText = cleaned;
  // Only a full seven-character text is parsed. While "#12F" is being typed, the colour and
  // sliders keep their last values.
  const std::optional<engine::Color> parsed =
      cleaned.size() > 6 ? HtmlColor::TryParse(cleaned) : std::nullopt;
  if (parsed) {
    engine::Color c = *parsed;
    // Six digits carry no alpha, so the current one is kept.
    c.a = currentColor_.a;
    // Assigned directly because SetColor would write the field's text again in the middle of
    // typing.
    currentColor_ = c;
    if (DialogNineSlice* box = mainColorBox.get()) box->edgeSymbols.color = c;
    SlidersFollow();
  }
}

void AsciiColorPicker::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (currentColorPickerState == ColorPickerState::Idle) {
    if (DialogButton* b = hexInputButton.get()) b->UpdateTic();
    for (const auto& preset : colorPresetButtons) {
      if (DialogButton* b = preset.get()) b->UpdateTic();
    }
    for (Slider* s : {redSlider.get(), greenSlider.get(), blueSlider.get()}) {
      if (s) s->UpdateTic();
    }
    for (DialogButton* b : {okButton.get(), randButton.get(), cancelButton.get()}) {
      if (b) b->UpdateTic();
    }
    return;
  }
  if (AsciiTextInputField* field = hexInputField.get()) field->UpdateTic();
  // Runs after the field's tic, so characters typed in it are cleaned before the next draw.
  CleanField();
}

void AsciiColorPicker::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // This is the dialog's own Idle, not ColorPickerState::Idle, so the controls remain visible
  // while hex is typed. In the dialog's other states only the base is drawn.
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (DialogNineSlice* box = mainColorBox.get()) box->Draw(r, x, y);
  if (AsciiTextInputField* field = hexInputField.get()) field->Draw(r, x, y);
  if (DialogButton* b = hexInputButton.get()) b->Draw(r, x, y);
  for (const auto& preset : colorPresetButtons) {
    // Presets get a further shift from the template on top of the dialog's position, which moves
    // the whole group together.
    if (DialogButton* b = preset.get()) b->Draw(r, x + colorPresetX, y + colorPresetY);
  }
  for (Slider* s : {redSlider.get(), greenSlider.get(), blueSlider.get()}) {
    if (s) s->Draw(r, x, y);
  }
  for (DialogButton* b : {okButton.get(), randButton.get(), cancelButton.get()}) {
    if (b) b->Draw(r, x, y);
  }
}

}  // namespace glyphrun
