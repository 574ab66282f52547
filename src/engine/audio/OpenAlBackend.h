// The sound device through OpenAL Soft: one device and context, a buffer per clip (and a
// one-channel one for positioned sources), a source per voice.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend : public AudioBackend {
 public:
  struct Core;

  // The default device (or what ALSOFT_DRIVERS and ALSOFT_CONF select); null with the
  // reason in error when none opens.
  [[nodiscard]] static std::unique_ptr<OpenAlBackend> Open(std::string& error);
  ~OpenAlBackend() override;

  [[nodiscard]] std::unique_ptr<AudioVoice> CreateVoice() override;
  [[nodiscard]] const char* Name() const override { return "OpenAL Soft"; }

 private:
  explicit OpenAlBackend(std::shared_ptr<Core> core);
  std::shared_ptr<Core> core_;
};

}  // namespace engine
