// The settings panel: its keys and their older forms, the on/off rule for volumes, the
// switches that change at once, and the four tabs as drawn.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "foundation/AdditionalSettings.h"
#include "persistence/screens/SettingsScreen.h"
#include "persistence/screens/SettingsToggleButton.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "ui/InputController.h"
#include "ui/Slider.h"
#include "ui/ToggleButtonGroup.h"
#include "ScreensFixture.h"

namespace glyphrun::screentest {
namespace {

// Drives a settings panel against the preference store and three live sound controllers. A test
// fills the store, calls LoadSettings() to bring the stored values into the controllers, then
// opens the panel with Open() and presses buttons by firing their events. The outcome is read back
// from the controllers, from the store after Hide(), or from the drawn cells. Step() moves the
// panel by one tic, so a test decides how far the opening or closing has run when it looks.
class SettingsScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    music = Make<MusicController>("Music");
    sfx = Make<SfxController>("Sfx");
    ambiance = Make<AmbianceController>("Ambiance");
  }
  SettingsScreen* Open() {
    SettingsScreen* s = FromTemplate<SettingsScreen>("UI/SettingsScreen");
    Frame();
    s->Show();
    // Each check of the condition is itself a step, and FramesUntil checks once more after its
    // loop, so the panel must still be idle one step after it first rests.
    EXPECT_TRUE(FramesUntil([&] { return Step(*s); }));
    return s;
  }
  // One tic and one frame of the open screen; true once it rests.
  bool Step(SettingsScreen& s) {
    s.UpdateTic();
    r->Clear();
    s.Draw(*r, r->width / 2, r->height / 2);
    Frame();
    return s.CurrentState() == DialogNineSlice::State::Idle;
  }
  void Press(SettingsToggleButton& t) { t.FireOnPressed(); }

  engine::PreferenceStore& store() { return engine::PreferenceStore::Instance(); }
  MusicController* music = nullptr;
  SfxController* sfx = nullptr;
  AmbianceController* ambiance = nullptr;
};

TEST_F(SettingsScreenTest, StoredVolumesAndTheirOlderKeysLoadAsTheRulesSay) {
  struct Case {
    const char* name;
    std::optional<float> volume;
    // The older key is a switch, not a level: 7 gives the full volume 1, and 0 gives 0.
    std::optional<int> legacy;
    float expected;
  } cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, 1},
      {"older key off", std::nullopt, 0, 0},
      {"older key on", std::nullopt, 7, 1},
      {"volume wins over the older key", 0.25f, 0, 0.25f},
  };
  for (const Case& c : cases) {
    // Keeps the cases independent: a volume left from one would win over the older key of the
    // next.
    store().DeleteAll();
    if (c.volume) store().SetFloat(SettingsScreen::SFX_VOLUME, *c.volume);
    if (c.legacy) store().SetInt(SettingsScreen::sfxKey, *c.legacy);
    SettingsScreen::LoadSettings();
    EXPECT_FLOAT_EQ(sfx->volume, c.expected) << c.name;
    EXPECT_FLOAT_EQ(music->volume(), 1) << c.name;
  }
  EXPECT_FLOAT_EQ(InputController::Instance().ScrollSpeed(), 2);
  EXPECT_FALSE(InputController::Instance().InvertScroll());
}

TEST_F(SettingsScreenTest, AnOlderOffKeyIsWrittenAsAVolumeOfNothingWhenTheScreenCloses) {
  store().SetInt(SettingsScreen::sfxKey, 0);
  SettingsScreen::LoadSettings();
  SettingsScreen* s = Open();
  EXPECT_FALSE(s->sfxOnOffButton->isOn());
  EXPECT_TRUE(s->musicOnOffButton->isOn());
  s->Hide();
  EXPECT_TRUE(store().HasKey(SettingsScreen::SFX_VOLUME));
  // The fallback -1 tells a stored 0 from a missing key.
  EXPECT_FLOAT_EQ(store().GetFloat(SettingsScreen::SFX_VOLUME, -1), 0);
  EXPECT_EQ(store().GetInt(SettingsScreen::sfxKey, -1), 0) << "the older key is left as it was";
  // Hide() writes the scroll speed too, though this test never stored one: it is the default 2.
  EXPECT_FLOAT_EQ(store().GetFloat(SettingsScreen::SCROLL_SPEED, -1), 2);
}

TEST_F(SettingsScreenTest, HalfAVolumeShowsOffAndAPressMakesItWhole) {
  store().SetFloat(SettingsScreen::MUSIC_VOLUME, 0.5f);
  SettingsScreen::LoadSettings();
  SettingsScreen* s = Open();
  // A volume of 1 shows as on, but 0.5 shows as off, so the first press goes up to 1. The next
  // goes to 0, not back to 0.5.
  ASSERT_FALSE(s->musicOnOffButton->isOn());
  Press(*s->musicOnOffButton);
  EXPECT_FLOAT_EQ(music->volume(), 1);
  Press(*s->musicOnOffButton);
  EXPECT_FLOAT_EQ(music->volume(), 0);
}

TEST_F(SettingsScreenTest, DisplaySwitchesChangeAtOnceAndTheScrollSliderSpansFiveTimesItsTrack) {
  SettingsScreen* s = Open();
  ASSERT_TRUE(AdditionalSettings::isCameraShake());
  Press(*s->cameraShakeButton);
  EXPECT_FALSE(AdditionalSettings::isCameraShake()) << "before the screen closes";
  ASSERT_NE(s->scrollWheelSpeedSlider.get(), nullptr);
  // The speed is the percent times 5: the default 2 stands at 2 / 5 = 0.4, and a full slider gives
  // 5.
  EXPECT_FLOAT_EQ(s->scrollWheelSpeedSlider->percent, 0.4f);
  s->scrollWheelSpeedSlider->percent = 1;
  // percent is set directly, so the event that passes it on is raised by hand.
  s->scrollWheelSpeedSlider->OnPercentChanged.Raise(s->scrollWheelSpeedSlider.get());
  EXPECT_FLOAT_EQ(InputController::Instance().ScrollSpeed(), 5);
}

TEST_F(SettingsScreenTest, EscapeDuringTheOpeningDoesNothingAndClosesTheRestingPanel) {
  SettingsScreen* s = FromTemplate<SettingsScreen>("UI/SettingsScreen");
  Frame();
  s->Show();
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::Escape, true);
  Step(*s);
  // A new frame with the keys released makes the Escape further down a fresh press.
  engine::Input::BeginFrame();
  engine::Input::ReleaseAll();
  EXPECT_NE(s->CurrentState(), DialogNineSlice::State::Out);
  ASSERT_TRUE(FramesUntil([&] { return Step(*s); }));
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::Escape, true);
  Step(*s);
  EXPECT_EQ(s->CurrentState(), DialogNineSlice::State::Out);
}

TEST_F(SettingsScreenTest, TheFourTabsAsDrawn) {
  SettingsScreen* s = Open();
  std::string dump;
  for (int tab = 0; tab < 4; ++tab) {
    s->tabGroup->SetSelectedIndex(tab);
    for (int i = 0; i < 20; ++i) Step(*s);
    dump += Dump();
  }
  ExpectGolden("settings_tabs", dump);
  // The message is built only when the check fails, so front() isn't called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun::screentest
