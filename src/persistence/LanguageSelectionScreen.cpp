// Choosing the language.
#include "persistence/LanguageSelectionScreen.h"

#include <algorithm>
#include <string>

#include "foundation/AdditionalSettings.h"
#include "foundation/Localization.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

// Moves a highlight through the language list on key presses and, on confirm, stores the chosen
// language, hands it to Localization and marks the screen done. UpdateTic and Draw share
// selectedIndex, and Choose turns it into a language. Keys count only after Show and until a
// choice is made.
void LanguageSelectionScreen::Choose(int32_t index) {
  const int32_t count = static_cast<int32_t>(Localization::VALID_LANGUAGES.size());
  // Out-of-range indexes land on the nearest end: with five languages, 7 becomes 4 and -1 becomes
  // 0.
  selectedIndex = std::clamp(index, 0, count - 1);
  const std::u16string language(Localization::VALID_LANGUAGES[static_cast<size_t>(selectedIndex)]);
  AdditionalSettings::SetSelectedLanguage(language);
  if (Localization* localization = Localization::singleton()) localization->SetLanguage(language);
  done_ = true;
}

void LanguageSelectionScreen::UpdateTic() {
  if (!shown_ || done_) return;
  const int32_t count = static_cast<int32_t>(Localization::VALID_LANGUAGES.size());
  if (MenuKeys::Take(MenuKeys::Key::Up)) selectedIndex = std::max(0, selectedIndex - 1);
  if (MenuKeys::Take(MenuKeys::Key::Down)) selectedIndex = std::min(count - 1, selectedIndex + 1);
  if (MenuKeys::Take(MenuKeys::Key::Confirm)) Choose(selectedIndex);
}

void LanguageSelectionScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  GridText::WriteCentered(r, offsetX, offsetY + 1, u"Language", ColorConstants::white);
  const size_t count = Localization::LANGUAGE_DISPLAY_NAMES.size();
  for (size_t i = 0; i < count; ++i) {
    // The row number is compared with an index into VALID_LANGUAGES, so both lists must keep the
    // same order.
    const bool selected = static_cast<int32_t>(i) == selectedIndex;
    std::u16string line = selected ? u"> " : u"  ";
    line += Localization::LANGUAGE_DISPLAY_NAMES[i];
    GridText::Write(r, offsetX - 8, offsetY + 3 + static_cast<int>(i), line,
                    selected ? ColorConstants::yellow : ColorConstants::grey);
  }
}

}  // namespace glyphrun
