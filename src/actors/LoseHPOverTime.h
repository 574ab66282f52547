// A foe that wastes away while awake: its hit points, maximum and default alike drop by the
// rate each second, and below 1 it dies of its lifetime.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Enemy;

class LoseHPOverTime : public engine::Component {
 public:
  float lossPerSecond = 1;
  float lossAccumulated = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  void HandleTic();
  engine::Handle<Enemy> foe_;
};

}  // namespace glyphrun
