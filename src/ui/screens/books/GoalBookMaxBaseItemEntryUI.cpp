// The max-level goal's item row.
#include "ui/screens/books/GoalBookMaxBaseItemEntryUI.h"

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/IconLoader.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Shows one item row of a max-level goal by filling a text box and an icon in Setup and drawing
// both in Draw. ReadFields takes the layout from a template, keeping the current value as the
// default for absent numbers. Setup replaces the text, the icon and the grey flag together, so a
// pooled row can be set up again for another item. Draw then reads only that stored state, and a
// row without an icon still draws its text.
void GoalBookMaxBaseItemEntryUI::ReadFields(const engine::TemplateFields& f) {
  iconX = f.Int("iconX", iconX);
  iconY = f.Int("iconY", iconY);
  Height = f.Int("Height", Height);
  Width = f.Int("Width", Width);
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  if (f.Has("textBox")) ReadTextBoxField(f, "textBox", textBox);
}

void GoalBookMaxBaseItemEntryUI::Setup(const std::u16string& iconPath, ItemData::Element element,
                                       const std::u16string& itemNameTid, int32_t progress, int32_t goal) {
  // Reaching the goal exactly already greys the row: 10 of 10 is grey, 9 of 10 is not.
  isGreyed = progress >= goal;
  // The variants' names share one text, "<element> Wand": the row's element fills it in.
  std::u16string name = Te::xt(itemNameTid);
  const std::u16string elementName = Te::xt(ItemData::ReplacementTidForElement(element));
  constexpr std::u16string_view MARK = u"<element>";
  // The search resumes behind the inserted element name, so text just put in is not scanned again.
  for (size_t at = name.find(MARK); at != std::u16string::npos; at = name.find(MARK, at + elementName.size()))
    name.replace(at, MARK.size(), elementName);
  textBox.SetText(Format(Te::xt(u"tid_q_basic_activate_itemB"), name, progress, goal));
  // The old icon is dropped first, so a reused row does not keep the previous item's icon when the
  // new path is empty or no loader exists.
  icon = {};
  IconLoader* loader = IconLoader::Singleton();
  AsciiSprite* sprite = loader && !iconPath.empty()
                            ? loader->GetSharedIcon(engine::Utf16ToUtf8(iconPath), u'o',
                                                    ItemData::CharForElement(element), RarityType::Common,
                                                    false, std::nullopt)
                            : nullptr;
  if (sprite) {
    sprite->EnsureLoaded();
    icon = engine::Handle<AsciiSprite>(sprite);
  }
}

void GoalBookMaxBaseItemEntryUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  AsciiSprite* sprite = icon.get();
  if (isGreyed) {
    textBox.Draw(r, offsetX + PositionX, offsetY + PositionY, ColorConstants::grey);
    // A tint, since the icons carry colours of their own.
    if (sprite) sprite->Draw(r, offsetX + iconX, offsetY + iconY, 1.0f, ColorConstants::grey);
    return;
  }
  textBox.Draw(r, offsetX + PositionX, offsetY + PositionY);
  if (sprite) sprite->Draw(r, offsetX + iconX, offsetY + iconY);
}

}  // namespace glyphrun
