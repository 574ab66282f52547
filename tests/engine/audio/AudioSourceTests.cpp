// Sources over the recording output: delayed starts, start positions, looping, pause,
// inactive objects and placement, read back from what the output recorded.
#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/EngineTestSupport.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingBackend.h"
#include "support/AudioFixtures.h"

namespace {

using engine::Audio;
using engine::AudioSource;
using engine::World;

// Audio sources play into a recording output, and the tests read back which sounds it started and
// what state its voices are in. SetUp writes a tone of one second, makes its directory an asset
// root and opens the output before fetching the recorder; MakeSource relies on all of that. Time
// moves only through Frames, by 0.1 s a frame unless told otherwise, so delays and positions can
// be counted in frames. plays() lists new starts, which is why a resumed sound is expected to
// leave its size unchanged.
class EngineAudioSourceTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(testsupport::WriteTone(dir.path() / "tone.wav", 1.0));
    engine::Assets::SetRoots({dir.path()});
    Audio::Open(Audio::Output::Recording);
    recording = Audio::Recording();
    ASSERT_NE(recording, nullptr);
  }

  AudioSource* MakeSource() {
    AudioSource* s = World::Get().CreateGameObject("source")->AddComponent<AudioSource>();
    s->SetClip("tone");
    return s;
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) World::Get().Frame(dt);
  }

  enginetest::TempDir dir;
  // Borrowed from Audio once the output is open; the fixture does not delete it.
  engine::RecordingBackend* recording = nullptr;
};

TEST_F(EngineAudioSourceTest, DelayedStartCountsAsPlayingAndStartsAfterItsDelay) {
  AudioSource* s = MakeSource();
  Frames(1);
  s->PlayDelayed(0.5f);
  EXPECT_TRUE(s->isPlaying());
  Frames(4);
  EXPECT_TRUE(s->isPlaying());
  // Four frames make 0.4 s of the 0.5 s delay, so the source counts as playing although nothing
  // has reached the output.
  EXPECT_TRUE(recording->plays().empty());
  Frames(1);
  ASSERT_EQ(recording->plays().size(), 1u);
  // One frame ran before the call and the delay takes five more, so the start falls in frame 6.
  EXPECT_EQ(recording->plays()[0].frame, 6);
  EXPECT_EQ(recording->plays()[0].clip, "tone");
  // One second of clip, then it ends and no longer counts as playing.
  Frames(11);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(EngineAudioSourceTest, StartPositionPitchAndLoopingSwitchedOffWhilePlaying) {
  AudioSource* s = MakeSource();
  s->SetTime(0.6f);
  s->SetPitch(2);
  s->SetLoop(true);
  s->Play();
  // Play without a delay reaches the output inside the call, with no frame in between.
  ASSERT_EQ(recording->plays().size(), 1u);
  EXPECT_FLOAT_EQ(recording->plays()[0].offset, 0.6f);
  EXPECT_FLOAT_EQ(recording->plays()[0].pitch, 2);
  Frames(10);  // two seconds of clip at pitch 2 ran: looping keeps it going
  EXPECT_TRUE(s->isPlaying());
  s->SetLoop(false);
  // The position ran from 0.6 through two more seconds of clip, which is 0.6 again after wrapping.
  // The remaining 0.4 s lasts 0.2 s at pitch 2, so five frames are more than enough.
  Frames(5);
  EXPECT_FALSE(s->isPlaying());
  // Wrapping round in a loop is not recorded as a new start.
  EXPECT_EQ(recording->plays().size(), 1u);
}

TEST_F(EngineAudioSourceTest, PauseHoldsThePlaceAndPlayContinuesIt) {
  AudioSource* s = MakeSource();
  s->Play();
  Frames(3);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  const float at = s->time();
  EXPECT_NEAR(at, 0.3f, 1e-4);
  Frames(20);
  EXPECT_FLOAT_EQ(s->time(), at);
  s->Play();  // continues, no new start
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(recording->plays().size(), 1u);
  // 0.7 s of the clip is left, which takes seven frames; the eighth is a margin.
  Frames(8);
  EXPECT_FALSE(s->isPlaying());

  // A pause during the delay holds the delay.
  AudioSource* d = MakeSource();
  d->PlayDelayed(0.3f);
  Frames(2);
  d->Pause();
  Frames(10);
  EXPECT_EQ(recording->plays().size(), 1u);
  d->UnPause();
  // Two of the three delay frames passed before the pause and the ten paused ones did not count,
  // so one more frame completes the delay.
  Frames(1);
  EXPECT_EQ(recording->plays().size(), 2u);
}

TEST_F(EngineAudioSourceTest, DelayedPlayOfAPausedSourceResumesItAfterTheDelay) {
  AudioSource* s = MakeSource();
  s->Play();
  Frames(3);
  s->Pause();
  const float at = s->time();
  s->PlayDelayed(0.2f);
  EXPECT_TRUE(s->isPlaying());  // waiting
  Frames(1);
  EXPECT_FLOAT_EQ(s->time(), at);
  Frames(1);  // the delay is over: it goes on from where it stood
  Frames(1);
  // Of the three frames, two use up the 0.2 s delay with the position held at 0.3, and the third
  // plays 0.1 s.
  EXPECT_NEAR(s->time(), at + 0.1f, 1e-4);
  EXPECT_EQ(recording->plays().size(), 1u);
}

TEST_F(EngineAudioSourceTest, SourcePausedWhileWaitingKeepsTheRestOfItsDelay) {
  struct Case {
    const char* resume;
    int framesToStart;  // after the resume, at 0.1 s a frame
  };
  // One frame of the 0.3 s delay passes before the pause, leaving 0.2 s, or two frames.
  // PlayDelayed(0.1) adds its own delay to that rest instead of replacing it, hence three.
  for (const Case& c : {Case{"UnPause", 2}, Case{"Play", 2}, Case{"PlayDelayed 0.1", 3}}) {
    SCOPED_TRACE(c.resume);
    // The recorder is shared by the cases, so the list is emptied for the counts below to start
    // from zero.
    recording->ClearPlays();
    AudioSource* s = MakeSource();
    s->PlayDelayed(0.3f);
    Frames(1);
    s->Pause();
    Frames(5);
    const std::string resume = c.resume;
    if (resume == "UnPause") {
      s->UnPause();
    } else if (resume == "Play") {
      s->Play();
    } else {
      s->PlayDelayed(0.1f);
    }
    EXPECT_TRUE(s->isPlaying());
    // Stopping one frame short and then adding one pins the start to an exact frame.
    Frames(c.framesToStart - 1);
    EXPECT_TRUE(recording->plays().empty());
    Frames(1);
    ASSERT_EQ(recording->plays().size(), 1u);
    EXPECT_FLOAT_EQ(recording->plays()[0].offset, 0);
    World::Get().DestroyImmediate(&s->gameObject());
  }
}

TEST_F(EngineAudioSourceTest, DelaysCountTheDelayClock) {
  engine::Time::SetTimeScale(0.5f);  // the engine's frame time: half of each 0.1 s frame
  AudioSource* s = MakeSource();
  s->PlayDelayed(0.2f);
  // Each frame counts as 0.05 s, so the 0.2 s delay needs four frames: nothing after three, a
  // start after the fourth.
  Frames(3);
  EXPECT_TRUE(recording->plays().empty());
  Frames(1);
  EXPECT_EQ(recording->plays().size(), 1u);

  // The clock gives the delay time that passes per frame. At a constant 0.25, 0.5 s is two frames,
  // whatever the frame time or time scale.
  AudioSource::SetDelayClock(+[] { return 0.25f; });
  AudioSource* t = MakeSource();
  t->PlayDelayed(0.5f);
  Frames(1);
  EXPECT_EQ(recording->plays().size(), 1u);
  Frames(1);
  EXPECT_EQ(recording->plays().size(), 2u);
}

TEST_F(EngineAudioSourceTest, InactiveObjectHoldsItsSoundUntilActiveAgain) {
  AudioSource* s = MakeSource();
  s->Play();
  Frames(2);
  s->gameObject().SetActive(false);
  // The source still reports that it is playing while its object is inactive, but the output has
  // no audible voice for it.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(recording->AudibleVoices().empty());
  Frames(20);
  s->gameObject().SetActive(true);
  ASSERT_EQ(recording->AudibleVoices().size(), 1u);
  // The twenty inactive frames did not move the position on from the two played before them.
  EXPECT_NEAR(recording->AudibleVoices()[0].position, 0.2f, 1e-4);
}

TEST_F(EngineAudioSourceTest, PositionedSoundPansAndFallsSilentFarAway) {
  AudioSource* s = MakeSource();
  s->spatial = true;
  s->SetLoop(true);
  s->Play();
  // Gain falls in a straight line between the two distances: at 55 it is (100 - 55) / 90 = 0.5.
  // The expected pans follow x / sqrt(x * x + 100): -10 gives -10 / 14.142 = -0.7071, and 55 gives
  // 55 / 55.902 = 0.9839.
  struct Case {
    float x;
    float gain;
    float pan;
  };
  // minDistance 10, maxDistance 100.
  for (const Case c : {Case{0, 1, 0}, Case{-10, 1, -0.7071068f}, Case{55, 0.5f, 0.9838699f}, Case{9999, 0, 1},
                       Case{-100, 0, -0.9950372f}}) {
    s->transform().localPosition.x = c.x;
    Frames(1);
    ASSERT_EQ(recording->Voices().size(), 1u);
    const engine::RecordedVoice v = recording->Voices()[0];
    // Distance silences a voice without stopping it, so it can be heard again when the source
    // comes closer.
    EXPECT_TRUE(v.playing) << c.x;
    EXPECT_NEAR(v.gain, c.gain, 1e-5) << c.x;
    EXPECT_NEAR(v.pan, c.pan, 1e-5) << c.x;
  }
  EXPECT_TRUE(recording->AudibleVoices().empty());
}

TEST_F(EngineAudioSourceTest, WithoutAClipNothingPlays) {
  enginetest::LogCapture log;
  AudioSource* s = World::Get().CreateGameObject("empty")->AddComponent<AudioSource>();
  s->SetClip("missing");
  // The missing clip is reported by SetClip, before anything is played.
  EXPECT_TRUE(log.Contains("Sound clip not found: missing"));
  s->Play();
  s->PlayDelayed(1);
  // Without a clip even a delayed start does not count as waiting, unlike a source that has one.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(recording->plays().empty());
}

}  // namespace
