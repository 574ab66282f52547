// The audio the game ships: the three controller templates load without a message, and every
// id they name plays its own clip.
#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Text.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/AudioTestSupport.h"
#include "render/audio/Music.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"

namespace {

// Loads the three controller templates, runs a frame, then fetches the controllers as singletons
// and asks each for the ids listed here. Sound effects are checked through the recording of
// started clips, music and ambience through the controller's own state. The log is read after all
// of that, so a message from an earlier step fails the test there. A last pass decodes the audio
// files in the folder and limits their size.
class ShippedAudioTest : public audiotest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    engine::Assets::ResetRoots();
  }
};

TEST_F(ShippedAudioTest, EveryShippedIdPlaysItsClip) {
  for (const char* path : {"audio/SfxController", "audio/MusicController", "audio/AmbianceController"}) {
    ASSERT_NE(engine::Templates::Instantiate(path), nullptr) << path;
  }
  Frames(1, 0.1f);
  auto* sfx = glyphrun::SfxController::singleton();
  auto* music = glyphrun::MusicController::singleton();
  auto* ambience = glyphrun::AmbianceController::singleton();
  ASSERT_TRUE(sfx && music && ambience);

  for (const char16_t* id :
       {u"click", u"prompt_choice", u"shop_door_open", u"shop_door_enter", u"life_gain", u"insta_kill", u"equip",
        u"unequip"}) {
    EXPECT_TRUE(sfx->prefabDict.contains(id)) << engine::Utf16ToUtf8(id);
    // Clearing first makes the size check below count the plays of this id alone.
    recording->ClearPlays();
    ASSERT_TRUE(sfx->Play(id)) << engine::Utf16ToUtf8(id);
    ASSERT_EQ(recording->plays().size(), 1u);
    // The expected path is the folder plus the id, so click must play audio/click.
    EXPECT_EQ(recording->plays()[0].clip, "audio/" + engine::Utf16ToUtf8(id));
  }
  for (const char16_t* id : {u"main_menu", u"credits"}) {
    music->Play(id);
    ASSERT_NE(music->currentMusic(), nullptr);
    EXPECT_EQ(music->currentMusic()->id, id);
    EXPECT_TRUE(music->currentMusic()->audioSource->loop());
  }
  ambience->AddAmbient(u"rocky_plateau_0");
  EXPECT_EQ(ambience->GetCurrentAmbientIDs(), u"rocky_plateau_0");
  EXPECT_TRUE(music->assetFallbacks.mapping);
  Frames(30, 0.1f);
  // The streamed message is evaluated on failure alone, so front is not called on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();

  for (const std::string& clip : engine::Assets::ListFolder("audio")) {
    const auto file = engine::Assets::ResolveFile(clip);
    ASSERT_TRUE(file);
    if (file->extension() != ".ogg" && file->extension() != ".wav") continue;
    const auto decoded = engine::AudioClip::Load(clip);
    ASSERT_NE(decoded, nullptr) << clip;
    EXPECT_LE(file_size(*file), 100u * 1024) << clip << " is larger than a small file should be";
  }
}

}  // namespace
