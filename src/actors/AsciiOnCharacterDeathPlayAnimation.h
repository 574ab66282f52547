// Restarts the animation on its object from its start whenever a given character dies.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;

class AsciiOnCharacterDeathPlayAnimation : public engine::Component {
 public:
  // Compared with the dying character's id and instance id.
  std::u16string characterId;
  engine::Handle<AsciiAnimation> myAnimation;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription subscription_;
};

}  // namespace glyphrun
