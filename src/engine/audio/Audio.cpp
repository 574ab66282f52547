// The process's one audio output.
#include "engine/audio/Audio.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/RecordingBackend.h"

namespace engine {

namespace {

// Holds the one output the process plays through. Open and Close replace or drop it, and Backend
// fills an empty slot with a recording output, also after Close, while IsOpen and Recording only
// look.
std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> backend;
  return backend;
}

}  // namespace

void Audio::Open(Output output) {
  Current().reset();
  if (output == Output::Device) {
    std::string error;
    Current() = OpenAlBackend::Open(error);
    // A failed device open leaves the slot null, and control falls through to the recording
    // output.
    if (Current()) return;
    Log::Write(LogSeverity::Warning, "Sound is off: " + error);
  }
  Current() = std::make_unique<RecordingBackend>();
}

void Audio::Close() {
  Current().reset();
}

bool Audio::IsOpen() {
  return Current() != nullptr;
}

AudioBackend& Audio::Backend() {
  if (!Current()) Current() = std::make_unique<RecordingBackend>();
  return *Current();
}

RecordingBackend* Audio::Recording() {
  return dynamic_cast<RecordingBackend*>(Current().get());
}

}  // namespace engine
