// Particles: the pool, the reset, one tic of motion, the colour and the glyph choice.
#include "render/effects/AsciiParticle.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "render/effects/EffectFields.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

namespace {

using Pool = std::map<const engine::Template*, std::vector<ParticleHandle>>;

// One pool for the process, keyed by template.
Pool& ThePool() {
  // Built on the first call, so it exists for whichever code asks first.
  static Pool pool;
  return pool;
}

// The angle limits in single precision, as the glyph choice was tuned with them.
constexpr float PI = 3.1415927f;
// Sector borders in radians: 22.5, 67.5, 112.5 and 157.5 degrees split the circle into eight
// directions for streaks. PI03 and PI07 are 54 and 126 degrees, used for dots.
constexpr float PI_8 = 0.3926991f;
constexpr float PI3_8 = 1.1780972f;
constexpr float PI5_8 = 1.9634955f;
constexpr float PI7_8 = 2.7488937f;
constexpr float PI03 = 0.9424779f;
constexpr float PI07 = 2.1991148f;

constexpr int DOT = '.';
constexpr int COMMA = ',';
constexpr int QUOTE = '\'';
constexpr int GRAVE = '`';
constexpr int COLON = ':';
constexpr int SEMICOLON = ';';

// Angles follow the grid, where y grows downward: velocity (1, 1) has angle 0.785, moves down and
// right, and gets the backslash. h is the doubled, rounded y, so an odd h means the lower half of
// the cell.
int StreakGlyph(float a, float y, int h, int c, bool combine) {
  const bool odd = (h & 1) != 0;
  if ((a >= -PI && a < -PI7_8) || (a > -PI_8 && a < PI_8) || (a > PI7_8 && a <= PI)) {
    // Picks one of three heights for a level streak. In row 4, y 3.8 gives h 8 and f 0.6, the high
    // bar; 4.1 and 4.4 give the middle dash; 4.6 gives h 9 and f 0.2, the underscore.
    const float f = engine::Mathf::Clamp01(2 * y - std::floor(2 * y));
    if (f > 0.5f && !odd) return SpecialSymbols::Map(u'\u00AF');
    if (odd && f < 0.5f) return '_';
    return '-';
  }
  if ((a >= -PI7_8 && a <= -PI5_8) || (a >= PI_8 && a <= PI3_8)) return '\\';
  if ((a > -PI5_8 && a < -PI3_8) || (a > PI3_8 && a < PI5_8)) {
    // A steep streak over a low dot or comma becomes an exclamation mark; over a quote, which sits
    // high, it becomes the inverted one.
    if (combine && (c == DOT || c == COMMA)) return '!';
    if (combine && c == QUOTE) return SpecialSymbols::Map(u'\u00A1');
    return '|';
  }
  // What remains is up-right and down-left.
  return '/';
}

int DotGlyph(float a, float x, int h, int c, bool combine) {
  // Columns are rounded, so a fraction above 0.5 is the left half of the next cell: x 5.7 is drawn
  // in column 6 with g 0.7.
  const float g = engine::Mathf::Clamp01(x - std::floor(x));
  if ((h & 1) != 0) {
    // The comma needs the left half and a course leaning along the slash: down-left beyond 126
    // degrees, or up-right flatter than 54.
    const bool comma = g > 0.5f && (a > PI07 || (-PI03 < a && a < 0));
    if (combine && (c == QUOTE || c == GRAVE)) return comma ? SEMICOLON : COLON;
    return comma ? COMMA : DOT;
  }
  if (combine && c == DOT) return COLON;
  if (combine && c == COMMA) return SEMICOLON;
  // The mirror case for the upper half: the grave accent follows courses along the backslash,
  // up-left or down-right.
  return g > 0.5f && (a < -PI07 || (0 < a && a < PI03)) ? GRAVE : QUOTE;
}

}  // namespace

void AsciiParticle::ReadFields(const engine::TemplateFields& f) {
  // Placement comes before TakeTemplateValues, so the position read here is part of what a reset
  // restores.
  EffectFields::Placement(f, transform());
  velocity = EffectFields::Vector(f, "velocity", velocity);
  acceleration = EffectFields::Vector(f, "acceleration", acceleration);
  drag = EffectFields::Vector(f, "drag", drag);
  groundY = f.Float("groundY", groundY);
  groundRelativeToStartY = f.Bool("groundRelativeToStartY", groundRelativeToStartY);
  bounce = f.Float("bounce", bounce);
  colorProgression = EffectFields::Colors(f, "colorProgression", colorProgression);
  lifetime = f.Int("lifetime", lifetime);
  lineDrawThreshold = f.Float("lineDrawThreshold", lineDrawThreshold);
  combineOverlaps = f.Bool("combineOverlaps", combineOverlaps);
  cameraMoveScale = f.Float("cameraMoveScale", cameraMoveScale);
  // Taken here, before any randomizer on the object changes the values in its Awake.
  TakeTemplateValues();
}

void AsciiParticle::Awake() {
  // Covers an instance whose fields were never read; otherwise the values taken in ReadFields
  // stand.
  if (!templateTaken_) TakeTemplateValues();
}

void AsciiParticle::TakeTemplateValues() {
  // groundRelativeToStartY, combineOverlaps and cameraMoveScale are not part of this set, so a
  // reset leaves them as they are. A new field that changes during a particle's life has to be
  // added here and in ResetParticle.
  template_ = TemplateValues{transform().localPosition, velocity, acceleration,     drag, groundY, bounce,
                             colorProgression,          lifetime, lineDrawThreshold};
  templateTaken_ = true;
}

AsciiParticle* AsciiParticle::InstantiateFromPrefab(const engine::Template* prefab) {
  if (!prefab) return nullptr;
  AsciiParticle* p = nullptr;
  auto it = ThePool().find(prefab);
  if (it != ThePool().end()) {
    auto& idle = it->second;
    // Entries destroyed behind the pool's back are dropped on the way.
    while (!idle.empty() && !p) {
      // The longest idle particle goes first. A handle whose object is gone yields null, and the
      // loop moves on to the next.
      p = idle.front().get();
      idle.erase(idle.begin());
    }
  }
  if (!p) {
    engine::GameObject* go = engine::Templates::Instantiate(*prefab);
    if (!go) return nullptr;
    p = go->GetComponent<AsciiParticle>();
    if (!p) {
      Utils::LogError("Particle template " + (prefab->path.empty() ? prefab->name : prefab->path) +
                      " has no AsciiParticle");
      engine::World::Get().Destroy(go);
      return nullptr;
    }
    // Marks the instance as poolable and names its pool; RecycleParticle refuses particles without
    // it.
    p->prefab_ = prefab;
  }
  // Recycling switched the object off, so it is switched on again before the reset raises OnReset.
  p->gameObject().SetActive(true);
  p->ResetParticle();
  return p;
}

void AsciiParticle::RecycleParticle(AsciiParticle* particle) {
  if (!particle) return;
  if (!particle->prefab_) {
    Utils::LogError(u"particle was not initialized properly and therefore cannot be recycled. ", particle);
    return;
  }
  particle->skipGlobalDraw = false;
  particle->inlineDrawOwner.reset();
  particle->gameObject().SetActive(false);
  auto& idle = ThePool()[particle->prefab_];
  // A second entry for the same particle would hand it out to two users at once.
  if (std::any_of(idle.begin(), idle.end(), [&](const auto& h) { return h.get() == particle; })) {
    Utils::LogError(u"particle is already in the pool and therefore cannot be recycled twice.", particle);
    return;
  }
  idle.emplace_back(particle);
}

void AsciiParticle::DestroyAll() {
  for (auto& [prefab, idle] : ThePool()) {
    for (auto& h : idle) {
      if (AsciiParticle* p = h.get()) engine::World::Get().Destroy(&p->gameObject());
    }
  }
  ThePool().clear();
}

void AsciiParticle::DestroyOld(float ageInSeconds) {
  const engine::DateTime now = engine::Clock::Get().LocalNow();
  for (auto& [prefab, idle] : ThePool()) {
    std::erase_if(idle, [&](const ParticleHandle& h) {
      AsciiParticle* p = h.get();
      if (!p) return true;
      // Age runs from the last reset, not from the recycling: a particle that lived 5 s and then
      // idled 10 s counts as 15 s old.
      if ((now - p->timestamp_).TotalSeconds() < static_cast<double>(ageInSeconds)) return false;
      engine::World::Get().Destroy(&p->gameObject());
      return true;
    });
  }
}

size_t AsciiParticle::PooledCount(const engine::Template* prefab) {
  const auto it = ThePool().find(prefab);
  if (it == ThePool().end()) return 0;
  return static_cast<size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](const auto& h) { return h.get() != nullptr; }));
}

void AsciiParticle::ResetParticle() {
  // Only a starting value for emitted particles: the emitter's InitParticle sets its own position
  // after this.
  transform().localPosition = template_.position;
  velocity = template_.velocity;
  acceleration = template_.acceleration;
  drag = template_.drag;
  groundY = template_.groundY;
  bounce = template_.bounce;
  colorProgression = template_.colorProgression;
  lifetime = template_.lifetime;
  lineDrawThreshold = template_.lineDrawThreshold;
  inlineDrawOwner.reset();
  skipGlobalDraw = false;
  elapsedTics_ = 0;
  timestamp_ = engine::Clock::Get().LocalNow();
  firstUpdate_ = true;
  // Raised last, so what the listeners change is not overwritten by the restored values.
  OnReset.Raise(this);
}

void AsciiParticle::UpdateTic() {
  if (elapsedTics_ >= lifetime) return;
  ++elapsedTics_;
  engine::Vector3& pos = transform().localPosition;
  // The start row is taken at the first tic, not in the reset, because the emitter places the
  // particle after the reset.
  if (firstUpdate_) {
    startY = pos.y;
    firstUpdate_ = false;
  }
  const float floor = groundRelativeToStartY ? startY + groundY : groundY;
  // The step uses the velocity from before bounce, drag and acceleration; those shape the next
  // tic. With y 25, velocity.y 2, floor 26 and bounce 0.5, the particle stops at 26 and leaves
  // with velocity.y -1, while x still moves its full step.
  const engine::Vector3 move = velocity;
  float newY = pos.y + velocity.y;
  // Rows grow downward: a larger y is below the floor.
  if (newY > floor) {
    const float b = engine::Mathf::Clamp01(bounce);
    newY = floor;
    velocity.y = -velocity.y * b;
    velocity.x *= b;
    velocity.z *= b;
  }
  velocity.x *= drag.x;
  velocity.y *= drag.y;
  pos = engine::Vector3(pos.x + move.x, newY, pos.z + move.z);
  // Added after drag, so drag does not weaken the acceleration of the same tic.
  velocity += acceleration;
}

engine::Color AsciiParticle::ComputeColor(const AsciiRenderProcedural& renderer) const {
  const size_t n = colorProgression.size();
  if (n == 0) return renderer.defaultForegroundColor;
  // Also keeps the divisor lifetime - 1 below from being 0.
  if (n == 1 || lifetime < 2) return colorProgression[0];
  const float p =
      engine::Mathf::Clamp01(static_cast<float>(elapsedTics_) / static_cast<float>(lifetime - 1)) *
      static_cast<float>(n - 1);
  // Dividing by lifetime - 1 lets the last living tic reach the last colour. With lifetime 5 and
  // three colours, tic 1 gives p 0.5, halfway between the first two; tic 4 gives p 2, where i and
  // j both stay on the last entry.
  const size_t i = std::min(static_cast<size_t>(std::floor(p)), n - 1);
  const size_t j = std::min(i + 1, n - 1);
  return engine::Color::Lerp(colorProgression[i], colorProgression[j], p - static_cast<float>(i));
}

void AsciiParticle::Draw(AsciiRenderProcedural& renderer, int /*offsetX*/, int /*offsetY*/) {
  if (isDead()) return;
  const engine::Vector3 pos = transform().localPosition;
  // A particle thrown into NaN (a zero divisor in its content) is nowhere, not at cell 0.
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) return;
  // Halves go to the even cell; far-off positions saturate and miss the grid.
  const int column = engine::Mathf::RoundToInt(pos.x);
  const int h = engine::Mathf::RoundToInt(2 * pos.y);
  // The shift rounds down for negative values too: h -1 gives row -1, where a division by 2 would
  // give 0 and draw a particle from above the grid in the top row.
  const int row = h >> 1;
  AsciiCellProcedural* cell = renderer.GetCell(column, row);
  if (!cell) return;
  // Read before the cell is overwritten; the merge works on whatever was drawn there earlier, so
  // draw order affects the glyph.
  const int c = cell->GetValue();
  const float speed = velocity.magnitude();
  const float a = std::atan2(velocity.y, velocity.x);
  const int glyph = speed >= lineDrawThreshold ? StreakGlyph(a, pos.y, h, c, combineOverlaps)
                                               : DotGlyph(a, pos.x, h, c, combineOverlaps);
  cell->SetValue(glyph, ComputeColor(renderer));
}

}  // namespace glyphrun
