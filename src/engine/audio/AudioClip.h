// A decoded sound: 16-bit PCM, one or two channels, read once per asset by libsndfile
// (OGG Vorbis, WAV and the other formats it knows) and shared by every source that plays it.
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
  std::vector<std::int16_t> samples;  // interleaved

  [[nodiscard]] std::int64_t frames() const {
    return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
  }
  // Seconds at pitch 1.
  [[nodiscard]] float length() const {
    return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate) : 0.0f;
  }
  // One channel: the channels averaged.
  [[nodiscard]] std::vector<std::int16_t> MonoSamples() const;

  // Decodes a file's bytes; null with the reason in error for anything it cannot read.
  [[nodiscard]] static std::shared_ptr<const AudioClip> Decode(const std::vector<std::uint8_t>& bytes,
                                                               std::string clipName, std::string& error);
  // By asset path, decoded once and kept. Missing or undecodable: null and one logged error.
  [[nodiscard]] static std::shared_ptr<const AudioClip> Load(std::string_view assetPath);
  // Forgets the decoded clips (tests); sources keep the ones they hold.
  static void ClearCache();
};

}  // namespace engine
