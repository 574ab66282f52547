// Loading the scroll settings.
#include "ui/InputController.h"

#include "engine/PreferenceStore.h"

namespace glyphrun {

// Creates the shared settings on first use and loads them before returning, so a caller never gets
// them unread.
InputController& InputController::Instance() {
  if (!instance_) {
    instance_ = std::make_unique<InputController>();
    instance_->Load();
  }
  return *instance_;
}

void InputController::Reset() {
  instance_.reset();
}

void InputController::Load() {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  // A missing key gives speed 2, and no inversion below.
  scrollSpeed_ = store.HasKey(SCROLL_SPEED) ? store.GetFloat(SCROLL_SPEED, 2) : 2;
  invertScroll_ = store.HasKey(SCROLL_INVERT) && store.GetInt(SCROLL_INVERT, 0) != 0;
}

}  // namespace glyphrun
