// Shading the cells around the ring's edge by their distance from it.
#include "render/sprites/GrowingRingSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "foundation/AdditionalSettings.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/GrowingRingAnimator.h"

namespace glyphrun {

// Draws a ring by measuring how far each cell in a box around the centre lies from the ring's edge
// and picking a block glyph from that distance. Enabling hides the ring until its first Update,
// and Start passes the template's speed to the animator on the same object, which then changes
// radius and thickness between draws.
void GrowingRingSprite::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  animatorSpeed = f.Float("animatorSpeed", animatorSpeed);
  radius = f.Float("radius", radius);
  thickness = f.Float("thickness", thickness);
  centerX = f.Float("centerX", centerX);
  centerY = f.Float("centerY", centerY);
  scaleY = f.Float("scaleY", scaleY);
}

void GrowingRingSprite::OnEnable() {
  skipDraw = true;
}

void GrowingRingSprite::Start() {
  if (auto* animator = GetComponent<GrowingRingAnimator>()) animator->speed = animatorSpeed;
}

void GrowingRingSprite::Update() {
  skipDraw = false;
}

void GrowingRingSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // A NaN radius gets past this line, since comparing it with 0.25 is false; the finite test after
  // it stops it before it is turned into cell bounds.
  if (!gameObject().activeInHierarchy() || skipDraw || radius < 0.25f) return;
  // NaN sizes draw nothing either.
  if (!std::isfinite(radius) || !std::isfinite(thickness)) return;
  const engine::Color color =
      AdditionalSettings::isScreenFlash() ? ColorConstants::white : ColorConstants::grey;
  const float cx = centerX + static_cast<float>(offsetX) - static_cast<float>(pivotX);
  const float cy = centerY + static_cast<float>(offsetY) - static_cast<float>(pivotY);
  // Rounding outwards is enough for the soft rim: the first column beyond the box is at least 1
  // past the edge, and shading ends at 0.75. For rows this holds while scaleY is at most 1.
  const int x0 = std::max(0, engine::Mathf::FloorToInt(cx - radius));
  const int x1 = std::min(r.width - 1, engine::Mathf::CeilToInt(cx + radius));
  const int y0 = std::max(0, engine::Mathf::FloorToInt(cy - radius));
  const int y1 = std::min(r.height - 1, engine::Mathf::CeilToInt(cy + radius));
  for (int column = x0; column <= x1; ++column) {
    for (int row = y0; row <= y1; ++row) {
      const float dx = cx - static_cast<float>(column);
      // Dividing by scaleY stretches row distances: at 0.58, 2.9 rows count as 5 columns, so the
      // ring spans fewer rows than columns.
      const float dy = (cy - static_cast<float>(row)) / scaleY;
      const float dist = std::sqrt(dx * dx + dy * dy);
      const float e = dist - radius;
      char16_t shade = 0;
      if (e < 0) {
        // With radius 5 and thickness 2, f is dist - 4: the solid band runs from 4 up to 5, and
        // the inner fade goes through three shades down to 3.25.
        const float f = dist - (radius - thickness) - 1;
        if (f >= 0) {
          shade = u'\u2588';
        } else if (f >= -0.25f) {
          shade = u'\u2593';
        } else if (f >= -0.5f) {
          shade = u'\u2592';
        } else if (f >= -0.75f) {
          shade = u'\u2591';
        }
      } else if (e < 0.25f) {
        shade = u'\u2593';
      } else if (e < 0.5f) {
        shade = u'\u2592';
      } else if (e < 0.75f) {
        shade = u'\u2591';
      }
      // Cells in the hole or beyond the rim keep what was drawn there before.
      if (shade == 0) continue;
      if (AsciiCellProcedural* cell = r.GetCell(column, row)) {
        cell->SetValue(SpecialSymbols::Map(shade), color);
        cell->unicodeValue = 0;
      }
    }
  }
}

}  // namespace glyphrun
