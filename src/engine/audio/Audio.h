// The owner of the audio output: the sound device through OpenAL Soft, or the silent
// recording output of headless runs, tests and machines without a device. Main thread only.
#pragma once

namespace engine {

class AudioBackend;
class RecordingBackend;

class Audio {
 public:
  enum class Output { Device, Recording };

  // Replaces the open output. Device falls back to recording, with a warning, when no device
  // opens. Voices of the old output keep it alive until they are destroyed.
  static void Open(Output output);
  static void Close();
  [[nodiscard]] static bool IsOpen();
  // The open output; opens a recording one when none is open.
  [[nodiscard]] static AudioBackend& Backend();
  // The open output when it is the recording one, else null.
  [[nodiscard]] static RecordingBackend* Recording();
};

}  // namespace engine
