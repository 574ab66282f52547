// Finds an actor's child sprites and animations by object name, so scene code can switch the
// actor's picture.
#pragma once

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;

class CharacterAnimationManager : public engine::Component {
 public:
  std::map<std::string, engine::Handle<AsciiAnimation>, std::less<>> myAnimations;
  std::map<std::string, engine::Handle<AsciiSprite>, std::less<>> mySprites;

  void Awake() override { RefreashDictionaries(); }
  void OnDestroy() override;
  // Fills both maps again (after children were added or switched on); the first of a name wins.
  void RefreashDictionaries();
};

}  // namespace glyphrun
