// The stones' ring out of the fallen boss and their flight home to the hero.
#include "content/story/ReturningSoulstonesSprite.h"

#include <cmath>

#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

// Each current value is passed as the fallback, so a key absent from the template keeps the
// default from the header. Reset copies start and startSpeed into the stones, so a change to them
// shows only after the next Reset.
void ReturningSoulstonesSprite::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  start = SoulstoneGlyphs::ReadVector(f, "start", start);
  target = SoulstoneGlyphs::ReadVector(f, "target", target);
  startSpeed = f.Float("startSpeed", startSpeed);
  verticalScale = f.Float("verticalScale", verticalScale);
  drag = f.Float("drag", drag);
  initialDelay = f.Float("initialDelay", initialDelay);
  growTime = f.Float("growTime", growTime);
  accelerationToTarget = f.Float("accelerationToTarget", accelerationToTarget);
  deactivationThreshold = f.Float("deactivationThreshold", deactivationThreshold);
  reset = f.Bool("reset", reset);
}

void ReturningSoulstonesSprite::Awake() {
  AsciiSprite::Awake();
  Reset();
}

void ReturningSoulstonesSprite::Start() {
  AsciiSprite::Start();
  Reset();
}

// Spreads the directions evenly over the visible stones: nine leave 40 degrees apart, eight leave
// 45 apart. All array slots are filled, but Step and DrawStones stop at numStones. Colours and the
// count are taken here and kept, so later inventory changes wait for another Reset.
// accumulatedTicTime is left alone and carries its part step over.
void ReturningSoulstonesSprite::Reset() {
  numStones = SoulstoneGlyphs::StoneCount();
  for (int i = 0; i < NUMBER_OF_STONES; ++i) {
    const float a = static_cast<float>(i) * 2 * engine::Mathf::PI / static_cast<float>(numStones);
    positions[i] = start;
    velocities[i] = engine::Vector2{std::cos(a), std::sin(a)} * startSpeed;
    isActive[i] = true;
  }
  elapsedTime = 0;
  stoneSymbol = SoulstoneGlyphs::Glyph();
  starstoneColor = SoulstoneGlyphs::ColorOf(u"star_stone");
  ouroborosColor = SoulstoneGlyphs::ColorOf(u"ouroboros_stone");
}

void ReturningSoulstonesSprite::Update() {
  if (!isPlaying) return;
  // Clearing the flag first makes one request restart the burst once, not on each frame. Standing
  // before the pause check, it also works while gameplay is paused.
  if (reset) {
    reset = false;
    Reset();
  }
  if (AsciiAnimation::gameplayPaused) return;
  UpdateTics(engine::Time::deltaTime());
}

void ReturningSoulstonesSprite::UpdateTics(float deltaTime) {
  for (int32_t n = SoulstoneGlyphs::TakeSteps(accumulatedTicTime, deltaTime); n > 0; --n) Step();
}

// Velocities are in units per step, not per second. With the defaults a stone moves 1 unit, then
// 0.98, and so on, so the 200 steps of a 3 s burst carry it about 49 units out.
void ReturningSoulstonesSprite::Step() {
  elapsedTime += timePerTic;
  if (elapsedTime < initialDelay) return;
  const bool homing = elapsedTime >= initialDelay + growTime;
  for (int i = 0; i < numStones && i < NUMBER_OF_STONES; ++i) {
    if (!isActive[i]) continue;
    const engine::Vector2 next = positions[i] + velocities[i];
    if (homing) {
      const engine::Vector2 d = target - next;
      // The threshold is compared with a squared distance, so 4 would mean within 2 units. The
      // stone still finishes this step, then is neither moved nor drawn until Reset.
      if (d.sqrMagnitude() <= deactivationThreshold) isActive[i] = false;
      velocities[i] += SoulstoneGlyphs::Direction(d) * accelerationToTarget;
    }
    positions[i] = next;
    velocities[i] = velocities[i] * drag;
  }
}

engine::Color ReturningSoulstonesSprite::ColorAt(int index) const {
  // Only the star stone and the quest stone's place take a colour; the quest stone shows the
  // ouroboros stone's.
  if (index == 0) return starstoneColor;
  if (index == 3) return ouroborosColor;
  return ColorConstants::white;
}

void ReturningSoulstonesSprite::DrawStones(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Set before the delay check, because Update does nothing until isPlaying is true; the other way
  // round, the delay would never run out.
  isPlaying = true;
  if (elapsedTime < initialDelay) return;
  for (int i = 0; i < numStones && i < NUMBER_OF_STONES; ++i) {
    if (!isActive[i]) continue;
    SoulstoneGlyphs::DrawStone(r, stoneSymbol, ColorAt(i), positions[i], offsetX, offsetY, pivotX, pivotY,
                               verticalScale);
  }
}

void ReturningSoulstonesSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DrawStones(r, offsetX, offsetY);
}

// The multiplier and the tint of the overload below are ignored, so the stones keep their item
// colours however the sprite is faded or tinted.
void ReturningSoulstonesSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                                     float /*colorMultiply*/) {
  DrawStones(r, offsetX, offsetY);
}

void ReturningSoulstonesSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                                     float /*colorMultiply*/, const engine::Color& /*tint*/) {
  DrawStones(r, offsetX, offsetY);
}

}  // namespace glyphrun
