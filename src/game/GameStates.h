// The application state machine and main loop: the one component that ticks and draws the
// game. Each frame it reads the keys of its state, turns frame time into tics of 1/30 s,
// runs its state's tic (the tic of play in Playing) and composes the whole grid.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/ActorRun.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/KeyCode.h"
#include "foundation/records/Resource.h"
#include "game/GameStateId.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/Binding.h"
#include "ui/screens/SoulstoneType.h"

namespace glyphrun {

class AbilityActivationHUD;
class AsciiAnimation;
class AsciiObject;
class AsciiParticleLayer;
class AsciiSprite;
class BannerSplash;
class Character;
class CreditsScreen;
class CustomQuestsScreen;
class CustomQuestsUi;
class DialogButton;
class DialogNineSlice;
class ElitePauseUI;
class GateController;
class GateScreen;
class GateShopScreen;
class Hero;
class HeroController;
class Hud;
class IntroScreen;
class Item;
class ItemScreen;
class LanguageSelectionScreen;
class Level;
class LogoLogic;
class MainMenu;
class MainNavigationBar;
class MoneyUI;
class PlayChoiceDialog;
class PlayItemNavigationBar;
class QuestExitMessageDialog;
class QuestScreen;
class QuickCheats;
class RewardProgressCard;
class SettingsScreen;
class SightstoneCharacterDialog;
class SoulstoneScreen;
class SuperAbilityActivationState;
class TalentMergeScreen;
class TransitionManager;
class TwoChoiceDialog;
class UpgradeRelicScreen;
class VavorIzazIntro;
class WeeklyQuestProgressCard;
class WorkstationScreen;
class XpGainedDialog;
struct Damage;
struct GateData;
namespace Data {
struct CustomQuestInstance;
struct Encounter;
struct Quest;
}  // namespace Data

class GameStates : public engine::Component {
 public:
  using State = GameStateId;
  // The transition manager's fades, by number.
  enum class TransitionType : int32_t { Fade = 0, WhiteToBlack = 1, SlowFadeToBlack = 2 };
  using QuestPtr = std::shared_ptr<Data::Quest>;

  static constexpr const char* PREV_APP_VERSION_KEY = "app_prev_version";
  static constexpr int32_t DEATH_TICS = 175;

  // The running state machine; null while none exists. Tests and tools that run a level
  // without the loop install a machine of their own here. Installing it fills the model's
  // registry of the running game (actors/ActorRun.h) from it; null empties the registry.
  [[nodiscard]] static GameStates* Singleton() { return singleton_; }
  static void SetSingleton(GameStates* machine);
  // The template path the machine's template gives for a key; empty when none.
  [[nodiscard]] std::string TemplateFor(const std::string& key) const;
  // The renderer template for this run (the terminal has its own); empty: the template's.
  static inline std::string rendererTemplateOverride;
  // Called with (new, previous, quietly) whenever the state is written: --trace-states.
  static inline std::function<void(State, State, bool)> stateTrace;
  // Fired by StartQuest for every quest that is played (not for gates and timed quests); the
  // event is the model's (ActorRun::OnQuestStarting).
  static inline engine::Event<const QuestPtr&>& OnQuestStarting = ActorRun::OnQuestStarting;

  GameStates();
  ~GameStates() override;

  // ---- The component (start-up).
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The first frame boots (language screen or logo).
  void Start() override;
  void OnDestroy() override;
  // The frame runs after every other component's Update, so that the pointer and the
  // dialogs have caught this frame's input before the tics.
  void LateUpdate() override;

  // ---- Main loop and frame.
  void Frame(float deltaTime);
  void UpdateTics(float deltaTime);
  void UpdateTic();
  void Draw();
  void UpdateParticleLayer();
  void DrawParticleLayer(AsciiRenderProcedural& r);
  void DrawShopScreen(AsciiRenderProcedural& r);
  void UpdateHeroInput(float deltaTime);
  [[nodiscard]] bool ShouldDrawPauseButton() const;
  [[nodiscard]] bool ShouldDrawResumeButton() const;
  [[nodiscard]] static bool IsThereNPCDialog();
  static void DebugDrawTable(AsciiRenderProcedural& r);
  static void DebugFillScreenWithSymbol(AsciiRenderProcedural& r, int symbol);

  // ---- States and transitions.
  [[nodiscard]] State CurrentState() const { return currentState_; }
  void SetState(State newState);
  void TransitionToState(State newState, TransitionType type = TransitionType::Fade);
  void UpdateTransition();
  [[nodiscard]] bool IsPlaying() const;
  [[nodiscard]] bool CanCustomQuestInvokeScriptCallbacks() const;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const;
  [[nodiscard]] static int32_t GetStateNumericRepresentation(State state) {
    return glyphrun::GetStateNumericRepresentation(state);
  }
  [[nodiscard]] static int32_t GetStateNumericRepresentation(std::u16string_view stateName);
  void CheckSequentialPopupManager();
  void ShowHorizontalScreen(AsciiObject* screen);
  // The state's enumeration name ("Playing"); the number for a value without one.
  [[nodiscard]] static std::u16string StateName(State state);

  // ---- Start-up and boot.
  void FirstFrame();
  void InitMainMenu();
  void InitEverythingElse();
  void InitNavBarAndMainScreens();
  void UpdateNavBarForProgressFlags();
  void UpdateAppLastRunVersion();
  void HandleRetryCloudStoragePressed(DialogButton* button);
  void HandlePlayLocalPressed(DialogButton* button);
  // Loads the selected slot into the running game and makes it the active one, as Play on the
  // main menu does with a saved slot.
  void LoadSelectedSaveFile();
  // The edition's main currency: Coin in the second edition, Xi otherwise.
  [[nodiscard]] static Data::Resource GetResourceByGameScene();

  // ---- Quest start, sub-quests and shops.
  void StartQuest(const QuestPtr& questData, bool playTransition, bool hardReset);
  void SubQuest(const QuestPtr& questData, bool playTransition);
  static void FireQuestStarting(const QuestPtr& questData);
  void HandleOnQuestSelected(const QuestPtr& questData);
  void HandleOnOpenGate(const std::shared_ptr<GateData>& gateData);
  void HandleOnGateCannotOpen(const std::shared_ptr<GateData>& gateData);
  void HandleOnGateEscape(const std::shared_ptr<GateData>& gateData);
  void ShowShop(std::u16string_view shopId);
  GateShopScreen* GetShopScreen(std::u16string_view shopId);
  void PreloadShopScreen(std::u16string_view shopId);
  void PreloadNeededShopScreens();
  GateShopScreen* GetMushroomShopScreen();
  GateShopScreen* GetHalloweenShopScreen();
  GateShopScreen* GetWinterShopScreen();
  GateShopScreen* GetSpringShopScreen();
  GateShopScreen* GetSummerShopScreen();
  void PreloadAsyncAssets(const Data::Quest& questData);
  void PreloadEncounters(const std::vector<Data::Encounter>& encounters);
  void PreloadArgument(std::u16string_view sjson);
  [[nodiscard]] int32_t GetTotalTime() const;
  void SetGameTime(int32_t time);
  void ProcessDeepLink(std::u16string_view appUrl);
  [[nodiscard]] bool IsOuroborosRun() const;
  [[nodiscard]] bool InFinalBossRoom() const;
  [[nodiscard]] bool IsUndeadCryptIntro() const;

  // ---- In-run commands and screen navigation.
  void Pause();
  void SchedulePause() { pauseScheduled = true; }
  void ScheduleXpDialog() { xpDialogScheduled = true; }
  void HandlePauseButtonPressed(DialogButton* button);
  void HandleResumeButtonPressed(DialogButton* button);
  void DoResumePlay();
  void HandlePlayOptionsButtonPressed(DialogButton* button);
  void OpenPlayItemScreen();
  void OpenPlayFoeBookScreen();
  void OpenPlayZidaRaderScreen();
  void HandlePlayItemBackPressed(DialogButton* button);
  void ShowPlayChoiceDialog();
  void ShowPlayChoiceDialog(std::u16string_view message, std::u16string_view buttonLabel,
                            engine::KeyCode key);
  void ShowPlayChoiceDialog(std::u16string_view message, std::u16string_view label1,
                            std::u16string_view label2, engine::KeyCode key1, engine::KeyCode key2);
  void ShowPlayChoiceDialog(std::u16string_view message, std::u16string_view buttonLabel,
                            Binding::Action inputAction);
  void ShowPlayChoiceDialog(std::u16string_view message, std::u16string_view label1,
                            std::u16string_view label2, Binding::Action inputAction1,
                            Binding::Action inputAction2);
  void RegisterPauseDialogCallbacks();
  void UnregisterPauseDialogCallbacks();
  void HandlePausedDialogButton1(DialogButton* button);
  void HandlePausedDialogButton2(DialogButton* button);
  void HandlePausedDialogClickedOutside();
  void HandleMainMenuOptionsButtonPressed(DialogButton* button);
  void HandleNavBarChanged(int32_t newIndex, AsciiObject* screen);
  void ShowMouse() { isDrawingMouse = true; }
  void HideMouse() { isDrawingMouse = false; }
  void ShowSoulstoneScreen(SoulstoneType soulstoneType, State followingState);
  void ExitSoulstoneScreen();
  void ShowSightstoneCharacter(Character* character);
  void HandleAbilityActivated(engine::Component* provider,
                              SuperAbilityActivationState* activationState,
                              bool withRuneweave);
  void HandleExitAppConfirmed(DialogButton* button);
  void RestartProgress(bool immediate);
  void HandleRestarProgressConfirmed(DialogButton* button);
  bool HandleExpoIdleTimeout(bool useLongTimeout);

  // ---- Quest completion, death and the end of a run.
  void CompleteQuest(bool stopAudio);
  void CompleteQuest(const QuestPtr& quest, bool stopAudio);
  void EndQuest(bool stopAudio);
  void EndQuest(const QuestPtr& quest, bool stopAudio);
  void LeaveQuest();
  void SetupOutroDialogForQuest(const QuestPtr& quest);
  void SetupOutroWindowForQuest(const QuestPtr& quest);
  void OnOutroDialogPressed(DialogButton* button);
  void ScheduleIncreaseStarForQuest(std::u16string_view questId);
  void IncreaseStarDifficultyForQuestNow(int32_t difficulty, std::u16string_view questId);
  void DecreaseStarDifficultyForQuestNow(const Data::Quest& questData);
  [[nodiscard]] static int32_t MaxStarDifficulty();
  void ShowCompletionBanner(const Data::Quest& quest);
  void ShowBanner(std::u16string_view message1, std::u16string_view message2);
  void HandleOnCharacterGoingToTakeDamage(Character* character, Damage& damage);
  void TryToSaveProgress();
  void UpdateSave();
  void HandleOnQuestTimerCompleted(const QuestPtr& quest) { CompleteQuest(quest, false); }
  void HandleCustomQuestCompleted(const std::shared_ptr<Data::CustomQuestInstance>& questInstance);
  void HandleOfflineFarmSelected(const QuestPtr& questData, int32_t difficulty);
  Item* AddItemFromPickup(Item* item, int32_t count, bool offerUpgradeOption);
  [[nodiscard]] static bool AreAdsLoaded();
  // The quest that runs: the outer one while a sub-quest runs, else the level's.
  [[nodiscard]] QuestPtr RunningQuest() const;

  // ---- Fields (in the order the machine declares them).
  bool LOAD_AND_SAVE_PROGRESS = true;
  engine::Event<> OnInitializationComplete;
  engine::Event<State, State> OnStateChanged;
  engine::Handle<AsciiRenderProcedural> asciiRenderer;
  // Particles of the play view and of every other state; emitters take theirs from here.
  engine::Handle<AsciiParticleLayer> gameParticleLayer;
  engine::Handle<AsciiParticleLayer> uiParticleLayer;
  engine::Handle<LogoLogic> logo;
  engine::Handle<MainMenu> mainMenu;
  engine::Handle<IntroScreen> intro;
  engine::Handle<VavorIzazIntro> vavorIzazIntro;
  engine::Handle<SoulstoneScreen> soulstoneScreen;
  engine::Handle<UpgradeRelicScreen> fissureStonePaintScreen;
  engine::Handle<UpgradeRelicScreen> ouroborosPaintScreen;
  engine::Handle<UpgradeRelicScreen> starStonePaintScreen;
  engine::Handle<UpgradeRelicScreen> triskelionPaintScreen;
  engine::Handle<TalentMergeScreen> talentMergeScreen;
  engine::Handle<AsciiAnimation> sightstonePlayAnimation;
  engine::Handle<AsciiAnimation> magicPlayAnimation;
  engine::Handle<AsciiAnimation> soulstoneTransitionOverlay;
  engine::Handle<CreditsScreen> demoCreditsScreen;
  engine::Handle<MainNavigationBar> navBar;
  engine::Handle<PlayItemNavigationBar> playItemNavBar;
  engine::Handle<QuestScreen> questScreen;
  engine::Handle<WorkstationScreen> workstationScreen;
  engine::Handle<ItemScreen> itemScreen;
  engine::Handle<CustomQuestsScreen> customQuestsScreen;
  engine::Handle<GateShopScreen> gateShopScreen;
  engine::Handle<GateShopScreen> halloweenShopScreen;
  engine::Handle<GateShopScreen> winterShopScreen;
  engine::Handle<GateShopScreen> springShopScreen;
  engine::Handle<GateShopScreen> summerShopScreen;
  engine::Handle<GateShopScreen> currentShopScreen;
  engine::Handle<MoneyUI> money;
  engine::Handle<Level> level;
  // The outer quest while a sub-quest runs.
  QuestPtr parentQuest;
  std::u16string firstQuestId = u"rocky_plateau";
  engine::Handle<Hero> hero;
  engine::Handle<Hud> hud;
  engine::Handle<AsciiAnimation> normalHeadDroppingAnm;
  engine::Handle<AsciiAnimation> bigHeadDroppingAnm;
  engine::Handle<AsciiAnimation> headDroppingAnm;
  engine::Handle<QuestExitMessageDialog> questExitDialog;
  engine::Handle<PlayChoiceDialog> playChoiceDialog;
  // One object serves as pause and resume button.
  engine::Handle<DialogButton> pauseButton;
  engine::Handle<DialogButton> resumeButton;
  engine::Handle<DialogButton> pauseOptionsButton;
  engine::Handle<ElitePauseUI> elitePauseUI;
  engine::Handle<XpGainedDialog> xpGainedDialog;
  engine::Handle<BannerSplash> bannerSplash;
  engine::Handle<SightstoneCharacterDialog> sightstoneCharacterDialog;
  engine::Handle<GateScreen> gateScreen;
  engine::Handle<QuickCheats> quickCheatsMenu;
  engine::Handle<TransitionManager> transition;
  engine::Handle<TwoChoiceDialog> exitAppDialog;
  engine::Handle<TwoChoiceDialog> restartProgressDialog;
  engine::Handle<SettingsScreen> settingsScreen;
  engine::Handle<AbilityActivationHUD> abilityActivationHUD;
  engine::Handle<RewardProgressCard> rewardProgressCard;
  engine::Handle<WeeklyQuestProgressCard> weeklyQuestProgressCard;
  engine::Handle<AsciiSprite> loadingSpinner;
  engine::Handle<TwoChoiceDialog> cloudConnectionErrorDialog;
  engine::Handle<TwoChoiceDialog> storageMergeDialog;
  engine::Handle<DialogNineSlice> interstitialDialog;
  engine::Handle<LanguageSelectionScreen> languageSelectionScreen;
  engine::Event<> OnEndQuest;
  bool userCanLeaveQuest = false;
  bool bannerEnabled = false;
  int32_t stateElapsedTics = 0;
  State previousState = State::None;
  std::vector<engine::Handle<HeroController>> heroControllers;
  std::unique_ptr<GateController> gateController;
  State nextState = State::None;
  bool playBanner = false;
  // Held by handle: the state is its item's component and may go with the item.
  engine::Handle<SuperAbilityActivationState> currentAbilityActivationState;
  // Tics the current activation state has run.
  int32_t abilityActivationTics = 0;
  int32_t totalLocationTime = 0;
  bool isLocationBegin = false;
  bool isLocationLoop = false;
  float accumulatedTicTime = 0;
  bool isTransitioning = false;
  State postTransitionState = State::None;
  QuestPtr tempQuestData;
  QuestPtr pendingQuestData;
  bool isDrawingMouse = true;
  bool xpDialogScheduled = false;
  bool pauseScheduled = false;
  AsciiRenderProcedural::Clip utilityBeltClip;
  int32_t lastGameCamPosX = 0;
  int32_t lastGameCamPosY = 0;
  std::u16string lastQuestId;
  bool savePending = false;

  // The custom-quest dialog layer, made from its template on first use.
  CustomQuestsUi* customQuestsUi();
  [[nodiscard]] CustomQuestsUi* existingCustomQuestsUi() const { return customQuestsUi_.get(); }
  // Whether the first frame (the boot) has run.
  [[nodiscard]] bool hasBooted() const { return booted_; }

 private:
  // The object of a field, from the template the machine's template names for it; when that
  // is missing or broken, an error is logged and a bare object of the type stands in.
  template <class T>
  T* Make(const std::string& key, const char* objectName);
  // The state's own tic (the table); the tic of play returns false when it ended early.
  bool UpdateStateTic();
  bool UpdatePlayTic();
  void UpdateBootStateTic();
  void UpdateMenuStateTic();
  void UpdatePlaySubStateTic();
  void UpdateMainMenuTic();
  void UpdateStarStonePaintTransition();
  void UpdateStarstoneQuestTransition();
  void UpdateMoonstoneRestartTransition();
  void UpdateHeadDroppingDeath();
  void CompletionDecision();
  // Entry actions: the common steps of SetState and each state's own.
  void EnterState(State newState, State old);
  // False when the run waits for the script import instead (the state is then 38).
  bool PreparePlaying(State old);
  // The fade's blank: the pending save, then the state.
  void SwitchAtBlank();
  // Writes the state and its tic count without entry actions or event.
  void SwitchQuietly(State state);
  void FrameKeys();
  void DrawStateContent(AsciiRenderProcedural& r);
  void DrawPlayView(AsciiRenderProcedural& r);
  void DrawPlayOverlay(AsciiRenderProcedural& r);
  void DrawItemLayout(AsciiRenderProcedural& r);
  void DrawDeathFade(AsciiRenderProcedural& r);
  void DrawTransitionOverlay(AsciiRenderProcedural& r, AsciiAnimation* animation, bool tinted);
  [[nodiscard]] bool ShouldDrawMoneyBar() const;
  [[nodiscard]] AsciiParticleLayer* StateParticleLayer() const;
  [[nodiscard]] int32_t BeltWidth() const;
  void MakeRenderer();
  void PlayMenuMusic();
  void TryToRefillPotion();
  void ProcessMainMenuRewards();
  void SubscribeHandlers();

  static inline GameStates* singleton_ = nullptr;

  std::map<std::string, std::string> templates_;
  std::string rendererTemplate_ = "Renderer/AsciiRenderer";
  engine::Handle<CustomQuestsUi> customQuestsUi_;
  State currentState_ = State::None;
  bool booted_ = false;
  bool pauseCallbacksRegistered_ = false;
  bool playViewDrewCustomQuestsUi_ = false;
  bool shopMusicSaved_ = false;
  // An entry action runs (tab bar events it causes enter nothing).
  bool inEntryAction_ = false;
  engine::Subscription pauseButton1Sub_;
  engine::Subscription pauseButton2Sub_;
  engine::Subscription pauseOutsideSub_;
  engine::Subscription outroSub_;
  engine::Subscription damageSub_;
};

}  // namespace glyphrun
