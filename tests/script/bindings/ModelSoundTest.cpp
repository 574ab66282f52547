// The program's sounds: played as they come, under a rate limit by real time (a debt of 0.2 s a
// sound, dropped from one second on), with looping off and an optional pitch in hundredths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "render/audio/AudioTestSupport.h"
#include "render/audio/SfxController.h"
#include "script/bindings/ProgramHarness.h"
#include "support/GameStatics.h"

namespace glyphrun::testing_bindings {
namespace {

class ModelSoundTest : public audiotest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    ResetGameStatics();
    clock = &engine::Clock::UseFake();
    Tone("clips/tone", 0.2);
    std::string list;
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) {
      Write(
          std::string("sfx_") + id + ".tmpl",
          std::string("{type:Sfx,id:") + id + ",components:[{type:AudioSource,clip:clips/tone,loop:True}]}");
      list += std::string(list.empty() ? "" : ",") + "sfx_" + id;
    }
    Write("Controllers/Sfx.tmpl", "{type:SfxController,sfxList:[" + list + "]}");
    ASSERT_NE(engine::Templates::Instantiate("Controllers/Sfx"), nullptr);
    Frames(1, 0.1f);
  }
  void TearDown() override {
    AudioTest::TearDown();
    engine::Clock::Reset();
    ResetGameStatics();
  }
  // One run of the program and the model's application of its results.
  void RunOnce(ProgramHarness& h) {
    (void)h.machine.Execute(*h.main);
    h.model->ExecuteResults(h.machine.Results());
    Frames(1, 1.0f / 60);
  }

  engine::FakeClock* clock = nullptr;
};

TEST_F(ModelSoundTest, SixAtOneInstantPlayFive) {
  ProgramHarness h;
  ASSERT_TRUE(h.Compile("play a\nplay b\nplay c\nplay d\nplay e\nplay f\n"));
  RunOnce(h);
  EXPECT_EQ(recording->plays().size(), 5u);
  // The debt is paid back by real time: a second later five more play.
  clock->Advance(engine::TimeSpan::FromSeconds(1.0));
  RunOnce(h);
  EXPECT_EQ(recording->plays().size(), 10u);
  // With a debt of 0.9 s one more plays.
  clock->Advance(engine::TimeSpan::FromSeconds(0.1));
  RunOnce(h);
  EXPECT_EQ(recording->plays().size(), 11u);
}

TEST_F(ModelSoundTest, APitchInHundredthsAndNoLooping) {
  ProgramHarness h;
  ASSERT_TRUE(h.Compile("play a 150\nplay b\nplay c x\n"));
  (void)h.machine.Execute(*h.main);
  h.model->ExecuteResults(h.machine.Results());
  ASSERT_EQ(recording->plays().size(), 3u);
  // The started voices, as the sounds' callbacks left them.
  const std::vector<engine::RecordedVoice> voices = recording->AudibleVoices();
  ASSERT_EQ(voices.size(), 3u);
  std::vector<float> pitches;
  for (const engine::RecordedVoice& voice : voices) {
    pitches.push_back(voice.pitch);
    EXPECT_FALSE(voice.looping);
  }
  std::sort(pitches.begin(), pitches.end());
  EXPECT_EQ(pitches, (std::vector<float>{1.0f, 1.0f, 1.5f}));
}

}  // namespace
}  // namespace glyphrun::testing_bindings
