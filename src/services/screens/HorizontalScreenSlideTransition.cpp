// Choosing pages, easing the slide and drawing the neighbours during it.
#include "services/screens/HorizontalScreenSlideTransition.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "ui/CommonHeader.h"
#include "ui/IActivatable.h"
#include "ui/ScrollContainerScreen.h"

namespace glyphrun {

// Keeps a current page with its two neighbours and a column offset that shrinks to zero. SetIndex
// is where the page changes: Next, Previous and SetScreen all end there, and it sets the offset
// that UpdateTic then eases and Draw applies. The width comes from gridWidth if positive, else
// from the running game, else it is 0, which makes a page change immediate.
int HorizontalScreenSlideTransition::Width() const {
  if (gridWidth > 0) return gridWidth;
  if (ActorRun::HasGame() && ActorRun::Running().gridSize) return ActorRun::Running().gridSize().first;
  return 0;
}

void HorizontalScreenSlideTransition::SetIndex(int i) {
  const int count = static_cast<int>(screens.size());
  if (i < 0 || i >= count) {
    Utils::LogError(u"Slide transition: no page at position " + ToText(i) + u" of " + ToText(count) + u".");
    return;
  }
  currentScreen = screens[static_cast<size_t>(i)];
  // At either end of the list the missing neighbour becomes an empty handle, which Draw skips and
  // which disables the header button below.
  prevScreen = i >= 1 ? screens[static_cast<size_t>(i - 1)] : engine::Handle<AsciiObject>();
  nextScreen = i < count - 1 ? screens[static_cast<size_t>(i + 1)] : engine::Handle<AsciiObject>();
  if (i != index) {
    // The new page starts one width away: at width 80, going from 1 to 2 sets 80, so the page
    // enters from the right while the previous one is drawn at 80 - 80 = 0. Choosing the same
    // index starts no slide.
    translatedX = static_cast<float>(i > index ? Width() : -Width());
    index = i;
  }
  AsciiObject* page = currentScreen.get();
  // This also runs when the index is unchanged, for example on Next at the last page.
  if (auto* activatable = dynamic_cast<IActivatable*>(page)) activatable->Activate();
  if (auto* list = dynamic_cast<ScrollContainerScreen*>(page)) {
    if (CommonHeader* header = list->header.get()) {
      if (DialogButton* b = header->prevButton.get()) b->SetEnabled(static_cast<bool>(prevScreen));
      if (DialogButton* b = header->nextButton.get()) b->SetEnabled(static_cast<bool>(nextScreen));
    }
  }
}

void HorizontalScreenSlideTransition::Next() {
  // An empty list is left alone.
  if (screens.empty()) return;
  SetIndex(std::min(index + 1, static_cast<int>(screens.size()) - 1));
}

void HorizontalScreenSlideTransition::Previous() {
  if (screens.empty()) return;
  SetIndex(std::max(index - 1, 0));
}

void HorizontalScreenSlideTransition::SetScreen(AsciiObject* screen) {
  if (!screen) return;
  auto it = std::find_if(screens.begin(), screens.end(),
                         [screen](const engine::Handle<AsciiObject>& h) { return h.get() == screen; });
  if (it == screens.end()) {
    Utils::LogWarning(u"Screen " + engine::Utf8ToUtf16(screen->gameObject().name) +
                      u" is not currently part of the collection. Adding it to the end. Revise.");
    screens.emplace_back(screen);
    // Appending can reallocate the vector and invalidate iterators, so the position is taken anew.
    it = screens.end() - 1;
  }
  SetIndex(static_cast<int>(it - screens.begin()));
}

void HorizontalScreenSlideTransition::UpdateTic() {
  if (AsciiObject* page = currentScreen.get()) page->UpdateTic();
  // Each tic removes a fraction of the distance: at 0.2, 80 becomes 64, then 51.2. The clamp
  // prevents overshooting; 1 arrives at once and 0 never moves.
  translatedX += (0 - translatedX) * std::clamp(lerpSpeed, 0.0f, 1.0f);
}

void HorizontalScreenSlideTransition::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  AsciiObject* page = currentScreen.get();
  if (!page) return;
  // Both pages use this one truncated offset, so they stay exactly one width apart without a gap
  // or overlap.
  const int t = static_cast<int>(translatedX);
  const int w = Width();
  page->Draw(r, offsetX + t, offsetY);
  if (translatedX > 0.01f) {
    if (AsciiObject* prev = prevScreen.get()) prev->Draw(r, offsetX + t - w, offsetY);
  } else if (translatedX < -0.01f) {
    if (AsciiObject* next = nextScreen.get()) next->Draw(r, offsetX + t + w, offsetY);
  }
}

}  // namespace glyphrun
