// Lengthens the debuffs that its foe's own weapon puts on anyone, whoever receives them.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Enemy;

class EnemyIncreaseDebuffDuration : public engine::Component {
 public:
  // Tics added to each such debuff.
  int32_t debuffTicDuraton = 1800;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  engine::Handle<Enemy> foe_;
};

}  // namespace glyphrun
