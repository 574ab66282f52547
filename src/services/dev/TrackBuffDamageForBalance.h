// A balancing aid: on the object of a buff, it sums the damage its character deals while the
// buff lasts. The authoring tool printed the sum; the game keeps it for tests and debuggers.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;
class StatModifier;
struct Damage;

class TrackBuffDamageForBalance : public engine::Component {
 public:
  engine::Handle<StatModifier> myStatMod;
  int64_t totalDamage = 0;

  void Start() override;

 private:
  void OnTookDamage(Character* target, const Damage& damage);
};

}  // namespace glyphrun
