// The foe leaps away after each attack: right up to the level's push limit, or left no further
// than where the hero started.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Enemy;

class EnemyJumpBack : public engine::Component {
 public:
  int32_t jumpAmount = 5;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  engine::Handle<Enemy> foe_;
};

}  // namespace glyphrun
