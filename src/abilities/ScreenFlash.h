// A flash of the whole grid towards one colour that fades frame by frame: the Poison staff's
// red at the end of its super attack, the Vigor wand's green at its activation. It registers
// once on the game's grid and leaves it once faded or once play is left.
#pragma once

#include <optional>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace glyphrun {

class AsciiRenderProcedural;
class IPostAsciiRendererEffect;

class ScreenFlash {
 public:
  // Strength when a flash starts, strength now, strength lost per second.
  float flashPercent = 1;
  float _flashPercent = 1;
  float flashSpeed = 2.5f;
  engine::Color flashColour{1, 0, 0, 1};
  // What the colour is scaled by (all four channels) while the player has flashes switched off.
  float settingOffScale = 0.5f;
  // When set, the colour used instead while flashes are off (the final boss darkens to black).
  std::optional<engine::Color> settingOffColour;
  // A flash that rises from below 0 (a negative speed) stays registered while it is still dark.
  bool keepWhileDark = false;

  // Full strength again; registers the effect on the game's grid (a second start keeps one entry).
  void Start(IPostAsciiRendererEffect& effect);
  // One frame of the flash on the grid that calls the effect.
  void Apply(AsciiRenderProcedural& r, IPostAsciiRendererEffect& effect);
  void Stop(IPostAsciiRendererEffect& effect);
  [[nodiscard]] bool Registered() const { return registered_; }
  // The colour the cells are pulled towards, by the player's setting.
  [[nodiscard]] engine::Color Target() const;

 private:
  engine::Handle<AsciiRenderProcedural> renderer_;
  bool registered_ = false;
};

}  // namespace glyphrun
