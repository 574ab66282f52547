// The foe stand-in's template fields.
#include "actors/Enemy.h"

#include "engine/TemplateFields.h"

namespace glyphrun {

void Enemy::ReadFields(const engine::TemplateFields& fields) {
  Character::ReadFields(fields);
  hostile = fields.Bool("hostile", hostile);
}

}  // namespace glyphrun
