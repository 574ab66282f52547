// Beside the temple's entrance decoration: once the hero reaches its column, the full-screen
// snow of the scene object "SnowLayer" stops falling. Once a visit.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Decoration;

class TempleEntranceSnowLogic : public engine::Component {
 public:
  static constexpr const char* SNOW_OBJECT = "SnowLayer";

  bool foregroundEnabled = true;
  engine::Handle<Decoration> myDeco;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
};

}  // namespace glyphrun
