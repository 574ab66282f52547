// Sprite text: read as a whole and as one body version, written and read again, then what
// was read drawn on a small grid, mirrored or not, at the edges and off them.
#include <memory>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiLoader.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteTestSupport.h"

namespace glyphrun::fuzz {
namespace {

constexpr int COLUMNS = 12;
constexpr int ROWS = 6;

}  // namespace

void Sprite(std::span<const uint8_t> input) {
  const std::u16string text = Text(input);
  AsciiRenderProcedural* grid = spritetest::MakeGrid(COLUMNS, ROWS);
  engine::GameObject* object = &grid->gameObject();
  auto* sprite = object->AddComponent<AsciiSprite>();
  // The sprite's own read is the read of the whole text; a text that gave no pages is read
  // again only to be written, as the sprite keeps nothing of it.
  sprite->Load(text);
  const std::unique_ptr<AsciiData> pageless = sprite->data ? nullptr : AsciiLoader::Load(text, std::nullopt, 0, -1);
  const AsciiData* whole = sprite->data ? sprite->data.get() : pageless.get();
  // One body version per input, by its length's parity: each input pays for one body read,
  // and a one-byte change of length tries the other.
  if (input.size() % 2 == 0) {
    (void)AsciiLoader::LoadV1(text, std::nullopt, 0, -1);
  } else {
    (void)AsciiLoader::LoadV2(text, std::nullopt, 1, 2);
  }
  if (whole) (void)AsciiLoader::Load(AsciiLoader::Save(whole), std::nullopt, 0, -1);

  const int frames = sprite->FrameCount();
  for (int k = 0; k < 3; ++k) {
    sprite->SetFrameIndex(frames > 0 ? (k * 7) % frames : 0);
    sprite->SetFlipX(k == 1);
    sprite->SetFlipY(k == 2);
    sprite->pivotX = k - 1;
    sprite->Draw(*grid, k * 5 - 4, k * 3 - 3);
    sprite->Draw(*grid, COLUMNS - 2, ROWS - 1, 0.5f, ColorConstants::red);
  }
  // Emptied, not destroyed: the world frees what is destroyed at a frame's end, and no frame runs.
  engine::World::Reset();
}

}  // namespace glyphrun::fuzz
