// Decoding through libsndfile's virtual I/O over the asset's bytes.
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <cstring>
#include <map>
#include <mutex>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"

namespace engine {

namespace {

// Turns the bytes of a sound asset into 16-bit samples and keeps finished clips by path. Load
// looks in the cache, fetches the bytes and passes them to Decode, where libsndfile reads them
// through the callbacks below as if they were a file. Those callbacks share this struct, which
// only borrows the bytes, so they must outlive the decoding. The mutex guards the cache, not the
// decoding.
struct MemoryFile {
  const std::vector<std::uint8_t>* bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size());
}

// Keeps position within 0..size, which Read relies on; a target outside gives -1 and moves
// nothing. With 100 bytes, SEEK_END and -10 give 90.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(f->bytes->size());
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = f->position;
  if (whence == SEEK_END) base = size;
  const sf_count_t target = base + offset;
  if (target < 0 || target > size) return -1;
  f->position = target;
  return f->position;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(f->bytes->size());
  if (count <= 0 || f->position >= size) return 0;
  // Shortens the last read: at position 90 of 100, a request for 64 gives 10 bytes, and the next
  // one 0.
  const sf_count_t n = std::min(count, size - f->position);
  std::memcpy(out, f->bytes->data() + f->position, static_cast<size_t>(n));
  f->position += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t Tell(void* user) {
  return static_cast<MemoryFile*>(user)->position;
}

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}
// The transparent std::less<> lets Load look up a string_view without building a string.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
  return cache;
}

}  // namespace

std::vector<std::int16_t> AudioClip::MonoSamples() const {
  // A clip decoded without keepSamples has a frame count but no samples, so it must return before
  // the loop indexes them.
  if (channels <= 1 || samples.empty()) return samples;
  std::vector<std::int16_t> mono(static_cast<size_t>(frames()));
  for (size_t i = 0; i < mono.size(); ++i) {
    int sum = 0;
    for (int c = 0; c < channels; ++c)
      sum += samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
    // The int sum holds what 16 bits cannot: 30000 and 20000 add up to 50000, and their mean of
    // 25000 fits again.
    mono[i] = static_cast<std::int16_t>(sum / channels);
  }
  return mono;
}

std::shared_ptr<const AudioClip> AudioClip::Decode(const std::vector<std::uint8_t>& bytes,
                                                   std::string clipName, std::string& error,
                                                   bool keepSamples) {
  MemoryFile file{&bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> sf(sf_open_virtual(&io, SFM_READ, &info, &file));
  if (!sf) {
    // With no handle to ask, a null argument gives libsndfile's error for the failed open.
    error = std::string("not a sound file that can be read (") + sf_strerror(nullptr) + ")";
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2) {
    error = std::to_string(info.channels) + " channels (sounds have one or two)";
    return nullptr;
  }
  if (info.samplerate < 1000 || info.samplerate > 192000) {
    error = "unusable sample rate " + std::to_string(info.samplerate);
    return nullptr;
  }
  const auto maxFrames = static_cast<sf_count_t>(MAX_SECONDS * info.samplerate);
  // Refuses by the header's count before anything is decoded; the loop below checks again by what
  // was really read.
  if (info.frames < 0 || info.frames > maxFrames) {
    error = "longer than " + std::to_string(static_cast<int>(MAX_SECONDS)) + " seconds";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(clipName);
  clip->channels = info.channels;
  clip->sampleRate = info.samplerate;
  // Read in blocks: a header may claim more frames than the data holds.
  constexpr sf_count_t BLOCK = 4096;
  std::vector<std::int16_t> block(static_cast<size_t>(BLOCK * info.channels));
  while (true) {
    // Counts frames, not samples: a full stereo block is 4096 frames and 8192 values, hence the
    // factor of channels in the insert.
    const sf_count_t got = sf_readf_short(sf.get(), block.data(), BLOCK);
    if (got <= 0) break;
    if (keepSamples)
      clip->samples.insert(clip->samples.end(), block.begin(), block.begin() + got * info.channels);
    // Counted even when the samples are dropped, so such a clip still knows its length.
    clip->frameCount += got;
    if (clip->frameCount > maxFrames) {
      error = "longer than " + std::to_string(static_cast<int>(MAX_SECONDS)) + " seconds";
      return nullptr;
    }
  }
  if (clip->frameCount == 0) {
    error = "no samples";
    return nullptr;
  }
  // The cache keeps every clip for good: without this a track keeps up to half again its size
  // in growth room.
  clip->samples.shrink_to_fit();
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view assetPath) {
  const bool keepSamples = Audio::Recording() == nullptr;
  {
    std::lock_guard lock(CacheMutex());
    auto it = Cache().find(assetPath);
    // An entry cached without samples does not serve once they are wanted; it is decoded again and
    // replaced below.
    if (it != Cache().end() && (!keepSamples || !it->second->samples.empty())) return it->second;
  }
  // The lock is free during loading and decoding, so two threads may decode the same path; the
  // later one replaces the entry, and both get a usable clip.
  const auto bytes = Assets::LoadBytes(assetPath);
  if (!bytes) {
    Log::Write(LogSeverity::Error, "Sound clip not found: " + std::string(assetPath));
    return nullptr;
  }
  std::string error;
  auto clip = Decode(*bytes, std::string(assetPath), error, keepSamples);
  // Failures are not cached, so the next Load of this path tries again.
  if (!clip) {
    Log::Write(LogSeverity::Error, "Sound clip " + std::string(assetPath) + ": " + error);
    return nullptr;
  }
  std::lock_guard lock(CacheMutex());
  auto& kept = Cache()[std::string(assetPath)];
  kept = std::move(clip);
  return kept;
}

// Clips still held elsewhere live on through their shared pointers.
void AudioClip::ClearCache() {
  std::lock_guard lock(CacheMutex());
  Cache().clear();
}

}  // namespace engine
