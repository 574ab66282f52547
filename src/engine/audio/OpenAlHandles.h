// Owning wrappers of OpenAL Soft's device, context, buffer and source names: move-only,
// each released exactly once. Buffers and sources need their context current.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <utility>

namespace engine {

// Each wrapper holds one handle and gives it back in its destructor. A move leaves null or 0
// behind, which marks an empty wrapper, so only the final holder releases; declaring the moves
// also rules out copies. Order between wrappers is up to their owner: sources and buffers go
// before the context, and the context before the device.
class AlDevice {
 public:
  AlDevice() = default;
  explicit AlDevice(ALCdevice* device) : device_(device) {}
  AlDevice(AlDevice&& o) noexcept : device_(std::exchange(o.device_, nullptr)) {}
  AlDevice& operator=(AlDevice&& o) noexcept {
    // Without this check a self-move would close the device and leave the wrapper empty.
    if (this != &o) {
      Reset();
      device_ = std::exchange(o.device_, nullptr);
    }
    return *this;
  }
  ~AlDevice() { Reset(); }
  [[nodiscard]] ALCdevice* get() const { return device_; }
  explicit operator bool() const { return device_ != nullptr; }

 private:
  void Reset() {
    // OpenAL will not close a device that still has contexts or buffers, so those have to be gone
    // by now.
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
  }
  ALCdevice* device_ = nullptr;
};

class AlContext {
 public:
  AlContext() = default;
  explicit AlContext(ALCcontext* context) : context_(context) {}
  AlContext(AlContext&& o) noexcept : context_(std::exchange(o.context_, nullptr)) {}
  AlContext& operator=(AlContext&& o) noexcept {
    if (this != &o) {
      Reset();
      context_ = std::exchange(o.context_, nullptr);
    }
    return *this;
  }
  ~AlContext() { Reset(); }
  [[nodiscard]] ALCcontext* get() const { return context_; }
  explicit operator bool() const { return context_ != nullptr; }

 private:
  void Reset() {
    if (!context_) return;
    // A context should not be destroyed while current, so it is detached first. If another context
    // is current, that one is left in place.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  ALCcontext* context_ = nullptr;
};

// A buffer or source name; Delete is alDeleteBuffers or alDeleteSources.
template <void (*Delete)(ALsizei, const ALuint*)>
class AlName {
 public:
  AlName() = default;
  explicit AlName(ALuint id) : id_(id) {}
  AlName(AlName&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  AlName& operator=(AlName&& o) noexcept {
    if (this != &o) {
      Reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  ~AlName() { Reset(); }
  [[nodiscard]] ALuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  void Reset() {
    // 0 marks an empty wrapper, so a moved-from one deletes nothing.
    if (id_) Delete(1, &id_);
    id_ = 0;
  }
  ALuint id_ = 0;
};

// Gives the template a plain function of exactly its parameter's type, whatever linkage or calling
// convention the OpenAL headers declare.
inline void DeleteAlBuffer(ALsizei n, const ALuint* ids) {
  alDeleteBuffers(n, ids);
}
inline void DeleteAlSource(ALsizei n, const ALuint* ids) {
  alDeleteSources(n, ids);
}
using AlBuffer = AlName<DeleteAlBuffer>;
using AlSource = AlName<DeleteAlSource>;

}  // namespace engine
