// Makes its actor take more (or less) damage from hits with certain tags, by default twice
// the damage of "magic" hits; the word "critical" stands for critical hits.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;
struct Damage;

class MultiplyDamageFromMagic : public engine::Component {
 public:
  float multiplier = 2;
  std::u16string singleTag = u"magic";
  std::vector<std::u16string> multiTags;
  engine::Handle<Character> myCharacter;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void OnDestroy() override;

  [[nodiscard]] bool Qualifies(const Damage& damage) const;
  void HandleGoingToTakeDamage(Character* character, Damage& damage);

 private:
  engine::Subscription subscription_;
};

}  // namespace glyphrun
