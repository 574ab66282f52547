// The base of every foe. For now its hostility and the engagement event.
#pragma once

#include "actors/Character.h"
#include "engine/Event.h"

namespace glyphrun {

class Enemy : public Character {
 public:
  bool hostile = true;

  // Raised when a foe engages.
  static inline engine::Event<Enemy*> OnEnemyEngaged;

  void ReadFields(const engine::TemplateFields& fields) override;
};

}  // namespace glyphrun
