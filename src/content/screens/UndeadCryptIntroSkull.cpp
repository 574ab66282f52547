/*
 * Turns a skull's state and facial expression into one playing animation. ReadFields keeps only
 * paths and expressions from the template; Awake resolves them into animation handles and switches
 * each one off. SetState then moves a single current handle from animation to animation, and
 * drawing and position queries follow that handle. So Awake has to run after ReadFields and before
 * the first SetState.
 */
#include "content/screens/UndeadCryptIntroSkull.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

void Prepare(AsciiAnimation* anm) {
  if (!anm) return;
  if (AsciiSprite* sprite = anm->Sprite.get()) sprite->Load();
  anm->gameObject().SetActive(false);
}

}  // namespace

void UndeadCryptIntroSkull::ReadFields(const engine::TemplateFields& f) {
  paths_ = {ReadPathField(f, "asleepAnm"), ReadPathField(f, "wakingUpAnm"), ReadPathField(f, "idleAnm")};
  talkingPaths_.clear();
  // An entry with no expression counts as Serious; an unknown name is logged and drops only that
  // entry.
  for (const engine::TemplateFields& entry : f.Records("talkingAnimations")) {
    const auto expression = TryEnumFromName<ScottyTheSkull::Expression>(entry.String("expression", u"Serious"));
    if (!expression) {
      Utils::LogError(u"UndeadCryptIntroSkull: no face " + entry.String("expression") + u"; the entry is skipped.");
      continue;
    }
    talkingPaths_.emplace_back(*expression, ReadPathField(entry, "animation"));
  }
}

void UndeadCryptIntroSkull::Awake() {
  engine::Handle<AsciiAnimation>* fixed[] = {&asleepAnm, &wakingUpAnm, &idleAnm};
  const char* names[] = {"asleepAnm", "wakingUpAnm", "idleAnm"};
  for (size_t i = 0; i < 3; ++i) {
    // The three arrays share one order, so index i must mean the same animation in each. A handle
    // that is already set is kept.
    if (!*fixed[i]) *fixed[i] = ResolveChild<AsciiAnimation>(*this, names[i], paths_[i]);
    Prepare(fixed[i]->get());
  }
  if (talkingAnimations.empty()) {
    for (const auto& [expression, path] : talkingPaths_) {
      talkingAnimations.push_back({expression, ResolveChild<AsciiAnimation>(*this, "talkingAnimations", path)});
    }
  }
  for (const AnimationPerExpression& entry : talkingAnimations) Prepare(entry.animation.get());
}

// The old animation is switched off before the new one is chosen, because both can be the same.
// Talking with an unmatched face while idle switches idleAnm off, then on again from time 0, and
// currentState still becomes Talking.
void UndeadCryptIntroSkull::SetState(State state, ScottyTheSkull::Expression expression) {
  if (AsciiAnimation* old = currentAnm.get()) old->gameObject().SetActive(false);
  switch (state) {
    case State::Asleep: currentAnm = asleepAnm; break;
    case State::WakingUp: currentAnm = wakingUpAnm; break;
    case State::Idle: currentAnm = idleAnm; break;
    case State::Talking:
      // A face without its animation keeps the current one.
      for (const AnimationPerExpression& entry : talkingAnimations) {
        if (entry.expression == expression && entry.animation) {
          currentAnm = entry.animation;
          break;
        }
      }
      break;
  }
  // Reached with an empty handle when, say, asleepAnm did not resolve. If idleAnm is empty too,
  // nothing plays but the state is still recorded.
  if (!currentAnm) currentAnm = idleAnm;
  if (AsciiAnimation* anm = currentAnm.get()) {
    anm->gameObject().SetActive(true);
    anm->Stop();
    anm->SetElapsedTime(0);
    anm->Play();
  }
  currentState = state;
}

void UndeadCryptIntroSkull::Draw(AsciiRenderProcedural& r, int x, int y) {
  const AsciiAnimation* anm = currentAnm.get();
  if (AsciiSprite* sprite = anm ? anm->Sprite.get() : nullptr) sprite->Draw(r, x, y);
}

// Without a sprite the result is 0, which a caller cannot tell from a real column 0.
int UndeadCryptIntroSkull::LastDrawX() const {
  const AsciiAnimation* anm = currentAnm.get();
  const AsciiSprite* sprite = anm ? anm->Sprite.get() : nullptr;
  return sprite ? sprite->lastDrawX() : 0;
}

int UndeadCryptIntroSkull::LastDrawY() const {
  const AsciiAnimation* anm = currentAnm.get();
  const AsciiSprite* sprite = anm ? anm->Sprite.get() : nullptr;
  return sprite ? sprite->lastDrawY() : 0;
}

}  // namespace glyphrun
