// Sound effects by id: variation order, repeat filtering, the mute, delays, ready instances,
// asynchronous loads of unknown ids and the background rule, read back from the recording.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "foundation/AdditionalSettings.h"
#include "render/audio/AudioTestSupport.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "support/Preferences.h"

namespace {

using glyphrun::Sfx;
using glyphrun::SfxController;

// Plays sounds by id through the controller and reads clip, gain, pitch, offset and frame back
// from the recording. The setup lists a sound with three variations in sequence, one with two
// random variations and one with none. A play returns a handle that is false when nothing started
// and turns false once the instance is gone. Filtering, the mute, delays and loads advance with
// frames, so the number of frames a test runs is part of what it checks. The list test at the end
// builds its own controller.
class SfxControllerTest : public audiotest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // The place in the sequence is static, shared by all instances; left alone, a test would begin
    // at the variation where the one before it stopped.
    Sfx::sequentialIndexes.clear();
    Tone("clips/v0", 0.3);
    Tone("clips/v1", 0.3);
    Tone("clips/v2", 0.3);
    Write("sfx_step.tmpl",
          "{type:Sfx,id:step,mode:Sequential,components:[{type:AudioSource,clip:clips/v0,volume:0.5},"
          "{type:AudioSource,clip:clips/v1},{type:AudioSource,clip:clips/v2}]}");
    Write("sfx_pick.tmpl",
          "{type:Sfx,id:pick,mode:Randomize,rndPitchMin:0.5,rndPitchMax:1.5,startTime:0.1,"
          "components:[{type:AudioSource,clip:clips/v0},{type:AudioSource,clip:clips/v1}]}");
    Write("sfx_mute.tmpl", "{type:Sfx,id:mute}");
    Write("Controllers/Sfx.tmpl", "{type:SfxController,sfxList:[sfx_step,sfx_pick,sfx_mute]}");
    engine::GameObject* o = engine::Templates::Instantiate("Controllers/Sfx");
    ASSERT_NE(o, nullptr);
    controller = SfxController::singleton();
    ASSERT_NE(controller, nullptr);
    Frames(1, 0.1f);
  }

  SfxController* controller = nullptr;
};

TEST_F(SfxControllerTest, SequentialVariationsRunInOrderAcrossInstances) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(controller->Play(u"step"));
    // Without a new frame the filter would refuse the next play of the same id.
    Frames(1, 0.1f);
  }
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"clips/v0", "clips/v1", "clips/v2", "clips/v0"}));
  // Each variation keeps its own volume.
  EXPECT_FLOAT_EQ(recording->plays()[0].gain, 0.5f);
  // The second variation sets no volume and gets 1, not the 0.5 of the first.
  EXPECT_FLOAT_EQ(recording->plays()[1].gain, 1.0f);
}

TEST_F(SfxControllerTest, RandomVariationsKeepToTheirPitchRangeAndStartTime) {
  for (int i = 0; i < 20; ++i) {
    // Passing false turns the filter off, so twenty plays can start in one frame.
    ASSERT_TRUE(controller->Play(u"pick", false));
  }
  ASSERT_EQ(recording->plays().size(), 20u);
  int first = 0;
  for (const auto& p : recording->plays()) {
    EXPECT_GE(p.pitch, 0.5f);
    EXPECT_LE(p.pitch, 1.5f);
    EXPECT_FLOAT_EQ(p.offset, 0.1f);
    first += p.clip == "clips/v0";
  }
  // Both clips have to turn up. With even picks, twenty the same would happen about once in
  // 500,000 runs.
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 20);
}

TEST_F(SfxControllerTest, PlayingSoundsLeavesTheSharedSourceAsItWas) {
  // A seeded run must not change when a sound is added or played more often.
  engine::EngineRandom::ResetShared(7);
  // This draw is made without sounds. The same seed must give the same number after five random
  // plays, so variation and pitch have to draw from another source.
  const int expected = engine::EngineRandom::Shared().Range(0, 1000000);
  engine::EngineRandom::ResetShared(7);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(controller->Play(u"pick", false));
  EXPECT_EQ(engine::EngineRandom::Shared().Range(0, 1000000), expected);
}

TEST_F(SfxControllerTest, RepeatsInOneFrameAreFilteredUntilTheNextFrame) {
  EXPECT_TRUE(controller->Play(u"step"));
  EXPECT_FALSE(controller->Play(u"step"));
  EXPECT_TRUE(controller->Play(u"step", false));  // unfiltered plays always start
  EXPECT_EQ(recording->plays().size(), 2u);
  Frames(1, 0.1f);
  EXPECT_TRUE(controller->Play(u"step"));
  EXPECT_EQ(recording->plays().size(), 3u);
}

TEST_F(SfxControllerTest, MuteSilencesSoundsForThreeSecondsOfFrameTime) {
  controller->muteDuration = 3;
  // Five frames of 0.5 s use up 2.5 of the 3 seconds, so the play after the loop is still refused
  // and the sixth frame ends the mute.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(controller->Play(u"step", false)) << "frame " << i;
    Frames(1, 0.5f);
  }
  EXPECT_FALSE(controller->Play(u"step", false));
  Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(controller->muteDuration, 0);
  EXPECT_TRUE(controller->Play(u"step", false));
  // Muted plays are dropped, not held back: six were refused and only the last one sounds.
  EXPECT_EQ(recording->plays().size(), 1u);
}

TEST_F(SfxControllerTest, DelayedSoundWaitsAsPlayingThenStartsAndLaterRemovesItself) {
  engine::Handle<Sfx> s = controller->Play(u"step", true, 0.5f);
  ASSERT_TRUE(s);
  const int frameOfPlay = engine::Time::frameCount();
  Frames(4, 0.1f);
  EXPECT_TRUE(s);
  // A sound waiting on its delay already reports that it is playing, though nothing has reached
  // the output.
  EXPECT_TRUE(s->currentSfx->isPlaying());
  EXPECT_TRUE(recording->plays().empty());
  Frames(1, 0.1f);
  ASSERT_EQ(recording->plays().size(), 1u);
  // 0.5 s at 0.1 s a frame puts the start exactly five frames after the call.
  EXPECT_EQ(recording->plays()[0].frame, frameOfPlay + 5);
  Frames(6, 0.1f);  // the 0.3 s clip ends; the instance goes with it
  EXPECT_FALSE(s);
}

TEST_F(SfxControllerTest, DelaysAndTheMuteCountTheSameFrameTime) {
  engine::Time::SetTimeScale(0.5f);  // slow motion: 0.05 s of frame time a frame
  // The play comes before the mute is set, or it would be refused.
  ASSERT_TRUE(controller->Play(u"step", true, 0.5f));
  controller->muteDuration = 0.5f;
  // Nine frames give 0.45 s of scaled time, leaving 0.05 s on both clocks; the tenth ends them
  // together. By unscaled time both would have ended after five frames.
  Frames(9, 0.1f);
  EXPECT_TRUE(recording->plays().empty());
  EXPECT_GT(controller->muteDuration, 0.01f);
  Frames(1, 0.1f);
  EXPECT_EQ(recording->plays().size(), 1u);
  EXPECT_NEAR(controller->muteDuration, 0, 1e-5);
  // The time scale is static, so it is put back to 1 rather than left for the next test.
  engine::Time::SetTimeScale(1);
}

TEST_F(SfxControllerTest, ReadyInstanceWaitsUnplayedAndServesTheNextPlay) {
  EXPECT_FALSE(controller->HasPreloaded(u"step"));
  controller->Preload(u"step");
  ASSERT_TRUE(controller->HasPreloaded(u"step"));
  engine::Handle<Sfx> ready = controller->nextPooled[u"step"];
  ASSERT_TRUE(ready);
  Frames(5, 0.1f);
  // An idle instance must outlast these frames, although a sound that has finished playing removes
  // itself.
  EXPECT_TRUE(ready);
  EXPECT_TRUE(recording->plays().empty());
  EXPECT_EQ(controller->Play(u"step"), ready);
  EXPECT_TRUE(controller->nextPooled[u"step"]);
  // Handing out the ready instance puts a new one in its place, so the next play finds one too.
  EXPECT_NE(controller->nextPooled[u"step"], ready);
}

TEST_F(SfxControllerTest, UnknownIdPlaysNothingAndReportsNothing) {
  EXPECT_FALSE(controller->Play(u"no_such_sound"));
  controller->Preload(u"no_such_sound");
  Frames(3, 0.1f);
  EXPECT_FALSE(controller->Play(u""));
  EXPECT_TRUE(recording->plays().empty());
  EXPECT_TRUE(logged.empty());
}

TEST_F(SfxControllerTest, FirstPlayOfAnUnlistedIdLoadsItAndStartsOnCompletion) {
  Write("sfx_late.tmpl", "{type:Sfx,id:late,components:[{type:AudioSource,clip:clips/v1}]}");
  int called = 0;
  EXPECT_FALSE(controller->Play(u"late", true, 0.2f, [&](Sfx&) { ++called; }));
  // Even an unfiltered play is dropped during the load, so one completion starts one sound.
  EXPECT_FALSE(controller->Play(u"late", false));  // still loading: dropped
  EXPECT_EQ(controller->pendingAsync.size(), 1u);
  Frames(1, 0.1f);
  // The callback runs when the load completes, before the delayed clip is heard.
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(controller->pendingAsync.empty());
  EXPECT_TRUE(controller->HasPreloaded(u"late"));
  EXPECT_TRUE(recording->plays().empty());  // the first call's delay still runs
  Frames(2, 0.1f);
  EXPECT_EQ(PlayedClips(), std::vector<std::string>{"clips/v1"});
  EXPECT_TRUE(controller->Play(u"late"));
}

TEST_F(SfxControllerTest, InTheBackgroundSoundsStartSilentlyUnlessAllowed) {
  glyphrun::ScopedPreferences preferences;
  controller->volume = 0.8f;
  engine::Application::SetFocused(false);
  glyphrun::AdditionalSettings::SetIsBackgroundSfx(false);
  ASSERT_TRUE(controller->Play(u"step", false));
  glyphrun::AdditionalSettings::SetIsBackgroundSfx(true);
  ASSERT_TRUE(controller->Play(u"step", false));
  // With focus back the setting no longer matters, so the third play is audible although
  // background sounds are off.
  engine::Application::SetFocused(true);
  glyphrun::AdditionalSettings::SetIsBackgroundSfx(false);
  ASSERT_TRUE(controller->Play(u"step", false));
  ASSERT_EQ(recording->plays().size(), 3u);
  // The sound is started with gain 0 instead of being refused, so the caller still gets its
  // handle.
  EXPECT_FLOAT_EQ(recording->plays()[0].gain, 0);
  // The second and third plays use variations of volume 1, so the gain is the controller's 0.8
  // alone. The first variation has 0.5.
  EXPECT_FLOAT_EQ(recording->plays()[1].gain, 0.8f);
  EXPECT_FLOAT_EQ(recording->plays()[2].gain, 0.8f);
}

TEST_F(SfxControllerTest, SoundWithoutVariationsWarnsAndRemovesItself) {
  engine::Handle<Sfx> s = controller->Play(u"mute");
  // The instance is gone before Play returns, so the caller never gets one that cannot sound.
  EXPECT_FALSE(s);
  EXPECT_TRUE(Logged("No clips to play for Sfx sfx_mute"));
}

TEST_F(SfxControllerTest, StopAllStopsEveryPlayingSound) {
  engine::Handle<Sfx> a = controller->Play(u"step", false, 0);
  // The second sound still waits on a delay of one second. Stopping has to reach it as well, or it
  // would start later.
  engine::Handle<Sfx> b = controller->Play(u"step", false, 1);
  controller->StopAllSfx();
  EXPECT_FALSE(a->currentSfx->isPlaying());
  EXPECT_FALSE(b->currentSfx->isPlaying());
  Frames(1, 0.1f);
  // Stopping silences at once, but the instances are removed by the next frame.
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(controller->nextPooled[u"step"]);  // the ready one had nothing to stop
}

// A separate fixture without a controller of its own, so the one the test builds is the singleton.
class SfxControllerListTest : public audiotest::AudioTest {};

TEST_F(SfxControllerListTest, DuplicateIdsAreReportedAndTheFirstIsKept) {
  Tone("a", 0.1);
  Write("one.tmpl", "{type:Sfx,id:same,components:[{type:AudioSource,clip:a}]}");
  Write("two.tmpl", "{type:Sfx,id:same,components:[{type:AudioSource,clip:a}]}");
  Write("c.tmpl", "{type:SfxController,PRINT_ALL_SOUND_IDS:True,sfxList:[one,two,missing]}");
  ASSERT_NE(engine::Templates::Instantiate("c"), nullptr);
  Frames(1, 0.1f);
  auto* c = SfxController::singleton();
  EXPECT_EQ(c->prefabDict.size(), 1u);
  // The order of the list decides which entry keeps a shared id.
  EXPECT_EQ(c->prefabDict.at(u"same")->path, "one");
  EXPECT_TRUE(Logged("Multiple SFX entries with the same id 'same', please fix."));
  // Logged sees only warnings and errors, so the printed list of ids must be logged above the Info
  // level.
  EXPECT_TRUE(Logged("\nsame"));
  EXPECT_TRUE(Logged("missing"));
}

}  // namespace
