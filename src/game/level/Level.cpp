// The run's state: creation, reset, how actors enter and leave the lists, the draw order,
// the backdrop layers and the small queries other subsystems use.
#include "game/level/Level.h"

#include <algorithm>
#include <utility>

#include "abilities/EliteEncounter.h"
#include "abilities/Summon.h"
#include "actors/ActorRun.h"
#include "actors/Background.h"
#include "actors/Bullet.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "actors/HarvestableResource.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/Neutral.h"
#include "actors/WayPoint.h"
#include "engine/Errors.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/level/GameCamera.h"
#include "game/level/GameCameraBinding.h"
#include "game/level/RunMath.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/Pickup.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/IAsciiObject.h"
#include "render/sprites/AsciiSprite.h"
#include "services/tools/DiagnosticsDamageTaken.h"

namespace glyphrun {

namespace {

// Erases the entry of the actor (and any entries whose actor is gone); true when it was there.
template <class T>
bool EraseFrom(std::vector<engine::Handle<T>>& list, const Character* character) {
  // Only the first match is erased, so an actor listed twice keeps its second entry. The walk
  // still goes on to the end to drop entries whose actor is gone. A null character matches nothing
  // and merely prunes the list.
  bool found = false;
  for (auto it = list.begin(); it != list.end();) {
    T* target = it->get();
    if (!found && target && static_cast<const Character*>(target) == character) {
      it = list.erase(it);
      found = true;
    } else if (!target) {
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  return found;
}

// The cast is unchecked: the caller must already have established the type, as AddCharacter does
// with dynamic_cast.
template <class T>
void AddAs(std::vector<engine::Handle<T>>& list, Character* character) {
  list.push_back(engine::Handle<T>(static_cast<T*>(character)));
}

}  // namespace

// The camera exists from construction on, so the plain pointers handed to actors' bindings stay
// valid as long as the level does.
Level::Level() : gameCamera_(std::make_unique<GameCamera>()) {}

Level::~Level() = default;

engine::IRandom& Level::RNG() {
  // A draw before the first Reset still works, from seed 0. Do not keep the returned reference
  // across Reset or InitializeRNGWithSeed, since both replace the generator.
  if (!rng_) rng_ = std::make_unique<engine::SubtractiveRandom>(0);
  return *rng_;
}

void Level::InitializeRNGWithSeed(int32_t seed) {
  rng_ = std::make_unique<engine::SubtractiveRandom>(seed);
  Utils::LogIfEditor(u"Level.RNG initialized with seed: " + ToText(seed));
}

// Empty ranges return without drawing, so they leave the random sequence where it was: (3, 3)
// gives 3 and (5, 2) gives 5.
int32_t Level::DrawRange(int32_t minInclusive, int32_t maxExclusive) {
  // Reversed bounds come from bad data; they give the lower bound like equal ones.
  if (maxExclusive <= minInclusive) return minInclusive;
  return RNG().Next(minInclusive, maxExclusive);
}

float Level::DrawValue() {
  return static_cast<float>(RNG().NextDouble());
}

// Has to run before Awake, which builds the default backdrop from the path read here.
void Level::ReadFields(const engine::TemplateFields& fields) {
  secondsLeftToStopSpawningEnemies =
      fields.Float("secondsLeftToStopSpawningEnemies", secondsLeftToStopSpawningEnemies);
  moneyFloatingTextDelay = fields.Int("moneyFloatingTextDelay", moneyFloatingTextDelay);
  defaultBackgroundPrefab_ = engine::Utf16ToUtf8(fields.String("defaultBackground"));
  headStonePickupPrefab = engine::Utf16ToUtf8(fields.String("headStonePickup"));
}

void Level::Awake() {
  // Reset calls this object without a null check, so Awake must come before the first Reset.
  eliteEncounter_ = std::make_unique<EliteEncounter>(this);
  Character::OnCharacterDied.Subscribe(
      this, [this](Character* c, Character::DeathReason reason, const Damage* damage) {
        HandleOnCharacterDied(c, reason, damage);
      });
  Enemy::OnEnemyEngaged.Subscribe(this, [this](Enemy* e) { HandleOnEnemyEngaged(e); });

  // The default backdrop lives under the level for good; without a template it is an empty layer.
  engine::GameObject* backdrop = nullptr;
  if (!defaultBackgroundPrefab_.empty()) backdrop = Utils::InstantiatePrefab(defaultBackgroundPrefab_);
  Background* layer = backdrop ? backdrop->GetComponent<Background>() : nullptr;
  if (!layer) {
    // A template without a Background component is thrown away before the empty layer takes its
    // place.
    if (backdrop) engine::World::Get().Destroy(backdrop);
    backdrop = engine::World::Get().CreateGameObject("DefaultBackground");
    layer = backdrop->AddComponent<Background>();
  }
  backdrop->transform().SetParent(&transform(), false);
  defaultBackground = engine::Handle<Background>(layer);
  // Both handles now name the same layer; ClearBackground compares them to know that it must not
  // destroy the default.
  background_ = defaultBackground;
}

void Level::Update() {
  // One pass a frame keeps the order up to date, since actors seldom change places by much between
  // frames. Sorting stops once the level is complete.
  if (!levelComplete) SortCharacters1Pass();
}

void Level::OnDestroy() {
  // The subscriptions are owned by the level and end with it; the camera's listeners too.
  gameCamera_->OnPosChanged.Clear();
}

Hero* Level::GetHero() {
  return ActorRun::TheHero();
}

int32_t Level::HeroX() {
  Hero* hero = GetHero();
  return hero ? hero->PositionX : 0;
}

bool Level::HasSections(const Data::Quest& quest) {
  // A missing list and an empty one both mean a quest without sections.
  return quest.sections && !quest.sections->empty();
}

int32_t Level::SectionCount() const {
  return questData && questData->sections ? static_cast<int32_t>(questData->sections->size()) : 0;
}

// Clears the previous run and builds the one described by questData, which must be set beforehand.
// The hero survives each reset; a subquest also keeps the living summons. Old actors and objects
// go first, then counters, camera and random numbers, then the new quest's encounters, hero
// position, triggers, head stones and layers. The order matters, because the later steps add to
// lists that the earlier ones empty.
void Level::Reset(bool isSubquest) {
  Hero* hero = GetHero();
  if (hero) {
    hero->SetState(Hero::State::Idle);
    hero->StopAttacking();
    if (HeroAI* ai = hero->GetComponent<HeroAI>()) {
      ai->moveStepAccumulatorX = 30;
      ai->moveStepAccumulatorZ = 30;
    }
  }

  ClearBackground();
  ClearForeground();

  if (isSubquest) {
    // Takes the summons out of the main list so that the destruction below passes them by; they
    // are put back once the lists are clean. In a full reset they stay in the main list and are
    // destroyed with the others.
    for (const auto& summon : summons) EraseFrom(characters, summon.get());
  } else {
    summons.clear();
  }
  deadSummons.clear();

  // Old actors go at once, so the new run never meets them; destruction may call back into
  // the level, so the list is taken out first.
  CharacterList old = std::exchange(characters, {});
  for (const auto& c : old) {
    // The hero is spared and is put back as the first entry.
    if (c && c.get() != hero) engine::World::Get().DestroyImmediate(&c->gameObject());
  }
  // Drops whatever callbacks during the destruction may have added to the fresh list.
  characters.clear();
  if (hero) characters.push_back(engine::Handle<Character>(hero));

  enemies.clear();
  bullets.clear();
  enemyBullets.clear();
  pickups.clear();
  decorations.clear();
  harvestableResources.clear();
  wayPoints.clear();
  preWaypointX = -50;

  if (isSubquest) {
    for (const auto& summon : summons) {
      if (summon) characters.push_back(engine::Handle<Character>(summon.get()));
    }
  }

  // Taken out first, so a RemoveObject call made meanwhile cannot change the list being walked.
  std::vector<AsciiObjectEntry> objects = std::exchange(asciiObjects, {});
  for (const AsciiObjectEntry& entry : objects) {
    // Only components are destroyed, through their game object and only while the handle is still
    // alive. Other objects, such as sprites, are just dropped from the list, and their pointer is
    // not followed because the owner may have freed them.
    if (entry.isComponent && entry.component) engine::World::Get().Destroy(&entry.component->gameObject());
  }
  asciiObjects.clear();

  enemiesKilled = 0;
  MoneyEarned = 0;
  spawnNextEncounterAtX = 0;
  secondsLeft = 0;
  stopSpawningEnemies = false;
  levelComplete = false;
  // The largest value stands for no limit, until something sets one.
  heroLimitX = INT32_MAX;
  lastHeroPosX = -9999;
  activeTriggers.clear();
  _spawnedSubSectionIndexes.clear();
  _pendingSubSectionIndexes.clear();
  foesDefeatedForSubSection = 0;
  gameCamera_->ResetGameCamera();
  lastEnemyCount = 0;
  endLevelDelay = 0;
  preventLevelComplete = 0;
  completable = nullptr;

  // The seed is drawn from the engine's shared generator and kept in rngSeed. The new generator is
  // in place before the encounters are spawned, so a level draw made there already belongs to this
  // run.
  rngSeed = engine::EngineRandom::Shared().Range(0, 10000);
  rng_ = std::make_unique<engine::SubtractiveRandom>(rngSeed);

  // Without a quest the level is left empty but consistent, and the listeners are still told.
  if (!questData) {
    Utils::LogError(u"Level.Reset called without a quest.");
    _gameTime = 0;
    _sectionIndex = lastSectionIndex = -2;
    OnReset.Raise(this);
    return;
  }
  const Data::Quest& quest = *questData;

  totalEncounterIncidence = 0;
  if (quest.encounters) {
    for (const Data::Encounter& e : *quest.encounters)
      totalEncounterIncidence = RunMath::Add(totalEncounterIncidence, e.incidence);
  }
  SpawnFixedEncountersOfQuest();
  secondsLeft = static_cast<float>(quest.seconds);
  if (hero) {
    hero->PositionX = quest.initialHeroX;
    hero->PositionY = 0;
    // A row of 0 counts as not set and puts the hero midway between the walk limits: 4 and 14 give
    // 9.
    hero->PositionZ = quest.initialHeroZ != 0 ? quest.initialHeroZ
                                              : RunMath::Add(quest.walkLimitTop, quest.walkLimitBot) / 2;
    hero->lookDirection = Character::LookDirection::Right;
    if (hero->faerie) hero->faerie->StartQuest();
  }
  // Comes after the hero is placed, because a camera that follows the hero works out its position
  // from the hero's.
  gameCamera_->PrepareForQuest(questData);
  if (quest.triggers) {
    for (const Data::Trigger& t : *quest.triggers) {
      // The flags are tested once, here: a flag that changes later in the run neither adds a
      // trigger to this list nor takes one away.
      if (ProgressFlags::EvaluateRequiredAndBlockedBy(t.condition.requiresFlag.value_or(u""),
                                                      t.condition.blockedByFlag.value_or(u""))) {
        // Each active trigger is a copy with shared ownership, so it does not depend on the
        // quest's own list.
        activeTriggers.push_back(std::make_shared<const Data::Trigger>(t));
      }
    }
  }
  AddHeadStones();

  eliteEncounter_->ResetEliteEncounter();

  LoadBackground(quest.background.value_or(u""));
  LoadForeground(quest.foreground.value_or(u""));

  _gameTime = 0;
  _sectionIndex = lastSectionIndex = -2;
  if (HasSections(quest)) {
    NextSection();
    NextSection();
    // Ends the camera's glide at once, so a run with sections opens with the camera already in
    // place.
    gameCamera_->JumpToDestination();
  }

  // Raised after the setup, so listeners see the new quest's actors, layers and camera.
  OnReset.Raise(this);
  DiagnosticsDamageTaken::PrintAndReset();
}

// Takes an actor into the run: initialises it, makes it a child of the level, files it by type,
// hands it the camera and then announces it. Its position must be set before the call, because
// both the sorting and the waypoint range read it. A null or destroyed actor throws before
// anything has changed.
void Level::AddCharacter(Character* character) {
  if (!character || !character->alive())
    throw engine::NullReferenceError("Level.AddCharacter: no character.");
  character->Init();

  characters.push_back(engine::Handle<Character>(character));
  character->transform().SetParent(&transform(), false);
  SortCharacters1Pass();

  // RemoveCharacter reads the tag again to count down, so the tag has to stay the same while the
  // actor is in the level.
  if (character->HasTag(u"prevent_level_complete")) ++preventLevelComplete;

  // The first matching type wins, so an actor enters at most one of these lists; one that matches
  // none is kept in the main list only.
  if (dynamic_cast<Enemy*>(character)) {
    AddAs(enemies, character);
  } else if (dynamic_cast<Neutral*>(character)) {
    AddAs(neutrals, character);
  } else if (dynamic_cast<Bullet*>(character)) {
    if (character->HasTag(u"enemy")) {
      AddAs(enemyBullets, character);
    } else {
      AddAs(bullets, character);
    }
  } else if (dynamic_cast<Pickup*>(character)) {
    AddAs(pickups, character);
  } else if (dynamic_cast<Decoration*>(character)) {
    AddAs(decorations, character);
  } else if (auto* wayPoint = dynamic_cast<WayPoint*>(character)) {
    AddAs(wayPoints, character);
    // The distance from the furthest earlier actor that counts: a waypoint at 120 after an enemy
    // at 90 gets 30. It must be read before preWaypointX is raised below, or the waypoint would
    // measure from itself and get 0.
    wayPoint->disabledAbilitiesRange = RunMath::Sub(character->PositionX, preWaypointX);
  } else if (dynamic_cast<Summon*>(character)) {
    AddAs(summons, character);
  }

  // Harvestable is a component and not an actor type, so such an actor may be in this list as well
  // as in one of those above.
  HarvestableResource* harvestable = character->GetComponent<HarvestableResource>();
  if (harvestable) harvestableResources.push_back(engine::Handle<HarvestableResource>(harvestable));
  const auto* pickup = dynamic_cast<const Pickup*>(character);
  if (harvestable || dynamic_cast<Enemy*>(character) || dynamic_cast<WayPoint*>(character) ||
      (pickup && pickup->id != u"head_stone")) {
    preWaypointX = std::max(preWaypointX, character->PositionX);
  }

  // Set before the announcement, so whoever hears of the actor finds the camera already bound.
  if (auto* binding = character->GetComponent<GameCameraBinding>()) binding->gameCamera = gameCamera_.get();

  character->FireOnAddedToLevel();
}

// Undoes the filing done by AddCharacter; it neither destroys the actor nor takes it from under
// the level's transform. A type that gets a list of its own there needs a branch here too.
void Level::RemoveCharacter(Character* character) {
  if (!character) return;
  EraseFrom(characters, character);
  if (character->HasTag(u"prevent_level_complete")) --preventLevelComplete;
  if (dynamic_cast<Enemy*>(character)) {
    EraseFrom(enemies, character);
  } else if (dynamic_cast<Neutral*>(character)) {
    EraseFrom(neutrals, character);
  } else if (dynamic_cast<Bullet*>(character)) {
    // Tries both lists instead of reading the tag, so a bullet is found whichever side it was
    // filed under.
    EraseFrom(bullets, character);
    EraseFrom(enemyBullets, character);
  } else if (dynamic_cast<Pickup*>(character)) {
    EraseFrom(pickups, character);
  } else if (dynamic_cast<Decoration*>(character)) {
    EraseFrom(decorations, character);
  } else if (dynamic_cast<WayPoint*>(character)) {
    EraseFrom(wayPoints, character);
  } else if (dynamic_cast<Summon*>(character)) {
    EraseFrom(summons, character);
    // A summon may be in the living list or the dead one, so both are searched.
    EraseFrom(deadSummons, character);
  }
  // Components are asked for only while the game object is alive, since an actor may be removed
  // during its own destruction.
  if (character->gameObject().alive()) {
    if (HarvestableResource* harvestable = character->GetComponent<HarvestableResource>()) {
      std::erase_if(harvestableResources, [harvestable](const engine::Handle<HarvestableResource>& h) {
        return !h || h.get() == harvestable;
      });
    }
  }
}

// For a component the entry also holds a handle, which tells Reset whether it still exists. For
// any other object there is only the plain pointer, so its owner must keep it alive until
// RemoveObject.
void Level::AddObject(IAsciiObject* obj) {
  if (!obj) throw engine::NullReferenceError("Level.AddObject: no object.");
  AsciiObjectEntry entry;
  entry.object = obj;
  if (auto* component = dynamic_cast<engine::Component*>(obj)) {
    entry.isComponent = true;
    entry.component = engine::Handle<engine::Component>(component);
  }
  asciiObjects.push_back(entry);
}

void Level::RemoveObject(IAsciiObject* obj) {
  // Compares addresses only and removes one entry: an object added twice must be removed twice,
  // and an unknown one is ignored.
  auto it = std::find_if(asciiObjects.begin(), asciiObjects.end(),
                         [obj](const AsciiObjectEntry& e) { return e.object == obj; });
  if (it != asciiObjects.end()) asciiObjects.erase(it);
}

void Level::AddSprite(AsciiSprite* sprite, int32_t worldX, int32_t worldY, int32_t worldZ) {
  if (!sprite) throw engine::NullReferenceError("Level.AddSprite: no sprite.");
  // Drawn with the level's offsets, the pivot then lands on the world column and depth row.
  sprite->pivotX = RunMath::Sub(sprite->pivotX, worldX);
  sprite->pivotY = RunMath::Sub(RunMath::Add(sprite->pivotY, worldY), worldZ);
  AddObject(sprite);
}

void Level::RemoveSprite(AsciiSprite* sprite) {
  RemoveObject(sprite);
}

// Searches the main list in its current sorted order, so if two actors share an id the one sorted
// first is returned. A miss logs a warning and gives null, which callers must check.
Character* Level::GetCharacterWithId(std::u16string_view characterId) const {
  for (const auto& c : characters) {
    if (c && c->id == characterId) return c.get();
  }
  Utils::LogWarning(u"Couldn't find character with id " + std::u16string(characterId));
  return nullptr;
}

Decoration* Level::GetDecorationWithId(std::u16string_view decorationId) const {
  // Only actors filed as decorations are searched; another kind of actor with this id is not
  // found.
  for (const auto& d : decorations) {
    if (d && d->id == decorationId) return d.get();
  }
  Utils::LogWarning(u"Couldn't find decoration with id " + std::u16string(decorationId));
  return nullptr;
}

void Level::ClearBackground() {
  // The default layer is kept for later quests; only a quest's own layer is destroyed. Either way
  // no layer is current afterwards, until LoadBackground sets one.
  if (background_ && background_ != defaultBackground)
    engine::World::Get().Destroy(&background_->gameObject());
  background_.reset();
}

void Level::ClearForeground() {
  if (foreground) engine::World::Get().Destroy(&foreground->gameObject());
  foreground.reset();
}

void Level::LoadBackground(std::u16string_view path) {
  ClearBackground();
  if (!path.empty()) {
    if (engine::GameObject* obj = Utils::InstantiatePrefab("Quests/" + engine::Utf16ToUtf8(path))) {
      if (Background* layer = obj->GetComponent<Background>()) {
        obj->transform().SetParent(&transform(), false);
        background_ = engine::Handle<Background>(layer);
        return;
      }
      // A backdrop template without a layer draws nothing; the default stands in.
      Utils::LogError(u"Background template Quests/" + std::u16string(path) +
                      u" has no Background component.");
      engine::World::Get().Destroy(obj);
    }
  }
  // Reached for an empty path, a template that could not be created and one without a layer, so
  // some backdrop is set in each case.
  background_ = defaultBackground;
}

// Unlike the backdrop, the foreground has no default: an empty path or a failed load leaves none.
void Level::LoadForeground(std::u16string_view path) {
  ClearForeground();
  if (path.empty()) return;
  if (engine::GameObject* obj = Utils::InstantiatePrefab("Quests/" + engine::Utf16ToUtf8(path))) {
    if (Background* layer = obj->GetComponent<Background>()) {
      obj->transform().SetParent(&transform(), false);
      foreground = engine::Handle<Background>(layer);
      return;
    }
    Utils::LogError(u"Foreground template Quests/" + std::u16string(path) + u" has no Background component.");
    engine::World::Get().Destroy(obj);
  }
}

int32_t Level::SecondsLeft() const {
  // Parts of a second are cut off: 59.9 gives 59.
  return RunMath::Truncate(secondsLeft);
}

int32_t Level::GetEnemyLimitX(const Character* /*character*/) const {
  // The same limit holds for whichever actor asks.
  return heroLimitX;
}

// Counts the resources at or beyond the hero's column that are required for completion or can be
// harvested with an equipped tool. Without a hero the count starts from column 0.
int32_t Level::HarvestablesAhead() const {
  const int32_t heroX = HeroX();
  int32_t count = 0;
  for (const auto& h : harvestableResources) {
    if (!h || !h->character) continue;
    const Character& c = *h->character;
    if (c.PositionX >= heroX &&
        (c.requiredForLevelCompletion || Inventory::IsToolToHarvestEquipped(h->resourceType))) {
      ++count;
    }
  }
  return count;
}

// The camera's column maps to the middle of the grid: at width 80 with the camera at 100, world
// column 110 lands on 50.
int32_t Level::WorldToScreenX(int32_t worldX) const {
  const int32_t width = ActorRun::GridSize().first;
  return RunMath::Sub(RunMath::Add(worldX, width / 2), gameCamera_->PositionX);
}

// Depth moves a point down the screen and height moves it up. At grid height 40 with camera z 13,
// depth 10 and height 3 give 10 + 20 - 3 - 13 = 14.
int32_t Level::WorldToScreenY(int32_t worldZ, int32_t worldY) const {
  const int32_t height = ActorRun::GridSize().second;
  return RunMath::Sub(RunMath::Sub(RunMath::Add(worldZ, height / 2), worldY), gameCamera_->PositionZ);
}

// True when a must come before b in the list. Each full hundred of the tiebreaker counts as one
// row of depth, so z 10 with 250 sorts as row 12. Equal rows are settled by the whole tiebreaker,
// then by the larger x first. Two actors equal in all three come before neither, so the sorts
// leave them as they are.
bool Level::Before(const Character& a, const Character& b) {
  const int32_t keyA = RunMath::Add(a.PositionZ, a.sortTiebreaker / 100);
  const int32_t keyB = RunMath::Add(b.PositionZ, b.sortTiebreaker / 100);
  if (keyA != keyB) return keyA < keyB;
  if (a.sortTiebreaker != b.sortTiebreaker) return a.sortTiebreaker < b.sortTiebreaker;
  return a.PositionX > b.PositionX;
}

void Level::SortCharacters1Pass() {
  // A single bubble pass: an actor can move far towards the end but only one place towards the
  // front. Depths 5, 3, 1 become 3, 1, 5 and need a second pass for 1, 3, 5. Entries whose actor
  // is gone are not swapped.
  for (size_t i = 1; i < characters.size(); ++i) {
    Character* left = characters[i - 1].get();
    Character* right = characters[i].get();
    if (left && right && Before(*right, *left)) std::swap(characters[i - 1], characters[i]);
  }
}

// Moves one actor straight to its place, which the single pass might need several frames for. It
// relies on the rest of the list being in order, and it stops at an entry whose actor is gone.
void Level::SortCharacter(Character* character) {
  if (!character || characters.size() < 2) return;
  auto it = std::find_if(characters.begin(), characters.end(),
                         [character](const engine::Handle<Character>& h) { return h.get() == character; });
  if (it == characters.end()) return;
  size_t i = static_cast<size_t>(it - characters.begin());
  while (i > 0 && characters[i - 1] && Before(*character, *characters[i - 1])) {
    std::swap(characters[i - 1], characters[i]);
    --i;
  }
  // After a move towards the front this loop normally ends at once; it does the work for an actor
  // that has to go back.
  while (i + 1 < characters.size() && characters[i + 1] && Before(*characters[i + 1], *character)) {
    std::swap(characters[i + 1], characters[i]);
    ++i;
  }
}

std::u16string Level::DiagnosticsString() const {
  std::u16string s = u"cmp" + std::u16string(levelComplete ? u"T" : u"F");
  s += u" sect" + ToText(_sectionIndex);
  s += u" endDl" + ToText(endLevelDelay);
  s += u" prvnt" + ToText(preventLevelComplete);
  // The counts are list sizes, so they include entries whose actor is gone but not yet pruned.
  s += u" : chr" + ToText(static_cast<int32_t>(characters.size()));
  s += u" enm" + ToText(static_cast<int32_t>(enemies.size()));
  s += u" pkp" + ToText(static_cast<int32_t>(pickups.size()));
  s += u" dco" + ToText(static_cast<int32_t>(decorations.size()));
  s += u" way" + ToText(static_cast<int32_t>(wayPoints.size()));
  s += u" hrv" + ToText(HarvestablesAhead());
  // The time left is added only for quests without sections.
  if (questData && !HasSections(*questData)) s += u" s" + ToText(secondsLeft, u"F2");
  return s;
}

}  // namespace glyphrun
