// Feeding the shared fire simulation from the flame sprite's cells.
#include "render/sprites/AsciiSpritePPFlame.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/FireSimulation.h"

namespace glyphrun {

void AsciiSpritePPFlame::ApplyShading(AsciiRenderProcedural& r, AsciiData::Page& /*page*/,
                                      const CellGrid<int>& data, int i, int j, int x, int y) {
  FireSimulation* fire = fireSimulation.get();
  if (!fire) {
    fire = engine::World::Get().CreateGameObject("FireSimulation")->AddComponent<FireSimulation>();
    fire->Initialize(r.width, r.height);
    fire->RegisterWith(r);
    fireSimulation = engine::Handle<FireSimulation>(fire);
  }
  // Spaces and empty cells never burn.
  const int glyph = data.At(i, j);
  if (glyph == -1 || glyph == 32 || r.IsClipped(x, y)) return;
  fire->SetFireEmitter({x, y});
}

}  // namespace glyphrun
