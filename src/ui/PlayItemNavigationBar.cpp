// The item header's data, margins and drawing.
#include "ui/PlayItemNavigationBar.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/records/Quest.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Holds a location's name, icon and back button and draws them around one anchor. It also works
// out two margins from the empty space a caller passes in, but does not apply them itself.
// SetQuestData goes through SetData, which replaces name and icon together. A back button or icon
// that reads null is skipped.
void PlayItemNavigationBar::ReadFields(const engine::TemplateFields& f) {
  ReadTextBoxField(f, "questNameBox", questNameBox);
  backButtonPath_ = ReadPathField(f, "backButton");
  width = f.Int("width", width);
  iconX = f.Int("iconX", iconX);
  iconY = f.Int("iconY", iconY);
  maxLeftMargin = f.Int("maxLeftMargin", maxLeftMargin);
  leftMarginPercentOfSpace = f.Float("leftMarginPercentOfSpace", leftMarginPercentOfSpace);
  midMarginPercentOfSpace = f.Float("midMarginPercentOfSpace", midMarginPercentOfSpace);
}

void PlayItemNavigationBar::Awake() {
  if (!backButton) backButton = ResolveChild<DialogButton>(*this, "backButton", backButtonPath_);
}

void PlayItemNavigationBar::SetQuestData(const std::shared_ptr<Data::Quest>& quest) {
  if (!quest) {
    // No quest blanks the bar; a quest without a name or icon id counts as having an empty one.
    SetData(u"", u"");
    return;
  }
  SetData(quest->Name().value_or(u""), quest->iconId.value_or(u""));
}

void PlayItemNavigationBar::SetData(std::u16string_view name, std::u16string_view iconPath) {
  questNameBox.SetText(Te::xt(name));
  // Dropped before the early return, so that an empty path or an absent loader does not leave the
  // previous icon showing.
  questIcon.reset();
  if (iconPath.empty()) return;
  if (IconLoader* icons = IconLoader::Singleton()) {
    questIcon = engine::Handle<AsciiSprite>(icons->GetSharedIcon(engine::Utf16ToUtf8(iconPath)));
  }
}

int32_t PlayItemNavigationBar::ComputeLeftMargin(int32_t emptySpace) const {
  const int32_t share = engine::Mathf::RoundToInt(leftMarginPercentOfSpace * static_cast<float>(emptySpace));
  // Capped from above only. With the defaults, 5 empty columns give 2, while 20 would give 8 and
  // are cut to 3.
  return std::min(maxLeftMargin, share);
}

int32_t PlayItemNavigationBar::ComputeMidMargin(int32_t emptySpace) const {
  // The share is taken from what the left margin leaves: with the defaults, 20 columns leave 17,
  // and 0.45 of that rounds to 8. Subtracting in 64 bits keeps extreme values from overflowing.
  const auto rest = static_cast<float>(static_cast<int64_t>(emptySpace) - ComputeLeftMargin(emptySpace));
  return engine::Mathf::RoundToInt(midMarginPercentOfSpace * rest);
}

void PlayItemNavigationBar::UpdateTic() {
  if (DialogButton* back = backButton.get()) back->UpdateTic();
}

void PlayItemNavigationBar::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // A longer name grows upward, so the icon and button keep their places.
  questNameBox.Draw(r, offsetX, offsetY - questNameBox.lineCount());
  if (AsciiSprite* icon = questIcon.get()) icon->Draw(r, offsetX + iconX, offsetY + iconY);
  if (DialogButton* back = backButton.get()) back->Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
