// One sound: the component on a sound's template and on each playing instance. It holds the
// variations (audio sources), picks one per play in order or at random, sets its pitch and
// volume, and removes its object once the chosen source has finished.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class AudioSource;
}

namespace glyphrun {

class Sfx : public engine::Component {
 public:
  enum class VariationMode : int32_t { Sequential = 0, Randomize = 1 };

  std::u16string id;
  VariationMode mode = VariationMode::Sequential;
  float rndPitchMin = 1;
  float rndPitchMax = 1;
  // When empty, every audio source of the object, in order. Templates name child objects
  // whose source is a variation ("sfxSourceVariations:[Low,High]").
  std::vector<engine::Handle<engine::AudioSource>> sfxSourceVariations;
  float startTime = 0;
  std::vector<float> defaultVolumes;
  float currentDefaultVolume = 0;
  engine::Handle<engine::AudioSource> currentSfx;
  bool isPaused = false;

  // The last sequential variation per id, shared by every instance of the id.
  static inline std::map<std::u16string, int32_t, std::less<>> sequentialIndexes;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

  void Play(float delay, float volume);
  void Stop();
  void Pause();
  void UnPause();
  void SetPitch(float pitch);
  // The source's volume := currentDefaultVolume × volume.
  void SetVolume(float volume);

 private:
  std::vector<std::string> variationNames_;
};

}  // namespace glyphrun
