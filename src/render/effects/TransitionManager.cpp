// The transition manager: choosing, starting, ticking and drawing transitions.
#include "render/effects/TransitionManager.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// Resolves named child transitions, starts one of them on request and passes tics and drawing to
// whichever was started last. The template's paths are stored by ReadFields and resolved in Awake;
// SetTransitions can supply the transitions directly instead. Either way SubscribeToFade follows,
// so that the manager's event relays the current plain fade. All four fade calls end in Start,
// which sets currentTransition, the handle that UpdateTic and Draw work from.
engine::Handle<Transition> FindChild(const engine::Transform& root, const std::string& path) {
  if (path.empty()) return {};
  const engine::Transform* t = root.Find(path);
  Transition* found = t ? t->gameObject().GetComponent<Transition>() : nullptr;
  if (!found) Utils::LogError("TransitionManager: no transition at child '" + path + "'");
  return engine::Handle<Transition>(found);
}

}  // namespace

void TransitionManager::ReadFields(const engine::TemplateFields& f) {
  fadePath_ = engine::Utf16ToUtf8(f.String("fadeTransition"));
  whiteToBlackPath_ = engine::Utf16ToUtf8(f.String("whiteToBlackTransition"));
  slowFadePath_ = engine::Utf16ToUtf8(f.String("slowFadeToBlackTransition"));
}

void TransitionManager::Awake() {
  // An empty path leaves the handle as it is, so a transition already set from code is kept.
  if (!fadePath_.empty()) fadeTransition = FindChild(transform(), fadePath_);
  if (!whiteToBlackPath_.empty()) whiteToBlackTransition = FindChild(transform(), whiteToBlackPath_);
  if (!slowFadePath_.empty()) slowFadeToBlackTransition = FindChild(transform(), slowFadePath_);
  SubscribeToFade();
}

void TransitionManager::OnDestroy() {
  // The handler captures this manager, so a fade that outlives it must not keep the subscription.
  if (Transition* old = subscribedFade_.get()) old->OnTransitionComplete.Unsubscribe(fadeSubscription_);
  subscribedFade_.reset();
  fadeSubscription_ = {};
}

void TransitionManager::SetTransitions(Transition* fade, Transition* whiteToBlack,
                                       Transition* slowFadeToBlack) {
  fadeTransition = engine::Handle<Transition>(fade);
  whiteToBlackTransition = engine::Handle<Transition>(whiteToBlack);
  slowFadeToBlackTransition = engine::Handle<Transition>(slowFadeToBlack);
  SubscribeToFade();
}

void TransitionManager::SubscribeToFade() {
  // Makes repeated calls harmless: the same fade is not subscribed twice, which would raise the
  // notice twice.
  if (subscribedFade_.get() == fadeTransition.get()) return;
  // Used here only to detach from the previous fade; it leaves the transition handles alone.
  OnDestroy();
  Transition* fade = fadeTransition.get();
  if (!fade) return;
  subscribedFade_ = fadeTransition;
  fadeSubscription_ =
      fade->OnTransitionComplete.Subscribe(this, [this](Transition* t) { OnTransitionComplete.Raise(t); });
}

Transition* TransitionManager::GetTransition(Type type) const {
  switch (type) {
    case Type::Fade:
      return fadeTransition.get();
    case Type::WhiteToBlack:
      return whiteToBlackTransition.get();
    case Type::SlowFadeToBlack:
      return slowFadeToBlackTransition.get();
    default:
      return nullptr;
  }
}

Transition* TransitionManager::Start(Transition* t, bool out) {
  if (!t) {
    Utils::LogError("TransitionManager: the scene has no such transition");
    return nullptr;
  }
  // The transition that was current before keeps its state but is no longer ticked or drawn by the
  // manager.
  currentTransition = engine::Handle<Transition>(t);
  if (out) {
    t->FadeOut();
  } else {
    t->FadeIn();
  }
  return t;
}

Transition* TransitionManager::FadeOut(Type type) {
  return Start(GetTransition(type), true);
}

Transition* TransitionManager::FadeIn(Type type) {
  return Start(GetTransition(type), false);
}

Transition* TransitionManager::FadeOut() {
  // The current transition stays set after it ends, so a typed FadeOut followed by the plain
  // FadeIn reveals the picture with the same transition.
  return Start(currentTransition ? currentTransition.get() : fadeTransition.get(), true);
}

Transition* TransitionManager::FadeIn() {
  return Start(currentTransition ? currentTransition.get() : fadeTransition.get(), false);
}

void TransitionManager::UpdateTic() {
  Transition* t = currentTransition.get();
  // Blank is passed on too, so the notice countdown started at the end of a fade-out can run to
  // its end.
  if (t && t->CurrentState() != Transition::State::Disabled) t->UpdateTic();
}

void TransitionManager::Draw(AsciiRenderProcedural& renderer, int offsetX, int offsetY) {
  Transition* t = currentTransition.get();
  // During Blank the cells must be covered again at each draw, because the cover only recolours
  // what was drawn before it.
  if (t && t->CurrentState() != Transition::State::Disabled) t->Draw(renderer, offsetX, offsetY);
}

}  // namespace glyphrun
