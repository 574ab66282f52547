// What the tests of the settings, save files, language and codes screens share: the widget
// fixture's grid and pointer, every component type, a preference store of their own and the
// English texts.
#pragma once

#include <memory>
#include <optional>

#include "app/ComponentTypes.h"
#include "support/Preferences.h"
#include "ui/UiFixture.h"

namespace glyphrun::screentest {

class ScreensTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    prefs.emplace();
    RegisterEveryComponent();
    LoadEnglish();
  }
  void TearDown() override {
    UiTest::TearDown();
    prefs.reset();
  }
  // Tics and frames until the panel test holds, at most n frames.
  template <class F>
  bool FramesUntil(F done, int n = 120) {
    for (int i = 0; i < n && !done(); ++i) Frame();
    return done();
  }

  std::optional<ScopedPreferences> prefs;
};

}  // namespace glyphrun::screentest
