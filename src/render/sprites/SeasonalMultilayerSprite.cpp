// Drawing the day's pick in place of the layered sprite's picture and layers.
#include "render/sprites/SeasonalMultilayerSprite.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

// Lets the seasonal member decide what each draw of a layered sprite shows. Every Draw overload
// hands it two callbacks: one runs the base class's layered drawing, the other draws the picked
// sprite with the same colour arguments. ReadFields has to run before Awake, which resolves the
// child paths stored there. Each draw refreshes the pick itself, so no separate update call is
// needed.
void SeasonalMultilayerSprite::ReadFields(const engine::TemplateFields& f) {
  MultilayerSprite::ReadFields(f);
  seasonal.ReadFields(f);
}

void SeasonalMultilayerSprite::Awake() {
  MultilayerSprite::Awake();
  seasonal.Resolve(gameObject());
}

// True tells only that an entry was picked; if its sprite handle resolves to null, a draw still
// shows nothing.
bool SeasonalMultilayerSprite::HasReplacement() {
  UpdateReplacement();
  return seasonal.HasPick();
}

void SeasonalMultilayerSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The base Draw is named in full because a plain call would be virtual and come back to this
  // override. The false keeps the owner's pivot out of the pick's position.
  seasonal.Draw(
      *this, offsetX, offsetY, false, [&](int x, int y) { MultilayerSprite::Draw(r, x, y); },
      [&](AsciiSprite& s, int x, int y) { s.Draw(r, x, y); });
}

void SeasonalMultilayerSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) {
  seasonal.Draw(
      *this, offsetX, offsetY, false, [&](int x, int y) { MultilayerSprite::Draw(r, x, y, colorMultiply); },
      [&](AsciiSprite& s, int x, int y) { s.Draw(r, x, y, colorMultiply); });
}

void SeasonalMultilayerSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                                    const engine::Color& tint) {
  // The pick is drawn through its own virtual Draw, so a pick that is itself a seasonal sprite
  // makes its own choice in turn.
  seasonal.Draw(
      *this, offsetX, offsetY, false,
      [&](int x, int y) { MultilayerSprite::Draw(r, x, y, colorMultiply, tint); },
      [&](AsciiSprite& s, int x, int y) { s.Draw(r, x, y, colorMultiply, tint); });
}

void SeasonalMultilayerSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                                    const engine::Color& overrideForeground) {
  seasonal.Draw(
      *this, offsetX, offsetY, false,
      [&](int x, int y) { MultilayerSprite::Draw(r, x, y, overrideForeground); },
      [&](AsciiSprite& s, int x, int y) { s.Draw(r, x, y, overrideForeground); });
}

void SeasonalMultilayerSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                                    const engine::Color& overrideForeground,
                                    const engine::Color& overrideBackground) {
  seasonal.Draw(
      *this, offsetX, offsetY, false,
      [&](int x, int y) { MultilayerSprite::Draw(r, x, y, overrideForeground, overrideBackground); },
      [&](AsciiSprite& s, int x, int y) { s.Draw(r, x, y, overrideForeground, overrideBackground); });
}

}  // namespace glyphrun
