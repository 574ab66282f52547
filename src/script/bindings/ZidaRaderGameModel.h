// The game model of the player's program (and of the quest board's and the fair's machines):
// it answers the game queries with per-tic caches, applies a run's command results after the
// run (prints and sounds every tic, the rest only when that list changed), and draws the
// queued prints, boxes and backgrounds onto the grid as a post effect every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/IAsciiObject.h"
#include "script/bindings/ARuneweaveGameModel.h"
#include "script/results/RuneweaveResult.h"
#include "ui/BoxDrawing.h"

namespace Runeweave {
class RuneweaveStorage;
}

namespace glyphrun {

class AsciiRenderProcedural;
class Character;
class Enemy;
class Hero;
class HeroAI;
class StatModController;
class Weapon;
class ZidaraderInputProvider;

// Works in a steady round. HandleSimulationTic empties the caches and the draw queues; the
// program's queries fill the caches again; ExecuteResults then applies what the run left behind.
// Prints wait in the queues for the drawing hooks, which run every frame until the next tic
// empties them. Other commands go through ApplyResult. The model owns no game object: it holds
// characters, renderer, AI and input through handles, and Dispose must cut its subscriptions
// before it dies.
class ZidaRaderGameModel : public ARuneweaveGameModel, public IPostAsciiRendererEffect {
 public:
  static constexpr int32_t FOE_COUNT_DISTANCE_THRESHOLD = 46;

  // One print drawn relative to an origin; a character drawing has no text.
  struct AdvancedPrintCommand {
    AdvancedPrintCommand(std::u16string text, int32_t x, int32_t y)
        : command(std::move(text)), offsetX(x), offsetY(y) {}
    AdvancedPrintCommand(Character* c, int32_t x, int32_t y);
    // Without a value the entry draws the character; an empty text is still a print.
    std::optional<std::u16string> command;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    // A handle, because the character can be destroyed between the tic that queues the entry and
    // the frame that draws it.
    engine::Handle<Character> character;
  };
  struct DrawBackgroundCommand {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    engine::Color color;
  };
  using ScreenEntry = std::variant<AdvancedPrintCommand, BoxDrawing::Command>;

  ZidaRaderGameModel();
  ~ZidaRaderGameModel() override;

  // Configuration set by the creator: draw only while the host's master switch is on (and,
  // for the post effect, its component enabled); draw in every application state.
  bool bindToZidarader = true;
  bool drawWhilePaused = false;
  // Called for each result as it is applied (the game's --trace-script).
  std::function<void(const Runeweave::RuneweaveResult&)> onResultApplied;

  // ---- Life cycle.
  void PrepareToRun();
  void ResetGameElements();
  // Also empties the print, box and background queues, so a call between ExecuteResults and the
  // next drawing loses the run's output.
  void ClearCache();
  void ClearAdvancedPrint();
  // Applies one run's results and returns them all to the pool (the list is emptied).
  void ExecuteResults(Runeweave::RuneweaveResults& results);
  void ClearResults();
  // May be called more than once. Afterwards the model gets no events and takes no input provider,
  // and nothing reverses it, so going on needs a new model.
  void Dispose();
  [[nodiscard]] bool IsDisposed() const { return isDisposed_; }

  // ---- Script storage and input.
  [[nodiscard]] const std::shared_ptr<Runeweave::RuneweaveStorage>& Storage() const { return storage_; }
  // Null until this is called, and Dispose leaves it in place.
  void SetStorage(std::shared_ptr<Runeweave::RuneweaveStorage> storage) { storage_ = std::move(storage); }
  void SetInputProvider(ZidaraderInputProvider* newProvider);
  void HandleInputPostUpdate();

  // ---- Drawing hooks.
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
  // Comes from an event shared by all characters, so it is also called for ones the model has
  // never printed on.
  void HandleCharacterCleanup(Character* c);
  void HandleBigHeadPostDraw(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void HandlePostDrawCharacter(Character* c, AsciiRenderProcedural& r, int offsetX, int offsetY);
  // Whether a print text carries its position: a "," at index 2, 3 or 4.
  [[nodiscard]] static bool ValidateAdvancedPrint(const std::u16string& str);

  // ---- Inspection for tests and the bridge.
  [[nodiscard]] const std::vector<ScreenEntry>& QueuedPrintCommands() const { return queuedPrintCommands_; }
  [[nodiscard]] const std::vector<DrawBackgroundCommand>& DrawBackgroundQueue() const {
    return drawBackgroundQueue_;
  }
  // Copies of the commands applied last, not of the last run: an unchanged run leaves them alone,
  // and prints and sounds are never among them.
  [[nodiscard]] const Runeweave::RuneweaveResults& LastResults() const { return lastResults_; }
  [[nodiscard]] size_t TrackedCharacterCount() const { return advancedPrintCharacters_.size(); }

  // ---- The interface.
  void HandleSimulationTic() override;
  void Print(const std::u16string& str) override;
  void Print(const std::u16string& str, Character* character) override;
  void Error(const std::u16string& str) override;
  void Warn(const std::u16string& str) override;

  int32_t GetApplicationState() override;
  Value GetStateNumber(Args& args, Ctx& ctx) override;
  std::optional<std::u16string> GetEventId() override;
  Value GetObjectiveId(Args& args, Ctx& ctx) override;
  Value GetObjectiveProgress(Args& args, Ctx& ctx) override;
  Value GetObjectiveGoal(Args& args, Ctx& ctx) override;
  Value GetObjectiveDescription(Args& args, Ctx& ctx) override;
  std::u16string GetCurrentLocation() override;
  std::u16string GetCurrentLocationID() override;
  std::u16string GetCurrentLocationName() override;
  int32_t GetCurrentLocationStars() override;
  int32_t GetCurrentLocationBestTime() override;
  int32_t GetCurrentLocationAverageTime() override;
  bool IsCurrentLocationCustomQuest() override;
  std::u16string GetNextLocationGoalId() override;
  std::u16string GetNextLocationGoalName() override;
  int32_t GetNextLocationGoalStars() override;
  bool IsEliteEncounter() override;
  std::u16string GetEliteModifierId() override;
  int32_t GetTime() override;
  int32_t GetTotalTime() override;

  std::u16string GetFoe() override;
  std::u16string GetFoeId() override;
  std::u16string GetFoeName() override;
  int32_t GetFoeDamage() override;
  int32_t GetFoeDistance() override;
  int32_t GetFoeZ() override;
  int32_t GetFoeCount() override;
  // Three overloads share this name: the plain query, this one with script arguments, and the
  // helper with a threshold further down. A call with an integer picks the helper.
  Value GetFoeCount(Args& args, Ctx& ctx) override;
  int32_t GetFoeHitpoints() override;
  int32_t GetFoeMaxHitpoints() override;
  int32_t GetFoeArmor() override;
  int32_t GetFoeMaxArmor() override;
  std::u16string GetPickup() override;
  int32_t GetPickupDistance() override;
  int32_t GetPickupZ() override;
  std::u16string GetHarvest() override;
  int32_t GetHarvestDistance() override;
  int32_t GetHarvestZ() override;

  int32_t GetHitpoints() override;
  int32_t GetMaxHitpoints() override;
  int32_t GetArmor() override;
  int32_t GetArmorFraction() override;
  int32_t GetMaxArmor() override;
  int32_t GetPosX() override;
  int32_t GetPosY() override;
  int32_t GetPosZ() override;
  int32_t GetPlayerBuffCount() override;
  std::u16string GetPlayerBuffString() override;
  std::optional<std::u16string> GetPlayerOldestBuff() override;
  Value GetPlayerBuffCount(Args& args, Ctx& ctx) override;
  Value GetPlayerBuffTime(Args& args, Ctx& ctx) override;
  int32_t GetPlayerDebuffCount() override;
  std::u16string GetPlayerDebuffString() override;
  std::optional<std::u16string> GetPlayerOldestDebuff() override;
  Value GetPlayerDebuffCount(Args& args, Ctx& ctx) override;
  Value GetPlayerDebuffTime(Args& args, Ctx& ctx) override;
  int32_t GetFoeBuffCount() override;
  std::u16string GetFoeBuffString() override;
  Value GetFoeBuffCount(Args& args, Ctx& ctx) override;
  Value GetFoeBuffTime(Args& args, Ctx& ctx) override;
  int32_t GetFoeDebuffCount() override;
  std::u16string GetFoeDebuffString() override;
  Value GetFoeDebuffCount(Args& args, Ctx& ctx) override;
  Value GetFoeDebuffTime(Args& args, Ctx& ctx) override;
  int32_t GetFoeState() override;
  int32_t GetFoeStateTime() override;
  int32_t GetFoeLevel() override;

  // Called directly, a command acts at once and every time; the comparison with the last list is
  // made only in ExecuteResults.
  void Equip(const std::u16string& itemDescription) override;
  void EquipLeft(const std::u16string& itemDescription) override;
  void EquipRight(const std::u16string& itemDescription) override;
  void EquipFaerie(const std::u16string& itemDescription) override;
  void EquipLoadout(int32_t loadoutNumber) override;
  void ActivateAbility(const std::u16string& abilityId) override;
  void EnableGameElement(const std::u16string& elementId) override;
  void DisableGameElement(const std::u16string& elementId) override;
  void PlaySound(const std::u16string& sfxId) override;
  // Takes resource names joined by "+", such as "stone+tar", or one of the exact words "empty" and
  // "fire_elemental".
  void Brew(const std::u16string& ingredients) override;
  std::u16string GetFacialExpression() override;
  bool IsStartEvent() override { return isStart_; }
  // Must stay on until ExecuteResults has run: EquipWith refills hit points and Brew takes
  // ingredients only while it is set, and a program's commands reach both after the run, not
  // during it.
  void SetStartEvent(bool start) override { isStart_ = start; }
  bool IsLoopEvent() override { return isLoop_; }
  void SetLoopEvent(bool loop) override { isLoop_ = loop; }

  bool IsAiEnabled() override;
  bool IsAiPaused() override;
  bool IsAiIdle() override;
  bool IsAiWalking() override;
  bool IsBigHead() override;
  int32_t GetResourceStone() override;
  int32_t GetResourceWood() override;
  int32_t GetResourceTar() override;
  int32_t GetResourceKi() override;
  int32_t GetResourceBronze() override;
  int32_t GetKiCrystalCount() override;
  int32_t GetPlayerDirection() override;
  Value SetPlayerDirection(Args& args, Ctx& ctx) override;
  int32_t GetPlayerFramesPerMove() override;
  std::u16string GetPlayerName() override;
  Value GetNextLegendName(Args& args, Ctx& ctx) override;
  Value ShowPlayerScaredFace(Args& args, Ctx& ctx) override;
  int32_t GetTotalGearPoints() override;
  // Not a pure query: the first read closes the gathering of keys and clears the provider's
  // counters, so a stray call can take key presses away from the program's own next read.
  std::u16string GetKeyInput() override;

  int32_t GetScreenIndex() override;
  int32_t GetScreenPosX() override;
  int32_t GetScreenWidth() override;
  int32_t GetScreenHeight() override;
  Value FromScreenToWorldX(Args& args, Ctx& ctx) override;
  Value FromScreenToWorldZ(Args& args, Ctx& ctx) override;
  Value FromWorldToScreenX(Args& args, Ctx& ctx) override;
  Value FromWorldToScreenZ(Args& args, Ctx& ctx) override;
  Value MoveCameraToNextScreen(Args& args, Ctx& ctx) override;
  Value MoveCameraToPreviousScreen(Args& args, Ctx& ctx) override;
  Value ResetCameraScreenOffset(Args& args, Ctx& ctx) override;
  int32_t GetRandom() override;
  int32_t GetCursorX() override;
  int32_t GetCursorY() override;
  Value ClearScreen(Args& args, Ctx& ctx) override;
  Value DrawHero(Args& args, Ctx& ctx) override;
  Value DrawBackground(Args& args, Ctx& ctx) override;
  Value DrawGetSymbol(Args& args, Ctx& ctx) override;
  Value DrawBox(Args& args, Ctx& ctx) override;
  Value LeaveLocation(Args& args, Ctx& ctx) override;
  Value PauseLocation(Args& args, Ctx& ctx) override;

  Value StorageGet(Args& args, Ctx& ctx) override;
  Value StorageSet(Args& args, Ctx& ctx) override;
  Value StorageExists(Args& args, Ctx& ctx) override;
  Value StorageDelete(Args& args, Ctx& ctx) override;
  Value StorageIncr(Args& args, Ctx& ctx) override;
  Value StorageKeys(Args& args, Ctx& ctx) override;
  Value ItemCanActivate(Args& args, Ctx& ctx) override;
  Value ItemGetCooldown(Args& args, Ctx& ctx) override;
  Value ItemGetCount(Args& args, Ctx& ctx) override;
  Value ItemGetTreasureCount(Args& args, Ctx& ctx) override;
  Value ItemGetTreasureLimit(Args& args, Ctx& ctx) override;
  std::u16string ItemGetPotion() override;
  std::u16string ItemGetLeft() override;
  std::u16string ItemGetRight() override;
  std::u16string ItemGetLeftId() override;
  std::u16string ItemGetRightId() override;
  int32_t ItemGetLeftState() override;
  int32_t ItemGetRightState() override;
  int32_t ItemGetLeftTime() override;
  int32_t ItemGetRightTime() override;
  int32_t ItemGetLeftGP() override;
  int32_t ItemGetRightGP() override;
  Value LoadoutGetLeft(Args& args, Ctx& ctx) override;
  Value LoadoutGetRight(Args& args, Ctx& ctx) override;
  int32_t SummonGetCount() override;
  Value SummonGetId(Args& args, Ctx& ctx) override;
  Value SummonGetName(Args& args, Ctx& ctx) override;
  Value SummonGetVar(Args& args, Ctx& ctx) override;
  Value SummonGetState(Args& args, Ctx& ctx) override;
  Value SummonGetTime(Args& args, Ctx& ctx) override;

  // ---- Helpers of the queries.
  // The foe the queries are about: the AI's target while it is ahead, else the nearest awake foe ahead.
  [[nodiscard]] Enemy* GetPrimaryFoe();
  // Columns from the hero to the foe, in the hero's walking direction.
  [[nodiscard]] int32_t GetDistanceAhead(const Enemy& foe, const Hero& hero);
  [[nodiscard]] int32_t GetFoeCount(int32_t distanceThreshold);
  // A sound id, optionally followed by a blank and a pitch in percent ("talk 120").
  static void PlaySoundParseOptions(const std::u16string& text);

 private:
  // What is printed on one character. Removing the entry drops postDraw and with it the draw hook,
  // while ClearAdvancedPrint empties only commands.
  struct TrackedCharacter {
    // The way to reach the character; the map's key is a bare address, good for look-up only.
    engine::Handle<Character> who;
    std::vector<AdvancedPrintCommand> commands;
    engine::ScopedSubscription postDraw;
  };

  [[nodiscard]] HeroAI* GetHeroAi();
  [[nodiscard]] static bool IsPlaying();
  void AdvancedPrintRelativeToCharacter(const std::u16string& str, Character* character);
  void AdvancedPrintInternal(const std::u16string& str, int32_t x, int32_t y);
  void AdvancedPrintDrawQueue(AsciiRenderProcedural& r);
  void DrawCharacterEntry(AsciiRenderProcedural& r, const AdvancedPrintCommand& entry);
  // Positions are 64-bit, so a 32-bit origin plus a 32-bit offset can't overflow: 2147483647 + 1
  // still fits.
  void DrawOne(AsciiRenderProcedural& r, const std::u16string& s, int64_t x0, int64_t y0);
  [[nodiscard]] bool MasterSwitchOff() const;
  void InitRendererRef();
  void EquipWith(const std::u16string& description, int hand);
  void SwitchGameElement(const std::u16string& elementId, bool on);
  void ApplyResult(const Runeweave::RuneweaveResult& result);
  // Called just before a result is applied, so the listener also sees a command that then has no
  // effect.
  void Trace(const Runeweave::RuneweaveResult& result);
  [[nodiscard]] int32_t CountDebuffs(StatModController* controller, bool positive);
  [[nodiscard]] std::u16string BuildDebuffsString(StatModController* controller, bool positive);
  [[nodiscard]] Value DebuffCountFor(StatModController* controller, bool positive, const Args& args,
                                     std::u16string_view message);
  [[nodiscard]] Value DebuffTimeFor(StatModController* controller, bool positive, const Args& args,
                                    std::u16string_view message);
  [[nodiscard]] StatModController* HeroMods();
  [[nodiscard]] StatModController* FoeMods();
  [[nodiscard]] Runeweave::RuneweaveStorage& CheckedStorage();
  void CleanupInputProvider();

  bool isDisposed_ = false;
  bool isStart_ = false;
  bool isLoop_ = false;
  // The sound debt in seconds. It grows by 0.2 with each sound played, shrinks with real time and
  // is never below 0 after a request. From 1 upwards requests are refused, so it stays under 1.2.
  float secondsPerSound_ = 0;
  float lastSfxRealTime_ = 0;
  engine::Handle<AsciiRenderProcedural> rendererRef_;
  // Kept apart from the handle, which can turn null when the renderer goes; both must hold before
  // the effect is removed.
  bool rendererRegistered_ = false;
  std::vector<engine::Handle<Character>> advancedPrintCharacters_;
  // Keyed by address, which a later character may get again once this one is destroyed, so an
  // entry must not outlast its character's cleanup.
  std::map<const Character*, TrackedCharacter> advancedPrintCharacterCommands_;
  std::vector<AdvancedPrintCommand> advancedPrintBigHeadQueue_;
  // Prints and boxes share one list, which keeps the order in which they were queued among each
  // other.
  std::vector<ScreenEntry> queuedPrintCommands_;
  std::vector<DrawBackgroundCommand> drawBackgroundQueue_;
  std::u16string clearString_;
  // Owned clones, since a run's own results go back to the pool; replaced only when a differing
  // list is applied.
  Runeweave::RuneweaveResults lastResults_;
  // Borrowed from the list passed to ExecuteResults and empty again when that call ends. Being a
  // member, it can keep its memory from run to run.
  std::vector<Runeweave::RuneweaveResult*> nonPrintResults_;
  engine::ScopedSubscription cleanupSubscription_;
  engine::ScopedSubscription bigHeadSubscription_;

  // Per-tic caches; each holds its not-computed marker after ClearCache.
  std::optional<std::u16string> cachedLocation_;
  // An empty text counts as computed and is remembered too; only the missing value means not asked
  // yet this tic.
  std::optional<std::u16string> cachedFoe_;
  int32_t cachedFoeDamage_ = -1;
  // The marker has to lie outside the real answers. -1 could be a true offset in columns or depth,
  // so distances and Z use -9999.
  int32_t cachedFoeDistance_ = -9999;
  int32_t cachedFoeZ_ = -9999;
  int32_t cachedFoeCount_ = -1;
  int32_t cachedFoeHitpoints_ = -1;
  int32_t cachedFoeMaxHitpoints_ = -1;
  int32_t cachedFoeArmor_ = -1;
  std::optional<std::u16string> cachedPickup_;
  int32_t cachedPickupDistance_ = -9999;
  int32_t cachedPickupZ_ = -9999;
  std::optional<std::u16string> cachedHarvest_;
  int32_t cachedHarvestDistance_ = -9999;
  int32_t cachedHarvestZ_ = -9999;
  int32_t cachedPlayerBuffCount_ = -1;
  int32_t cachedPlayerDebuffCount_ = -1;
  std::optional<std::u16string> cachedPlayerBuffString_;
  std::optional<std::u16string> cachedPlayerDebuffString_;
  int32_t cachedFoeBuffCount_ = -1;
  int32_t cachedFoeDebuffCount_ = -1;
  std::optional<std::u16string> cachedFoeBuffString_;
  std::optional<std::u16string> cachedFoeDebuffString_;
  // Uses -2 as its marker, unlike the other caches, so -1 counts as a computed answer here.
  int32_t cachedFoeState_ = -2;
  int32_t cachedFoeStateTime_ = -1;
  int32_t cachedFoeLevel_ = -1;
  std::optional<std::u16string> cachedFacialExpression_;
  engine::Handle<HeroAI> cachedHeroAi_;
  // Tells an AI that was looked for and not found from one not looked for yet; the empty handle is
  // the same in both cases.
  bool heroAiLookedUp_ = false;
  // A working buffer. The constructor reserves 1024 characters, so texts up to that length need no
  // further allocation.
  std::u16string stringBuilder_;

  // Key input.
  engine::Handle<ZidaraderInputProvider> inputProvider_;
  engine::ScopedSubscription inputSubscription_;
  // True while key names are being gathered, false from a read until the next frame gathered in
  // play. Starts true, so a read before any frame returns a blank.
  bool inputIsUpdatePhase_ = true;
  // Views into string literals, which live as long as the program, so no name is copied or left
  // dangling.
  std::vector<std::u16string_view> inputList_;
  std::u16string inputCache_;
  bool inputCached_ = false;

  // Shared, not owned alone: the storage outlives the model if another holder keeps it.
  std::shared_ptr<Runeweave::RuneweaveStorage> storage_;
};

}  // namespace glyphrun
