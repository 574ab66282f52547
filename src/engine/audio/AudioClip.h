// A decoded sound: 16-bit PCM, one or two channels, read once per asset by libsndfile
// (OGG Vorbis, WAV and the other formats it knows) and shared by every source that plays it.
// While only the silent recording output is open, clips keep their length but not their
// samples: nothing would read them, and the music alone is megabytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Longer clips are refused: a broken or hostile file must not claim unbounded memory.
  static constexpr double MAX_SECONDS = 600;

  std::string name;  // the asset path, or what the caller named it
  int channels = 1;
  int sampleRate = 44100;
  std::int64_t frameCount = 0;
  std::vector<std::int16_t> samples;  // interleaved; empty when decoded without them

  [[nodiscard]] std::int64_t frames() const { return frameCount; }
  // Seconds at pitch 1.
  [[nodiscard]] float length() const {
    return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate) : 0.0f;
  }
  // One channel: the channels averaged (empty without samples).
  [[nodiscard]] std::vector<std::int16_t> MonoSamples() const;

  // Decodes a file's bytes; null with the reason in error for anything it cannot read. The
  // samples are read (and checked) either way; keepSamples says whether they are kept.
  [[nodiscard]] static std::shared_ptr<const AudioClip> Decode(const std::vector<std::uint8_t>& bytes,
                                                               std::string clipName, std::string& error,
                                                               bool keepSamples = true);
  // By asset path, decoded once and kept; with its samples unless the recording output is the
  // open one (a clip kept without them is decoded again once a device wants them). Missing or
  // undecodable: null and one logged error.
  [[nodiscard]] static std::shared_ptr<const AudioClip> Load(std::string_view assetPath);
  // Forgets the decoded clips (tests); sources keep the ones they hold.
  static void ClearCache();
};

}  // namespace engine
