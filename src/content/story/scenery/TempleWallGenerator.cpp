// Recycling and laying the wall's bricks row by row, turning the generator between bricks.
#include "content/story/scenery/TempleWallGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/Character.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

namespace {

// How many rows one unit of depth lifts a brick: the ring is seen from a little above.
constexpr float DEPTH_ROWS_PER_UNIT = 0.3f;

// Turns about the vertical axis, after the current rotation.
void Turn(engine::Transform& t, float degrees) {
  t.localRotation = t.localRotation * engine::Quaternion::Euler(0, degrees, 0);
}

}  // namespace

void TempleWallGenerator::ReadFields(const engine::TemplateFields& fields) {
  generationInterval = fields.Float("generationInterval", generationInterval);
  radius = fields.Float("radius", radius);
  brickWidth = fields.Float("brickWidth", brickWidth);
  brickHeight = fields.Float("brickHeight", brickHeight);
  brickArc = fields.Float("brickArc", brickArc);
  rowCount = fields.Int("rowCount", rowCount);
  prototypeName_ = engine::Utf16ToUtf8(fields.String("cubePrototype"));
}

void TempleWallGenerator::Awake() {
  if (auto* host = GetComponent<Character>()) {
    // Without a Character on this object the bricks are still laid, but this class hooks up no
    // drawing for them.
    host_ = engine::Handle<Character>(host);
    draw_ = host->OnPostDrawCharacter.Subscribe(
        this, [this](Character*, AsciiRenderProcedural& r, int x, int y) { DrawBricks(r, x, y); });
  }
  if (prototypeName_.empty()) return;
  engine::Transform* child = transform().Find(prototypeName_);
  cubePrototype = child ? &child->gameObject() : nullptr;
  if (!cubePrototype)
    Utils::LogError("Temple wall '" + name() + "' finds no brick \"" + prototypeName_ + "\"");
}

void TempleWallGenerator::Start() {
  if (cubePrototype) cubePrototype->SetActive(false);
}

void TempleWallGenerator::OnDestroy() {
  // The exchange leaves draw_ empty, so the same subscription is not handed back twice.
  if (Character* host = host_.get()) host->OnPostDrawCharacter.Unsubscribe(std::exchange(draw_, {}));
  cubes.clear();
  cubePool.clear();
}

void TempleWallGenerator::Update() {
  (void)RebuildIfChanged();
}

bool TempleWallGenerator::RebuildIfChanged() {
  // The last values start at 0, so the default shape already counts as a change and the first
  // Update builds.
  if (radius == lastRadius && brickHeight == lastBrickHeight && brickWidth == lastBrickWidth &&
      brickArc == lastBrickArc && rowCount == lastRowCount)
    return false;
  const double now = engine::Clock::Get().RealtimeSinceStartup();
  // A change that comes too early is not lost: the last values stay old, so a later Update still
  // sees the difference.
  if (now - lastGenerationTime <= generationInterval) return false;
  // Recorded before the arc is checked, so an arc of 0 is reported once and not again until a
  // setting changes.
  lastRadius = radius;
  lastBrickHeight = brickHeight;
  lastBrickWidth = brickWidth;
  lastBrickArc = brickArc;
  lastRowCount = rowCount;
  lastGenerationTime = now;
  // A row of 0-degree steps would never reach its half turn: the wall stays as it was.
  if (brickArc == 0 || !std::isfinite(brickArc)) {
    Utils::LogError("Temple wall '" + name() + "': a brickArc of 0 never ends a row; the wall is kept");
    return false;
  }
  Build();
  return true;
}

// Prefers a pooled brick and copies the prototype only when the pool is empty; null when there is
// no prototype either. The brick may still be inactive, so Build switches it on.
engine::GameObject* TempleWallGenerator::TakeBrick() {
  if (!cubePool.empty()) {
    engine::GameObject* brick = cubePool.back();
    cubePool.pop_back();
    return brick;
  }
  if (!cubePrototype) return nullptr;
  return engine::Templates::Instantiate(cubePrototype, &transform());
}

void TempleWallGenerator::Build() {
  // Every brick goes back to the pool hidden, so a smaller wall leaves its surplus out of sight
  // and a larger one copies only what is lacking.
  for (engine::GameObject* brick : cubes) {
    brick->SetActive(false);
    cubePool.push_back(brick);
  }
  cubes.clear();
  // The generator itself is moved and turned while each new brick is set at the same world point.
  // Bricks are its children, so those already laid swing along and the ring forms. Its rotation
  // must therefore start from identity.
  engine::Transform& t = transform();
  t.SetPosition(engine::Vector3(0, 0, 0));
  t.localRotation = engine::Quaternion::identity();
  const float arc = std::fabs(brickArc);
  const engine::Vector3 p = t.position();
  for (int32_t i = 0; i < rowCount; ++i) {
    // Odd rows start half a step earlier, which staggers the joints between rows.
    Turn(t, i % 2 == 1 ? -90 - arc / 2 : -90);
    // Shifting the generator shifts the rows already laid, so the first row ends on top: with 8
    // rows of height 1 and no parent offset, row 0 lies 4 above the generator and row 7 lies 3
    // below.
    t.localPosition = engine::Vector3(0, brickHeight * static_cast<float>(i - rowCount / 2), 0);
    float angle = 0;
    do {
      engine::GameObject* brick = TakeBrick();
      if (!brick) break;
      brick->SetActive(true);
      engine::Transform& b = brick->transform();
      b.SetPosition(p + engine::Vector3(0, 0, radius));
      b.localRotation = engine::Quaternion::identity();
      b.localScale = engine::Vector3(brickWidth, brickHeight, brickHeight);
      cubes.push_back(brick);
      Turn(t, arc);
      // The bound slightly over 180 keeps the closing brick despite rounding: an arc of 5 lays 37
      // bricks, at 0, 5 and so on up to 180.
      angle += arc;
    } while (angle < 180.1f);
    t.localRotation = engine::Quaternion::identity();
  }
  t.SetPosition(engine::Vector3(0, 0, 0));
  // Turns the finished wall back half a step, so the odd rows span the half turn evenly and the
  // even ones sit half a step off.
  Turn(t, -arc / 2);
  ++builds;
}

void TempleWallGenerator::DrawBricks(AsciiRenderProcedural& r, int x, int y) const {
  const engine::Vector3 origin = transform().position();
  std::vector<engine::Vector3> at;
  at.reserve(cubes.size());
  for (const engine::GameObject* brick : cubes) at.push_back(brick->transform().position() - origin);
  // Far bricks first, so the near ones cover them.
  std::sort(at.begin(), at.end(),
            [](const engine::Vector3& a, const engine::Vector3& b) { return a.z > b.z; });
  const int block = SpecialSymbols::Map(u'\u2592');
  for (const engine::Vector3& p : at) {
    // Smaller z is nearer: -radius gives 1, 0 gives 0.5 and +radius gives 0, so the shade runs
    // from 0.9 down to 0.45. A radius of 0 would divide by zero and counts as near.
    const float nearness = radius > 0 ? std::clamp(0.5f - p.z / (2 * radius), 0.0f, 1.0f) : 1.0f;
    const float shade = 0.45f + 0.45f * nearness;
    const int col = x + static_cast<int>(std::nearbyint(p.x));
    // Grid rows grow downwards, hence the subtraction; a brick 10 units deep is drawn 3 rows
    // higher.
    const int row = y - static_cast<int>(std::nearbyint(p.y + p.z * DEPTH_ROWS_PER_UNIT));
    r.SetCell(col, row, block >= 0 ? block : static_cast<int>(u'#'),
              engine::Color{shade, shade * 0.9f, shade * 0.8f, 1});
  }
}

}  // namespace glyphrun
