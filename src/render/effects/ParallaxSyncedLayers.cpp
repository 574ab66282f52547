// The subtractions accumulate down the list: the second sprite is offset from the first.
#include "render/effects/ParallaxSyncedLayers.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/sprites/TilingAsciiSprite.h"

namespace glyphrun {

// Extends the horizontal parallax to further sprites; the vertical update is inherited and moves
// only the main one. ReadFields collects paths and ratios, Awake resolves the paths to handles,
// and UpdateParallaxX derives the other scrolls from the main sprite's new one.
void ParallaxSyncedLayers::ReadFields(const engine::TemplateFields& f) {
  ParallaxLayer::ReadFields(f);
  if (!f.Has("additionalLayers")) return;
  additionalLayers.clear();
  for (const engine::TemplateFields& record : f.Records("additionalLayers")) {
    AdditionalLayer layer;
    layer.spritePath = engine::Utf16ToUtf8(record.String("sprite"));
    layer.ratio = record.Float("ratio", layer.ratio);
    additionalLayers.push_back(std::move(layer));
  }
}

void ParallaxSyncedLayers::Awake() {
  ParallaxLayer::Awake();
  for (AdditionalLayer& layer : additionalLayers) {
    // A sprite already assigned is kept, and an entry without a path is skipped without an error.
    if (layer.sprite || layer.spritePath.empty()) continue;
    if (engine::GameObject* target = gameObject().Find(layer.spritePath)) {
      layer.sprite = engine::Handle<TilingAsciiSprite>(target->GetComponent<TilingAsciiSprite>());
    }
    if (!layer.sprite) {
      Utils::LogError("Synced parallax layer '" + name() + "' finds no tiling sprite at \"" +
                      layer.spritePath + "\"");
    }
  }
}

void ParallaxSyncedLayers::UpdateParallaxX() {
  // The base must run first, because the scroll read below is the one it sets.
  ParallaxLayer::UpdateParallaxX();
  const TilingAsciiSprite* own = sprite();
  if (!own) return;
  const int scroll = own->scrollX;
  int s = scroll;
  for (AdditionalLayer& layer : additionalLayers) {
    // With a main scroll of 10 and ratios 0.5 and 0.25, the steps are 5 and floor(2.5) = 2, so the
    // sprites get 5 and then 3.
    const int step = engine::Mathf::FloorToInt(layer.ratio * static_cast<float>(scroll));
    s = static_cast<int>(static_cast<uint32_t>(s) - static_cast<uint32_t>(step));
    // A missing sprite is passed over after its step is subtracted, so the layers behind it keep
    // their offsets.
    if (TilingAsciiSprite* other = layer.sprite.get()) other->scrollX = s;
  }
}

}  // namespace glyphrun
