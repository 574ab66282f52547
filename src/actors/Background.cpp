// Collecting and drawing a backdrop. The depth order is a stable sort on depths counted in
// thousandths (truncated): depths closer than that keep their authored order, and the
// comparison stays a strict weak ordering, which a difference truncated pairwise is not.
#include "actors/Background.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/effects/ParallaxLayer.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/TilingAsciiSprite.h"

namespace glyphrun {

void Background::Awake() {
  parallaxLayers.clear();
  for (ParallaxLayer* layer : gameObject().GetComponentsInChildren<ParallaxLayer>(true))
    parallaxLayers.emplace_back(layer);
  std::vector<std::pair<int64_t, AsciiSprite*>> byDepth;
  for (AsciiSprite* sprite : gameObject().GetComponentsInChildren<AsciiSprite>(true)) {
    if (!sprite->includeInQuestBG) continue;
    sprite->EnsureLoaded();
    const double z = sprite->gameObject().transform().localPosition.z;
    byDepth.emplace_back(static_cast<int64_t>(std::trunc(z * 1000.0)), sprite);
  }
  std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  sprites.clear();
  for (const auto& [depth, sprite] : byDepth) sprites.emplace_back(sprite);
}

int Background::SceneryOffsetX(int gridWidth) {
  const int d = gridWidth - BASE_COLUMNS;
  return d >= 0 ? d / 2 : -((-d + 1) / 2);
}

void Background::Draw(AsciiRenderProcedural& r, int screenOffsetX, int screenOffsetY, int parallaxX,
                      int parallaxY) {
  if (!gameObject().activeInHierarchy() || !enabled()) return;
  for (const auto& layer : parallaxLayers) {
    if (ParallaxLayer* l = layer.get()) {
      l->SetParallaxX(parallaxX + r.width / 2 - 24);
      l->SetParallaxY(parallaxY);
    }
  }
  const int sceneryX = screenOffsetX + SceneryOffsetX(r.width);
  for (const auto& handle : sprites) {
    AsciiSprite* sprite = handle.get();
    if (!sprite || !sprite->enabled() || !sprite->gameObject().activeInHierarchy()) continue;
    const bool tiling = dynamic_cast<TilingAsciiSprite*>(sprite) != nullptr;
    sprite->Draw(r, tiling ? screenOffsetX : sceneryX, screenOffsetY);
  }
}

}  // namespace glyphrun
