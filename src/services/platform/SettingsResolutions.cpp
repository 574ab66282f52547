// Resolution list, choice, saving and the developer key chords.
#include "services/platform/SettingsResolutions.h"

#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/PreferenceStore.h"
#include "engine/ScreenModes.h"
#include "engine/Text.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// The resolution list, the current index and the choice by index all build on the same filtered
// list, so an index means the same entry in each as long as the display's modes do not change. An
// index past the end stands for maximal mode, which saving records by removing the saved marker
// rather than by storing a size. Loading reads that marker to choose between the stored size and
// maximal mode. Vertical sync is stored and restored apart from the size, in both cases.
std::u16string Number(int n) {
  return engine::Utf8ToUtf16(std::to_string(n));
}

// Maximal mode: full screen at the size the display has, nothing of it saved.
void EnterMaximalMode(SettingsResolutions& self) {
  engine::Screen::SetFullScreen(true);
  self.setResToMaxCountdown = 3;
  self.isMaxRes = true;
}

}  // namespace

std::vector<engine::Resolution> SettingsResolutions::GetResolutions() {
  std::vector<engine::Resolution> out;
  for (const engine::Resolution& r : engine::Screen::resolutions()) {
    bool seen = false;
    // Compares width and height only: 1920x1080 at 60 and at 144 Hz become one entry, with the
    // refresh rate of whichever the display lists first.
    for (const engine::Resolution& kept : out) seen = seen || (kept.width == r.width && kept.height == r.height);
    if (!seen) out.push_back(r);
  }
  return out;
}

std::vector<std::u16string> SettingsResolutions::GetResolutionStrings() const {
  std::vector<std::u16string> out;
  for (const engine::Resolution& r : GetResolutions()) out.push_back(Number(r.width) + u"x" + Number(r.height));
  if (USE_MAX_RESOLUTION_ENTRY) out.push_back(u"MAX");
  return out;
}

// Returns -1 when the display lists no modes or the present size is not among them, as with a
// window of a free size.
int SettingsResolutions::GetCurrentIndex() const {
  const std::vector<engine::Resolution> list = GetResolutions();
  if (list.empty()) return -1;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const engine::Resolution& last = list.back();
  if (w >= last.width && h >= last.height) {
    // A size at least as large as the last mode both ways counts as the last entry. With 5 modes
    // that is index 4, or index 5, the "MAX" entry, when that entry is offered.
    return static_cast<int>(list.size()) - (USE_MAX_RESOLUTION_ENTRY ? 0 : 1);
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].width == w && list[i].height == h) return static_cast<int>(i);
  }
  return -1;
}

void SettingsResolutions::SetResolutionByIndex(int index) {
  // Cleared first, since picking a listed size leaves maximal mode; the branch for an index past
  // the end sets it again.
  isMaxRes = false;
  if (index < 0) {
    Utils::LogError(u"Failed to set resolution to index " + Number(index));
    return;
  }
  const std::vector<engine::Resolution> list = GetResolutions();
  // Does not depend on the "MAX" entry being offered: with 5 modes, index 5 or above enters
  // maximal mode either way. SetResolutionToMax relies on this by passing the list's size.
  if (static_cast<size_t>(index) >= list.size()) {
    EnterMaximalMode(*this);
    return;
  }
  const engine::Resolution& r = list[static_cast<size_t>(index)];
  // Changes size and refresh rate but passes on the present full-screen state.
  engine::ScreenModes::SetResolution(r.width, r.height, engine::Screen::fullScreen(), r.refreshRate);
}

void SettingsResolutions::SetResolutionToMax() {
  SetResolutionByIndex(static_cast<int>(GetResolutions().size()));
}

void SettingsResolutions::ApplyLargestResolution() {
  const std::vector<engine::Resolution>& all = engine::Screen::resolutions();
  if (all.empty()) return;
  engine::ScreenModes::SetResolution(all.back().width, all.back().height, true, all.back().refreshRate);
}

std::u16string SettingsResolutions::GetCurrentResolutionString() {
  return Number(engine::Screen::width()) + u"x" + Number(engine::Screen::height());
}

void SettingsResolutions::Save() const {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  if (isMaxRes) {
    // Removing the marker is enough to make Load choose maximal mode. The old width, height and
    // full-screen values may stay in the store; they are not read without it.
    store.DeleteKey(KEY_SAVED);
  } else {
    store.SetInt(KEY_SAVED, 1);
    store.SetInt(KEY_WIDTH, engine::Screen::width());
    store.SetInt(KEY_HEIGHT, engine::Screen::height());
    store.SetInt(KEY_FULL_SCREEN, engine::Screen::fullScreen() ? 1 : 0);
  }
  store.SetInt(KEY_VSYNC, engine::ScreenModes::vSyncCount());
}

void SettingsResolutions::Load() {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  // The marker decides, not the size keys, so a first start with nothing stored also goes to
  // maximal mode.
  if (store.HasKey(KEY_SAVED)) {
    const int w = store.GetInt(KEY_WIDTH, 0);
    const int h = store.GetInt(KEY_HEIGHT, 0);
    const bool full = store.GetInt(KEY_FULL_SCREEN, 0) == 1;
    int rate = 0;
    // A size the display no longer lists is applied as saved, at the display's own rate.
    for (const engine::Resolution& r : GetResolutions()) {
      if (r.width == w && r.height == h) {
        rate = r.refreshRate;
        break;
      }
    }
    engine::ScreenModes::SetResolution(w, h, full, rate);
  } else {
    EnterMaximalMode(*this);
  }
  // Applied after either branch; vertical sync is on (1) when nothing was stored.
  engine::ScreenModes::SetVSyncCount(store.GetInt(KEY_VSYNC, 1));
}

void SettingsResolutions::Awake() {
  engine::ScreenModes::SetScreenSaverEnabled(false);
}

void SettingsResolutions::OnDestroy() {
  engine::ScreenModes::SetScreenSaverEnabled(true);
}

void SettingsResolutions::Update() {
  using engine::Input;
  using engine::KeyCode;
  if (setResToMaxCountdown > 0) --setResToMaxCountdown;
  // Both shift keys held while D goes down forget the saved size, so the next Load enters maximal
  // mode unless Save runs before it. The vertical sync key is kept, and the present resolution
  // does not change.
  if (Input::GetKeyDown(KeyCode::D) && Input::GetKey(KeyCode::LeftShift) && Input::GetKey(KeyCode::RightShift)) {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    for (const char* key : {KEY_SAVED, KEY_WIDTH, KEY_HEIGHT, KEY_FULL_SCREEN}) store.DeleteKey(key);
  }
  // V held with 0 or 1 switches vertical sync at once; the value reaches the preferences at the
  // next Save.
  if (Input::GetKey(KeyCode::V)) {
    if (Input::GetKeyDown(KeyCode::Alpha0)) engine::ScreenModes::SetVSyncCount(0);
    if (Input::GetKeyDown(KeyCode::Alpha1)) engine::ScreenModes::SetVSyncCount(1);
  }
}

}  // namespace glyphrun
