// Five element runes in one line, two cells apart, each lit green when its bit of the running
// event's progress mask is set. Every draw form draws the same runes.
#pragma once

#include <array>

#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class SpriteRunesMasked : public AsciiSprite {
 public:
  static constexpr std::array<char16_t, 5> SYMBOLS{u'\u221E', u'\u2665', u'*', u'\u03C6', u'\u2744'};

  // The mask the runes show; the registry's progress store when unset (tests set it).
  [[nodiscard]] static int ReadMask();

  void Load() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override { DrawRunes(r, offsetX, offsetY); }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float /*colorMultiply*/) override {
    DrawRunes(r, offsetX, offsetY);
  }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float /*colorMultiply*/,
            const engine::Color& /*tint*/) override {
    DrawRunes(r, offsetX, offsetY);
  }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& /*fg*/) override {
    DrawRunes(r, offsetX, offsetY);
  }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& /*fg*/,
            const engine::Color& /*bg*/) override {
    DrawRunes(r, offsetX, offsetY);
  }
  void DrawRunes(AsciiRenderProcedural& r, int x, int y, int mask);

 private:
  void DrawRunes(AsciiRenderProcedural& r, int x, int y) { DrawRunes(r, x, y, ReadMask()); }
};

}  // namespace glyphrun
