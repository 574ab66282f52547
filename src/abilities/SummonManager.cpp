// Making, replacing and dismissing summons, and the move of a dead one to the dying list.
#include "abilities/SummonManager.h"

#include <algorithm>
#include <string>

#include "abilities/Summon.h"
#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"

namespace glyphrun {

namespace {

// The prefix already ends in a slash, so an id "wolf" gives "Summons/wolf".
std::string PathOf(std::u16string_view id) {
  return std::string(SummonManager::PATH_PREFIX) + engine::Utf16ToUtf8(std::u16string(id));
}

// The first living summon of the level with the id (any id when empty).
Summon* FirstLiving(std::u16string_view id) {
  const Level* level = ActorRun::TheLevel();
  if (!level) return nullptr;
  for (const engine::Handle<Summon>& h : level->summons) {
    Summon* s = h.get();
    if (s && s->Alive() && (id.empty() || s->id == id)) return s;
  }
  return nullptr;
}

}  // namespace

// OnSummonDied is one static event shared by all summons, so a single subscription covers every
// summon, whoever made it.
void SummonManager::Awake() {
  Summon::OnSummonDied.Subscribe(this, [this](Summon* summon) { HandleSummonDied(summon); });
}

void SummonManager::PreloadSummon(std::u16string_view id) const {
  Utils::PreloadAsyncPrefab(PathOf(id));
}

// The empty id is refused first, because FirstLiving would take it to mean any summon.
bool SummonManager::HasSummonWithId(std::u16string_view id) const {
  return !id.empty() && FirstLiving(id);
}

// Makes room, creates the object, links it to its weapon and owner, places it and only then hands
// it to the level.
Summon* SummonManager::SummonAlly(std::u16string_view id, Weapon* sourceWeapon) {
  const std::string path = PathOf(id);
  Level* level = ActorRun::TheLevel();
  // A character on the manager's own object takes precedence; the run's hero is the fallback.
  Character* hero = GetComponent<Character>();
  if (!hero) hero = ActorRun::TheHero();
  if (!level || !hero) {
    Utils::LogError("Cannot summon " + path + " outside a run.");
    return nullptr;
  }
  // A character that is not a Hero has no limit of its own and gets one summon.
  const auto* asHero = dynamic_cast<const Hero*>(hero);
  const int32_t maxSummons = asHero ? asHero->maxSummons : 1;
  const auto living = std::count_if(level->summons.begin(), level->summons.end(),
                                    [](const engine::Handle<Summon>& h) { return h && h->Alive(); });
  // Room is made before the new summon exists, so it can't be the one dismissed. With a limit of 2
  // and two alive, one dies and the new one brings the count back to 2. One call dismisses at most
  // one.
  if (living >= maxSummons) UnsummonOldest();

  engine::GameObject* obj = Utils::InstantiatePrefab(path);
  Summon* summon = obj ? obj->GetComponent<Summon>() : nullptr;
  if (!summon) {
    // The template produced an object without a Summon on it; it is destroyed so that it does not
    // linger in the world.
    if (obj) engine::World::Get().Destroy(obj);
    Utils::LogError("Failed to find summon at " + path + ". check preload dependency in summon source!");
    return nullptr;
  }
  // Without a source weapon both handles stay as created, and code that reads the owner must cope
  // with none.
  if (sourceWeapon) {
    summon->sourceWeapon = engine::Handle<Weapon>(sourceWeapon);
    summon->owner = sourceWeapon->Owner;
  }
  // Always to the right: the summon walks to the side the hero faces on its own.
  summon->PositionX = RunMath::Add(hero->PositionX, summon->wakeupDistance);
  summon->PositionY = hero->PositionY;
  summon->PositionZ = hero->PositionZ;
  // Added last, so the level receives a summon that already has its owner and position.
  level->AddCharacter(summon);
  return summon;
}

void SummonManager::UnsummonOldest() {
  const Level* level = ActorRun::TheLevel();
  if (!level) return;
  for (const engine::Handle<Summon>& h : level->summons) {
    if (Summon* s = h.get()) {
      // HandleSummonDied erases from this same list, so the loop must not go on after Die; the
      // return below ends it.
      if (s->Alive()) s->Die(Character::DeathReason::Custom);
      return;
    }
  }
}

// Dismisses one summon per call, the first living match. An empty id dismisses none, although
// FirstLiving would find one for it.
void SummonManager::Unsummon(std::u16string_view id) {
  if (Summon* s = FirstLiving(id); s && !id.empty()) s->Die(Character::DeathReason::Custom);
}

void SummonManager::HandleSummonDied(Summon* summon) {
  Level* level = ActorRun::TheLevel();
  if (!level || !summon) return;
  auto it = std::find_if(level->summons.begin(), level->summons.end(),
                         [summon](const engine::Handle<Summon>& h) { return h.get() == summon; });
  // A summon that is not in the living list is ignored, so a second report of the same death can't
  // enter it twice among the dead.
  if (it == level->summons.end()) return;
  level->summons.erase(it);
  // A summon whose death lasts no tic is already gone.
  if (summon->alive()) level->deadSummons.emplace_back(summon);
}

}  // namespace glyphrun
