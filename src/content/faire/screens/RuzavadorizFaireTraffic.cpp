// The plaza's passers-by: kept at their limit, picked by weight, their directions balanced,
// one speaking at a time, fewer and silent while a story scene plays.
#include <algorithm>

#include "content/faire/screens/FairePlazaPedestrian.h"
#include "content/faire/screens/RuzavadorizFaireLogic.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "game/level/Level.h"

namespace glyphrun {

namespace {

using Look = Character::LookDirection;

// The template's walker settings without making one: the template is read, not instantiated.
struct PrefabInfo {
  int32_t incidence = 0;
  bool isUnique = false;
  std::u16string id;
  bool exists = false;
};

// Reads the settings from the loaded template's component entries. An empty path or a failed load
// returns the defaults with exists false, so callers have to test exists before trusting the rest.
// The loop does not stop at a match, so with two walker entries the last one wins.
PrefabInfo ReadPrefab(const std::string& path) {
  PrefabInfo info;
  const engine::Template* t = path.empty() ? nullptr : engine::Templates::Load(path);
  if (!t) return info;
  for (const engine::Template::ComponentEntry& entry : t->components) {
    if (entry.type != "FairePlazaPedestrian") continue;
    info.exists = true;
    // A template that leaves the field out still gets weight 1, so it stays in the draw.
    info.incidence = entry.fields.Int("incidence", 1);
    info.isUnique = entry.fields.Bool("isUnique", false);
    info.id = entry.fields.String("id");
  }
  return info;
}

}  // namespace

// The upper bound is exclusive: RandomRange(0, 2) gives 0 or 1. Callers that want an inclusive
// maximum add one.
int32_t RuzavadorizFaireLogic::RandomRange(int32_t minInclusive, int32_t maxExclusive) {
  return Level::RNG().Next(minInclusive, maxExclusive);
}

// Any negative override means none is set. Zero is a real override and allows no walkers at all.
int32_t RuzavadorizFaireLogic::GetActivePlazaPedestrianLimit() const {
  return storyPlazaPedestrianLimitOverride >= 0 ? storyPlazaPedestrianLimitOverride
                                                : maxActivePlazaPedestrians;
}

// A unique walker is refused only while a living one with the same id is in the list, so it can
// come back once that one is gone.
bool RuzavadorizFaireLogic::CanSpawnPlazaPedestrianPrefab(const std::string& prefab) {
  const PrefabInfo info = ReadPrefab(prefab);
  if (!info.exists) return false;
  if (!info.isUnique) return true;
  for (const engine::Handle<FairePlazaPedestrian>& handle : plazaPedestrians) {
    const FairePlazaPedestrian* walker = handle.get();
    if (walker && walker->Alive() && walker->id == info.id) return false;
  }
  return true;
}

// Negative weights count as zero here and in SelectPlazaPedestrianPrefab. Both must filter and
// clamp alike, or the draw would not match the total.
int32_t RuzavadorizFaireLogic::GetAvailablePlazaPedestrianIncidence() {
  int32_t total = 0;
  for (const std::string& prefab : plazaPedestrianPrefabs) {
    if (CanSpawnPlazaPedestrianPrefab(prefab)) total += std::max(0, ReadPrefab(prefab).incidence);
  }
  return total;
}

// Walks the list, taking each weight off the draw until one exceeds what is left. With weights 3,
// 0 and 2 the total is 5; a draw of 3 passes the first (3 > 3 fails, r becomes 0), passes the
// second (0 > 0 fails) and picks the third. A zero weight can therefore never be chosen. The
// result points into plazaPedestrianPrefabs, so it must not be kept across a change to that list.
const std::string* RuzavadorizFaireLogic::SelectPlazaPedestrianPrefab() {
  const int32_t total = GetAvailablePlazaPedestrianIncidence();
  if (total <= 0) return nullptr;
  int32_t r = RandomRange(0, total);
  for (const std::string& prefab : plazaPedestrianPrefabs) {
    if (!CanSpawnPlazaPedestrianPrefab(prefab)) continue;
    const int32_t incidence = std::max(0, ReadPrefab(prefab).incidence);
    if (incidence > r) return &prefab;
    r -= incidence;
  }
  return nullptr;
}

// If all living walkers go one way, the new one goes the other. With both ways present, or nobody
// walking, it is an even toss.
Character::LookDirection RuzavadorizFaireLogic::SelectPlazaPedestrianTravelDirection() {
  bool left = false, right = false;
  for (const engine::Handle<FairePlazaPedestrian>& handle : plazaPedestrians) {
    const FairePlazaPedestrian* walker = handle.get();
    if (!walker || !walker->Alive()) continue;
    left = left || walker->TravelDirection() == Look::Left;
    right = right || walker->TravelDirection() == Look::Right;
  }
  if (left && !right) return Look::Right;
  if (right && !left) return Look::Left;
  return RandomRange(0, 2) == 0 ? Look::Right : Look::Left;
}

int32_t RuzavadorizFaireLogic::GetRandomInitialPlazaPedestrianTravelDistance() {
  return RandomRange(1, 96);
}

// Returns false when no template can be drawn or the drawn one yields no walker; the refill loops
// stop on that.
bool RuzavadorizFaireLogic::SpawnPlazaPedestrian(std::optional<Look> forcedTravelDirection,
                                                 int32_t initialTravelDistance,
                                                 int32_t dialogTriggerDistanceOverride,
                                                 int32_t spawnOriginOffset) {
  const std::string* prefab = SelectPlazaPedestrianPrefab();
  if (!prefab) return false;
  const int32_t spawnZ = RandomRange(PlazaPedestrianMinZ, PlazaPedestrianMaxZ + 1);
  // The path drifts by at most one row per half: the draw is -1, 0 or 1. The clamp keeps a walker
  // already on an edge row from leaving the strip.
  const int32_t midZ = std::clamp(spawnZ + RandomRange(-1, 2), PlazaPedestrianMinZ, PlazaPedestrianMaxZ);
  const int32_t exitZ = std::clamp(midZ + RandomRange(-1, 2), PlazaPedestrianMinZ, PlazaPedestrianMaxZ);
  const Look direction =
      forcedTravelDirection ? *forcedTravelDirection : SelectPlazaPedestrianTravelDirection();
  engine::GameObject* object = engine::Templates::Instantiate(*prefab);
  FairePlazaPedestrian* walker = object ? object->GetComponent<FairePlazaPedestrian>() : nullptr;
  if (!walker) {
    // A listed template that makes no walker is a broken asset; it fails this spawn only.
    if (object) engine::World::Get().Destroy(object);
    return false;
  }
  // The offset only pushes the start further off screen, on whichever side the walker enters. A
  // negative one counts as zero, and the exit point does not move.
  const int32_t offset = std::max(0, spawnOriginOffset);
  const bool right = direction == Look::Right;
  const int32_t spawnX =
      right ? PlazaPedestrianOffscreenLeftX - offset : PlazaPedestrianOffscreenRightX + offset;
  const int32_t exitX = right ? PlazaPedestrianOffscreenRightX : PlazaPedestrianOffscreenLeftX;
  (void)walker->InitializePlazaWalk(spawnX, exitX, spawnZ, PlazaPedestrianMidpointX, midZ, exitZ, direction,
                                    &Level::RNG(), initialTravelDistance, dialogTriggerDistanceOverride,
                                    [this](FairePlazaPedestrian* w) { HandlePlazaPedestrianFinished(w); });
  if (Level* run = thisLevel.get()) run->AddCharacter(walker);
  plazaPedestrians.emplace_back(walker);
  return true;
}

namespace {

// The list can hold dead or expired handles until UpdatePlazaPedestrians erases them, so its size
// is not the number of living walkers.
int32_t LivingCount(const std::vector<engine::Handle<FairePlazaPedestrian>>& walkers) {
  int32_t n = 0;
  for (const auto& handle : walkers) {
    if (handle && handle->Alive()) ++n;
  }
  return n;
}

}  // namespace

// The 2 * limit cap ends the loop even if spawned walkers do not count as living. Directions
// alternate, so a limit of 3 normally gives right, left, right.
void RuzavadorizFaireLogic::PrepopulatePlazaPedestrians() {
  const int32_t limit = GetActivePlazaPedestrianLimit();
  for (int32_t i = 0; i < 2 * limit && LivingCount(plazaPedestrians) < limit; ++i) {
    const Look direction = i % 2 == 0 ? Look::Right : Look::Left;
    if (!SpawnPlazaPedestrian(direction, GetRandomInitialPlazaPedestrianTravelDistance(),
                              InitialPlazaPedestrianDialogTriggerDistance, 0))
      break;
  }
}

void RuzavadorizFaireLogic::RefillPlazaPedestrians() {
  if (suppressPlazaPedestrianRefill) return;
  const int32_t limit = GetActivePlazaPedestrianLimit();
  for (int32_t i = 0; i < 2 * limit && LivingCount(plazaPedestrians) < limit; ++i) {
    if (!SpawnPlazaPedestrian(std::nullopt, 0, -1, 0)) break;
  }
}

void RuzavadorizFaireLogic::RefillPlazaPedestriansWithSpreadOrigins() {
  if (suppressPlazaPedestrianRefill) return;
  const int32_t limit = GetActivePlazaPedestrianLimit();
  for (int32_t i = 0; i < 2 * limit && LivingCount(plazaPedestrians) < limit; ++i) {
    const Look direction = i % 2 == 0 ? Look::Right : Look::Left;
    // Integer division gives each right and left pair the same offset: tries 0 and 1 start at
    // zero, 2 and 3 one spacing further out, 4 and 5 two.
    if (!SpawnPlazaPedestrian(direction, 0, -1, (i / 2) * RestoredPlazaPedestrianSpawnSpacing)) break;
  }
}

// Only raises a flag; the list is left alone here, and the spawning waits for
// UpdatePlazaPedestrians.
void RuzavadorizFaireLogic::HandlePlazaPedestrianFinished(FairePlazaPedestrian* /*walker*/) {
  if (!suppressPlazaPedestrianRefill) shouldRefillPlazaPedestrians = true;
}

void RuzavadorizFaireLogic::UpdatePlazaPedestrians() {
  // Runs backwards so that an erase does not shift entries still to be visited.
  for (size_t i = plazaPedestrians.size(); i-- > 0;) {
    const FairePlazaPedestrian* walker = plazaPedestrians[i].get();
    if (!walker || !walker->Alive())
      plazaPedestrians.erase(plazaPedestrians.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Comes after the sweep because trimming goes by list size; dead entries would otherwise take up
  // places and cost living walkers theirs.
  TrimPlazaPedestriansToLimit(GetActivePlazaPedestrianLimit());
  if (!suppressPlazaPedestrianDialogs) {
    // Starts from the whole list, so a speaker late in the list also silences those before it. It
    // is then updated after each walker, so one that begins speaking blocks the rest in the same
    // pass.
    bool busy = HasActivePedestrianDialog();
    for (size_t i = 0; i < plazaPedestrians.size(); ++i) {
      FairePlazaPedestrian* walker = plazaPedestrians[i].get();
      if (!walker || !walker->Alive()) continue;
      walker->TryShowDialog(!busy);
      busy = busy || walker->HasActiveDialog();
    }
  }
  if (currentArea == FairArea::Plaza && shouldRefillPlazaPedestrians && !suppressPlazaPedestrianRefill) {
    // Cleared before refilling, so a finish reported during the refill still counts for the next
    // update. Away from the plaza the flag stays raised until the area is current again.
    shouldRefillPlazaPedestrians = false;
    RefillPlazaPedestrians();
  }
}

// Removes from the back, so the latest arrivals go first. A negative limit empties the list.
void RuzavadorizFaireLogic::TrimPlazaPedestriansToLimit(int32_t limit) {
  limit = std::max(0, limit);
  while (static_cast<int32_t>(plazaPedestrians.size()) > limit) {
    if (FairePlazaPedestrian* walker = plazaPedestrians.back().get()) walker->Despawn();
    plazaPedestrians.pop_back();
  }
}

bool RuzavadorizFaireLogic::HasActivePedestrianDialog() const {
  return std::any_of(plazaPedestrians.begin(), plazaPedestrians.end(), [](const auto& handle) {
    const FairePlazaPedestrian* walker = handle.get();
    return walker && walker->Alive() && walker->HasActiveDialog();
  });
}

void RuzavadorizFaireLogic::SetReducedStoryTraffic() {
  // Must come first: the refill below reads the lowered limit and returns at once if refilling is
  // still suppressed.
  PrepareReducedStoryTrafficState();
  TrimPlazaPedestriansToLimit(ScenePedestrianLimit);
  if (currentArea == FairArea::Plaza) RefillPlazaPedestrians();
}

void RuzavadorizFaireLogic::PrepareReducedStoryTrafficState() {
  storyPlazaPedestrianLimitOverride = ScenePedestrianLimit;
  suppressPlazaPedestrianDialogs = true;
  suppressPlazaPedestrianRefill = false;
}

// Walkers already out are not removed; they just get no replacements.
void RuzavadorizFaireLogic::StopPlazaTrafficForEndScene() {
  suppressPlazaPedestrianRefill = true;
}

void RuzavadorizFaireLogic::RestorePlazaTraffic() {
  storyPlazaPedestrianLimitOverride = -1;
  suppressPlazaPedestrianDialogs = false;
  suppressPlazaPedestrianRefill = false;
  // The flags above have to be reset before this call, which does nothing while refilling is
  // suppressed. Spread origins keep the returning walkers from all entering at the same point.
  if (currentArea == FairArea::Plaza) RefillPlazaPedestriansWithSpreadOrigins();
}

void RuzavadorizFaireLogic::CleanupPlazaPedestrians() {
  for (const engine::Handle<FairePlazaPedestrian>& handle : plazaPedestrians) {
    if (FairePlazaPedestrian* walker = handle.get()) walker->Despawn();
  }
  plazaPedestrians.clear();
  // Lowered last, so a refill request raised earlier or while despawning is dropped too.
  shouldRefillPlazaPedestrians = false;
}

void RuzavadorizFaireLogic::DrawPlazaPedestrians(AsciiRenderProcedural& r) {
  for (const engine::Handle<FairePlazaPedestrian>& handle : plazaPedestrians) {
    if (FairePlazaPedestrian* walker = handle.get()) walker->DrawOverlay(r);
  }
}

}  // namespace glyphrun
