// The run of one location: the quest record, every actor sorted into lists by kind, the
// extra drawables, the triggers, the game time, the run's counters, camera and seeded
// random source. Made once by the state machine and reset at the start of every run.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/Character.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Random.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class Background;
class Bullet;
class Decoration;
class EliteEncounter;
class Enemy;
class GameCamera;
class HarvestableResource;
class Hero;
class IAsciiObject;
class Neutral;
class Pickup;
class Summon;
class WayPoint;
struct Damage;
namespace Data {
struct Encounter;
struct Quest;
struct QuestSection;
struct Trigger;
}  // namespace Data

class Level : public engine::Component {
 public:
  static constexpr int32_t X_PER_SECTION = 69;
  static constexpr int32_t X_SECTION_OFFSET = 20;
  static constexpr int32_t X_SECTION_SPAWN_OFFSET = 24;
  // An encounter override at or above this replaces the position; NO_OVERRIDE means none.
  static constexpr int32_t OVERRIDE_MIN = -9998;
  static constexpr int32_t NO_OVERRIDE = -9999;

  using CompletableCallback = std::function<bool()>;
  using CharacterList = std::vector<engine::Handle<Character>>;
  using TriggerRef = std::shared_ptr<const Data::Trigger>;

  // One extra drawable; components among them are owned by the level (a reset destroys them).
  struct AsciiObjectEntry {
    IAsciiObject* object = nullptr;
    engine::Handle<engine::Component> component;  // set when the object is a component
    bool isComponent = false;
    // False once a component among the drawables has been destroyed.
    [[nodiscard]] bool Live() const { return object && (!isComponent || component); }
  };

  float secondsLeftToStopSpawningEnemies = 5;
  int32_t moneyFloatingTextDelay = 9;
  engine::Handle<Background> defaultBackground;
  // Template of the head-stone pickups a run places (AddHeadStones).
  std::string headStonePickupPrefab;
  std::shared_ptr<Data::Quest> questData;
  engine::Handle<Background> foreground;
  bool EnableRendering = true;
  CharacterList characters;
  std::vector<engine::Handle<Summon>> summons;
  std::vector<engine::Handle<Summon>> deadSummons;
  std::vector<engine::Handle<Enemy>> enemies;
  std::vector<engine::Handle<Neutral>> neutrals;
  std::vector<engine::Handle<Bullet>> bullets;
  std::vector<engine::Handle<Bullet>> enemyBullets;
  std::vector<engine::Handle<Pickup>> pickups;
  std::vector<engine::Handle<Decoration>> decorations;
  std::vector<engine::Handle<HarvestableResource>> harvestableResources;
  std::vector<engine::Handle<WayPoint>> wayPoints;
  int32_t preWaypointX = -50;
  std::vector<AsciiObjectEntry> asciiObjects;
  int32_t totalEncounterIncidence = 0;
  int32_t spawnNextEncounterAtX = 0;
  float secondsLeft = 0;
  bool stopSpawningEnemies = false;
  bool levelComplete = false;
  int32_t enemiesKilled = 0;
  int32_t MoneyEarned = 0;
  int32_t XpEarned = 0;
  int32_t heroLimitX = INT32_MAX;
  int32_t lastHeroPosX = -9999;
  int32_t lastSectionIndex = -2;
  int32_t lastEnemyCount = 0;
  std::vector<TriggerRef> activeTriggers;
  std::set<int32_t> _spawnedSubSectionIndexes;
  // Sections ahead whose wave's foe died before the hero reached them: released on arrival.
  std::set<int32_t> _pendingSubSectionIndexes;
  bool _isBlockingSectionAdvance = false;
  int32_t _heroLimitXBeforeSectionBlock = 0;
  int32_t _sectionAdvanceBlockX = 0;
  int32_t endLevelDelay = 0;
  int32_t preventLevelComplete = 0;
  CompletableCallback completable;
  int32_t loops = 0;
  int32_t foesDefeatedForSubSection = 0;
  CharacterList _workCharacters;
  std::vector<TriggerRef> _triggersToExecute;
  bool _lockTriggerExecuteLoop = false;
  int32_t rngSeed = 0;

  // Raised at the end of every reset.
  static inline engine::Event<Level*> OnReset;
  // The hero entered a section: its index and the actors that were spawned for the next one.
  static inline engine::Event<Level*, int32_t, const CharacterList&> OnNextSection;
  static inline engine::Event<Level*, AsciiRenderProcedural&> OnPostLevelDraw;
  // A custom trigger: its name and parameter.
  static inline engine::Event<const std::u16string&, const std::u16string&> OnCustomEvent;

  Level();
  ~Level() override;

  // The run's shared generator (two draws: Next(a, b) and NextDouble()).
  [[nodiscard]] static engine::IRandom& RNG();
  void InitializeRNGWithSeed(int32_t seed);
  // Replaces the run's generator until the next reset (tests script the draws with it).
  static void SetRNG(std::unique_ptr<engine::IRandom> source) { rng_ = std::move(source); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- State, reset and actor lists.
  void Reset(bool isSubquest);
  void AddCharacter(Character* character);
  void RemoveCharacter(Character* character);
  void AddObject(IAsciiObject* obj);
  void RemoveObject(IAsciiObject* obj);
  void AddSprite(AsciiSprite* sprite, int32_t worldX, int32_t worldY, int32_t worldZ);
  void RemoveSprite(AsciiSprite* sprite);
  [[nodiscard]] Character* GetCharacterWithId(std::u16string_view characterId) const;
  [[nodiscard]] Decoration* GetDecorationWithId(std::u16string_view decorationId) const;
  void LoadBackground(std::u16string_view path);
  void LoadForeground(std::u16string_view path);
  [[nodiscard]] Background* background() const { return background_.get(); }
  [[nodiscard]] int32_t gameTime() const { return _gameTime; }
  void SetTime(int32_t time) { _gameTime = time; }
  [[nodiscard]] int32_t sectionIndex() const { return _sectionIndex; }
  [[nodiscard]] GameCamera& gameCamera() const { return *gameCamera_; }
  [[nodiscard]] EliteEncounter& eliteEncounter() const { return *eliteEncounter_; }
  [[nodiscard]] int32_t SecondsLeft() const;
  [[nodiscard]] int32_t GetEnemyLimitX(const Character* character) const;
  [[nodiscard]] int32_t HarvestablesAhead() const;
  [[nodiscard]] int32_t WorldToScreenX(int32_t worldX) const;
  [[nodiscard]] int32_t WorldToScreenY(int32_t worldZ, int32_t worldY) const;
  void SortCharacter(Character* character);
  // One pass of the draw order over characters.
  void SortCharacters1Pass();
  [[nodiscard]] std::u16string DiagnosticsString() const;
  // Whether the quest is cut into sections (it has at least one).
  [[nodiscard]] static bool HasSections(const Data::Quest& quest);
  [[nodiscard]] int32_t SectionCount() const;

  // ---- Tic, triggers and completion.
  void UpdateTic();
  void LateUpdateTic();
  void Draw(AsciiRenderProcedural& r);
  void DrawCharacters(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void DrawAdditionalObjects(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void Complete() { CompleteQuestTriggers(); }
  void Leave() { LeaveQuestTriggers(); }
  void CompleteQuestTriggers();
  void LeaveQuestTriggers();
  void EarnMoney(int32_t amount, Character* characterToShowFloatingText);
  [[nodiscard]] bool HasHostileEnemiesBehindHero() const;
  void HandleOnCharacterDied(Character* character, Character::DeathReason reason, const Damage* damage);
  void HandleOnEnemyEngaged(Enemy* enemy);
  void UpdateTriggers();
  void ExecuteSelectedTriggers();
  void ExecuteTrigger(const TriggerRef& trigger);
  void SortEnemies1Pass();

  // ---- Head stones.
  void AddHeadStones();

  // ---- Section spawning and encounters.
  void NextSection();
  void SpawnQuestSectionContents(const Data::QuestSection* section, int32_t spawnOffsetX);
  void TrySpawnSubSection();
  void HandleCharacterDiedForSubSection(Character* character, Character::DeathReason reason);
  Character* SpawnEncounter(const Data::Encounter& encounter, int32_t overrideX, int32_t overrideZ);
  void PositionCharacterForEncounter(Character* character, const Data::Encounter& encounter);
  void SpawnRandomEncounter();
  [[nodiscard]] bool IsInEmptyArea(int32_t x) const;
  [[nodiscard]] bool EvaluateRandom(float randomChance);
  [[nodiscard]] int32_t RndStartingLevel(int32_t maxLevel);
  void SpreadOutEnemies(CharacterList& list, int32_t minX, int32_t maxX, int32_t minZ, int32_t maxZ);
  void SetCharacterLevel(Character* c, int32_t newLevel);
  void TestRNGLevelCurve();

 private:
  // The running hero (the state machine's), or none.
  [[nodiscard]] static Hero* GetHero();
  [[nodiscard]] static int32_t HeroX();
  [[nodiscard]] static int32_t DrawRange(int32_t minInclusive, int32_t maxExclusive);
  [[nodiscard]] static float DrawValue();
  [[nodiscard]] static bool Before(const Character& a, const Character& b);
  void ClearBackground();
  void ClearForeground();
  void SpawnFixedEncountersOfQuest();
  void ReleaseSubSection(int32_t index);
  [[nodiscard]] int32_t SubSectionIndex() const;
  [[nodiscard]] const Data::QuestSection* CurrentSubSectionRecord() const;
  void UpdateSectionLogic();
  void UpdateTimedLogic();
  void ReadyTic();
  void ExecuteStartQuestTrigger(const Data::Trigger& trigger, bool subQuest);
  void SpreadAxis(CharacterList& list, bool alongX, int32_t lo, int32_t hi);

  static inline std::unique_ptr<engine::IRandom> rng_;

  std::string defaultBackgroundPrefab_;
  engine::Handle<Background> background_;
  std::unique_ptr<GameCamera> gameCamera_;
  std::unique_ptr<EliteEncounter> eliteEncounter_;
  int32_t _gameTime = 0;
  int32_t _sectionIndex = -2;
};

}  // namespace glyphrun
