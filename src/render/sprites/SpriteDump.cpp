// Throws at an even pace and draws flights by their share of the travel time.
#include "render/sprites/SpriteDump.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Throws queued sprites from a start area to an end area and draws them on their way. AddSprite
// fills the queue, Play starts the clock, Update ages the flights and calls SpawnOne as often as
// the elapsed time demands, and Draw places each flight by its remaining time. The counts in
// spritesRemaining belong together with amountTotal and amountSpawned: total minus spawned bounds
// the random pick in SpawnOne. Landed sprites stay in travelSprites until the cap or Clear removes
// them.
int WrapSum(int a, int b, int c) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b) + static_cast<uint32_t>(c));
}

}  // namespace

void SpriteDump::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  StartX = f.Float("StartX", StartX);
  StartY = f.Float("StartY", StartY);
  StartWidth = f.Float("StartWidth", StartWidth);
  StartHeight = f.Float("StartHeight", StartHeight);
  EndX = f.Float("EndX", EndX);
  EndY = f.Float("EndY", EndY);
  EndWidth = f.Float("EndWidth", EndWidth);
  EndHeight = f.Float("EndHeight", EndHeight);
  travelTime = f.Float("travelTime", travelTime);
  totalTime = f.Float("totalTime", totalTime);
  maxSprites = f.Int("maxSprites", maxSprites);
}

void SpriteDump::Awake() {
  SetEnabled(false);
}

void SpriteDump::Clear() {
  spritesRemaining.clear();
  travelSprites.clear();
  amountTotal = 0;
  amountSpawned = 0;
  elapsedTime = 0;
}

void SpriteDump::AddSprite(AsciiSprite& sprite, int amount) {
  if (amount <= 0) return;
  // Past the int range the queue is simply full.
  const int64_t total = static_cast<int64_t>(amountTotal) + amount;
  amountTotal =
      total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(total);
  for (auto& [s, n] : spritesRemaining) {
    // More copies of a queued sprite join its existing entry, which keeps its place in the list.
    if (s == &sprite) {
      const int64_t more = static_cast<int64_t>(n) + amount;
      n = more > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(more);
      return;
    }
  }
  spritesRemaining.emplace_back(engine::Handle<AsciiSprite>(&sprite), amount);
}

void SpriteDump::Play() {
  SetEnabled(true);
  // Only the clock restarts. The counters and flights stay, so playing again after the last throw
  // throws nothing until AddSprite queues more.
  elapsedTime = 0;
}

void SpriteDump::Stop() {
  SetEnabled(false);
}

void SpriteDump::Update() {
  const float dt = engine::Time::deltaTime();
  elapsedTime += dt;
  // Runs before the early return, so flights still land after the last throw. Flights spawned
  // further down start with their full travelTime.
  for (TravelSprite& t : travelSprites) t.timeRemaining -= dt;
  if (amountSpawned >= amountTotal) return;
  // A throwing span of 0 or less (a template fault) throws everything at once.
  const double span = static_cast<double>(totalTime) - static_cast<double>(travelTime);
  double target = amountTotal;
  // Taking travelTime off the total lets the last copy land at about totalTime. With 10 copies,
  // totalTime 2 and travelTime 0.2, the span is 1.8, and at 0.5 seconds 2.78 rounds up to 3 copies
  // thrown.
  if (span > 0) target = std::ceil(static_cast<double>(elapsedTime) * amountTotal / span);
  while (amountSpawned < target && amountSpawned < amountTotal) {
    SpawnOne();
    ++amountSpawned;
  }
}

void SpriteDump::SpawnOne() {
  engine::EngineRandom& rng = engine::EngineRandom::Shared();
  int k = rng.Range(0, amountTotal - amountSpawned);
  engine::Handle<AsciiSprite> thrown;
  for (size_t i = 0; i < spritesRemaining.size(); ++i) {
    auto& [sprite, n] = spritesRemaining[i];
    // Walks the counts, so a sprite with more copies left is picked more often. With counts 3 and
    // 2, k from 0 to 2 takes the first sprite and 3 or 4 the second.
    if (k >= n) {
      k -= n;
      continue;
    }
    // Copied before the erase, which destroys the entry that sprite and n refer to.
    thrown = sprite;
    if (--n <= 0) spritesRemaining.erase(spritesRemaining.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  TravelSprite t;
  t.sprite = thrown;
  const float sx = rng.Range(0.0f, StartWidth);
  const float sy = rng.Range(0.0f, StartHeight);
  const float ex = rng.Range(0.0f, EndWidth);
  const float ey = rng.Range(0.0f, EndHeight);
  t.start = engine::Vector2(StartX + sx, StartY + sy);
  t.end = engine::Vector2(EndX + ex, EndY + ey);
  t.endX = engine::Mathf::RoundToInt(t.end.x);
  t.endY = engine::Mathf::RoundToInt(t.end.y);
  t.timeRemaining = travelTime;
  travelSprites.push_back(t);
  // The oldest flights go first, landed or not. The empty test ends the loop for a negative
  // maxSprites, which even a size of 0 exceeds.
  while (!travelSprites.empty() && static_cast<int64_t>(travelSprites.size()) > maxSprites) {
    travelSprites.pop_front();
  }
}

void SpriteDump::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  for (const TravelSprite& t : travelSprites) {
    AsciiSprite* sprite = t.sprite.get();
    if (!sprite) continue;
    int x = t.endX;
    int y = t.endY;
    // Also keeps a travelTime of 0 out of the division, as such a flight never has time remaining.
    // With travelTime 0.2 and 0.05 left, the share is 0.75, so a flight from y 0 to 20 is drawn at
    // 15.
    if (t.timeRemaining > 0) {
      const float a = engine::Mathf::Clamp01(1 - t.timeRemaining / travelTime);
      x = engine::Mathf::RoundToInt(t.start.x + (t.end.x - t.start.x) * a);
      y = engine::Mathf::RoundToInt(t.start.y + (t.end.y - t.start.y) * a);
    }
    sprite->Draw(r, WrapSum(offsetX, PositionX, x), WrapSum(offsetY, PositionY, y));
  }
}

}  // namespace glyphrun
