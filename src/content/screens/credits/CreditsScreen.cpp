// The credits' slide order and hand-over.
#include "content/screens/credits/CreditsScreen.h"

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "ui/UiFields.h"

namespace glyphrun {

void CreditsScreen::ReadFields(const engine::TemplateFields& f) {
  slidePaths_.clear();
  for (const std::u16string& path : f.Array("slides")) slidePaths_.push_back(engine::Utf16ToUtf8(path));
}

void CreditsScreen::Awake() {
  slides.clear();
  for (const std::string& path : slidePaths_) {
    // A name that finds no slide is logged and left out, so the rest still play.
    if (engine::Handle<CreditsASlide> slide = ResolveChild<CreditsASlide>(*this, "slides", path)) {
      slides.push_back(slide);
    }
  }
}

// Only forgets the current slide; the next UpdateTic finds none and starts the list from the top.
void CreditsScreen::Activate() {
  currentSlide = {};
  isDone = false;
}

void CreditsScreen::UpdateTic() {
  // This tic is spent on resetting the first slide, as NextSlide takes the index from -1 to 0.
  // With no slides it sets isDone instead.
  if (!currentSlide) {
    slideIndex = -1;
    NextSlide();
    return;
  }
  currentSlide->UpdateTic();
  // The last slide stays current after isDone, so it is still ticked and drawn; without the isDone
  // test each further tic would push slideIndex on.
  if (isDone || !currentSlide->IsDone()) return;
  NextSlide();
}

void CreditsScreen::NextSlide() {
  ++slideIndex;
  if (slideIndex < static_cast<int>(slides.size())) {
    currentSlide = slides[static_cast<size_t>(slideIndex)];
    if (currentSlide) currentSlide->ResetSlide();
  } else {
    isDone = true;
  }
}

void CreditsScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentSlide) currentSlide->Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
