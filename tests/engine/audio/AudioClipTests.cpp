// Clip decoding: OGG and WAV files read to PCM; anything else refused with a reason.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Assets.h"
#include "engine/EngineTestSupport.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "support/AudioFixtures.h"

namespace {

using engine::AudioClip;

// Sound files are written to a temporary directory and then either read whole into memory for
// AudioClip::Decode or loaded by asset name through AudioClip::Load. Decode reports a failure as
// null plus a reason in its error string, while Load logs it and keeps the clips it has decoded.
// This helper yields an empty vector when the file cannot be opened, so a missing file reaches
// Decode as empty input. The last test opens and closes the recording output to show that what a
// loaded clip holds depends on it.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EngineAudioClipTest : public enginetest::EngineTest {
 protected:
  enginetest::TempDir dir;
};

TEST_F(EngineAudioClipTest, ReadsWavAndOggWithTheirLength) {
  ASSERT_TRUE(testsupport::WriteTone(dir.path() / "a.wav", 0.5, 440, 2, 22050));
  std::string error;
  auto wav = AudioClip::Decode(Bytes(dir.path() / "a.wav"), "a", error);
  ASSERT_NE(wav, nullptr) << error;
  EXPECT_EQ(wav->channels, 2);
  EXPECT_FLOAT_EQ(wav->length(), 0.5f);
  // The mono view has one value per frame whatever the channel count: 0.5 s at 22050 Hz is 11025
  // frames, though the stereo clip stores 22050 samples.
  EXPECT_EQ(wav->MonoSamples().size(), static_cast<size_t>(wav->frames()));

  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* sf = sf_open((dir.path() / "b.ogg").c_str(), SFM_WRITE, &info);
  ASSERT_NE(sf, nullptr);
  // Integer division gives 5512 frames, or 0.24998 s, which is one reason the length is compared
  // with a tolerance.
  std::vector<float> tone(22050 / 4, 0.25f);
  ASSERT_EQ(sf_writef_float(sf, tone.data(), static_cast<sf_count_t>(tone.size())),
            static_cast<sf_count_t>(tone.size()));
  // Closing finishes the encoding and writes out the last pages; reading the file before this
  // would give a cut stream.
  sf_close(sf);
  auto ogg = AudioClip::Decode(Bytes(dir.path() / "b.ogg"), "b", error);
  ASSERT_NE(ogg, nullptr) << error;
  EXPECT_NEAR(ogg->length(), 0.25f, 0.01f);
}

TEST_F(EngineAudioClipTest, RefusesWhatIsNoUsableSound) {
  ASSERT_TRUE(testsupport::WriteTone(dir.path() / "good.wav", 0.2));
  ASSERT_TRUE(testsupport::WriteTone(dir.path() / "many.wav", 0.2, 440, 3));
  const std::vector<std::uint8_t> good = Bytes(dir.path() / "good.wav");
  std::vector<std::uint8_t> random(4096);
  // The fixed seed makes the noise the same on every run.
  engine::EngineRandom(7).NextBytes(random);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // The cuts at 44 and 20 bytes leave a header without samples and a broken header. The
  // three-channel file is a well-formed WAV that is refused for its channel count.
  const Case cases[] = {
      {"empty", {}},
      {"random", random},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 44)},
      {"cut header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
      {"three channels", Bytes(dir.path() / "many.wav")},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::Decode(c.bytes, c.name, error), nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // Random bytes after a valid header decode as noise or are refused, never worse.
  for (int seed = 0; seed < 50; ++seed) {
    std::vector<std::uint8_t> mangled = good;
    engine::EngineRandom r(static_cast<std::uint32_t>(seed));
    // The writes land near the start of the file, where the header is, and may hit the same byte
    // twice.
    for (int i = 0; i < 8; ++i)
      mangled[static_cast<size_t>(r.Range(0, 64))] = static_cast<std::uint8_t>(r.Next(256));
    // The cut can fall anywhere, even inside the header. Either result of Decode is accepted, so
    // the loop checks just that it returns.
    mangled.resize(static_cast<size_t>(r.Range(0, static_cast<int>(mangled.size()))));
    std::string error;
    (void)AudioClip::Decode(mangled, "mangled", error);
  }
}

TEST_F(EngineAudioClipTest, LoadKeepsOneDecodedClipPerAsset) {
  ASSERT_TRUE(testsupport::WriteTone(dir.path() / "c.wav", 0.1));
  engine::Assets::SetRoots({dir.path()});
  auto first = AudioClip::Load("c");
  ASSERT_NE(first, nullptr);
  // Equal pointers show that the second call returned the kept clip and did not decode again.
  EXPECT_EQ(AudioClip::Load("c"), first);
  enginetest::LogCapture log;
  dir.Write("broken.wav", "RIFF....WAVEfmt nonsense");
  // The file was added after the roots were set, so the assets have to look at the directory again
  // to find it.
  engine::Assets::Rescan();
  EXPECT_EQ(AudioClip::Load("broken"), nullptr);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("Sound clip broken"));
}

TEST_F(EngineAudioClipTest, TheSilentOutputKeepsLengthsNotSamples) {
  ASSERT_TRUE(testsupport::WriteTone(dir.path() / "d.wav", 0.3, 440, 2, 22050));
  engine::Assets::SetRoots({dir.path()});
  // The output has to be open before the first Load, since it decides whether the decoded samples
  // are kept.
  engine::Audio::Open(engine::Audio::Output::Recording);
  auto silent = AudioClip::Load("d");
  ASSERT_NE(silent, nullptr);
  EXPECT_TRUE(silent->samples.empty());
  EXPECT_TRUE(silent->MonoSamples().empty());
  EXPECT_FLOAT_EQ(silent->length(), 0.3f);
  // Without the silent output a player may want the samples: the kept clip is decoded again.
  engine::Audio::Close();
  auto full = AudioClip::Load("d");
  ASSERT_NE(full, nullptr);
  // Samples are stored interleaved: 0.3 s at 22050 Hz is 6615 frames, so two channels make 13230
  // values.
  EXPECT_EQ(full->samples.size(), static_cast<size_t>(2 * full->frames()));
  EXPECT_EQ(full->frames(), silent->frames());
  // The full clip has taken the place of the silent one, so a further Load does not decode a third
  // time.
  EXPECT_EQ(AudioClip::Load("d"), full);
}

}  // namespace
