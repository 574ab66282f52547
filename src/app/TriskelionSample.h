// A developer screen (--triskelion-sample): the triskelion open on a fresh inventory holding
// 3 ki, a +1 sword in its centre and three +1 enchantments around it, all of quality 1.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiParticleLayer;
class AsciiRenderProcedural;

class TriskelionSample : public engine::Component {
 public:
  AsciiRenderProcedural* renderer = nullptr;

  void Start() override;
  void Update() override;

 private:
  void OpenWithSample();
  // The fusion's fireworks fly on a layer of the sample's own (the emitters find it).
  engine::Handle<AsciiParticleLayer> particles_;
  bool opened_ = false;
  float ticTime_ = 0;
};

}  // namespace glyphrun
