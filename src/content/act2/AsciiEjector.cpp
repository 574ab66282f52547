// The spray's spawns, flight, culling and per-path pools.
#include "content/act2/AsciiEjector.h"

#include <cmath>

#include "actors/ActorRun.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {
// The game's own degrees-to-radians factor, kept as written so the spiral's cells match.
constexpr float DEG_TO_RAD = 0.017453292f;
}  // namespace

// The sprites' game objects are destroyed through the world, so this must happen while the lists
// that name them still exist.
AsciiEjector::~AsciiEjector() {
  Cleanup();
}

// Restarts the sequence and the angle but leaves sprites in flight and the pools alone. The first
// spawn comes once ticksBetweenSpawns tics have been counted.
void AsciiEjector::Play() {
  sequenceIndex = 0;
  tickAccumulator = 0;
  running = true;
  currentAngleDeg = 0;
}

void AsciiEjector::UpdateTic() {
  const auto [w, h] = ActorRun::GridSize();
  UpdateTic(w, h);
}

void AsciiEjector::UpdateTic(int32_t gridWidth, int32_t gridHeight) {
  // The angle turns before the spawn and also while nothing spawns. With the default step the
  // first icon after Play leaves at 24 degrees, the next at 48, and the directions repeat after 15
  // icons.
  currentAngleDeg += degreesPerTic;
  if (running && !sequence.empty()) {
    ++tickAccumulator;
    if (tickAccumulator >= ticksBetweenSpawns) {
      tickAccumulator = 0;
      Spawn();
    }
  }
  // Positions are relative to the draw origin, so the bounds lie evenly about zero: a grid 80 wide
  // with a margin of 4 gives 44 cells to each side.
  const int32_t halfW = gridWidth / 2 + margin;
  const int32_t halfH = gridHeight / 2 + margin;
  // Walked backwards, so an erase shifts only entries already moved this tic and the spawn order
  // is kept.
  for (size_t i = activeSprites.size(); i-- > 0;) {
    ActiveSprite& a = activeSprites[i];
    a.posX += a.velX;
    a.posY += a.velY;
    const int x = engine::Mathf::RoundToInt(a.posX);
    const int y = engine::Mathf::RoundToInt(a.posY);
    const AsciiSprite* s = a.sprite.get();
    // An entry whose sprite is gone counts as zero cells in size and flies on until it is culled;
    // ReturnToPool then ignores it.
    const int w = s ? s->width : 0;
    const int h = s ? s->height : 0;
    if (x + w < -halfW || x > halfW || y > halfH || y + h < -halfH) {
      ReturnToPool(a);
      activeSprites.erase(activeSprites.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void AsciiEjector::Spawn() {
  const std::string path = sequence[static_cast<size_t>(sequenceIndex)];
  // The index moves on before the path is tried, so an entry that gives no sprite costs one turn
  // and cannot hold up the sequence.
  ++sequenceIndex;
  if (sequenceIndex >= static_cast<int32_t>(sequence.size())) {
    if (loopSequence) {
      sequenceIndex = 0;
    } else {
      running = false;
    }
  }
  if (path.empty()) return;
  AsciiSprite* sprite = TakeFromPool(path);
  if (!sprite) return;
  const float theta = currentAngleDeg * DEG_TO_RAD;
  // Starts at the origin, but the movement loop runs after Spawn in the same tic, so the icon is
  // already one step out when it is first drawn.
  ActiveSprite a;
  a.sprite = engine::Handle<AsciiSprite>(sprite);
  a.templatePath = path;
  a.velX = std::cos(theta) * speed;
  // Screen rows grow downward: 90 degrees goes up.
  a.velY = -std::sin(theta) * speed;
  activeSprites.push_back(std::move(a));
}

void AsciiEjector::Draw(AsciiRenderProcedural& r, int originX, int originY) {
  for (const ActiveSprite& a : activeSprites) {
    if (AsciiSprite* s = a.sprite.get())
      s->Draw(r, engine::Mathf::RoundToInt(static_cast<float>(originX) + a.posX),
              engine::Mathf::RoundToInt(static_cast<float>(originY) + a.posY));
  }
}

// Keeps its own index, which Play does not reset. Three paths give true, true, false: the last
// call still starts a load.
bool AsciiEjector::PreloadNext() {
  if (sequence.empty() || preloadIndex >= static_cast<int32_t>(sequence.size())) return false;
  const std::string& path = sequence[static_cast<size_t>(preloadIndex)];
  ++preloadIndex;
  if (!path.empty()) Utils::PreloadAsyncPrefab(path);
  return preloadIndex < static_cast<int32_t>(sequence.size());
}

void AsciiEjector::Cleanup() {
  // Sending everything through the pools first lets the one loop below destroy both the flying and
  // the idle sprites.
  while (!activeSprites.empty()) {
    ReturnToPool(activeSprites.back());
    activeSprites.pop_back();
  }
  for (auto& [path, stack] : pool) {
    for (const engine::Handle<AsciiSprite>& s : stack)
      if (AsciiSprite* sprite = s.get()) engine::World::Get().Destroy(&sprite->gameObject());
  }
  pool.clear();
  loadedTemplates.clear();
}

// Takes the sprite returned last for this path and makes a new one only when none is left. The
// result is active and not yet in activeSprites; null means that the template failed.
AsciiSprite* AsciiEjector::TakeFromPool(const std::string& path) {
  if (auto it = pool.find(path); it != pool.end()) {
    while (!it->second.empty()) {
      AsciiSprite* s = it->second.back().get();
      it->second.pop_back();
      if (!s) continue;  // destroyed by someone else meanwhile
      s->gameObject().SetActive(true);
      // A pooled sprite still stands at the frame it had when it left the screen.
      s->SetFrameIndex(0);
      return s;
    }
  }
  AsciiSprite* made = nullptr;
  const engine::Template* t = GetTemplate(path, &made);
  if (!t) return nullptr;
  // GetTemplate has already made a sprite when this was the path's first use; making another here
  // would leave that one without a holder.
  if (!made) {
    engine::GameObject* obj = engine::Templates::Instantiate(*t);
    made = obj ? obj->GetComponent<AsciiSprite>() : nullptr;
    if (!made) return nullptr;
  }
  made->Load();
  return made;
}

// Hides the sprite and files its handle under its path. The entry stays in activeSprites, so the
// caller must remove it.
void AsciiEjector::ReturnToPool(ActiveSprite& active) {
  AsciiSprite* s = active.sprite.get();
  if (!s) return;
  s->gameObject().SetActive(false);
  pool[active.templatePath].push_back(active.sprite);
}

// Writes to madeSprite only on a path's first successful use. The caller must set it to null
// beforehand and take over the sprite it gets.
const engine::Template* AsciiEjector::GetTemplate(const std::string& path, AsciiSprite** madeSprite) {
  if (auto it = loadedTemplates.find(path); it != loadedTemplates.end()) return it->second;
  // A first use checks the template by making its first sprite, which the caller then keeps.
  const engine::Template* t = Utils::LoadPrefab(path);
  if (!t) {
    Utils::LogError("AsciiEjector: no icon template at " + path);
    return nullptr;
  }
  engine::GameObject* obj = engine::Templates::Instantiate(*t);
  AsciiSprite* sprite = obj ? obj->GetComponent<AsciiSprite>() : nullptr;
  if (!sprite) {
    Utils::LogError("AsciiEjector: the template at " + path + " has no sprite");
    // The trial object is held by nobody else, so it has to be destroyed here.
    if (obj) engine::World::Get().Destroy(obj);
    return nullptr;
  }
  loadedTemplates.emplace(path, t);
  *madeSprite = sprite;
  return t;
}

}  // namespace glyphrun
