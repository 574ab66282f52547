// The real device path: OpenAL Soft's wave-file output records what a source played. That
// output mixes in step with the wall clock and writes its size fields when the device
// closes, so the test polls (with a time limit) until the clip has played, then closes.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/Assets.h"
#include "engine/EngineTestSupport.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "support/AudioFixtures.h"

namespace {

using engine::Audio;

class EngineWaveOutputTest : public enginetest::EngineTest {};

TEST_F(EngineWaveOutputTest, PlayedClipIsInTheRecordedFile) {
  enginetest::TempDir dir;
  const auto wave = dir.path() / "out.wav";
  const auto conf = dir.path() / "alsoft.conf";
  std::ofstream(conf) << "[general]\nfrequency = 44100\n[wave]\nfile = " << wave.string() << "\n";
  // Read once, when the library first opens a device; nothing in this program opened one yet.
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", conf.c_str(), 1);

  constexpr double CLIP_SECONDS = 0.3;
  constexpr double FREQUENCY = 880;
  ASSERT_TRUE(testsupport::WriteTone(dir.path() / "beep.wav", CLIP_SECONDS, FREQUENCY, 1, 22050, 0.8));
  engine::Assets::SetRoots({dir.path()});
  Audio::Open(Audio::Output::Device);
  ASSERT_TRUE(Audio::IsOpen());
  ASSERT_EQ(Audio::Recording(), nullptr) << "the wave output did not open";

  auto* source = engine::World::Get().CreateGameObject("beep")->AddComponent<engine::AudioSource>();
  source->SetClip("beep");
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (source->isPlaying() && std::chrono::steady_clock::now() < deadline) {
    engine::World::Get().Frame(0.01f);
    std::this_thread::yield();
  }
  ASSERT_FALSE(source->isPlaying()) << "the clip did not finish within the time limit";
  engine::World::Reset();
  Audio::Close();

  SF_INFO info{};
  SNDFILE* sf = sf_open(wave.c_str(), SFM_READ, &info);
  ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
  std::vector<float> data(static_cast<size_t>(info.frames * info.channels));
  const sf_count_t frames = sf_readf_float(sf, data.data(), info.frames);
  sf_close(sf);
  ASSERT_GT(frames, 0);
  const int ch = info.channels;

  // The tone spans about the clip's length and crosses zero at twice its frequency.
  sf_count_t first = -1, last = -1;
  for (sf_count_t i = 0; i < frames; ++i) {
    if (std::fabs(data[static_cast<size_t>(i * ch)]) > 0.05f) {
      if (first < 0) first = i;
      last = i;
    }
  }
  ASSERT_GE(first, 0) << "the recorded file is silent";
  const double seconds = static_cast<double>(last - first) / info.samplerate;
  EXPECT_NEAR(seconds, CLIP_SECONDS, 0.03);
  int crossings = 0;
  for (sf_count_t i = first + 1; i <= last; ++i) {
    const float a = data[static_cast<size_t>((i - 1) * ch)];
    const float b = data[static_cast<size_t>(i * ch)];
    crossings += (a < 0) != (b < 0);
  }
  EXPECT_NEAR(crossings / seconds / 2, FREQUENCY, FREQUENCY * 0.05);
}

}  // namespace
