// The logo's states, its delayed sound and the burn's shading sweep.
#include "ui/screens/LogoLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "game/GameConfig.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "ui/UiFields.h"

namespace glyphrun {

// The two animation paths are only stored here; Awake turns them into children later. The shading
// flag and the numbers are read with the member's present value as the fallback, so the defaults
// in the header still count.
void LogoLogic::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  drawPath_ = ReadPathField(f, "drawAnimation");
  burnPath_ = ReadPathField(f, "burnAnimation");
  ReadStringField(f, "subtitle", subtitle);
  drawBurnShadingEffect = f.Bool("drawBurnShadingEffect", drawBurnShadingEffect);
  smallPauseDuration = f.Float("smallPauseDuration", smallPauseDuration);
  drawnPauseDuration = f.Float("drawnPauseDuration", drawnPauseDuration);
  subtitleDelay = f.Float("subtitleDelay", subtitleDelay);
  subtitleBurningDuration = f.Float("subtitleBurningDuration", subtitleBurningDuration);
  preBurningDuration = f.Float("preBurningDuration", preBurningDuration);
  burntPauseDuration = f.Float("burntPauseDuration", burntPauseDuration);
  diagonalSlope = f.Float("diagonalSlope", diagonalSlope);
  timePower = f.Float("timePower", timePower);
  timeMultiplier = f.Float("timeMultiplier", timeMultiplier);
  diagonalMultiplier = f.Float("diagonalMultiplier", diagonalMultiplier);
  percentMultiplier = f.Float("percentMultiplier", percentMultiplier);
  gradientThreshold = f.Float("gradientThreshold", gradientThreshold);
  backToWhiteThreshold = f.Float("backToWhiteThreshold", backToWhiteThreshold);
}

void LogoLogic::Awake() {
  if (!drawAnimation) drawAnimation = ResolveChild<AsciiAnimation>(*this, "drawAnimation", drawPath_);
  if (!burnAnimation) burnAnimation = ResolveChild<AsciiAnimation>(*this, "burnAnimation", burnPath_);
  // Both objects start inactive because SetState turns on only the animation it chooses and turns
  // off only the one it replaces. One left active here would stay on until it had been the current
  // one.
  for (AsciiAnimation* a : {drawAnimation.get(), burnAnimation.get()}) {
    if (a) a->gameObject().SetActive(false);
  }
}

void LogoLogic::Start() {
  if (drawAnimation && drawAnimation->Sprite) drawAnimation->Sprite->EnsureLoaded();
  // Entering SmallPause also queues the sound. With the default timings the pause lasts 1 second
  // and the sound waits 1.25, so it is due about 0.25 seconds into Drawing.
  SetState(State::SmallPause);
  const GameConfig* config = GameConfig::singleton();
  const bool alpha = config && (config->IsTidemark() || config->IsHollowdeep());
  subtitle.SetValue(alpha ? u"ALPHA" : u"");
}

// A skip is ignored in PreBurning, so a sweep that has begun runs on into the burn. From Burning
// or any of the pauses in Update's sequence it goes straight to Done, which also stops the sound
// unless the logo loops.
void LogoLogic::Skip() {
  if (currentState_ == State::PreBurning || currentState_ == State::WaitingForPress) return;
  SetState(State::Done);
}

void LogoLogic::SetState(State newState) {
  engine::Handle<AsciiAnimation> chosen;
  switch (newState) {
    case State::SmallPause:
      PlayLogoSfx();
      break;
    case State::Drawing:
    case State::DrawnPause:
    case State::PreBurning:
      // The sweep's clock restarts here and not in Burning, so the shading carries on without a
      // jump when the burn begins, although stateElapsedTime goes back to zero at that point.
      if (newState == State::PreBurning) burnElapsedTime = 0;
      chosen = drawAnimation;
      break;
    case State::Burning:
    case State::BurntPause:
      chosen = burnAnimation;
      break;
    case State::Done: {
      // A looping AsciiAnimation on the logo's own object turns Done into Drawing. IsDone then
      // stays false and the sound is not stopped.
      const AsciiAnimation* own = gameObject().GetComponent<AsciiAnimation>();
      if (own && own->looping) {
        newState = State::Drawing;
        chosen = drawAnimation;
      } else {
        StopLogoSfx();
      }
      break;
    }
    case State::WaitingForPress:
      break;
  }
  // Only a change of animation restarts playback. Drawing, DrawnPause and PreBurning share
  // drawAnimation, so the drawn name is not played again at each step. States that choose nothing,
  // such as SmallPause and Done, switch the old animation off and leave none to draw.
  if (chosen.get() != currentAnimation.get()) {
    if (AsciiAnimation* old = currentAnimation.get()) old->gameObject().SetActive(false);
    if (AsciiAnimation* a = chosen.get()) {
      a->gameObject().SetActive(true);
      a->Stop();
      a->SetElapsedTime(0);
      a->Play();
    }
    currentAnimation = chosen;
  }
  currentState_ = newState;
  stateElapsedTime = 0;
}

void LogoLogic::PlayLogoSfx() {
  waitingToPlaySfx = true;
  pendingSfx_.push_back(SFX_DELAY);
}

// The countdowns in pendingSfx_ are not removed. Update lets them run out without a sound while
// the flag is down.
void LogoLogic::StopLogoSfx() {
  waitingToPlaySfx = false;
  if (Sfx* sfx = logoSfx.get()) sfx->Stop();
  logoSfx = {};
}

void LogoLogic::Update() {
  const float dt = Utils::deltaTime();
  // The waiting sound routines: only the first to finish while the flag holds plays.
  for (size_t i = 0; i < pendingSfx_.size();) {
    // The index moves on only past entries that are kept, because erasing shifts the next
    // countdown into the same place. Each one therefore loses dt once per frame.
    pendingSfx_[i] -= dt;
    if (pendingSfx_[i] > 0) {
      ++i;
      continue;
    }
    pendingSfx_.erase(pendingSfx_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!waitingToPlaySfx) continue;
    waitingToPlaySfx = false;
    const GameConfig* config = GameConfig::singleton();
    if (SfxController* sounds = SfxController::singleton()) {
      logoSfx = sounds->Play(config && config->IsTidemark() ? u"tidemark_logo" : u"logo_full");
      if (Sfx* sfx = logoSfx.get()) logoSfxVolume = sfx->currentDefaultVolume;
    }
  }
  stateElapsedTime += dt;
  burnElapsedTime += dt;
  // A missing animation counts as stopped, so the sequence moves on instead of waiting in Drawing
  // or Burning for good.
  const auto stopped = [](const engine::Handle<AsciiAnimation>& a) { return !a || !a->Playing(); };
  switch (currentState_) {
    case State::SmallPause:
      if (stateElapsedTime >= smallPauseDuration) SetState(State::Drawing);
      break;
    case State::Drawing:
      if (stopped(drawAnimation)) SetState(State::DrawnPause);
      break;
    case State::DrawnPause:
      if (stateElapsedTime >= drawnPauseDuration) SetState(State::PreBurning);
      break;
    case State::PreBurning:
      if (stateElapsedTime >= preBurningDuration) SetState(State::Burning);
      break;
    case State::Burning:
      if (stopped(burnAnimation)) SetState(State::BurntPause);
      break;
    case State::BurntPause:
      if (stateElapsedTime >= burntPauseDuration) SetState(State::Done);
      break;
    case State::WaitingForPress:
    case State::Done:
      break;
  }
}

void LogoLogic::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  int x = offsetX;
  int y = offsetY;
  AsciiAnimation* anim = currentAnimation.get();
  AsciiSprite* sprite = anim ? anim->Sprite.get() : nullptr;
  if (anim) {
    const int px = sprite ? sprite->pivotX : 0;
    const int py = sprite ? sprite->pivotY : 0;
    // With an animation showing, the logo is centred on the grid and the offsets are not used. On
    // a grid 100 wide with pivotX 7, x is 43 and the sprite is drawn at 50.
    x = r.width / 2 - px;
    y = r.height / 2 - py;
    // The sprite applies its own pivot, so it goes where its pivot lands on (x, y).
    if (sprite) sprite->Draw(r, x + px, y + py);
  }
  // The sweep recolours cells the sprite has already filled, so it must follow the sprite. The
  // subtitle comes after it and is not touched by the sweep.
  if (drawBurnShadingEffect && (currentState_ == State::PreBurning || currentState_ == State::Burning)) {
    DrawShading(r, x, y);
  }
  // With the defaults the subtitle appears 0.55 seconds into the 1.1 second DrawnPause and stays
  // through PreBurning. A subtitleBurningDuration of 0 hides it as soon as Burning starts.
  const bool showSubtitle =
      currentState_ == State::PreBurning ||
      (currentState_ == State::Burning && stateElapsedTime < subtitleBurningDuration) ||
      (currentState_ == State::DrawnPause && stateElapsedTime >= subtitleDelay);
  if (showSubtitle) subtitle.Draw(r, x, y);
}

void LogoLogic::DrawShading(AsciiRenderProcedural& r, int x, int y) const {
  const engine::Color white = ColorConstants::white;
  const engine::Color dark = ColorConstants::darkGrey;
  const float t = std::pow(burnElapsedTime, timePower) * timeMultiplier;
  for (int i = 0; i < 30; ++i) {
    for (int j = 0; j < 16; ++j) {
      // With a slope of 1, place runs from 0 at the top right (i 29, j 0) to -1 at the bottom left
      // (i 0, j 15). The sweep thus starts at the top right, and the other cells follow later.
      const float place = (29.0f - static_cast<float>(i) + diagonalSlope * static_cast<float>(j)) / -44.0f;
      const float a = percentMultiplier * (t + place * diagonalMultiplier);
      engine::Color c = white;
      // With the defaults at t 0.65, the top right cell has a = 0.65 and is dark, while the bottom
      // left has a = -3.35, which the clamp keeps white. A cell fades to dark up to 0.4, stays
      // dark until 0.9, then turns white again.
      if (a < gradientThreshold) {
        const float k = std::clamp(a / gradientThreshold, 0.0f, 1.0f);
        c = white + (dark - white) * k;
      } else if (a < backToWhiteThreshold) {
        c = dark;
      }
      if (AsciiCellProcedural* cell = r.GetCell(x + i - 15, y + j - 8)) cell->SetForeground(c);
    }
  }
}

}  // namespace glyphrun
