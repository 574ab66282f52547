// Snow layers: speed changes re-roll the particles, draws wrap or drop the ones off the grid
// and then top the layer up (or trim it) to its particle count.
#include "render/sprites/FullScreenSnow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

namespace {

// Each layer holds its particles as vectors of position and speed: Update moves them, and drawing
// decides which stay, wrap or are added, because only the draw knows the grid's size. Drawing
// therefore changes state and uses up shared random numbers, and a second draw in one frame does
// that upkeep again. The sprite hands its simulating flag to the layers in Start and again in
// Update, before they move. A layer maps its glyph in its own Update, so one must run before a
// draw shows the chosen symbol. The draw overloads differ only in the colour they pass to
// DrawInColor.
float RandomIn(float a, float b) {
  return engine::EngineRandom::Shared().Range(a, b);
}

// Offsets and rounded positions come from templates; a sum past the int range is off the grid.
bool CellOf(int origin, int v, int& out) {
  // The sum is made in 64 bits because signed int overflow is undefined: 2147483647 + 1 becomes
  // 2147483648 here and is refused, leaving out unchanged.
  const int64_t s = static_cast<int64_t>(origin) + v;
  if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(s);
  return true;
}

// The draw origin: the pivot negated, wrapping like every other position sum.
int Negated(int v) {
  // Unsigned subtraction wraps by definition, where -v would overflow for the lowest int. A pivot
  // of 3 gives 4294967293, which converts to -3; the lowest int gives itself.
  return static_cast<int>(0u - static_cast<uint32_t>(v));
}

}  // namespace

void FullScreenSnow::Layer::ReadFields(const engine::TemplateFields& f) {
  symbol = f.String("symbol", symbol);
  particleCount = f.Int("particleCount", particleCount);
  velMinX = f.Float("velMinX", velMinX);
  velMaxX = f.Float("velMaxX", velMaxX);
  velMinY = f.Float("velMinY", velMinY);
  velMaxY = f.Float("velMaxY", velMaxY);
  ReadColorField(f, "color", color);
}

void FullScreenSnow::Layer::Update(float deltaTime) {
  // lastSymbol starts without a value, which differs from any string, so the first Update always
  // gets past this test. Only the first UTF-16 unit is mapped, and an emptied symbol keeps the
  // glyph mapped before.
  if (symbol != lastSymbol) {
    lastSymbol = symbol;
    if (!symbol.empty()) _symbol = SpecialSymbols::Map(symbol[0]);
  }
  // The two axes are compared separately, so a new horizontal range re-rolls vx and leaves vy as
  // it was. Living particles take the new range at once instead of waiting to be replaced.
  if (velMinX != lastVelMinX || velMaxX != lastVelMaxX) {
    lastVelMinX = velMinX;
    lastVelMaxX = velMaxX;
    for (engine::Vector4& p : particles) p.z = RandomIn(velMinX, velMaxX);
  }
  if (velMinY != lastVelMinY || velMaxY != lastVelMaxY) {
    lastVelMinY = velMinY;
    lastVelMaxY = velMaxY;
    for (engine::Vector4& p : particles) p.w = RandomIn(velMinY, velMaxY);
  }
  // Positions are not bounded here: x = 0.2 at speed -2 over 0.5 seconds becomes -0.8, and the
  // next draw deals with it.
  for (engine::Vector4& p : particles) {
    p.x += p.z * deltaTime;
    p.y += p.w * deltaTime;
  }
}

void FullScreenSnow::Layer::AddParticle(int gridWidth, int gridHeight) {
  // The rolls go into locals because the evaluation order of function arguments is unspecified;
  // this keeps the random sequence fixed as x, y, vx, vy.
  const float x = RandomIn(0, static_cast<float>(gridWidth) + 1);
  const float y = RandomIn(0, static_cast<float>(gridHeight) + 1);
  const float vx = RandomIn(velMinX, velMaxX);
  const float vy = RandomIn(velMinY, velMaxY);
  particles.emplace_back(x, y, vx, vy);
}

void FullScreenSnow::Layer::DrawInColor(AsciiRenderProcedural& r, int ox, int oy, const engine::Color& c) {
  const int w = r.width;
  const int h = r.height;
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  const size_t before = particles.size();
  // Walking from the back lets erase shift only elements already visited. The test reads n before
  // lowering it, so an empty vector ends at once although n is unsigned.
  for (size_t n = before; n-- > 0;) {
    engine::Vector4& p = particles[n];
    const int ix = engine::Mathf::RoundToInt(p.x);
    const int iy = engine::Mathf::RoundToInt(p.y);
    const bool inside = ix >= 0 && ix <= w && iy >= 0 && iy <= h;
    // With simulation off, a particle that leaves is gone for good, and the refill below is off as
    // well, so the layer runs empty.
    if (!inside && !simulating_) {
      particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    if (!inside) {
      // Each test looks at the old rounded values, so a corner leaver is moved on both axes.
      float x = p.x;
      float y = p.y;
      // Leaving by one side brings a particle back at the opposite side, at a random place along
      // it. With a width of 80, x = -0.6 rounds to -1 and becomes 79.4.
      if (ix < 0) x += fw, y = RandomIn(0, fh + 1);
      if (ix > w) x -= fw, y = RandomIn(0, fh + 1);
      if (iy < 0) x = RandomIn(0, fw + 1), y += fh;
      if (iy > h) x = RandomIn(0, fw + 1), y -= fh;
      const float vx = RandomIn(velMinX, velMaxX);
      const float vy = RandomIn(velMinY, velMaxY);
      p = engine::Vector4(x, y, vx, vy);
    }
    int cx = 0, cy = 0;
    // The cell comes from the rounded position taken before any wrap, so a wrapped particle shows
    // at its new place from the next draw on.
    if (CellOf(ox, ix, cx) && CellOf(oy, iy, cy)) r.SetCell(cx, cy, _symbol, c);
  }
  // A negative particleCount passes through as a negative target; the clamp on drop then just
  // empties the layer.
  const int64_t target = std::min(particleCount, MAX_PARTICLES);
  // The difference counts from the size before the loop. While simulating the loop erases nothing,
  // so that is also the current size.
  const int64_t d = target - static_cast<int64_t>(before);
  if (d < 0) {
    // With simulation off the loop may have left fewer than -d particles. From 10 with 8 erased
    // and a target of 5, d is -5 but only 2 remain, so 2 are dropped.
    const auto drop =
        static_cast<std::ptrdiff_t>(std::min<int64_t>(-d, static_cast<int64_t>(particles.size())));
    // New particles are appended, so trimming from the front removes the oldest first.
    particles.erase(particles.begin(), particles.begin() + drop);
  } else if (d > 0 && simulating_) {
    for (int64_t k = 0; k < d; ++k) AddParticle(w, h);
  }
}

void FullScreenSnow::Layer::Draw(AsciiRenderProcedural& r, int ox, int oy) {
  DrawInColor(r, ox, oy, color);
}
void FullScreenSnow::Layer::Draw(AsciiRenderProcedural& r, int ox, int oy, float colorMultiply) {
  DrawInColor(r, ox, oy, color * colorMultiply);
}
void FullScreenSnow::Layer::Draw(AsciiRenderProcedural& r, int ox, int oy, float colorMultiply,
                                 const engine::Color& tint) {
  DrawInColor(r, ox, oy, tint * color * colorMultiply);
}
void FullScreenSnow::Layer::Draw(AsciiRenderProcedural& r, int ox, int oy,
                                 const engine::Color& overrideForeground) {
  DrawInColor(r, ox, oy, overrideForeground);
}
void FullScreenSnow::Layer::Draw(AsciiRenderProcedural& r, int ox, int oy,
                                 const engine::Color& overrideForeground,
                                 const engine::Color& /*overrideBackground*/) {
  // Only a foreground colour reaches the cells, so this gives the same picture as the overload
  // without a background.
  DrawInColor(r, ox, oy, overrideForeground);
}

void FullScreenSnow::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  simulating = f.Bool("simulating", simulating);
  // A template that lists layers replaces the whole list, living particles included; one that
  // doesn't leaves the present layers alone.
  if (f.Has("layers")) {
    layers.clear();
    for (const engine::TemplateFields& record : f.Records("layers")) {
      Layer layer;
      layer.ReadFields(record);
      layers.push_back(std::move(layer));
    }
  }
}

void FullScreenSnow::Start() {
  // A new layer simulates by default, so a false flag has to arrive before the first draw, or that
  // draw would fill the layer.
  for (Layer& layer : layers) layer.SetSimulating(simulating);
}

void FullScreenSnow::Update() {
  const float dt = Utils::deltaTime();
  for (Layer& layer : layers) {
    layer.SetSimulating(simulating);
    layer.Update(dt);
  }
}

void FullScreenSnow::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  // A pivot of (3, 2) puts a particle at (10, 5) into cell (7, 3).
  for (Layer& layer : layers) layer.Draw(r, Negated(pivotX), Negated(pivotY));
}
void FullScreenSnow::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/, float colorMultiply) {
  for (Layer& layer : layers) layer.Draw(r, Negated(pivotX), Negated(pivotY), colorMultiply);
}
void FullScreenSnow::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/, float colorMultiply,
                          const engine::Color& tint) {
  for (Layer& layer : layers) layer.Draw(r, Negated(pivotX), Negated(pivotY), colorMultiply, tint);
}
void FullScreenSnow::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/,
                          const engine::Color& overrideForeground) {
  for (Layer& layer : layers) layer.Draw(r, Negated(pivotX), Negated(pivotY), overrideForeground);
}
void FullScreenSnow::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/,
                          const engine::Color& overrideForeground, const engine::Color& overrideBackground) {
  for (Layer& layer : layers)
    layer.Draw(r, Negated(pivotX), Negated(pivotY), overrideForeground, overrideBackground);
}
void FullScreenSnow::DrawColorAdd(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/,
                                  const engine::Color& colorAdd) {
  for (Layer& layer : layers) layer.DrawInColor(r, Negated(pivotX), Negated(pivotY), layer.color + colorAdd);
}

}  // namespace glyphrun
