// A death shared with another character: when any character with that id dies, for any
// reason, so does this one.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;

class CharacterSharedDeath : public engine::Component {
 public:
  std::u16string characterIdToShareDeathWith;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  engine::Handle<Character> character_;
};

}  // namespace glyphrun
