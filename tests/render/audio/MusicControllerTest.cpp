// Music tracks: fades, cross-fades that pause the old track, a return to it that resumes
// where it paused, the third track ending the first, fallbacks and asynchronous loads.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "render/audio/AssetFallbacks.h"
#include "render/audio/AudioTestSupport.h"
#include "render/audio/Music.h"
#include "render/audio/MusicController.h"

namespace {

using glyphrun::Music;
using glyphrun::MusicController;
using State = Music::State;

// Drives the music controller by track id and follows each track's state, volume and clip position
// over frames of 0.1 s. The setup lists tracks a, b and c; d exists only as an asset, and the
// fallback file maps ids that have no track. Every track has volume 0.8 and a default fade of one
// second, from which the expected volumes follow. Handles show when a track is destroyed, and the
// count of started clips tells a resume from a new start. The last test checks the fallback table
// without a controller.
class MusicControllerTest : public audiotest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    Tone("clips/loop", 10);
    for (const char* id : {"a", "b", "c", "d"}) {
      Write(std::string("Music/") + id + ".tmpl", std::string("{type:Music,id:") + id +
                                                      ",components:[{type:AudioSource,clip:clips/loop,"
                                                      "loop:True,volume:0.8}]}");
    }
    // Entries are read in pairs, giving lost to a, loop1 to loop2 and loop2 to loop1. The second
    // pair for lost is ignored, and dangling has no partner, so it gets no fallback.
    Write("fallbacks.txt", "{entries:[lost,a,loop1,loop2,loop2,loop1,lost,b,dangling]}");
    Write("Controllers/Music.tmpl",
          "{type:MusicController,musicList:[Music/a,Music/b,Music/c],assetFallbacks:{jsonFile:fallbacks}}");
    ASSERT_NE(engine::Templates::Instantiate("Controllers/Music"), nullptr);
    controller = MusicController::singleton();
    ASSERT_NE(controller, nullptr);
    Frames(1, 0.1f);
  }

  [[nodiscard]] static float Volume(const Music* m) { return m->audioSource->volume(); }

  MusicController* controller = nullptr;
};

TEST_F(MusicControllerTest, ReturningToThePreviousTrackResumesItWhereItPaused) {
  // With no current track the text is "nul" rather than a number.
  EXPECT_EQ(controller->GetActiveVolume(), u"nul");
  controller->Play(u"a");
  engine::Handle<Music> a(controller->currentMusic());
  ASSERT_TRUE(a);
  Frames(10, 0.1f);
  EXPECT_EQ(a->currentState, State::Playing);
  EXPECT_EQ(controller->GetActiveVolume(), u"0.80");
  Frames(10, 0.1f);

  controller->Play(u"b");
  engine::Handle<Music> b(controller->currentMusic());
  ASSERT_TRUE(b);
  EXPECT_EQ(controller->previousMusic, a);
  Frames(5, 0.1f);
  // Halfway through the cross-fade both tracks stand at 0.8 * 0.5, one falling and one rising.
  EXPECT_NEAR(Volume(a.get()), 0.4f, 1e-4);
  EXPECT_NEAR(Volume(b.get()), 0.4f, 1e-4);
  // Eleven frames in all, one more than the fade needs, so the end of the fade is surely behind.
  Frames(6, 0.1f);
  EXPECT_EQ(a->currentState, State::Off);
  EXPECT_TRUE(a->audioSource->isPaused());
  EXPECT_EQ(b->currentState, State::Playing);
  const float pausedAt = a->audioSource->time();
  Frames(10, 0.1f);
  EXPECT_FLOAT_EQ(a->audioSource->time(), pausedAt);

  controller->Play(u"a");
  EXPECT_EQ(controller->currentMusic(), a.get());
  EXPECT_EQ(controller->previousMusic, b);
  Frames(1, 0.1f);
  EXPECT_TRUE(a->audioSource->isPlaying());
  EXPECT_NEAR(a->audioSource->time(), pausedAt + 0.1f, 1e-4);
  EXPECT_EQ(PlayedClips().size(), 2u);  // a resumed, not started again
}

TEST_F(MusicControllerTest, DelayedReturnResumesThePausedTrackAfterTheDelay) {
  controller->Play(u"a");
  engine::Handle<Music> a(controller->currentMusic());
  ASSERT_TRUE(a);
  Frames(20, 0.1f);
  controller->Play(u"b");
  Frames(11, 0.1f);
  ASSERT_TRUE(a->audioSource->isPaused());
  const float pausedAt = a->audioSource->time();
  controller->Play(u"a", 0.5f);
  EXPECT_EQ(controller->currentMusic(), a.get());
  // 0.4 s is still inside the 0.5 s delay, so the position must not move. Two more frames make 0.6
  // s, which leaves 0.1 s of playing.
  Frames(4, 0.1f);
  EXPECT_FLOAT_EQ(a->audioSource->time(), pausedAt);
  Frames(2, 0.1f);
  EXPECT_NEAR(a->audioSource->time(), pausedAt + 0.1f, 1e-4);
  EXPECT_EQ(PlayedClips().size(), 2u);  // a resumed, not started again
}

TEST_F(MusicControllerTest, TrackPausedBeforeItsDelayedStartStartsWhenItComesBack) {
  controller->Play(u"a", 5);
  engine::Handle<Music> a(controller->currentMusic());
  ASSERT_TRUE(a);
  Frames(3, 0.1f);
  controller->Play(u"b");
  Frames(11, 0.1f);  // a fades out and pauses, still waiting on its start
  ASSERT_TRUE(a->audioSource->isPaused());
  EXPECT_EQ(PlayedClips().size(), 1u);  // b only
  controller->Play(u"a");
  // The source counts as playing again although its clip has not started; only the rest of the
  // delay runs.
  EXPECT_TRUE(a->audioSource->isPlaying());
  // Its fade-out took over from 0.3 s of fade-in, so it paused after 0.3 s more: it had waited
  // 0.5 or 0.6 s of its 5 (the pause falls in the frame that ends the fade).
  int frames = 0;
  // The limit of 60 frames ends the loop if the clip never starts.
  while (PlayedClips().size() < 2 && frames < 60) {
    Frames(1, 0.1f);
    ++frames;
  }
  // 5 - 0.6 leaves 44 frames and 5 - 0.5 leaves 45. A delay begun afresh would take about 50, and
  // one that ran on during the pause would end sooner.
  EXPECT_GE(frames, 44);
  EXPECT_LE(frames, 45);
}

TEST_F(MusicControllerTest, ThirdTrackEndsTheFirstOnTheNextFrame) {
  controller->Play(u"a");
  engine::Handle<Music> a(controller->currentMusic());
  Frames(3, 0.1f);
  controller->Play(u"b");
  Frames(3, 0.1f);
  controller->Play(u"c");
  // The first track outlives the call that replaces it and goes when the next frame runs, so a
  // handle to it must be tested again after a frame.
  EXPECT_TRUE(a);
  Frames(1, 0.1f);
  EXPECT_FALSE(a);
  EXPECT_EQ(controller->previousMusic->id, u"b");
  EXPECT_EQ(controller->currentMusic()->id, u"c");
}

TEST_F(MusicControllerTest, StoppedHalfwayThroughTheFadeInItFadesBackFromTheVolumeReached) {
  controller->Play(u"a");
  Music* a = controller->currentMusic();
  Frames(5, 0.1f);
  EXPECT_NEAR(Volume(a), 0.4f, 1e-4);
  controller->FadeToSilence(-1);
  EXPECT_EQ(a->currentState, State::FadingOut);
  Frames(1, 0.1f);
  // The fade-out runs at the full rate of 0.08 a frame from the volume reached: 0.4 - 0.08 = 0.32.
  // Starting from 0.8 would make the sound jump.
  EXPECT_NEAR(Volume(a), 0.32f, 1e-4);
  controller->Play(u"a");
  EXPECT_EQ(controller->currentMusic(), a);
  EXPECT_EQ(a->currentState, State::FadingIn);
  Frames(1, 0.1f);
  // The same holds on the way back: 0.32 + 0.08 = 0.4, and five more frames reach 0.8.
  EXPECT_NEAR(Volume(a), 0.4f, 1e-4);
  Frames(5, 0.1f);
  EXPECT_EQ(a->currentState, State::Playing);
  EXPECT_FLOAT_EQ(Volume(a), 0.8f);
}

TEST_F(MusicControllerTest, PlayingTheCurrentTrackAgainChangesNothing) {
  controller->Play(u"a");
  Frames(12, 0.1f);
  Music* a = controller->currentMusic();
  const float elapsed = a->stateElapsedTime;
  // The object count would show a second instance of the track even if the controller still
  // pointed at the first.
  const size_t objects = engine::World::Get().Objects().size();
  controller->Play(u"a");
  EXPECT_EQ(controller->currentMusic(), a);
  EXPECT_EQ(a->currentState, State::Playing);
  EXPECT_FLOAT_EQ(a->stateElapsedTime, elapsed);
  EXPECT_EQ(engine::World::Get().Objects().size(), objects);
  EXPECT_FALSE(controller->previousMusic);
}

TEST_F(MusicControllerTest, VolumeGlidesThePlayingTrackToItsNewTarget) {
  controller->Play(u"a");
  Frames(11, 0.1f);
  Music* a = controller->currentMusic();
  controller->SetVolume(0.5f);
  // The target is the track's own volume times the controller's: 0.8 * 0.5. The audible volume has
  // not moved yet.
  EXPECT_FLOAT_EQ(a->targetVolume, 0.4f);
  Frames(1, 0.1f);
  // One frame of 0.1 s covers 80% of the gap, giving 0.48.
  EXPECT_NEAR(Volume(a), 0.8f + (0.4f - 0.8f) * 0.8f, 1e-5);
  Frames(3, 0.1f);
  // Steps of 80% alone would still be 0.00064 away after four frames, so the glide has to land on
  // the target itself.
  EXPECT_FLOAT_EQ(Volume(a), 0.4f);
  controller->ChangeVolume(0.25f);
  // Unlike SetVolume this acts without a frame: 0.4 + 0.25. The result is also stored under the
  // track's id.
  EXPECT_FLOAT_EQ(Volume(a), 0.65f);
  EXPECT_FLOAT_EQ(controller->volumeDict.at(u"a"), 0.65f);
}

TEST_F(MusicControllerTest, MissingTracksGoThroughTheFallbacksAndEndWithAnError) {
  // No track or asset has this id, so its fallback a is played, and finding it leaves no error.
  controller->Play(u"lost");
  Frames(2, 0.1f);
  ASSERT_NE(controller->currentMusic(), nullptr);
  EXPECT_EQ(controller->currentMusic()->id, u"a");

  controller->Play(u"loop1");  // loop1 -> loop2 -> loop1: tried once each
  controller->Play(u"dangling");
  Frames(6, 0.1f);
  EXPECT_TRUE(controller->pendingAsync.empty());
  // The message names the last id tried, not the one asked for: loop1 fails, then loop2, whose
  // fallback was already tried.
  EXPECT_TRUE(Logged("No music found with ID: loop2"));
  EXPECT_TRUE(Logged("No music found with ID: dangling"));
  // One error for each failed request, not for each id tried on the way.
  EXPECT_EQ(logged.size(), 2u);
  EXPECT_EQ(controller->currentMusic()->id, u"a");
}

TEST_F(MusicControllerTest, UnlistedTrackIsLoadedFromItsAsset) {
  controller->Play(u"d");
  controller->Play(u"d");  // already being looked up
  // An unlisted track is not current until its load completes in a later frame.
  EXPECT_EQ(controller->currentMusic(), nullptr);
  Frames(3, 0.1f);
  ASSERT_NE(controller->currentMusic(), nullptr);
  EXPECT_EQ(controller->currentMusic()->id, u"d");
  // A second lookup of the same id would have started the clip twice.
  EXPECT_EQ(PlayedClips().size(), 1u);
  EXPECT_TRUE(controller->prefabDict.contains(u"d"));
}

TEST_F(MusicControllerTest, ResumePreviousMusicSwapsBackAndEndsTheCurrentTrack) {
  controller->ResumePreviousMusic();
  EXPECT_TRUE(Logged("Cannot resume previous music because there is none."));
  controller->Play(u"a");
  Frames(3, 0.1f);
  controller->Play(u"b");
  engine::Handle<Music> b(controller->currentMusic());
  Frames(12, 0.1f);
  controller->ResumePreviousMusic();
  EXPECT_EQ(controller->currentMusic()->id, u"a");
  // The track left behind does not become the previous one, so it is destroyed after its fade
  // instead of being paused for a return.
  EXPECT_FALSE(controller->previousMusic);
  Frames(12, 0.1f);
  EXPECT_FALSE(b);  // faded out and destroyed
}

// Needs no controller, so it makes its own folder for every case and points the asset roots at it.
// A key without a partner is dropped, and for a repeated key the first pair wins: in a,b,a,c,d,e
// the key a keeps b.
TEST(AssetFallbacksTest, PairsKeysWithFallbacksKeepingTheFirstOfARepeatedKey) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::u16string, std::u16string>> expected;
  };
  const Case cases[] = {
      {"{entries:[a,b,c]}", {{u"a", u"b"}}},
      {"{entries:[a,b,a,c,d,e]}", {{u"a", u"b"}, {u"d", u"e"}}},
      {"{other:[a,b]}", {}},
      {"{entries:[]}", {}},
      {"not a record at all", {}},
  };
  for (const Case& c : cases) {
    glyphrun::AssetFallbacks f;
    const auto dir = std::filesystem::temp_directory_path() / "glyphrun-fallbacks-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "f.txt") << c.text;
    engine::Assets::SetRoots({dir});
    f.jsonFile = "f";
    f.Init();
    // The mapping exists even when the text cannot be read as a record; it is just empty.
    ASSERT_TRUE(f.mapping) << c.text;
    EXPECT_EQ(f.mapping->size(), c.expected.size()) << c.text;
    for (const auto& [key, value] : c.expected) EXPECT_EQ(f.GetFallback(key), value) << c.text;
    // c appears only as an unpaired key or as the value of a repeated one, so it must not be found
    // as a key.
    EXPECT_EQ(f.GetFallback(u"c"), std::nullopt) << c.text;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
