// Start-up and boot: the component's creation (the grid and its two particle layers), the
// first frame, the objects made once for the main menu, the play objects and the tabs, the
// cloud dialog's buttons and the main menu's three ways on.
#include <algorithm>

#include "abilities/screens/ElitePauseUI.h"
#include "actors/Hero.h"
#include "actors/HeroController.h"
#include "content/screens/credits/CreditsScreen.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/CustomQuestsScreen.h"
#include "content/screens/CustomQuestsRowAdvanced.h"
#include "content/screens/QuestStoneNavButton.h"
#include "content/screens/CustomQuestsUi.h"
#include "content/screens/VavorIzazIntro.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/weekly/screens/WeeklyQuestProgressCard.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Localization.h"
#include "foundation/SaveLoading.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "foundation/Features.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/NewGame.h"
#include "game/gates/GateController.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "items/ItemFactory.h"
#include "persistence/CloudOneStorage.h"
#include "persistence/GameSave.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "persistence/SaveFiles.h"
#include "persistence/screens/SettingsScreen.h"
#include "persistence/progress/TalentTreeController.h"
#include "foundation/Version.h"
#include "render/audio/MusicController.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/effects/TransitionManager.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "services/screens/QuickCheats.h"
#include "shop/screens/GateShopScreen.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/MenuKeys.h"
#include "ui/MoneyUI.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/PlayItemNavigationBar.h"
#include "ui/SequentialPopupManager.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/XpGainedDialog.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/BannerSplash.h"
#include "ui/screens/GateScreen.h"
#include "ui/screens/Hud.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/LogoLogic.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/MainMenuButtons.h"
#include "ui/screens/QuestDifficultySubMenuAdvanced.h"
#include "ui/screens/QuestRow.h"
#include "ui/screens/QuestScreen.h"
#include "ui/screens/RewardProgressCard.h"
#include "ui/screens/SightstoneCharacterDialog.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/TalentMergeScreen.h"
#include "ui/screens/UpgradeRelicScreen.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

namespace {

using S = GameStates::State;

}  // namespace

// GateController is only forward-declared in the header, so the unique_ptr that owns it needs the
// constructor and the destructor defined here, where the full type is included. An inline
// definition of either in the header would not compile.
GameStates::GameStates() : gateController(std::make_unique<GateController>()) {}

GameStates::~GameStates() {
  // Only the installed machine unregisters itself. If a test has installed another machine in the
  // meantime, destroying this one leaves that registration, and the model's registry filled from
  // it, as they are.
  if (singleton_ == this) SetSingleton(nullptr);
}

void GameStates::ReadFields(const engine::TemplateFields& fields) {
  // Each scalar field is read with its current value as the default, so a template that leaves one
  // out keeps the value from the header.
  rendererTemplate_ =
      engine::Utf16ToUtf8(fields.String("asciiRenderer", engine::Utf8ToUtf16(rendererTemplate_)));
  firstQuestId = fields.String("firstQuestId", firstQuestId);
  LOAD_AND_SAVE_PROGRESS = fields.Bool("LOAD_AND_SAVE_PROGRESS", LOAD_AND_SAVE_PROGRESS);
  const engine::TemplateFields templates = fields.Record("templates");
  // Entries are merged into the map key by key: a repeated key overwrites the earlier path, and
  // keys the record does not name keep theirs.
  for (const auto& [key, value] : templates.entries()) templates_[key] = engine::Utf16ToUtf8(value);
}

// The empty string doubles as "no such key". Make turns it into a logged error and a bare object,
// while InitEverythingElse tests for it to leave out the optional interstitial.
std::string GameStates::TemplateFor(const std::string& key) const {
  const auto it = templates_.find(key);
  return it == templates_.end() ? std::string() : it->second;
}

// Finds the template path for the key, builds the prefab and looks for a T on it or its children.
// A missing path, a failed build and a prefab without a T all end at the bare object below, so
// callers use the result without a null check. The body lives in this file, so a type needed by
// another source file must be instantiated explicitly at the end.
template <class T>
T* GameStates::Make(const std::string& key, const char* objectName) {
  const std::string path = TemplateFor(key);
  if (path.empty()) {
    Utils::LogError("The state machine's template names no " + key + " template; a bare " +
                    std::string(objectName) + " stands in.");
  } else if (engine::GameObject* object = Utils::InstantiatePrefab(path)) {
    if (T* component = object->GetComponentInChildren<T>(true)) return component;
    Utils::LogError("The template " + path + " of " + key + " does not hold the component it needs.");
    // The prefab was built but is of no use without a T. It is destroyed so that it does not stay
    // in the world beside the bare object that replaces it.
    engine::World::Get().Destroy(object);
  }
  // A bare object keeps play going; the error above says what is missing.
  return engine::World::Get().CreateGameObject(objectName)->AddComponent<T>();
}

void GameStates::Awake() {
  // Registered before anything is built, so that components created further down can already find
  // the machine through Singleton().
  SetSingleton(this);
  MenuKeys::Clear();
  MakeRenderer();
  engine::Application::SetTargetFrameRate(Features::TARGET_FRAME_RATE);
  bannerEnabled = true;

  // The boot screens live in the scene: the language screen and the two storage dialogs.
  if (!LanguageSelectionScreen::instance()) {
    // An existing language screen is adopted and a new one is made only when there is none, which
    // keeps the class at one instance.
    languageSelectionScreen = engine::Handle<LanguageSelectionScreen>(
        Make<LanguageSelectionScreen>("languageSelectionScreen", "LanguageSelectionScreen"));
  } else {
    languageSelectionScreen = engine::Handle<LanguageSelectionScreen>(LanguageSelectionScreen::instance());
  }
  cloudConnectionErrorDialog = engine::Handle<TwoChoiceDialog>(
      Make<TwoChoiceDialog>("cloudConnectionErrorDialog", "CloudConnectionErrorDialog"));
  storageMergeDialog =
      engine::Handle<TwoChoiceDialog>(Make<TwoChoiceDialog>("storageMergeDialog", "StorageMergeDialog"));
  // On this dialog, ok means try the cloud again and cancel means go on with the local copy. Both
  // buttons are optional in the template, hence the checks.
  if (cloudConnectionErrorDialog->okButton) {
    cloudConnectionErrorDialog->okButton->OnPressed.Subscribe(
        this, [this](DialogButton* b) { HandleRetryCloudStoragePressed(b); });
  }
  if (cloudConnectionErrorDialog->cancelButton) {
    cloudConnectionErrorDialog->cancelButton->OnPressed.Subscribe(
        this, [this](DialogButton* b) { HandlePlayLocalPressed(b); });
  }
  // The merge dialog closes on either button.
  if (storageMergeDialog->okButton) {
    storageMergeDialog->okButton->OnPressed.Subscribe(this,
                                                      [this](DialogButton*) { storageMergeDialog->Hide(); });
  }
  if (AsciiSprite* spinner = Make<AsciiSprite>("loadingSpinner", "LoadingSpinner")) {
    loadingSpinner = engine::Handle<AsciiSprite>(spinner);
    // The spinner is built ahead of need and starts inactive, so it stays hidden until something
    // activates it.
    spinner->gameObject().SetActive(false);
  }
}

// Builds the grid from the override path if one is set, else from the template's own. On failure
// asciiRenderer and both particle layer handles stay empty, so code that draws must allow for an
// empty handle.
void GameStates::MakeRenderer() {
  const std::string path = rendererTemplateOverride.empty() ? rendererTemplate_ : rendererTemplateOverride;
  engine::GameObject* object = Utils::InstantiatePrefab(path);
  AsciiRenderProcedural* renderer = object ? object->GetComponent<AsciiRenderProcedural>() : nullptr;
  if (!renderer) {
    Utils::LogError("The grid template could not be built: " + path);
    if (object) engine::World::Get().Destroy(object);
    return;
  }
  asciiRenderer = engine::Handle<AsciiRenderProcedural>(renderer);
  std::vector<AsciiParticleLayer*> layers = object->GetComponentsInChildren<AsciiParticleLayer>(true);
  // Tops the layers up to two. With none on the prefab, the first pass adds GameParticleLayer and
  // the second UIParticleLayer; with one present, only UIParticleLayer is added.
  while (layers.size() < 2) {
    engine::GameObject* child =
        engine::World::Get().CreateGameObject(layers.empty() ? "GameParticleLayer" : "UIParticleLayer");
    // The new layer hangs under the renderer's object, so it belongs to the same hierarchy as the
    // layers that come with a prefab.
    child->transform().SetParent(&object->transform(), false);
    layers.push_back(child->AddComponent<AsciiParticleLayer>());
  }
  // The position in the list decides the role: the first layer found is the play view's, the
  // second serves the other states. Swapping them in the prefab swaps their use, and layers past
  // the second are ignored.
  gameParticleLayer = engine::Handle<AsciiParticleLayer>(layers[0]);
  uiParticleLayer = engine::Handle<AsciiParticleLayer>(layers[1]);
}

void GameStates::OnDestroy() {
  // The same check as in the destructor. Whichever of the two runs first clears the registration,
  // and the other then finds nothing to do.
  if (singleton_ == this) SetSingleton(nullptr);
}

void GameStates::Start() {
  FirstFrame();
}

void GameStates::LateUpdate() {
  // Covers a frame that arrives before Start has run. FirstFrame returns at once when the boot is
  // done, so the two callers cannot boot twice.
  if (!booted_) FirstFrame();
  Frame(Utils::deltaTime());
}

void GameStates::FirstFrame() {
  if (booted_) return;
  // Set before the boot work rather than after it, so that a call back into FirstFrame from one of
  // the steps below returns immediately.
  booted_ = true;
  UpdateAppLastRunVersion();
  GameSave::InitStorageType();
  SettingsScreen::LoadSettings();
  const std::u16string language = AdditionalSettings::selectedLanguage();
  // An empty language means none has been chosen yet, so the boot goes to the selection screen.
  // Otherwise the language is applied before the logo state is entered, and whatever that state
  // shows is already in it.
  if (language.empty()) {
    SetState(S::LanguageSelectionScreen);
  } else {
    if (Localization* localization = Localization::singleton()) localization->SetLanguage(language);
    SetState(S::Logo);
  }
}

// PREV_APP_VERSION keeps the version read from the store for the whole session, even after the
// store has been updated, so later code can still tell which version ran before. The store is
// written only when the running version is higher: after a run of a newer build, an older one
// leaves the higher number in place.
void GameStates::UpdateAppLastRunVersion() {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  Features::PREV_APP_VERSION = Version::FromString(store.GetString(PREV_APP_VERSION_KEY, u""));
  if (Features::PREV_APP_VERSION < Features::VERSION) {
    store.SetString(PREV_APP_VERSION_KEY, Features::VERSION.ToString());
    store.Save();
  }
}

// Can be called on every entry to the menu: the mainMenu handle marks the work as done, so the
// objects and the subscriptions are made once.
void GameStates::InitMainMenu() {
  if (mainMenu) return;
  mainMenu = engine::Handle<MainMenu>(Make<MainMenu>("mainMenu", "MainMenu"));
  settingsScreen = engine::Handle<SettingsScreen>(Make<SettingsScreen>("settingsScreen", "SettingsScreen"));
  // The script editor registers itself as its class's one instance.
  (void)Make<ZidaRaderScreen>("zidaRaderScreen", "ZidaRaderScreen");
  if (MainMenuButtons* buttons = mainMenu->menuButtons.get()) {
    buttons->OnSignInPressed.Subscribe(this, [this] { SetState(S::StorageLoading); });
    buttons->OnSignInPressed_iOS.Subscribe(this, [this] { SetState(S::GameCenterError); });
  }
}

// Builds the objects for play once, with the intro handle as the marker. Handlers are connected at
// the very end, because SubscribeHandlers dereferences several of these objects without checking
// them.
void GameStates::InitEverythingElse() {
  if (intro) return;
  intro = engine::Handle<IntroScreen>(Make<IntroScreen>("intro", "Intro"));
  soulstoneScreen =
      engine::Handle<SoulstoneScreen>(Make<SoulstoneScreen>("soulstoneScreen", "SoulstoneScreen"));
  // With loadNow the sprite is loaded during start-up instead of at first use, which spares the
  // first showing that work. The soulstone overlay is the one animation here made without it.
  auto makeAnimation = [this](const char* key, const char* name, bool loadNow) {
    AsciiAnimation* animation = Make<AsciiAnimation>(key, name);
    if (loadNow && animation->Sprite) animation->Sprite->EnsureLoaded();
    return engine::Handle<AsciiAnimation>(animation);
  };
  sightstonePlayAnimation = makeAnimation("sightstonePlayAnimation", "SightstonePlayAnimation", true);
  magicPlayAnimation = makeAnimation("magicPlayAnimation", "MagicPlayAnimation", true);
  soulstoneTransitionOverlay =
      makeAnimation("soulstoneTransitionOverlay", "SoulstoneTransitionOverlay", false);
  demoCreditsScreen = engine::Handle<CreditsScreen>(Make<CreditsScreen>("demoCreditsScreen", "Credits"));
  // Objects tied to a state are set active to match the state at this moment, since no state entry
  // will do it for a state that is already current. The level and the cheats menu below are
  // treated the same way.
  demoCreditsScreen->gameObject().SetActive(currentState_ == S::EpilogueCredits);
  level = engine::Handle<Level>(Make<Level>("level", "Level"));
  // States above 38 are the play states: Playing (39) makes the level active, LoadingRuneweaves
  // (38) leaves it inactive.
  level->gameObject().SetActive(static_cast<int>(currentState_) > 38);
  hero = engine::Handle<Hero>(Make<Hero>("hero", "Hero"));
  // The talent tree is handed over before Init, so that the hero has it while initialising.
  // Without a talent controller the hero keeps its own value.
  if (const TalentTreeControllerBase* talents = TalentTreeControllerBase::singleton()) hero->talentTree = talents->tree;
  hero->Init();
  hud = engine::Handle<Hud>(Make<Hud>("hud", "Hud"));
  questExitDialog = engine::Handle<QuestExitMessageDialog>(
      Make<QuestExitMessageDialog>("questExitDialog", "QuestExitDialog"));
  playChoiceDialog =
      engine::Handle<PlayChoiceDialog>(Make<PlayChoiceDialog>("playChoiceDialog", "PlayChoiceDialog"));
  pauseButton = engine::Handle<DialogButton>(Make<DialogButton>("pauseButton", "PauseButton"));
  // Both handles name the same object, so hiding, moving or relabelling one changes the other.
  resumeButton = pauseButton;
  pauseOptionsButton =
      engine::Handle<DialogButton>(Make<DialogButton>("pauseOptionsButton", "OptionsButton"));
  elitePauseUI = engine::Handle<ElitePauseUI>(Make<ElitePauseUI>("elitePauseUI", "ElitePauseUI"));
  xpGainedDialog = engine::Handle<XpGainedDialog>(Make<XpGainedDialog>("xpGainedDialog", "XpGainedDialog"));
  bannerSplash = engine::Handle<BannerSplash>(Make<BannerSplash>("bannerSplash", "BannerSplash"));
  sightstoneCharacterDialog = engine::Handle<SightstoneCharacterDialog>(
      Make<SightstoneCharacterDialog>("sightstoneCharacterDialog", "SightstoneCharacterDialog"));
  gateScreen = engine::Handle<GateScreen>(Make<GateScreen>("gateScreen", "GateScreen"));
  quickCheatsMenu = engine::Handle<QuickCheats>(Make<QuickCheats>("quickCheatsMenu", "QuickCheats"));
  // Closing the cheats menu returns to the state before it. When there was none (None), for
  // example if cheats was the first state, it goes to the main menu.
  quickCheatsMenu->onClose = [this] { SetState(previousState == S::None ? S::MainMenu : previousState); };
  quickCheatsMenu->gameObject().SetActive(currentState_ == S::QuickCheats);
  transition = engine::Handle<TransitionManager>(Make<TransitionManager>("transition", "Transition"));
  exitAppDialog = engine::Handle<TwoChoiceDialog>(Make<TwoChoiceDialog>("exitAppDialog", "ExitAppDialog"));
  restartProgressDialog = engine::Handle<TwoChoiceDialog>(
      Make<TwoChoiceDialog>("restartProgressDialog", "RestartProgressDialog"));
  abilityActivationHUD = engine::Handle<AbilityActivationHUD>(
      Make<AbilityActivationHUD>("abilityActivationHUD", "AbilityActivationHUD"));
  rewardProgressCard = engine::Handle<RewardProgressCard>(
      Make<RewardProgressCard>("rewardProgressCard", "RewardProgressCard"));
  if (SequentialPopupManager* popups = SequentialPopupManager::singleton()) popups->Initialize();
  weeklyQuestProgressCard = engine::Handle<WeeklyQuestProgressCard>(
      Make<WeeklyQuestProgressCard>("weeklyQuestProgressCard", "WeeklyQuestProgressCard"));
  normalHeadDroppingAnm = makeAnimation("normalHeadDroppingAnm", "HeadDroppingAnimation", true);
  bigHeadDroppingAnm = makeAnimation("bigHeadDroppingAnm", "BigHeadDroppingAnimation", true);
  // Both death animations are loaded above but kept inactive until a death needs one of them.
  normalHeadDroppingAnm->gameObject().SetActive(false);
  bigHeadDroppingAnm->gameObject().SetActive(false);
  // Cleared first so that the list holds just the controllers found under this hero, with no
  // entries from before.
  heroControllers.clear();
  for (HeroController* controller : hero->gameObject().GetComponentsInChildren<HeroController>(true)) {
    heroControllers.push_back(engine::Handle<HeroController>(controller));
  }
  // The interstitial is optional. Its key is tested first because Make would log an error and put
  // a bare dialog in its place. When it is missing the handle stays empty, so users of it must
  // check.
  if (!TemplateFor("interstitialDialog").empty()) {
    interstitialDialog =
        engine::Handle<DialogNineSlice>(Make<DialogNineSlice>("interstitialDialog", "Interstitial"));
    interstitialDialog->SetState(DialogNineSlice::State::Disabled);
  }
  SubscribeHandlers();
}

// Connects the play objects to the machine. It must follow their creation in InitEverythingElse
// and run once, since a second pass would subscribe every handler again and each press would then
// be handled twice.
void GameStates::SubscribeHandlers() {
  // The damage event belongs to the class Character and not to an object made here, so its
  // subscription is kept in a member.
  damageSub_ =
      Character::OnCharacterGoingToTakeDamage.Subscribe(this, [this](Character* character, Damage& damage) {
        HandleOnCharacterGoingToTakeDamage(character, damage);
      });
  // The pause and the resume button are one object: both handlers run on every press.
  pauseButton->OnPressed.Subscribe(this, [this](DialogButton* b) { HandlePauseButtonPressed(b); });
  resumeButton->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleResumeButtonPressed(b); });
  pauseOptionsButton->OnPressed.Subscribe(this,
                                          [this](DialogButton* b) { HandlePlayOptionsButtonPressed(b); });
  gateScreen->OnOpenGate.Subscribe(this, [this](const std::shared_ptr<GateData>& g) { HandleOnOpenGate(g); });
  gateScreen->OnCannotOpen.Subscribe(
      this, [this](const std::shared_ptr<GateData>& g) { HandleOnGateCannotOpen(g); });
  gateScreen->OnEscape.Subscribe(this, [this](const std::shared_ptr<GateData>& g) { HandleOnGateEscape(g); });
  if (exitAppDialog->okButton) {
    exitAppDialog->okButton->OnPressed.Subscribe(this,
                                                 [this](DialogButton* b) { HandleExitAppConfirmed(b); });
  }
  if (restartProgressDialog->okButton) {
    restartProgressDialog->okButton->OnPressed.Subscribe(
        this, [this](DialogButton* b) { HandleRestarProgressConfirmed(b); });
  }
  abilityActivationHUD->OnActivated.Subscribe(
      this, [this](engine::Component* provider, SuperAbilityActivationState* state,
                   bool withRuneweave) { HandleAbilityActivated(provider, state, withRuneweave); });
}

// Builds the tab bar, its four screens, the item bar used in play and the money display, then
// connects the quest board if there is one. The navBar handle marks it as done, so both a new game
// and other callers may ask for it freely.
void GameStates::InitNavBarAndMainScreens() {
  if (navBar) return;
  navBar = engine::Handle<MainNavigationBar>(Make<MainNavigationBar>("navBar", "NavigationBar"));
  questScreen = engine::Handle<QuestScreen>(Make<QuestScreen>("questScreen", "Locations"));
  workstationScreen =
      engine::Handle<WorkstationScreen>(Make<WorkstationScreen>("workstationScreen", "Workstation"));
  itemScreen = engine::Handle<ItemScreen>(Make<ItemScreen>("itemScreen", "Items"));
  customQuestsScreen =
      engine::Handle<CustomQuestsScreen>(Make<CustomQuestsScreen>("customQuestsScreen", "Quests"));
  // The order of these four calls fixes the tab indices that UpdateNavBarForProgressFlags uses: 0
  // locations, 1 workstation, 2 items, 3 custom quests. A screen added or moved here needs the
  // same change there.
  navBar->AddScreen(questScreen.get());
  navBar->AddScreen(workstationScreen.get());
  navBar->AddScreen(itemScreen.get());
  navBar->AddScreen(customQuestsScreen.get());
  navBar->OnScreenChanged.Subscribe(
      this, [this](int32_t index, AsciiObject* screen) { HandleNavBarChanged(index, screen); });
  if (navBar->mainMenuOptionsButton) {
    navBar->mainMenuOptionsButton->OnPressed.Subscribe(
        this, [this](DialogButton* b) { HandleMainMenuOptionsButtonPressed(b); });
  }
  questScreen->OnQuestSelected.Subscribe(this, [this](const QuestPtr& q) { HandleOnQuestSelected(q); });
  questScreen->OnQuestTimerCompleted.Subscribe(this,
                                               [this](const QuestPtr& q) { HandleOnQuestTimerCompleted(q); });
  if (QuestDifficultySubMenuAdvanced* advanced = questScreen->difficultySubMenuAdvanced.get()) {
    // A plain callback rather than an event: assigning it replaces any earlier one, so it has a
    // single receiver.
    advanced->OnOfflineFarmSelected = [this](const QuestPtr& q, int32_t difficulty) {
      HandleOfflineFarmSelected(q, difficulty);
    };
  }
  workstationScreen->OnQuestSelected.Subscribe(this, [this](const QuestPtr& q) { HandleOnQuestSelected(q); });
  // Four callbacks let the workstation show, tick, query and draw the script editor without
  // holding it. Their order must match the members of editorScreen. Each looks the editor up when
  // called, so without one the calls do nothing and the state reads as 0.
  workstationScreen->editorScreen = {
      [] {
        if (ZidaRaderScreen* editor = ZidaRaderScreen::singleton()) editor->Show();
      },
      [] {
        if (ZidaRaderScreen* editor = ZidaRaderScreen::singleton()) editor->UpdateTic();
      },
      [] {
        const ZidaRaderScreen* editor = ZidaRaderScreen::singleton();
        return editor ? static_cast<int32_t>(editor->currentState) : 0;
      },
      [](AsciiRenderProcedural& r, int x, int y) {
        if (ZidaRaderScreen* editor = ZidaRaderScreen::singleton()) editor->Draw(r, x, y);
      }};
  workstationScreen->OnQuestTimerCompleted.Subscribe(
      this, [this](const QuestPtr& q) { HandleOnQuestTimerCompleted(q); });
  // Without a quest board this whole block is skipped: the screens exist, but difficulty
  // overrides, row errors and badges are not connected, and the fourth tab stays disabled.
  if (CustomQuestsController* board = CustomQuestsController::singleton()) {
    // The board is captured as a plain pointer, so it must outlive the quest screen's use of this
    // callback.
    questScreen->difficultyOverride = [board](const Data::Quest& q, int32_t difficulty) {
      return board->OverrideLocationDifficulty(q, difficulty);
    };
    board->customQuestsScreen = customQuestsScreen;
    // The board reaches its screen through these callbacks. Each takes the screen from the handle
    // at the time of the call, so a screen that has gone makes the call do nothing.
    board->screen.markDirty = [this] {
      if (CustomQuestsScreen* screen = customQuestsScreen.get()) screen->MarkDirty();
    };
    board->screen.showRowError = [this](const CustomQuestsController::DefPtr& def, const std::u16string& error) {
      CustomQuestsScreen* screen = customQuestsScreen.get();
      // A quest may have no row on the screen at the moment, in which case the error is dropped.
      if (CustomQuestsRowAdvanced* row = screen ? screen->GetRowForQuest(def.get()) : nullptr) row->SetError(error);
    };
    board->screen.closeRow = [this](const std::shared_ptr<Data::CustomQuestInstance>& quest) {
      CustomQuestsScreen* screen = customQuestsScreen.get();
      if (CustomQuestsRowAdvanced* row = screen ? screen->GetRowForQuest(quest) : nullptr) row->Close();
    };
    // Both conditions are needed: the item screen may still hold its OpeningTreasure state while
    // another state of the machine is running, and that does not count.
    board->screen.isOpeningTreasure = [this] {
      return currentState_ == S::ItemScreen && itemScreen &&
             itemScreen->currentState == ItemScreen::State::OpeningTreasure;
    };
    board->OnBadgeChanged.Subscribe(this, [this](QuestStoneBadge state) {
      if (QuestStoneNavButton* tab = navBar ? navBar->questStoneButton.get() : nullptr) tab->SetState(state);
    });
    board->ConnectToAnvilScreen();
    board->ConnectToCauldronScreen();
    board->OnQuestCompleted.Subscribe(
        this, [this](const std::shared_ptr<Data::CustomQuestInstance>& q) { HandleCustomQuestCompleted(q); });
  }
  playItemNavBar =
      engine::Handle<PlayItemNavigationBar>(Make<PlayItemNavigationBar>("playItemNavBar", "PlayItemNavBar"));
  if (playItemNavBar->backButton) {
    playItemNavBar->backButton->OnPressed.Subscribe(
        this, [this](DialogButton* b) { HandlePlayItemBackPressed(b); });
  }
  money = engine::Handle<MoneyUI>(Make<MoneyUI>("money", "MoneyUI"));
  // Raised last, when the tabs, the item bar and the money display exist, so listeners may use
  // them. The guard at the top means it is raised once per navigation bar.
  OnInitializationComplete.Raise();
}

// Reads the flags afresh, so it has to be called again after anything that changes them, such as a
// load or a new game. The fourth tab depends on the quest stone being unlocked and on a board
// being present, not on a flag.
void GameStates::UpdateNavBarForProgressFlags() {
  if (!navBar) return;
  navBar->SetIndexEnabled(0, ProgressFlags::GetFlag(u"show_locations"));
  navBar->SetIndexEnabled(1, ProgressFlags::GetFlag(u"show_workstation"));
  navBar->SetIndexEnabled(2, ProgressFlags::GetFlag(u"show_items"));
  const CustomQuestsController* board = CustomQuestsController::singleton();
  navBar->SetIndexEnabled(3, board && CustomQuestsController::HasQueststoneUnlocked());
}

// Clears what ties the session to an earlier game, then opens the edition's first tab. The screens
// are created first because the tab update does nothing without a navigation bar.
void PrepareNewGame(GameStates& states) {
  const GameConfig* config = GameConfig::singleton();
  states.InitNavBarAndMainScreens();
  if (states.level) states.level->questData.reset();
  QuestRow::questInProgress.reset();
  // With no active slot, the main menu cannot take the slot played before for a running game to
  // continue.
  GameSave::activeSaveFile.reset();
  // The second edition starts on the workstation and the others on the locations. A missing
  // configuration counts as the others. The flag must be set before the tabs are updated below, or
  // the starting tab would stay disabled.
  ProgressFlags::SetFlag(config && config->IsTidemark() ? u"show_workstation" : u"show_locations", true);
  // Only booth mode marks the session as having progress. A normal new game passes false, which
  // also clears a mark left from before.
  GameSave::SetDemoSessionHasProgress(config && config->expoBoothMode());
  states.UpdateNavBarForProgressFlags();
  if (states.navBar) states.navBar->ResetNavBar();
}

// Picks the retry that fits the failure: after a connection error it signs in again, otherwise it
// repeats the load. A storage that is not the cloud one gets no retry, but the dialog still
// closes.
void GameStates::HandleRetryCloudStoragePressed(DialogButton* /*button*/) {
  AStorage* storage = SaveFiles::singleton().storage.get();
  auto* cloud = dynamic_cast<CloudOneStorage*>(storage);
  if (storage && storage->GetState() == AStorage::State::ConnectionError) {
    if (cloud) cloud->RetrySignIn();
  } else if (cloud) {
    cloud->RetryLoad();
  }
  // The state is not switched here; StorageLoading is left in nextState for the running state to
  // take up.
  nextState = S::StorageLoading;
  if (cloudConnectionErrorDialog) cloudConnectionErrorDialog->Hide();
}

void GameStates::HandlePlayLocalPressed(DialogButton* /*button*/) {
  AStorage* storage = SaveFiles::singleton().storage.get();
  // Once the storage has reached Success its data stands, and a late press must not replace it
  // with the local copy.
  if (storage && storage->GetState() != AStorage::State::Success) {
    if (auto* cloud = dynamic_cast<CloudOneStorage*>(storage)) cloud->LoadFromPlayerPrefs();
  }
}

void GameStates::LoadSelectedSaveFile() {
  const SaveFiles::SlotPtr selected = GameSave::selectedSaveFile;
  if (!selected) return;
  // The text of a slot marked as damaged is left out of the log.
  if (!selected->damaged) Utils::Log(u"Loading save " + selected->saveId + u": " + selected->progressData);
  QuestRow::questInProgress.reset();
  SaveFiles::singleton().LoadSaveFile(selected);
  // Set after the load has returned. If loading throws, this line is not reached and the failed
  // slot does not become active; UpdateMainMenuTic catches the exception and cleans up.
  GameSave::activeSaveFile = selected;
}

CustomQuestsUi* GameStates::customQuestsUi() {
  if (!customQuestsUi_)
    customQuestsUi_ =
        engine::Handle<CustomQuestsUi>(Make<CustomQuestsUi>("customQuestsUi", "CustomQuestsUi"));
  return customQuestsUi_.get();
}

// Waits until the menu is done and the item prefabs are loaded, then takes one of three ways:
// continue the game in memory, start a new one, or load the selected slot. The order matters,
// since a slot that is already active must not be loaded over its own running game.
void GameStates::UpdateMainMenuTic() {
  if (!mainMenu) return;
  mainMenu->UpdateTic();
  const ItemFactory* items = ItemFactory::singleton();
  if (mainMenu->currentState() != MainMenu::State::Done || (items && !items->HasLoadedAllPrefabs())) return;
  const SaveFiles::SlotPtr selected = GameSave::selectedSaveFile;
  const GameConfig* config = GameConfig::singleton();
  const bool tidemark = config && config->IsTidemark();

  // Slots are compared as pointers, so this means the very slot object that is active, not one
  // with equal contents. A booth session in memory continues whichever slot is selected.
  if ((selected && selected == GameSave::activeSaveFile) || GameSave::HasDemoSessionInMemory()) {
    Utils::Log(u"Continuing game");
    if (nextState != S::None) {
      // Copied and cleared before the change of state, so that the request is used once and a new
      // one made during the change is not wiped out.
      const State next = nextState;
      nextState = S::None;
      TransitionToState(next);
    } else {
      // Goes back to the tab the player left. Coming from ItemScreen leads to ItemScreen again;
      // coming from a state that is not a tab, such as Playing, leads to QuestScreen.
      const bool tab = previousState == S::WorkstationScreen || previousState == S::ItemScreen ||
                       previousState == S::CustomQuests;
      TransitionToState(tab ? previousState : S::QuestScreen);
    }
    return;
  }
  // No selection counts as a new game too, so the code after this block can rely on a slot that
  // exists and has been played.
  if (!selected || selected->IsNew()) {
    Utils::Log(u"Starting new game");
    // What a slot played before in this session goes first.
    SaveFiles::singleton().ClearActiveMemory();
    // Runs after the memory is cleared, because it sets the new game's first progress flag, which
    // clearing afterwards could remove.
    PrepareNewGame(*this);
    if (tidemark) {
      TransitionToState(S::VavorIzazIntro);
    } else {
      SetState(S::Intro);
    }
    return;
  }

  try {
    LoadSelectedSaveFile();
  } catch (const std::exception& e) {
    // Tried once: the slot shows as damaged and the menu comes back, where Play asks before a
    // new game goes over it. Nothing half read stays in memory, so saving may go on.
    selected->damaged = true;
    SaveFiles& files = SaveFiles::singleton();
    files.ClearActiveMemory();
    // An exception can leave the load half way with this flag still set, so it is put back by
    // hand.
    SaveLoading::isLoading = false;
    GameSave::activeSaveFile.reset();
    const std::string_view what = e.what();
    // At most 200 bytes of the message go into the log, so an error that quotes a long piece of
    // the save does not flood it. A shorter message is logged whole.
    Utils::LogError(u"The save slot " + SaveFiles::KeyFor(selected->saveId) + u" could not be loaded: " +
                    engine::Utf8ToUtf16(what.substr(0, 200)));
    // The state was never changed, so reactivating the menu is enough to hand control back to the
    // player.
    mainMenu->Activate(true);
    return;
  }
  ProcessMainMenuRewards();
  // Comes after the load and the rewards, so that the tabs reflect the flags as both have left
  // them.
  UpdateNavBarForProgressFlags();
  const CustomQuestsController* board = CustomQuestsController::singleton();
  // The quest stone is unlocked but its introduction is still at the first-quests step, so the
  // player is shown the quest stone before anything else. This takes precedence over a pending
  // nextState, which is overwritten.
  if (board && board->ftueStep == CustomQuestsController::FTUEStep::UnlockBasicQuests &&
      CustomQuestsController::HasQueststoneUnlocked()) {
    if (questScreen) ShowHorizontalScreen(questScreen.get());
    if (soulstoneScreen) soulstoneScreen->Setup(SoulstoneScreen::Type::QuestStone);
    const State old = currentState_;
    // Written directly instead of through SetState, so Soulstone's entry actions and the state
    // event do not run; the screen was set up by hand above. The trace is therefore called with
    // its quiet argument true.
    currentState_ = S::Soulstone;
    if (stateTrace) stateTrace(currentState_, old, true);
    // Where the quest stone screen leads, in place of the usual following state.
    nextState = S::QuestStoneFTUETransition;
    if (MusicController* music = MusicController::singleton()) music->FadeToSilence(music->fadeOutDuration);
  } else if (nextState != S::None) {
    const State next = nextState;
    nextState = S::None;
    SetState(next);
  }
  if (navBar) {
    navBar->JumpSelector();
    navBar->JumpScreen();
  }
  // The new state is already in place, so only the second half of a transition is played: the fade
  // in, with the machine marked as transitioning.
  isTransitioning = true;
  if (transition) transition->FadeIn();
}

}  // namespace glyphrun

namespace glyphrun {

// The fields the state entries and the shop getters make on first use.
template LogoLogic* GameStates::Make<LogoLogic>(const std::string&, const char*);
// These lines emit Make for types that other source files ask for. A new type used outside this
// file needs its own line, or the program fails to link.
template VavorIzazIntro* GameStates::Make<VavorIzazIntro>(const std::string&, const char*);
template FissureStonePaintScreen* GameStates::Make<FissureStonePaintScreen>(const std::string&, const char*);
template OuroborosPaintScreen* GameStates::Make<OuroborosPaintScreen>(const std::string&, const char*);
template StarStonePaintScreen* GameStates::Make<StarStonePaintScreen>(const std::string&, const char*);
template TriskelionPaintScreen* GameStates::Make<TriskelionPaintScreen>(const std::string&, const char*);
template TalentMergeScreen* GameStates::Make<TalentMergeScreen>(const std::string&, const char*);
// One instantiation serves all the shop fields, since they share a type and differ in the template
// key.
template GateShopScreen* GameStates::Make<GateShopScreen>(const std::string&, const char*);

}  // namespace glyphrun
