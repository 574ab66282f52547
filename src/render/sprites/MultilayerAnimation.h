// The animation of a layered sprite: plays, stops and pauses the layer animations with its
// own, and at each wrap brings the layers back in step.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

class MultilayerAnimation : public AsciiAnimation {
 public:
  std::vector<engine::Handle<AsciiAnimation>> additionalLayers;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  void Play() override;
  void Stop() override;
  void Pause() override;

 private:
  // At a wrap of this animation: looping layers take its time, the others start over.
  void HandleLoop();
  template <class F>
  void ForEachLayer(F&& f);

  std::vector<std::string> layerPaths_;
  bool walking_ = false;
};

}  // namespace glyphrun
