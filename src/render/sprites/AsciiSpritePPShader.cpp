// Joining the sprite's after-draw event and walking its drawn page cell by cell.
#include "render/sprites/AsciiSpritePPShader.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Origins come from outside sums; a cell index beyond them wraps as the sprite's own sums do.
int Wrap(int64_t v) {
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

}  // namespace

void AsciiSpritePPShader::Awake() {
  mySprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
  Join();
}

void AsciiSpritePPShader::OnDestroy() {
  Leave();
}

void AsciiSpritePPShader::ToggleEventConnection() {
  if (!mySprite) return;
  Leave();
  Join();
}

void AsciiSpritePPShader::Join() {
  AsciiSprite* sprite = mySprite.get();
  if (!sprite || !alive()) return;
  subscription_ = sprite->OnDraw.Subscribe(
      this, [this](AsciiSprite& s, AsciiRenderProcedural& r, int x, int y) { HandleDraw(s, r, x, y); });
}

void AsciiSpritePPShader::Leave() {
  if (AsciiSprite* sprite = mySprite.get()) sprite->OnDraw.Unsubscribe(subscription_);
  subscription_ = {};
}

void AsciiSpritePPShader::HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int offsetX,
                                     int offsetY) {
  if (!enabled()) return;
  WalkPage(sprite, r, offsetX, offsetY);
}

void AsciiSpritePPShader::WalkPage(AsciiSprite& sprite, AsciiRenderProcedural& r, int offsetX, int offsetY) {
  AsciiData::Page* page = sprite.GetCurrentPage();
  if (!page) return;
  // The flags are those the sprite's last page draw left on the page; the page offset is not
  // added, so a shifted page is shaded at the unshifted cells.
  const CellGrid<int>& data = page->GetDataWithFlips();
  const bool fx = page->flipX;
  const bool fy = page->flipY;
  const int columns = data.width();
  const int rows = data.height();
  for (int n = 0; n < columns; ++n) {
    const int i = fx ? columns - 1 - n : n;
    const int x = Wrap(fx ? static_cast<int64_t>(offsetX) - i : static_cast<int64_t>(offsetX) + i);
    for (int m = 0; m < rows; ++m) {
      const int j = fy ? rows - 1 - m : m;
      const int y = Wrap(fy ? static_cast<int64_t>(offsetY) - j : static_cast<int64_t>(offsetY) + j);
      ApplyShading(r, *page, data, i, j, x, y);
    }
  }
}

void AsciiSpritePPShader::ApplyShading(AsciiRenderProcedural& r, AsciiData::Page& page,
                                       const CellGrid<int>& data, int i, int j, int x, int y) {
  if (data.At(i, j) == -1 || r.IsClipped(x, y)) return;
  if (AsciiCellProcedural* cell = r.GetCell(x, y)) ApplyShading(*cell, page, data, i, j, x, y);
}

}  // namespace glyphrun
