// Turns an integer parallax amount into the scroll of the tiling sprite on its object, so
// distant scenery moves slower than the ground; the location background sets the amounts.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class TilingAsciiSprite;

class ParallaxLayer : public engine::Component {
 public:
  float parallaxScaleX = 1;
  float parallaxScaleY = 0;
  int parallaxX = 0;
  int parallaxY = 0;
  int prevParallaxX = 0;
  int prevParallaxY = 0;
  int initialScrollX = 0;
  int initialScrollY = 0;

  [[nodiscard]] int ParallaxX() const { return parallaxX; }
  [[nodiscard]] int ParallaxY() const { return parallaxY; }
  // Store the amount and apply it at once.
  void SetParallaxX(int value);
  void SetParallaxY(int value);
  [[nodiscard]] TilingAsciiSprite* sprite() const { return sprite_.get(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  // The creation hook: the sprite's scroll at this moment is the one amount 0 shows.
  void Awake() override;
  virtual void UpdateParallaxX();
  virtual void UpdateParallaxY();

 protected:
  // a + floor(scale x amount), wrapping as every scroll sum does.
  [[nodiscard]] static int ScrolledBy(int a, float scale, int amount);

 private:
  engine::Handle<TilingAsciiSprite> sprite_;
};

}  // namespace glyphrun
