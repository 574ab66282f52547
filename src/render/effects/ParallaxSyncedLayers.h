// A parallax layer that keeps more tiling sprites in step: each further sprite is offset
// from the one before it by its ratio of the main sprite's scroll.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/effects/ParallaxLayer.h"

namespace glyphrun {

class ParallaxSyncedLayers : public ParallaxLayer {
 public:
  struct AdditionalLayer {
    engine::Handle<TilingAsciiSprite> sprite;
    float ratio = 1;
    // On the template: the path of the object below this one that holds the sprite.
    std::string spritePath;
  };

  std::vector<AdditionalLayer> additionalLayers;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void UpdateParallaxX() override;
};

}  // namespace glyphrun
