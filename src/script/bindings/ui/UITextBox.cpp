// Script-built text boxes.
#include "script/bindings/ui/UITextBox.h"

#include "foundation/ColorConstants.h"
#include "script/expose/UiValues.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveArray.h"

namespace glyphrun {

using Runeweave::Value;

// The names a script reads through GetAlign and may write, in any letter case, through SetAlign.
template <>
struct EnumNames<AsciiString::Alignment> {
  using E = AsciiString::Alignment;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Left, u"Left"}, {E::Center, u"Center"}, {E::Right, u"Right"}};
};

void UITextBox::ResetControl() {
  UIControl::ResetControl();
  textBox.alignment = AsciiString::Alignment::Left;
  textBox.color = ColorConstants::white;
  textBox.backgroundColor = ColorConstants::black;
  textBox.isRainbow = false;
  textBox.SetText(std::u16string());
}

void UITextBox::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!IsVisibleInHierarchy()) return;
  // Place and size are copied at each draw, so what a script changed on the control takes effect
  // here and values set directly on the text box are overwritten.
  textBox.positionX = PositionX;
  textBox.positionY = PositionY;
  textBox.width = Width;
  textBox.height = Height;
  textBox.Draw(r, offsetX, offsetY);
}

void UITextBox::SetTextValue(const std::u16string& text) {
  std::u16string plain = text;
  for (char16_t& c : plain) {
    // Both replacements are one character for one, so the text keeps its length and positions.
    if (c == u'\uFF3B') c = u'[';
    if (c == u'\uFF3D') c = u']';
  }
  textBox.SetText(plain);
}

Value UITextBox::GetAlign() {
  return Value(EnumToName(textBox.alignment));
}
void UITextBox::SetAlign(const Value& v) {
  textBox.alignment = UiValues::ParseAnyCase<AsciiString::Alignment>(
      std::u16string(Runeweave::Types::DataTypes::ToString(v).AsString()));
}
Value UITextBox::GetColor() {
  return Value(UiValues::ColorText(textBox.color));
}
void UITextBox::SetColor(const Value& v) {
  // The rainbow flag is passed along with the colour because one script value may decide both.
  UiValues::SetColor(v, textBox.color, textBox.isRainbow);
}
Value UITextBox::GetLines() {
  // Line breaks depend on the size, which Draw copies only when it runs; without this a script
  // that resizes the box and asks at once would get the lines of the old size.
  textBox.width = Width;
  textBox.height = Height;
  (void)textBox.lineCount();
  auto array = Runeweave::MakeRef<Runeweave::RuneweaveArray>();
  // A new array is filled on each read, so a script that changes it does not change the box.
  for (const auto& line : textBox.Lines()) array->Add(Value(line));
  return Value(Runeweave::Ref<Runeweave::RuneweaveObject>(array.get()));
}
Value UITextBox::GetText() {
  return Value(textBox.Text());
}
void UITextBox::SetText(const Value& v) {
  // Goes through SetTextValue, so GetText later gives plain brackets where the script wrote
  // full-width ones.
  SetTextValue(UiValues::Text(v));
}

void UITextBox::CollectRuneweaveMembers(RuneweaveMembers& m) {
  UIControl::CollectRuneweaveMembers(m);
  m.AddGetter(u"align", this, &UITextBox::GetAlign);
  m.AddGetter(u"color", this, &UITextBox::GetColor);
  m.AddGetter(u"lines", this, &UITextBox::GetLines);
  m.AddGetter(u"text", this, &UITextBox::GetText);
  m.AddSetter(u"align", this, &UITextBox::SetAlign);
  m.AddSetter(u"color", this, &UITextBox::SetColor);
  m.AddSetter(u"text", this, &UITextBox::SetText);
}

}  // namespace glyphrun
