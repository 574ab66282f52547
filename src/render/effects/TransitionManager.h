// Holds the three screen transitions (plain fade, white to black, slow fade to black) that
// the state machine starts and polls, and ticks and draws the current one.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/effects/Transition.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class TransitionManager : public engine::Component, public IAsciiObject {
 public:
  enum class Type { Fade = 0, WhiteToBlack = 1, SlowFadeToBlack = 2 };

  engine::Handle<Transition> fadeTransition;
  engine::Handle<Transition> whiteToBlackTransition;
  engine::Handle<Transition> slowFadeToBlackTransition;
  engine::Handle<Transition> currentTransition;
  // Relays the plain fade's completion notice only.
  engine::Event<Transition*> OnTransitionComplete;

  // On the template the three transitions are named by the paths of child objects.
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  // Sets the three transitions from code.
  void SetTransitions(Transition* fade, Transition* whiteToBlack, Transition* slowFadeToBlack);

  // Makes the transition of the type current, starts it and returns it; null (logged) when
  // the scene has no transition of that type.
  Transition* FadeOut(Type type);
  Transition* FadeIn(Type type);
  // The same on the current transition, or on the plain fade when none is current.
  Transition* FadeOut();
  Transition* FadeIn();

  [[nodiscard]] Transition* CurrentTransition() const { return currentTransition.get(); }
  // Null for a value that is no type.
  [[nodiscard]] Transition* GetTransition(Type type) const;

  // Both act only while a current transition is not Disabled.
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& renderer, int offsetX, int offsetY) override;

 private:
  void SubscribeToFade();
  [[nodiscard]] Transition* Start(Transition* t, bool out);

  std::string fadePath_;
  std::string whiteToBlackPath_;
  std::string slowFadePath_;
  engine::Handle<Transition> subscribedFade_;
  engine::Subscription fadeSubscription_;
};

}  // namespace glyphrun
