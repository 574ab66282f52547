// Counting a number string toward its target.
#include "ui/IncreasingNumberString.h"

#include "foundation/Utils.h"
#include "ui/MoneyUI.h"

namespace glyphrun {

// Holds a shown value and its target, and moves the first toward the second one step per tic.
void IncreasingNumberString::Set(int64_t value, int64_t target) {
  displayedValue = value;
  targetValue = target;
  Show();
}

void IncreasingNumberString::UpdateTic() {
  // A finished count skips the formatting, so the text is rebuilt only on change.
  if (displayedValue == targetValue) return;
  displayedValue = MoneyUI::IterateVisibleCount(targetValue, displayedValue);
  Show();
}

void IncreasingNumberString::Show() { SetValue(Utils::FormatNumber(displayedValue)); }

}  // namespace glyphrun
