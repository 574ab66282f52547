// Finding the marker of an accessory in the host's drawn area and drawing the accessory.
#include "render/sprites/SpriteAccessory.h"

#include <algorithm>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SeasonalEvents.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

// Listens to a host sprite's draw event, searches the area the host covers for a marker glyph and
// draws another sprite on it. Awake finds the accessory and then calls SetSprite, which subscribes
// HandleDraw to the sprite on the same object; OnDestroy unsubscribes through the same method. The
// search reads the grid's cells, not the host's page, so it sees whatever glyphs stand there once
// the host has drawn.
void SpriteAccessory::ReadFields(const engine::TemplateFields& f) {
  pivotSymbol = f.String("pivotSymbol", pivotSymbol);
  replacementSymbol = f.String("replacementSymbol", replacementSymbol);
  specificEventId = f.String("specificEventId", specificEventId);
  ignoreTint = f.Bool("ignoreTint", ignoreTint);
  searchOffsetX = f.Int("searchOffsetX", searchOffsetX);
  searchOffsetY = f.Int("searchOffsetY", searchOffsetY);
  searchOffsetWidth = f.Int("searchOffsetWidth", searchOffsetWidth);
  searchOffsetHeight = f.Int("searchOffsetHeight", searchOffsetHeight);
  accessoryPath_ = engine::Utf16ToUtf8(f.String("accessorySprite"));
  playAnimationOnFirstDraw = f.Bool("playAnimationOnFirstDraw", playAnimationOnFirstDraw);
  syncFrameIndex = f.Bool("syncFrameIndex", syncFrameIndex);
  ReadColorField(f, "tint", tint_);
}

void SpriteAccessory::Awake() {
  // A handle that is already set wins over the template's path. A path that finds nothing is
  // logged, and HandleDraw then returns early for want of an accessory.
  if (!accessorySprite && !accessoryPath_.empty()) {
    engine::GameObject* target = gameObject().Find(accessoryPath_);
    if (auto* s = target ? target->GetComponent<AsciiSprite>() : nullptr) {
      accessorySprite = engine::Handle<AsciiSprite>(s);
    } else {
      Utils::LogError("Accessory '" + name() + "' finds no sprite at \"" + accessoryPath_ + "\"");
    }
  }
  SetSprite(GetComponent<AsciiSprite>());
}

void SpriteAccessory::OnDestroy() {
  SetSprite(nullptr);
}

AsciiSprite* SpriteAccessory::Sprite() const {
  return mySprite_.get();
}

void SpriteAccessory::SetSprite(AsciiSprite* host) {
  // Has to come before the two members are overwritten, as both are needed to remove the old
  // registration. A handler left behind would go on calling into this component through its
  // captured pointer.
  if (AsciiSprite* old = mySprite_.get()) old->OnDraw.Unsubscribe(subscription_);
  subscription_ = {};
  mySprite_ = engine::Handle<AsciiSprite>(host);
  if (host && alive()) {
    subscription_ = host->OnDraw.Subscribe(
        this, [this](AsciiSprite& s, AsciiRenderProcedural& r, int x, int y) { HandleDraw(s, r, x, y); });
  }
}

void SpriteAccessory::HandleDraw(AsciiSprite& host, AsciiRenderProcedural& r, int /*x*/, int /*y*/) {
  AsciiSprite* accessory = accessorySprite.get();
  const AsciiData::Page* page = host.GetCurrentPage();
  // An accessory that is (or draws) its own host would come back here without end.
  if (pivotSymbol.empty() || !accessory || !page || accessory == &host || drawing_) return;
  // The draw that starts the animation does not sync the frame index; later draws do if
  // syncFrameIndex is set. This runs before the marker search, so firstDraw is used up even when
  // no marker is found.
  if (firstDraw && playAnimationOnFirstDraw) {
    firstDraw = false;
    if (auto* animation = accessory->GetComponent<AsciiAnimation>()) animation->Play();
  } else if (syncFrameIndex) {
    accessory->SetFrameIndex(host.GetFrameIndex());
  }

  const int marker = SpecialSymbols::Map(pivotSymbol[0]);
  const int64_t areaX = static_cast<int64_t>(host.lastDrawX()) + searchOffsetX;
  const int64_t areaY = static_cast<int64_t>(host.lastDrawY()) + searchOffsetY;
  // Cells outside the grid do not count, so only the part of the area on the grid is searched.
  const int64_t x0 = std::max<int64_t>(areaX, 0);
  // The size offsets widen or shrink the page's area. For a host at x -2 with a page 10 wide and
  // no offsets, columns 0 to 7 are searched, or fewer on a narrower grid.
  const int64_t x1 = std::min<int64_t>(areaX + page->width + searchOffsetWidth, r.width);
  const int64_t y0 = std::max<int64_t>(areaY, 0);
  const int64_t y1 = std::min<int64_t>(areaY + page->height + searchOffsetHeight, r.height);
  // Goes column by column, so among several markers the one in the lowest column wins, then the
  // one in the lowest row. The others stay on the grid, since one host draw handles a single
  // marker.
  for (int64_t column = x0; column < x1; ++column) {
    for (int64_t row = y0; row < y1; ++row) {
      const int cx = static_cast<int>(column);
      const int cy = static_cast<int>(row);
      const AsciiCellProcedural* cell = r.GetCell(cx, cy);
      if (!cell || cell->GetValue() != marker) continue;
      // Done before the event check, so the marker vanishes even when the event is not running and
      // no accessory is drawn.
      if (!replacementSymbol.empty()) r.SetCell(cx, cy, SpecialSymbols::Map(replacementSymbol[0]));
      if (!specificEventId.empty()) {
        if (!SeasonalEvents::IsEventActiveAndStarted(specificEventId) ||
            !SeasonalEvents::CanPlayerSeeEvents())
          return;
      }
      // If drawing the accessory leads to another draw of the host, the nested HandleDraw sees
      // this flag and returns. Reset clears it on leaving the scope, also when the draw throws.
      drawing_ = true;
      struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
      } reset{drawing_};
      if (AsciiData::IsWhite(tint_) || ignoreTint) {
        accessory->Draw(r, cx, cy, 1.0f);
      } else {
        accessory->Draw(r, cx, cy, 1.0f, tint_);
      }
      return;
    }
  }
}

}  // namespace glyphrun
