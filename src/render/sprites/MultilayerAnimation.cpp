// Driving the layer animations along with the base one.
#include "render/sprites/MultilayerAnimation.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"

namespace glyphrun {

void MultilayerAnimation::ReadFields(const engine::TemplateFields& f) {
  AsciiAnimation::ReadFields(f);
  if (f.Has("additionalLayers")) {
    layerPaths_.clear();
    for (const std::u16string& path : f.Array("additionalLayers"))
      layerPaths_.push_back(engine::Utf16ToUtf8(path));
  }
}

void MultilayerAnimation::Awake() {
  AsciiAnimation::Awake();
  for (const std::string& path : layerPaths_) {
    engine::GameObject* target = path.empty() ? nullptr : gameObject().Find(path);
    AsciiAnimation* layer = target ? target->GetComponent<AsciiAnimation>() : nullptr;
    if (!layer) Utils::LogError("Layered animation '" + name() + "' finds no animation at \"" + path + "\"");
    additionalLayers.emplace_back(layer);
  }
  layerPaths_.clear();
}

void MultilayerAnimation::Start() {
  AsciiAnimation::Start();
  OnLoop.Subscribe(this, [this](AsciiAnimation&) { HandleLoop(); });
}

template <class F>
void MultilayerAnimation::ForEachLayer(F&& f) {
  // A layer list that leads back to this animation would play it again without end.
  if (walking_) return;
  walking_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{walking_};
  for (size_t k = 0; k < additionalLayers.size(); ++k) {
    AsciiAnimation* layer = additionalLayers[k].get();
    if (layer && layer != this) f(*layer);
  }
}

void MultilayerAnimation::Play() {
  AsciiAnimation::Play();
  ForEachLayer([](AsciiAnimation& layer) { layer.Play(); });
}

void MultilayerAnimation::Stop() {
  AsciiAnimation::Stop();
  ForEachLayer([](AsciiAnimation& layer) { layer.Stop(); });
}

void MultilayerAnimation::Pause() {
  AsciiAnimation::Pause();
  ForEachLayer([](AsciiAnimation& layer) { layer.Pause(); });
}

void MultilayerAnimation::HandleLoop() {
  // Raised before the wrapped time is stored, so this is the time just before the wrap.
  const float t = elapsedTime;
  ForEachLayer([t](AsciiAnimation& layer) {
    if (layer.looping) {
      layer.SetElapsedTime(t);
    } else {
      layer.Stop();
      layer.Play();
    }
  });
}

}  // namespace glyphrun
