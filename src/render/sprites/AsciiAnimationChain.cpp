// The animation chain: members in order, each shown through the sprite chain while it plays.
#include "render/sprites/AsciiAnimationChain.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpriteChain.h"

namespace glyphrun {

// Runs a list of animations in turn, with one member object active at a time. Awake resolves the
// member paths, Start loads the sprites and switches the members off, and Play activates the
// member at index, points the sprite chain at its sprite and listens for its end. That event leads
// to OnMemberEnded, which stops the member and plays the next one or, when looping, the first
// again.
void AsciiAnimationChain::ReadFields(const engine::TemplateFields& f) {
  AsciiAnimation::ReadFields(f);
  if (f.Has("animations")) {
    memberPaths_.clear();
    for (const std::u16string& path : f.Array("animations"))
      memberPaths_.push_back(engine::Utf16ToUtf8(path));
  }
}

void AsciiAnimationChain::Awake() {
  for (const std::string& path : memberPaths_) {
    engine::GameObject* member = gameObject().Find(path);
    auto* animation = member ? member->GetComponent<AsciiAnimation>() : nullptr;
    if (!animation) {
      Utils::LogError("Animation chain '" + name() + "' finds no animation at \"" + path + "\"");
      // An unresolved path is skipped, so index counts only the members found.
      continue;
    }
    animations.emplace_back(animation);
  }
  AsciiAnimation::Awake();
  spriteChain = engine::Handle<AsciiSpriteChain>(GetComponent<AsciiSpriteChain>());
  // Picked once: Stop sets index back to 0, so later runs start at the first member.
  if (randomStartTime && animations.size() > 1) {
    index = engine::EngineRandom::Shared().Range(0, static_cast<int>(animations.size()));
  }
}

void AsciiAnimationChain::Start() {
  for (AsciiSprite* s : gameObject().GetComponentsInChildren<AsciiSprite>()) {
    if (s != static_cast<AsciiSprite*>(spriteChain.get())) s->Load();
  }
  // Must come before Play, which activates its member; this loop would switch it off again.
  for (const auto& member : animations) {
    if (AsciiAnimation* m = member.get()) m->gameObject().SetActive(false);
  }
  if (playOnStart) Play();
}

void AsciiAnimationChain::Play() {
  // When the chain is already playing, as after Pause, the setup is skipped and the current member
  // just resumes.
  if (!playing) {
    if (animations.empty()) {
      Utils::LogError("There are no animations in this animation chain '" + name() + "'");
      return;
    }
    AsciiAnimation* member = engine::At(animations, index).get();
    if (!member) throw engine::NullReferenceError("A member of animation chain '" + name() + "' is gone");
    currentAnimation = engine::Handle<AsciiAnimation>(member);
    // A looping member raises OnLoop and never reaches OnEnded, so the chain would not move past
    // it.
    if (member->looping) {
      member->looping = false;
      Utils::LogWarning(name() + " cannot have a looping animation (" + member->name() +
                        ") in an animation chain. Setting loop to false.");
    }
    member->gameObject().SetActive(true);
    if (AsciiSpriteChain* chain = spriteChain.get()) chain->currentSprite = member->Sprite;
    StopListening();
    endedSubscription_ = member->OnEnded.Subscribe(this, [this](AsciiAnimation& a) { OnMemberEnded(a); });
  }
  if (AsciiAnimation* member = currentAnimation.get()) member->Play();
  playing = true;
  paused = false;
}

void AsciiAnimationChain::OnMemberEnded(AsciiAnimation& /*member*/) {
  StopListening();
  // Saved because Stop resets index to 0.
  const int ended = index;
  Stop();
  const auto count = static_cast<int>(animations.size());
  if (looping || ended + 1 < count) {
    // With three members, the end of 0 leads to 1; the end of 2 leads to 0, and only when looping.
    index = ended + 1 < count ? ended + 1 : 0;
    Play();
  }
}

void AsciiAnimationChain::StopListening() {
  if (AsciiAnimation* member = currentAnimation.get(); member && endedSubscription_) {
    member->OnEnded.Unsubscribe(endedSubscription_);
  }
  endedSubscription_ = {};
}

void AsciiAnimationChain::Stop() {
  playing = false;
  paused = false;
  if (AsciiAnimation* member = currentAnimation.get()) {
    StopListening();
    member->Stop();
    member->gameObject().SetActive(false);
  }
  // Cleared only after StopListening, which unsubscribes through this handle.
  currentAnimation.reset();
  index = 0;
}

void AsciiAnimationChain::Pause() {
  paused = true;
  if (AsciiAnimation* member = currentAnimation.get()) member->Pause();
}

}  // namespace glyphrun
