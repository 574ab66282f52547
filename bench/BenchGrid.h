// What the screen benches share: a fresh engine with every component type, a 92 x 27 grid of
// 12 x 24 cells and the pointer over it.
#pragma once

#include "app/ComponentTypes.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"

namespace benchgrid {

struct BenchGrid {
  glyphrun::AsciiRenderProcedural* grid = nullptr;
  glyphrun::AsciiMouse* mouse = nullptr;
};

inline BenchGrid MakeBenchGrid() {
  engine::ResetEngineForTests();
  engine::Clock::UseFake();
  engine::Screen::SetSize(92 * 12, 27 * 24);
  glyphrun::RegisterComponentTypes();
  engine::World& world = engine::World::Get();
  BenchGrid b;
  b.grid = world.CreateGameObject("Grid")->AddComponent<glyphrun::AsciiRenderProcedural>();
  glyphrun::AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  cell.material = "Fonts/Grid12x24";
  b.grid->cellTemplates.push_back(cell);
  b.mouse = world.CreateGameObject("Mouse")->AddComponent<glyphrun::AsciiMouse>();
  return b;
}

}  // namespace benchgrid
