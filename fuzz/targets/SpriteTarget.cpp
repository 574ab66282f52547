// Sprite text: read as a whole and as either body version, written and read again, then what
// was read drawn on a small grid, mirrored or not, at the edges and off them.
#include <memory>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ColorConstants.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiLoader.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun::fuzz {
namespace {

constexpr int COLUMNS = 12;
constexpr int ROWS = 6;

AsciiRenderProcedural* MakeGrid(engine::GameObject& object) {
  engine::Screen::SetSize(COLUMNS * 12, ROWS * 24);
  auto* r = object.AddComponent<AsciiRenderProcedural>();
  AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  r->cellTemplates.push_back(cell);
  r->bestFitMinCloumns = r->bestFitMaxColumns = COLUMNS;
  r->bestFitMinRows = r->bestFitMaxRows = ROWS;
  engine::World::Get().Frame(1.0f / 60.0f);
  return r;
}

}  // namespace

void Sprite(std::span<const uint8_t> input) {
  const std::u16string text = Text(input);
  const std::unique_ptr<AsciiData> whole = AsciiLoader::Load(text, std::nullopt, 0, -1);
  (void)AsciiLoader::LoadV1(text, std::nullopt, 0, -1);
  (void)AsciiLoader::LoadV2(text, std::nullopt, 1, 2);
  if (whole) (void)AsciiLoader::Load(AsciiLoader::Save(whole.get()), std::nullopt, 0, -1);

  engine::World& world = engine::World::Get();
  engine::GameObject* object = world.CreateGameObject("FuzzedSprite");
  AsciiRenderProcedural* grid = MakeGrid(*object);
  auto* sprite = object->AddComponent<AsciiSprite>();
  sprite->Load(text);
  const int frames = sprite->FrameCount();
  for (int k = 0; k < 3; ++k) {
    sprite->SetFrameIndex(frames > 0 ? (k * 7) % frames : 0);
    sprite->SetFlipX(k == 1);
    sprite->SetFlipY(k == 2);
    sprite->pivotX = k - 1;
    sprite->Draw(*grid, k * 5 - 4, k * 3 - 3);
    sprite->Draw(*grid, COLUMNS - 2, ROWS - 1, 0.5f, ColorConstants::red);
  }
  world.DestroyImmediate(object);
}

}  // namespace glyphrun::fuzz
