// Sound files for audio tests: a sine tone written as a 16-bit WAV with libsndfile.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace testsupport {

// False when the file could not be written.
inline bool WriteTone(const std::filesystem::path& file, double seconds, double frequency = 440,
                      int channels = 1, int sampleRate = 22050, double amplitude = 0.5) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!sf) return false;
  const auto frames = static_cast<sf_count_t>(seconds * sampleRate);
  std::vector<float> data(static_cast<size_t>(frames * channels));
  for (sf_count_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(i) / sampleRate);
    for (int c = 0; c < channels; ++c) data[static_cast<size_t>(i * channels + c)] = static_cast<float>(v);
  }
  const bool ok = sf_writef_float(sf, data.data(), frames) == frames;
  sf_close(sf);
  return ok;
}

}  // namespace testsupport
