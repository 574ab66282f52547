// Fades its panel's background between the main grid's default background and a chosen
// colour, in raw frame time.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace glyphrun {

class DialogNineSlice;

class FadeFromColorNineSlice : public engine::Component {
 public:
  float fadeSpeed = 1;
  float opacity = 1;
  engine::Color opaqueColor{1, 1, 1, 1};
  engine::Handle<DialogNineSlice> myNineSlice;
  float targetAlpha = 0;
  float currentAlpha = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

  void SetToOpaque();
  void SetToNormal();
  void FadeToOpaque() { targetAlpha = 1; }
  void FadeToNormal() { targetAlpha = 0; }

 private:
  void Apply();
};

}  // namespace glyphrun
