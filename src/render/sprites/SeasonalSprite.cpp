// Drawing the day's pick in place of the sprite's own picture.
#include "render/sprites/SeasonalSprite.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

// Routes each draw of a plain sprite through seasonal, which refreshes the day's pick and then
// runs one of two callbacks: the base class's own drawing when nothing is picked, or the picked
// sprite's drawing with the same colour arguments. The template fields are read first, then Awake
// binds the child paths they named. The nestedPosition field decides whether the pick is shifted
// back by this sprite's pivot.
void SeasonalSprite::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  nestedPosition = f.Bool("nestedPosition", nestedPosition);
  seasonal.ReadFields(f);
}

void SeasonalSprite::Awake() {
  AsciiSprite::Awake();
  seasonal.Resolve(gameObject());
}

// May change the pick and load its sprite as a side effect; GetReplacement returns the last pick
// without refreshing it.
bool SeasonalSprite::HasReplacement() {
  UpdateReplacement();
  return seasonal.HasPick();
}

void SeasonalSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // AsciiSprite::Draw is named in full, since an unqualified call would be virtual and return
  // here. Capturing by reference holds because seasonal runs the callbacks before it returns.
  seasonal.Draw(
      *this, offsetX, offsetY, nestedPosition, [&](int x, int y) { AsciiSprite::Draw(r, x, y); },
      [&](AsciiSprite& s, int x, int y) { s.Draw(r, x, y); });
}

void SeasonalSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) {
  // With a pivotX of 4 and a draw at x 20, a nested pick without extra offset is drawn at 16,
  // while the sprite's own picture still gets 20.
  seasonal.Draw(
      *this, offsetX, offsetY, nestedPosition,
      [&](int x, int y) { AsciiSprite::Draw(r, x, y, colorMultiply); },
      [&](AsciiSprite& s, int x, int y) { s.Draw(r, x, y, colorMultiply); });
}

void SeasonalSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                          const engine::Color& tint) {
  seasonal.Draw(
      *this, offsetX, offsetY, nestedPosition,
      [&](int x, int y) { AsciiSprite::Draw(r, x, y, colorMultiply, tint); },
      [&](AsciiSprite& s, int x, int y) { s.Draw(r, x, y, colorMultiply, tint); });
}

void SeasonalSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                          const engine::Color& overrideForeground) {
  seasonal.Draw(
      *this, offsetX, offsetY, nestedPosition,
      [&](int x, int y) { AsciiSprite::Draw(r, x, y, overrideForeground); },
      [&](AsciiSprite& s, int x, int y) { s.Draw(r, x, y, overrideForeground); });
}

void SeasonalSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                          const engine::Color& overrideForeground, const engine::Color& overrideBackground) {
  seasonal.Draw(
      *this, offsetX, offsetY, nestedPosition,
      [&](int x, int y) { AsciiSprite::Draw(r, x, y, overrideForeground, overrideBackground); },
      [&](AsciiSprite& s, int x, int y) { s.Draw(r, x, y, overrideForeground, overrideBackground); });
}

}  // namespace glyphrun
