// A sound instance's play and its clean-up once its variation has finished.
#include "render/audio/Sfx.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "render/LooksRandom.h"

namespace glyphrun {

// Plays one of several audio sources as a single sound and destroys its own object when that
// source is done. ReadFields stores the settings and the child names, Awake resolves them to
// sources and records their volumes, and Play picks one source, which the other controls then act
// on. Awake must come before Play, which otherwise finds no variations and destroys the object.
// Sequential picks share a counter across instances with the same id.
template <>
struct EnumNames<Sfx::VariationMode> {
  using E = Sfx::VariationMode;
  // ReadFields looks up the template's mode text here, so a new mode needs its pair before a
  // template can name it.
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Sequential, u"Sequential"},
                                                                  {E::Randomize, u"Randomize"}};
};

void Sfx::ReadFields(const engine::TemplateFields& fields) {
  id = fields.String("id");
  if (auto raw = fields.Raw("mode")) {
    if (auto m = TryEnumFromName<VariationMode>(*raw)) {
      mode = *m;
    } else {
      // The mode keeps the value it had, which is Sequential by default.
      Utils::LogError(u"Sound " + id + u" has an unknown variation mode '" + *raw + u"'");
    }
  }
  rndPitchMin = fields.Float("rndPitchMin", 1);
  rndPitchMax = fields.Float("rndPitchMax", 1);
  startTime = fields.Float("startTime", 0);
  // Only names are kept at this point; Awake looks up the child objects.
  variationNames_.clear();
  for (const std::u16string& name : fields.Array("sfxSourceVariations")) {
    variationNames_.push_back(engine::Utf16ToUtf8(name));
  }
}

void Sfx::Awake() {
  if (sfxSourceVariations.empty()) {
    if (variationNames_.empty()) {
      for (engine::AudioSource* s : gameObject().GetComponents<engine::AudioSource>()) {
        sfxSourceVariations.emplace_back(s);
      }
    } else {
      for (const std::string& name : variationNames_) {
        engine::GameObject* child = gameObject().FindInChildren(name);
        engine::AudioSource* s = child ? child->GetComponent<engine::AudioSource>() : nullptr;
        if (!s) {
          Utils::LogError(u"Sound " + id + u" names a variation '" + engine::Utf8ToUtf16(name) +
                          u"' that has no audio source");
          continue;
        }
        sfxSourceVariations.emplace_back(s);
      }
    }
  }
  defaultVolumes.clear();
  // An empty source still adds a 0, so both lists stay the same length and one index fits both.
  for (const auto& s : sfxSourceVariations) defaultVolumes.push_back(s ? s->volume() : 0.0f);
}

void Sfx::Update() {
  // currentSfx is empty until Play, so a waiting instance is not removed. A paused one is kept by
  // the flag, and a stopped one goes on the next Update.
  if (currentSfx && !currentSfx->isPlaying() && !isPaused) engine::World::Get().Destroy(&gameObject());
}

void Sfx::Play(float delay, float volume) {
  const int n = static_cast<int>(sfxSourceVariations.size());
  if (n == 0) {
    Utils::LogWarning(u"No clips to play for Sfx " + engine::Utf8ToUtf16(name()));
    // Update would never remove this object, since currentSfx stays empty.
    engine::World::Get().Destroy(&gameObject());
    return;
  }
  int index = 0;
  if (mode == VariationMode::Sequential) {
    // Starting at -1 makes the first pick 0; with 3 variations the picks run 0, 1, 2, 0. The
    // unsigned remainder keeps the index in range even after the counter turns negative.
    auto it = sequentialIndexes.try_emplace(id, -1).first;
    // Wraps through unsigned values: the counter runs for the whole process.
    it->second = static_cast<int32_t>(static_cast<uint32_t>(it->second) + 1u);
    index = static_cast<int>(static_cast<uint32_t>(it->second) % static_cast<uint32_t>(n));
  } else if (mode == VariationMode::Randomize) {
    // Drawn apart from the run's source: a sound that ships or plays never moves a seeded run.
    index = LooksRandom::Get().Range(0, n);
  }
  currentSfx = engine::At(sfxSourceVariations, index);
  currentDefaultVolume = engine::At(defaultVolumes, index);
  engine::AudioSource& source = *currentSfx;
  source.SetPitch(LooksRandom::Get().Range(rndPitchMin, rndPitchMax));
  source.SetVolume(currentDefaultVolume * volume);
  if (startTime > 0) source.SetTime(startTime);
  if (delay > 0) {
    source.PlayDelayed(delay);
  } else {
    source.Play();
  }
}

void Sfx::Stop() {
  if (currentSfx) currentSfx->Stop();
}

void Sfx::Pause() {
  // Without the flag, Update could take the silent source for a finished one and destroy the
  // object.
  isPaused = true;
  if (currentSfx) currentSfx->Pause();
}

void Sfx::UnPause() {
  isPaused = false;
  if (currentSfx) currentSfx->UnPause();
}

void Sfx::SetPitch(float pitch) {
  if (currentSfx) currentSfx->SetPitch(pitch);
}

void Sfx::SetVolume(float volume) {
  // Scales the variation's own volume, not the present one, so repeated calls do not add up: 0.5
  // at 0.8 gives 0.4 each time.
  if (currentSfx) currentSfx->SetVolume(currentDefaultVolume * volume);
}

}  // namespace glyphrun
