// The stones' swirl into the thief: launches, the three drags, the pull to the centre.
#include "content/story/StealSoulstonesSprite.h"

#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

void StealSoulstonesSprite::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  start = SoulstoneGlyphs::ReadVector(f, "start", start);
  center = SoulstoneGlyphs::ReadVector(f, "center", center);
  startVelocity = SoulstoneGlyphs::ReadVector(f, "startVelocity", startVelocity);
  gravity = f.Float("gravity", gravity);
  drag = f.Float("drag", drag);
  verticalScale = f.Float("verticalScale", verticalScale);
  initialDelay = f.Float("initialDelay", initialDelay);
  // Read as a whole number because it counts steps, not seconds: the default 5 is 0.075 s between
  // launches.
  delayBetweenStones = f.Int("delayBetweenStones", delayBetweenStones);
  initialDrag = f.Float("initialDrag", initialDrag);
  growDrag = f.Float("growDrag", growDrag);
  shrinkDrag = f.Float("shrinkDrag", shrinkDrag);
  growTime = f.Float("growTime", growTime);
  shrinkTime = f.Float("shrinkTime", shrinkTime);
  reset = f.Bool("reset", reset);
}

void StealSoulstonesSprite::Awake() {
  AsciiSprite::Awake();
  Reset();
}

void StealSoulstonesSprite::Start() {
  AsciiSprite::Start();
  Reset();
}

// Pointers to this sprite's own fields, so Reset can write the colours through them and DrawStones
// can read them by stone index. The order must match STONE_IDS, since Reset pairs the two by
// position; kiStoneColor, for instance, takes the colour of xi_stone.
std::array<engine::Color*, StealSoulstonesSprite::NUMBER_OF_STONES> StealSoulstonesSprite::Colors() {
  return {&starstoneColor,    &xpStoneColor,    &kiStoneColor,   &questStoneColor, &ouroborosColor,
          &fissureStoneColor, &triskelionColor, &zidaRaderColor, &moondialColor};
}

void StealSoulstonesSprite::Reset() {
  for (int i = 0; i < NUMBER_OF_STONES; ++i) {
    positions[i] = start;
    velocities[i] = startVelocity;
    // Stone 0 leaves at once and stone 8 waits 40 steps, or 0.6 s, with the default spacing.
    delay[i] = delayBetweenStones * i;
  }
  elapsedTime = 0;
  // drag is a working value that Step sets again for each phase; the lasting settings are
  // initialDrag, growDrag and shrinkDrag.
  drag = initialDrag;
  stoneSymbol = SoulstoneGlyphs::Glyph();
  const std::array<engine::Color*, NUMBER_OF_STONES> colors = Colors();
  for (int i = 0; i < NUMBER_OF_STONES; ++i)
    *colors[i] = SoulstoneGlyphs::ColorOf(SoulstoneGlyphs::STONE_IDS[i]);
  numStones = SoulstoneGlyphs::StoneCount();
}

void StealSoulstonesSprite::Update() {
  if (!isPlaying) return;
  if (reset) {
    reset = false;
    Reset();
  }
  if (AsciiAnimation::gameplayPaused) return;
  UpdateTics(engine::Time::deltaTime());
}

void StealSoulstonesSprite::UpdateTics(float deltaTime) {
  for (int32_t n = SoulstoneGlyphs::TakeSteps(accumulatedTicTime, deltaTime); n > 0; --n) Step();
}

void StealSoulstonesSprite::Step() {
  elapsedTime += timePerTic;
  if (elapsedTime < initialDelay) return;
  // The later phase is tested first, otherwise growTime would match for good and the collapse
  // would never begin. Both times count from the end of the initial delay: with the defaults, 5 s
  // uses initialDrag, 7 s growDrag and 9 s shrinkDrag.
  if (elapsedTime >= initialDelay + shrinkTime) {
    drag = shrinkDrag;
  } else if (elapsedTime >= initialDelay + growTime) {
    drag = growDrag;
  } else {
    drag = initialDrag;
  }
  for (int i = 0; i < numStones && i < NUMBER_OF_STONES; ++i) {
    // The countdown starts only after the initial delay. A waiting stone is neither moved nor
    // drawn; on reaching 0 it shows at start and moves on the next step.
    if (delay[i] >= 1) {
      --delay[i];
      continue;
    }
    // The pull is aimed from the position before the move and has the same strength at any
    // distance. With gravity 1, drag 0.994, velocity (1, 0) and the centre straight along negative
    // y, the stone moves by (1, 0) and its velocity becomes (0.994, -0.994). A drag above 1 speeds
    // the stones up and so widens the swirl.
    const engine::Vector2 direction = SoulstoneGlyphs::Direction(center - positions[i]);
    positions[i] += velocities[i];
    velocities[i] = (velocities[i] + direction * gravity) * drag;
  }
}

void StealSoulstonesSprite::DrawStones(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The first drawing starts the clock, even though nothing shows until the initial delay has
  // passed.
  isPlaying = true;
  if (elapsedTime < initialDelay) return;
  const std::array<engine::Color*, NUMBER_OF_STONES> colors = Colors();
  for (int i = 0; i < numStones && i < NUMBER_OF_STONES; ++i) {
    if (delay[i] >= 1) continue;
    SoulstoneGlyphs::DrawStone(r, stoneSymbol, *colors[i], positions[i], offsetX, offsetY, pivotX, pivotY,
                               verticalScale);
  }
}

void StealSoulstonesSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DrawStones(r, offsetX, offsetY);
}

// All three Draw forms lead to DrawStones, so fading and tinting leave the stones unchanged.
void StealSoulstonesSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                                 float /*colorMultiply*/) {
  DrawStones(r, offsetX, offsetY);
}

void StealSoulstonesSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float /*colorMultiply*/,
                                 const engine::Color& /*tint*/) {
  DrawStones(r, offsetX, offsetY);
}

}  // namespace glyphrun
