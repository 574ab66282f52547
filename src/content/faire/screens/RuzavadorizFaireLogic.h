// The fair: takes over its run and walks the hero between the plaza (its passers-by), the games
// (three stalls that start the fair's script games) and the shops (three closed stalls); the
// in-play choice dialog offers the ways on, one of which leaves. A game's goal gives its book
// once and coins each time; with all three books the next return from the games plays the end
// scene. The intro and end scenes are told on the plaza (RuzavadorizFaireStory.cpp), the
// passers-by kept in number (RuzavadorizFaireTraffic.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/Decoration.h"
#include "content/story/dialogue/NPCDialogSequence.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace Runeweave {
class AStorage;
class RuneweaveStorage;
}  // namespace Runeweave

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class DialogButton;
class FairePlazaPedestrian;
class Hero;
class Level;
class Neutral;
class NPCDialogBubble;
class RuzavadorizFaireRuneweaveGame;

// Also the key of areaDefinitions, so a new area needs an entry there as well as its own value
// here. Plaza is the area the fair starts in, and both scenes are played on it.
enum class FairArea : int32_t { Plaza = 0, Games = 1, Shops = 2 };

// One piece of scenery to place: the template to load and its spot on the floor. There is no
// height here, only x across and z in depth.
struct DressingSpawn {
  std::string prefabPath;
  int32_t x = 0;
  int32_t z = 0;
};

struct FairAreaDefinition {
  std::u16string backgroundPath;
  std::u16string foregroundPath;
  std::vector<DressingSpawn> dressing;
};

// The steps a trip between areas can carry with it, so that a plain walk and the entry into the
// end scene share the same travel code. Every member may stay empty; whoever runs a hook has to
// test it first, since calling an empty std::function throws.
class FaireAreaEntrySetup {
 public:
  std::function<void()> BeforeTravel;
  std::function<void()> BeforeApplyArea;
  std::function<void()> AfterApplyArea;
  // Where the hero should end up, when the trip wants a spot of its own. The end scene gives -6
  // and 19, which puts the hero in Gilselle's column; Normal leaves both empty.
  std::optional<int32_t> HeroArrivalX;
  std::optional<int32_t> HeroArrivalZ;
  // Carries on once the walk in is over. For the end scene this is what starts the talk, so a trip
  // that never reports its arrival would leave the scene waiting.
  std::function<void()> OnHeroArrived;

  // Fills in the arrival step alone. The other hooks stay empty and the arrival spot unset, so
  // such a trip adds nothing of its own before or after the change of area.
  [[nodiscard]] static std::shared_ptr<FaireAreaEntrySetup> Normal(std::function<void()> onHeroArrived) {
    auto setup = std::make_shared<FaireAreaEntrySetup>();
    setup->OnHeroArrived = std::move(onHeroArrived);
    return setup;
  }
};

class RuzavadorizFaireLogic : public Decoration {
 public:
  // Names who says a queued line without holding the character, which may not be spawned yet when
  // the line is queued. GetStorySpeaker turns it into the live character; its default branch
  // answers Adrasteia, so a fourth speaker needs a case of its own there.
  enum class StorySpeaker : int32_t { Gilselle = 0, Dunbarthe = 1, Adrasteia = 2 };

  // ---- Areas and games.
  static constexpr const char16_t* PlazaBackgroundPath = u"_Act2/RuzavadorizFaire/bg_ruzavadoriz_plaza";
  static constexpr const char16_t* PlazaForegroundPath = u"_Act2/RuzavadorizFaire/fg_ruzavadoriz_plaza";
  static constexpr const char16_t* GamesBackgroundPath = u"_Act2/RuzavadorizFaire/bg_ruzavadoriz_games";
  static constexpr const char16_t* GamesForegroundPath = u"_Act2/RuzavadorizFaire/fg_ruzavadoriz_games";
  static constexpr const char16_t* ShopsBackgroundPath = u"_Act2/RuzavadorizFaire/bg_ruzavadoriz_shops";
  static constexpr const char16_t* ShopsForegroundPath = u"_Act2/RuzavadorizFaire/fg_ruzavadoriz_shops";
  static constexpr const char* FlagpolePath = "Quests/_Act2/RuzavadorizFaire/Flagpole";
  static constexpr const char16_t* Game1_DisplayName = u"Whack-a-Mole";
  static constexpr const char16_t* Game2_DisplayName = u"Asteroidos";
  static constexpr const char16_t* Game3_DisplayName = u"Frog Jump";
  static constexpr const char* Game1_Script = "Games/WhackaMole";
  static constexpr const char* Game2_Script = "Games/Asteroids";
  static constexpr const char* Game3_Script = "Games/FrogJump";
  static constexpr int32_t Game1_ScoreGoal = 300;
  static constexpr int32_t Game2_ScoreGoal = 200;
  static constexpr int32_t Game3_ScoreGoal = 7;
  static constexpr const char16_t* Game1_RewardItemId = u"goal_book";
  static constexpr const char16_t* Game2_RewardItemId = u"craft_book";
  static constexpr const char16_t* Game3_RewardItemId = u"foe_book";
  static constexpr const char16_t* CraftGoalBookQuestId = u"craft_goal_book";
  static constexpr const char16_t* CraftFoeBookQuestId = u"craft_foe_book";
  static constexpr const char16_t* CoinItemId = u"coin";
  static constexpr int32_t GameScoreGoalCoinReward = 15;
  static constexpr char16_t ScoreGoalMarkerGlyph = u'\u2022';
  static constexpr int32_t HeroStopX = 0;
  static constexpr int32_t HeroStopZ = 20;
  static constexpr int32_t LeftSideHeroStopX = -20;
  static constexpr int32_t RightSideHeroStopX = 20;
  static constexpr int32_t PlazaTransitionLeftX = -20;
  static constexpr int32_t PlazaTransitionRightX = 20;
  static constexpr int32_t HeroOffscreenLeftX = -45;
  static constexpr int32_t HeroOffscreenRightX = 45;

  // ---- Traffic.
  static constexpr int32_t PlazaPedestrianOffscreenLeftX = -48;
  static constexpr int32_t PlazaPedestrianOffscreenRightX = 48;
  static constexpr int32_t PlazaPedestrianMinZ = 15;
  static constexpr int32_t PlazaPedestrianMaxZ = 19;
  static constexpr int32_t PlazaPedestrianMidpointX = 0;
  static constexpr int32_t InitialPlazaPedestrianDialogTriggerDistance = 10000;
  static constexpr int32_t RestoredPlazaPedestrianSpawnSpacing = 8;
  static constexpr int32_t ScenePedestrianLimit = 2;

  // ---- Story.
  static constexpr const char* DialogBubblePath = "Misc/npc_dialog_bubble";
  static constexpr const char* GilsellePrefabPath = "Quests/_Act2/RuzavadorizFaire/Characters/Gilselle";
  static constexpr const char* DunbarthePrefabPath = "Quests/_Act2/BloatedStoat/dunbarthe";
  static constexpr const char* AdrasteiaPrefabPath = "Quests/_Act2/RuzavadorizFaire/Characters/Adrasteia";
  static constexpr const char* NeutralSoldierPrefabPath =
      "Quests/_Act2/RuzavadorizFaire/Characters/NeutralAcronianSoldier";
  static constexpr const char* FlogBolliPrefabPath = "Quests/_Act2/RuzavadorizFaire/Characters/FlogBolli";
  static constexpr const char* StoneheadPedestrianPrefabPath =
      "Quests/_Act2/RuzavadorizFaire/Pedestrians/Stonehead";
  static constexpr const char16_t* FaireIntroFlag = u"faire_intro";
  static constexpr const char16_t* FaireEndFlag = u"faire_end";
  static constexpr const char16_t* RingOfResurrectionQuestId = u"ring_of_resurrection";
  // Gilselle's marks in the intro: waiting at (-9, 16), then walking to (0, 15) to meet the hero,
  // then a single step in z to 16 in the middle of the talk.
  static constexpr int32_t IntroGilselleStartX = -9, IntroGilselleStartZ = 16;
  static constexpr int32_t IntroGilselleCenterX = 0, IntroGilselleCenterZ = 15, IntroGilselleFinalZ = 16;
  static constexpr int32_t IntroStoneheadStartX = -18, IntroStoneheadStartZ = 16;
  // Dunbarthe appears at this x but at BottomEntryZ, so the way in is a straight walk in z from 40
  // to 19.
  static constexpr int32_t IntroDunbartheStopX = 13, IntroDunbartheStopZ = 19;
  // The z from which characters walk in: the hero and Dunbarthe in the intro, the soldiers and
  // Flog Bolli in the end. The marks they walk to have z between 19 and 24, so coming in lowers z
  // and going out raises it again.
  static constexpr int32_t BottomEntryZ = 40;
  // The hero's mark for the end. Gilselle stands at the same x, three steps away in z, and
  // Dunbarthe at x 8 across from them. BeginAdrasteiaDescent moves those two by offsets from where
  // they stand, so changing their marks moves their later places too.
  static constexpr int32_t EndHeroX = -6, EndHeroZ = 19;
  static constexpr int32_t EndGilselleX = -6, EndGilselleZ = 16;
  static constexpr int32_t EndDunbartheX = 8, EndDunbartheZ = 16;
  static constexpr int32_t AdrasteiaX = 5, AdrasteiaZ = 19;

  // ---- Traffic fields, set on the template.
  int32_t maxActivePlazaPedestrians = 4;
  std::vector<std::string> plazaPedestrianPrefabs;
  bool suppressPlazaPedestrianDialogs = false;
  bool suppressPlazaPedestrianRefill = false;
  // -1 means that no story limit is in force; PrepareForcedStorySceneState puts it back to that.
  int32_t storyPlazaPedestrianLimitOverride = -1;
  std::vector<engine::Handle<FairePlazaPedestrian>> plazaPedestrians;
  bool shouldRefillPlazaPedestrians = false;

  // ---- Area and game fields.
  engine::Handle<Level> thisLevel;
  engine::Handle<Hero> hero;
  FairArea currentArea = FairArea::Plaza;
  bool isTransitioning = false;
  bool game1ScoreGoalReached = false;
  bool game2ScoreGoalReached = false;
  bool game3ScoreGoalReached = false;
  // Remembers that the end scene is due until the play is over. Both shortcuts clear it, because
  // they decide themselves what is shown next.
  bool pendingEndSceneAfterGame = false;
  // True from the start of a scene, and for the end scene already from the trip that leads to it.
  // EndStorySceneAndRestoreArea clears it after the intro; CompleteEndScene leaves it set, as the
  // run is over by then.
  bool isStorySceneRunning = false;
  bool pendingCoinRewardAfterGame = false;
  int32_t pendingGameRewardPopupCount = 0;
  std::optional<std::u16string> pendingBookRewardItemId;
  engine::Handle<DialogButton> choiceButton1, choiceButton2, choiceButton3;
  std::shared_ptr<RuzavadorizFaireRuneweaveGame> runningRuneweaveGame;
  std::shared_ptr<Runeweave::RuneweaveStorage> runeweaveGameStorage;
  std::map<std::string, std::shared_ptr<RuzavadorizFaireRuneweaveGame>> runeweaveGames;
  // The scenery standing in the current area. The end scene goes through it to find the flags,
  // telling them by their layered sprites and not by their template.
  std::vector<engine::Handle<Character>> areaDressing;
  std::map<FairArea, FairAreaDefinition> areaDefinitions;

  // ---- Story fields.
  std::vector<engine::Handle<Character>> storyCharacters;
  // Pairs a speaker with its bubble, at most one pair for a character, since
  // AttachStoryDialogBubble refuses a second. The few entries are searched in order.
  std::vector<std::pair<engine::Handle<Character>, engine::Handle<NPCDialogBubble>>> storyDialogBubbles;
  // The one queue both scenes use. A stage fills it, and its last entry is usually a callback that
  // opens the next stage.
  NPCDialogSequence storyDialogSequence;
  // Whoever spoke last. It stays set while no bubble is active, because the queue needs someone to
  // play the next step on.
  engine::Handle<Character> lastStorySpeaker;
  // The last bubble goes with the last speaker; the active one is the bubble that is ticked and
  // drawn. Emptying only the active one halts the talk, for instance while characters walk, until
  // PlayStoryDialogSequence is called again.
  engine::Handle<NPCDialogBubble> lastStoryDialogBubble, activeStoryDialogBubble;
  // There is one counter and one callback, so just one group of walks can be awaited at a time; a
  // new wait replaces the old one.
  int32_t pendingStoryArrivals = 0;
  std::function<void()> pendingStoryArrivalCallback;
  // Tics left of the single running delay, 0 when there is none. It is apart from the delays
  // inside the dialogue queue, which move on only while a bubble is active.
  int32_t storyDelayTics = 0;
  std::function<void()> storyDelayCallback;
  // Shorthands for the main cast. Removing a character does not empty its handle here, so the code
  // that removes one also resets the handle.
  engine::Handle<Neutral> gilselle, dunbarthe, adrasteia, flogBolli, auditionStonehead;
  // Places 0 to 2 stand on the left and 3 to 5 on the right. An entry is empty if its soldier
  // could not be spawned, and the waits count that soldier as arrived.
  std::array<engine::Handle<Neutral>, 6> neutralSoldiers;
  // A private copy of the game's head animation, made for the scene and destroyed with
  // DestroyStoryHeadDrop. The copy is drawn at the fixed spot below, not at the hero's current
  // one.
  engine::Handle<AsciiAnimation> storyHeadDropAnimation;
  int32_t storyHeadDropDrawX = 0, storyHeadDropDrawY = 0;

  // The save back end the games' shared storage writes to; the start-up fills it (the saves stand
  // above this floor). None: the games keep nothing between visits.
  static inline std::function<std::shared_ptr<Runeweave::AStorage>()> saveBackEnd;

  RuzavadorizFaireLogic();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void HandlePostLevelDraw(Level* drawn, AsciiRenderProcedural& r);

  // ---- Areas and travel.
  void ApplyArea(FairArea area);
  void SpawnAreaDressing(const FairAreaDefinition& definition);
  void CleanupAreaDressing();
  void TravelToArea(FairArea area, int32_t direction);
  void TravelToArea(FairArea area, int32_t direction, std::function<void()> onHeroArrived);
  // A bare nullptr as the third argument fits this form and the std::function form equally well
  // and does not compile; pass a typed value or use the form with two arguments.
  void TravelToArea(FairArea area, int32_t direction, std::shared_ptr<FaireAreaEntrySetup> setup);
  void EnterArea(FairArea area, int32_t direction, const std::shared_ptr<FaireAreaEntrySetup>& setup);
  [[nodiscard]] int32_t GetHeroExitX(int32_t direction) const;
  [[nodiscard]] int32_t GetHeroStopX(FairArea area, int32_t direction) const;
  void HandleTravelToGames(DialogButton* button);
  void HandleTravelToShops(DialogButton* button);
  void HandleTravelFromGamesToPlaza(DialogButton* button);
  void HandleTravelFromShopsToPlaza(DialogButton* button);
  void HandleLeave(DialogButton* button);

  // ---- The area's interface.
  void ShowAreaUi();
  void HideAreaUi();
  void SetupTravelChoices();
  void ClearTravelChoiceHandlers();
  void SetupThreeChoiceButtons();
  void SetupThreeChoiceForArea(FairArea area);
  // The handler is a member function pointer taking the pressed button, so that all the stall and
  // travel handlers have to keep this one signature.
  void SetupThreeChoiceButton(DialogButton* button, std::u16string_view label, int x, int y,
                              void (RuzavadorizFaireLogic::*handler)(DialogButton*));
  void ShowThreeChoice();
  void HideThreeChoice();
  void DisableThreeChoice();
  void ClearThreeChoiceOnPressed();
  void DrawChoiceButtons(AsciiRenderProcedural& r);
  void DrawMinigameScoreGoalMarker(AsciiRenderProcedural& r, DialogButton* button, bool reached, int offsetX,
                                   int offsetY);

  // ---- Games and rewards (RuzavadorizFaireGames.cpp).
  void PreloadRuneweaveGames();
  RuzavadorizFaireRuneweaveGame* GetRuneweaveGame(const std::string& scriptName);
  std::shared_ptr<Runeweave::RuneweaveStorage> GetRuneweaveGameStorage();
  void StartRuneweaveGame(const std::string& scriptName);
  void HandleChoiceGame1(DialogButton* button);
  void HandleChoiceGame2(DialogButton* button);
  void HandleChoiceGame3(DialogButton* button);
  RuzavadorizFaireRuneweaveGame* GetRunningRuneweaveGame();
  [[nodiscard]] bool IsRuneweaveGameRunning();
  void DisposeRuneweaveGames();
  void HandleRuneweaveGameFinished();
  void HandleRuneweaveGameNewScore(const std::string& scriptName, int32_t score);
  bool TryShowPendingGameRewardsAfterGame();
  void HideBookCraftQuestIfNeeded(std::u16string_view itemId);
  void HideBookCraftQuest(std::u16string_view questId);
  void HandleGameRewardPopupDone();
  void ClearGameRewardPopupHandler();
  void ClearPendingGameRewards();
  // A flag and not a count: marking it again before the hero is back from the game changes
  // nothing.
  void MarkPendingCoinRewardAfterGame() { pendingCoinRewardAfterGame = true; }
  // With goals 1 and 2 reached and 3 still open this is false; the order in which they were won
  // does not matter.
  [[nodiscard]] bool AllGameScoreGoalsReached() const {
    return game1ScoreGoalReached && game2ScoreGoalReached && game3ScoreGoalReached;
  }
  void InitializeFaireGameGoalStateFromBooks();
  // The running game's tic, in place of everything else of the fair's.
  void UpdateRunningRuneweaveGame();
  // Ends a play without its finished call (a forced scene, the fair's end).
  static void StopRuneweaveGameSilently(RuzavadorizFaireRuneweaveGame* game);
  void ResumeAfterRuneweaveGame();

  // ---- Traffic (RuzavadorizFaireTraffic.cpp).
  void PrepopulatePlazaPedestrians();
  void RefillPlazaPedestrians();
  void RefillPlazaPedestriansWithSpreadOrigins();
  bool SpawnPlazaPedestrian(std::optional<Character::LookDirection> forcedTravelDirection,
                            int32_t initialTravelDistance, int32_t dialogTriggerDistanceOverride,
                            int32_t spawnOriginOffset);
  [[nodiscard]] const std::string* SelectPlazaPedestrianPrefab();
  [[nodiscard]] int32_t GetAvailablePlazaPedestrianIncidence();
  [[nodiscard]] bool CanSpawnPlazaPedestrianPrefab(const std::string& prefab);
  [[nodiscard]] Character::LookDirection SelectPlazaPedestrianTravelDirection();
  [[nodiscard]] int32_t GetRandomInitialPlazaPedestrianTravelDistance();
  [[nodiscard]] static int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive);
  void UpdatePlazaPedestrians();
  [[nodiscard]] int32_t GetActivePlazaPedestrianLimit() const;
  void TrimPlazaPedestriansToLimit(int32_t limit);
  [[nodiscard]] bool HasActivePedestrianDialog() const;
  void HandlePlazaPedestrianFinished(FairePlazaPedestrian* walker);
  void SetReducedStoryTraffic();
  void PrepareReducedStoryTrafficState();
  void StopPlazaTrafficForEndScene();
  void RestorePlazaTraffic();
  void CleanupPlazaPedestrians();
  void DrawPlazaPedestrians(AsciiRenderProcedural& r);

  // ---- Story (RuzavadorizFaireStory.cpp).
  Neutral* SpawnStoryNeutral(const char* path, int32_t x, int32_t z, LookDirection look,
                             bool attachDialogBubble);
  void AttachStoryDialogBubble(Character* character);
  void RemoveStoryCharacter(Character* character);
  void CleanupStoryCharacters();
  [[nodiscard]] Neutral* GetStorySpeaker(StorySpeaker speaker) const;
  [[nodiscard]] NPCDialogBubble* GetStoryDialogBubble(const Character* character) const;
  void SetActiveStorySpeaker(StorySpeaker speaker);
  void QueueStoryLine(std::u16string_view textId, StorySpeaker speaker,
                      std::function<void()> onLineStarted = {});
  void StartStoryDialog(StorySpeaker fallbackSpeaker);
  void PlayStoryDialogSequence(Character* character, NPCDialogBubble* bubble);
  void UpdateStoryDialog();
  // Looks the animation up by name and falls back to a plain sprite if the character has none of
  // that name. The form below takes an animation already found, and does nothing on null.
  void PlayStoryAnimation(Neutral* neutral, std::string_view name, bool play);
  void PlayStoryAnimation(Neutral* neutral, AsciiAnimation* animation, bool play);
  [[nodiscard]] AsciiAnimation* GetStoryAnimation(Neutral* neutral, std::string_view name) const;
  void MoveHeroTo(int32_t x, int32_t z, LookDirection look, std::function<void()> callback);
  void MoveNeutralTo(Neutral* neutral, int32_t x, int32_t z, LookDirection look,
                     std::function<void()> callback);
  // Call this before starting the walks it waits for. A walk for a missing character reports its
  // arrival at once, and one reported before the count is set would be lost.
  void WaitForStoryArrivals(int32_t count, std::function<void()> callback);
  void StoryArrivalReached();
  void RunStoryDelay(int32_t tics, std::function<void()> callback);
  void CompleteStoryDelay();
  void UpdateStoryDelay();
  void CreateStoryHeadDrop();
  void DestroyStoryHeadDrop();
  void DrawStoryHeadDrop(AsciiRenderProcedural& r);
  void DrawStoryDialogBubble(AsciiRenderProcedural& r);
  void BeginStoryScene();
  void EndStorySceneAndRestoreArea();

  [[nodiscard]] bool ShouldStartIntroScene() const;
  void StartIntroScene();
  void BeginIntroEntranceMovement();
  void StartIntroConversation();
  void CompleteIntroScene();
  // The hooks hold this object's plain address, so the setup must not be run after the fair itself
  // is gone.
  [[nodiscard]] std::shared_ptr<FaireAreaEntrySetup> CreateEndSceneEntrySetup();
  void SetupEndScenePlazaBeforeHeroEntry();
  void StartEndSceneAfterDirectPlazaEntry();
  void StartEndScene();
  void TravelToEndScenePlaza();
  void StartEndOpeningDialog();
  void BeginAdrasteiaDescent();
  void BeginGilselleExitAndSoldiers();
  void StartFinalEndDialog();
  void PlayStoryAttackAndHeadDrop();
  void BeginAdrasteiaFlyOffAndFlogBolli();
  void BeginFlogBolliPickup();
  void CompleteEndScene();

  // Both force calls skip the check of the progress flags, so a scene can be played again in a
  // save that has already seen it.
  void ForceIntroScene();
  void ForceEndScene();
  void ResetFaireGameGoalStateForShortcut();
  void MarkFaireGameGoalStateCompleteForShortcut();
  void PrepareForcedStoryScene();
  void PrepareForcedEndSceneTravel();
  void PrepareForcedStorySceneState();

 private:
  void SubscribeTravelButton(DialogButton* button, std::u16string_view label, int action,
                             void (RuzavadorizFaireLogic::*handler)(DialogButton*), int slot);
  // The fair's handlers on the borrowed choice dialog and on its stall buttons.
  std::array<engine::ScopedSubscription, 2> travelSubs_;
  std::array<engine::ScopedSubscription, 3> stallSubs_;
  engine::ScopedSubscription postDrawSub_;
  engine::ScopedSubscription rewardPopupSub_;
  std::shared_ptr<Runeweave::AStorage> gameStorageBackEnd_;
};

}  // namespace glyphrun
