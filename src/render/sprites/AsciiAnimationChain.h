// Plays several animations one after another through a sprite chain; each member sits on
// its own child object with its own sprite and is active only while it plays.
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

class AsciiSpriteChain;

class AsciiAnimationChain : public AsciiAnimation {
 public:
  std::vector<engine::Handle<AsciiAnimation>> animations;
  engine::Handle<AsciiSpriteChain> spriteChain;
  engine::Handle<AsciiAnimation> currentAnimation;
  // The member to play next.
  int index = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  // Members advance themselves; the chain does nothing per frame.
  void Update() override {}

  void Play() override;
  void Stop() override;
  void Pause() override;

 private:
  void OnMemberEnded(AsciiAnimation& member);
  void StopListening();

  std::vector<std::string> memberPaths_;
  engine::Subscription endedSubscription_;
};

}  // namespace glyphrun
