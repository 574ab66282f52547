// The scene (error reporting, language sheets, the start-up instantiator, the edition, the
// camera and the state machine that ticks and draws the game) and its frames.
#include "app/GameSession.h"

#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "abilities/AbilityTrace.h"
#include "abilities/EliteEncounter.h"
#include "abilities/Potion.h"
#include "abilities/Summon.h"
#include "actors/DataHeavyStat.h"
#include "actors/SlowMotion.h"
#include "app/ComponentTypes.h"
#include "app/CosmeticSetSample.h"
#include "app/EventStartUp.h"
#include "app/GlyphChart.h"
#include "app/ProgramOption.h"
#include "app/QuestRun.h"
#include "app/ShopSample.h"
#include "app/TextInputSample.h"
#include "app/TextSample.h"
#include "app/TriskelionSample.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/StoryScene.h"
#include "content/screens/UndeadCryptIntroScene.h"
#include "content/story/bosses/CultistDeco.h"
#include "content/story/bosses/Nagaraja.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/frontend/Camera.h"
#include "events/EventController.h"
#include "events/EventSchedules.h"
#include "foundation/CrashReportController.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/Localization.h"
#include "foundation/core/EnumNames.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/MainInstantiator.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTrace.h"
#include "items/StackSuffixes.h"
#include "items/TreasureFactory.h"
#include "items/cosmetics/CosmeticController.h"
#include "persistence/GameSave.h"
#include "persistence/progress/GoalController.h"
#include "persistence/progress/TalentTreeController.h"
#include "persistence/progress/XPController.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "render/effects/CameraShake.h"
#include "render/grid/AsciiCamera.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ForeignLanguageRenderer.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/IconLoader.h"
#include "script/bindings/RWUILayer.h"
#include "script/bindings/RemoteScriptImporter.h"
#include "script/bindings/ZidaRaderController.h"
#include "services/CodeRedemptionServices.h"
#include "services/platform/AdsWrapper.h"
#include "services/platform/LocalNotifications.h"
#include "services/platform/SettingsResolutions.h"
#include "services/screens/DiagnosticsUI.h"
#include "services/tools/BalanceAnalytics.h"
#include "services/tools/DevTools.h"
#include "services/tools/DiagnosticsDamageTaken.h"
#include "shop/ShopController.h"
#if GLYPHRUN_DEV_TOOLS
#include "services/tools/devtests/TestFontAndScreenSizes.h"
#endif
#include "services/platform/AchievementController.h"
#include "services/platform/AnalyticsWrapper.h"
#include "services/web/ReferralController.h"
#include "services/web/RemoteEventDataController.h"
#include "ui/SequentialPopupManager.h"
#include "ui/ToastQueue.h"
#include "ui/screens/AnimatedResourceFlyup.h"
#include "ui/screens/RewardProgressCardManager.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/UtilityBeltUI.h"
#include "ui/screens/books/CraftBookScreen.h"
#include "ui/screens/books/GoalBookScreen.h"
#include "ui/screens/items/ItemSelectionPopup.h"

namespace glyphrun {

namespace {

// Builds a scene from the options and the front end's kind, steps it frame by frame and hands out
// views for drawing. The session's constructor prepares clock, seeds, component types and edition
// first, because everything instantiated afterwards may depend on them; it then builds either a
// developer screen or the whole game around one grid renderer. Frame advances the world, lets the
// option helpers act, and draws the text overlay or marks it stale. With the mesh on demand,
// FillMesh has to run before View for the view to match the last frame. The table here turns glyph
// numbers back into characters.
const std::array<char16_t, 256>& GlyphCharacters() {
  static const std::array<char16_t, 256> chars = [] {
    std::array<char16_t, 256> a{};
    for (int g = 0; g < 256; ++g) a[static_cast<size_t>(g)] = SpecialSymbols::ReverseMap(g);
    return a;
  }();
  return chars;
}

// Returns pointers to the mesh, the overlay and the static character table, not copies, so a view
// must not outlive the session or be kept across a frame. Without a renderer it carries only the
// characters and the overlay.
engine::FrameView ViewOf(AsciiRenderProcedural* r, const std::vector<engine::OverlayText>& overlay) {
  engine::FrameView v;
  v.glyphChars = &GlyphCharacters();
  v.overlay = &overlay;
  if (!r) return v;
  v.mesh = &r->mesh();
  v.material = r->currentMaterial();
  v.gridPosition = r->transform().localPosition;
  v.gridScale = r->transform().localScale;
  v.columns = r->width;
  v.rows = r->height;
  // With no main camera the view keeps its default scale, position and rotation.
  if (const engine::Camera* cam = engine::Camera::main()) {
    v.pixelsPerUnit = cam->PixelsPerUnit(engine::Screen::height());
    v.cameraPosition = cam->transform().localPosition;
    v.cameraRotation = cam->transform().localRotation;
  }
  return v;
}

// --trace-states: one line per state change.
void TraceStates(bool toLog) {
  // The flag is captured by value because the stored function outlives this call.
  GameStates::stateTrace = [toLog](GameStates::State now, GameStates::State before, bool quiet) {
    // Going from state A, number 1, to state B, number 3, gives "state B (3) <- A (1)", with "
    // quietly" added for a quiet change.
    std::string line = "state " + engine::Utf16ToUtf8(GameStates::StateName(now)) + " (" +
                       std::to_string(static_cast<int>(now)) + ") <- " +
                       engine::Utf16ToUtf8(GameStates::StateName(before)) + " (" +
                       std::to_string(static_cast<int>(before)) + ")" + (quiet ? " quietly" : "");
    if (toLog) {
      engine::Log::Write(engine::LogSeverity::Info, line);
    } else {
      std::fputs((line + "\n").c_str(), stdout);
      // Flushed per line, so a reader on a pipe sees the change at once and a crash does not lose
      // it.
      std::fflush(stdout);
    }
  };
}

// A trace line goes to the log on the terminal front end, where stdout is the screen.
std::function<void(const std::string&)> TraceSink(bool toLog) {
  // Each call makes an independent sink, so several traces can be switched on separately and still
  // share the log or stdout.
  return [toLog](const std::string& line) {
    if (toLog) {
      engine::Log::Write(engine::LogSeverity::Info, line);
    } else {
      std::fputs((line + "\n").c_str(), stdout);
      std::fflush(stdout);
    }
  };
}

// --trace-abilities: activations, long activations ending, potions drunk, summons appearing,
// elite encounters made and wiped out.
void TraceAbilities(bool toLog) {
  AbilityTrace::sink = TraceSink(toLog);
  Summon::OnSummonSummoned.Subscribe([](Summon* summon) {
    if (summon) AbilityTrace::Summoned(summon->id);
  });
  // Raised before the drink empties the bottle: the kind is still the one drunk.
  Potion::OnPotionActivated.Subscribe([](Potion* potion) {
    if (potion) AbilityTrace::Potion(engine::Utf16ToUtf8(EnumToName(potion->type)));
  });
  EliteEncounter::OnEliteEncounterCleared.Subscribe([] { AbilityTrace::EliteCleared(); });
}

// The scene's own objects; the controllers of the subsystems come from the instantiator.
AsciiRenderProcedural* BuildGameScene(engine::World& world, FrontEnd kind, const Options& options) {
  world.CreateGameObject("Error Reporting")->AddComponent<ExceptionHandlingUI>();
  world.CreateGameObject("Crash Reports")->AddComponent<CrashReportController>();
  world.CreateGameObject("Localization")->AddComponent<Localization>();
  engine::Templates::Instantiate("Game/MainInstantiator");
  // Set before the state machine is instantiated below, since the renderer returned at the end is
  // the state machine's own. It is written for every kind, so a value from an earlier session in
  // the same process does not linger.
  GameStates::rendererTemplateOverride = kind == FrontEnd::Terminal ? "Renderer/AsciiRendererTerminal" : "";
  if (options.traceStates) {
    TraceStates(kind == FrontEnd::Terminal);
    UndeadCryptIntroScene::sceneTrace = TraceSink(kind == FrontEnd::Terminal);
    StoryScene::sceneTrace = TraceSink(kind == FrontEnd::Terminal);
    Nagaraja::sceneTrace = TraceSink(kind == FrontEnd::Terminal);
    CultistDeco::sceneTrace = TraceSink(kind == FrontEnd::Terminal);
  }
  if (options.traceItems) ItemTrace::sink = TraceSink(kind == FrontEnd::Terminal);
  // Installed whether or not events are traced, as the cards, pop-ups and save lookups depend on
  // these hooks; only the sink is optional.
  InstallEventHooks(options.traceEvents ? TraceSink(kind == FrontEnd::Terminal) : nullptr);
  if (options.traceAbilities) TraceAbilities(kind == FrontEnd::Terminal);
  if (options.traceAnalytics) {
    // There is nothing to attach a trace to unless a recording service is present.
    if (RecordingAnalyticsService* sink = AnalyticsWrapper::Recording())
      sink->trace = TraceSink(kind == FrontEnd::Terminal);
  }
  // Built last, when the instantiator's template, the trace sinks and the event hooks are in
  // place.
  engine::GameObject* statesObject = engine::Templates::Instantiate("Game/GameStates");
  GameStates* states = statesObject ? statesObject->GetComponent<GameStates>() : nullptr;
  // Null if the template or its component is missing; the constructor logs this and stops
  // building.
  return states ? states->asciiRenderer.get() : nullptr;
}

// --dev-scene NAME (developer builds): the template Dev/NAME alone; the screen-size table is a
// routine of its own that logs and draws nothing.
void StartDevScene(const std::string& name) {
#if GLYPHRUN_DEV_TOOLS
  if (name == "TestFontAndScreenSizes") {
    TestFontAndScreenSizes::RunTest();
    return;
  }
  const std::string path = "Dev/" + name;
  // The name comes from the options, so the path is checked first, and a rejected one never
  // reaches Instantiate. Both failures end in the same message.
  if (!engine::Assets::IsSafeAssetPath(path) || !engine::Templates::Instantiate(path)) {
    engine::Log::Write(engine::LogSeverity::Error, "There is no developer scene Dev/" + name + ".");
  }
#else
  (void)name;
#endif
}

}  // namespace

// Declares which controllers a full start-up has to produce, with the name used for each. Nothing
// is reported yet: Frame switches reporting on after loading. A controller added to the start-up
// needs a line here to be covered.
void GameSession::ExpectStartUpSingletons() {
  using engine::Singletons;
  // The scene's own objects.
  Singletons::Expect<CrashReportController>("CrashReportController");
  Singletons::Expect<Localization>("Localization");
  Singletons::Expect<GameConfig>("GameConfig");
  Singletons::Expect<CameraShake>("CameraShake");
  Singletons::Expect<ForeignLanguageRenderer>("ForeignLanguageRenderer");
  // The state machine's boot screen.
  Singletons::Expect<LanguageSelectionScreen>("LanguageSelectionScreen");
  // The instantiator's essential objects.
  Singletons::Expect<SfxController>("SfxController");
  Singletons::Expect<MusicController>("MusicController");
  Singletons::Expect<AmbianceController>("AmbianceController");
  Singletons::Expect<QuestController>("QuestController");
  Singletons::Expect<OfflineFarmController>("OfflineFarmController");
  Singletons::Expect<CustomQuestsController>("CustomQuestsController");
  Singletons::Expect<DataHeavyStatController>("DataHeavyStatController");
  Singletons::Expect<ItemFactory>("ItemFactory");
  Singletons::Expect<Inventory>("Inventory");
  Singletons::Expect<TreasureFactory>("TreasureFactory");
  Singletons::Expect<CosmeticController>("CosmeticController");
  Singletons::Expect<ShopController>("ShopController");
  Singletons::Expect<SlowMotion>("SlowMotion");
  Singletons::Expect<IconLoader>("IconLoader");
  Singletons::Expect<SequentialPopupManager>("SequentialPopupManager");
  Singletons::Expect<ToastQueue>("ToastQueue");
  Singletons::Expect<RewardProgressCardManager>("RewardProgressCardManager");
  Singletons::Expect<ItemSelectionPopup>("ItemSelectionPopup");
  Singletons::Expect<AnimatedResourceFlyup>("AnimatedResourceFlyup");
  Singletons::Expect<UtilityBeltKeyShortcuts>("UtilityBeltKeyShortcuts");
  Singletons::Expect<UtilityBeltUI>("UtilityBeltUI");
  Singletons::Expect<ZidaRaderController>("ZidaRaderController");
  Singletons::Expect<RemoteScriptImporter>("RemoteScriptImporter");
  Singletons::Expect<RWUILayer>("RWUILayer");
  Singletons::Expect<XPController>("XPController");
  // Expected under its base type but named after the controller, so the type and the text differ
  // here.
  Singletons::Expect<TalentTreeControllerBase>("TalentTreeController");
  Singletons::Expect<GoalController>("GoalController");
  Singletons::Expect<GoalBookScreen>("GoalBookScreen");
  Singletons::Expect<CraftBookScreen>("CraftBookScreen");
  Singletons::Expect<CodeRedemptionServices>("CodeRedemptionServices");
  Singletons::Expect<AdsWrapper>("AdsWrapper");
  Singletons::Expect<LocalNotifications>("LocalNotifications");
  Singletons::Expect<SettingsResolutions>("SettingsResolutions");
  Singletons::Expect<DiagnosticsUI>("DiagnosticsUI");
  Singletons::Expect<DiagnosticsDamageTaken>("DiagnosticsDamageTaken");
  Singletons::Expect<BalanceAnalytics>("BalanceAnalytics");
  Singletons::Expect<AchievementController>("AchievementController");
  Singletons::Expect<RemoteEventDataController>("RemoteEventDataController");
  Singletons::Expect<ReferralController>("ReferralController");
  Singletons::Expect<EventSchedules>("EventSchedules");
  Singletons::Expect<EventController>("EventController");
}

// Order matters throughout: clock and seeds, then types, edition, camera, renderer, and last the
// optional helpers. If no renderer can be built the constructor returns early, leaving the overlay
// and helpers null, which the other methods check for.
GameSession::GameSession(const Options& options, FrontEnd kind) {
  const bool headless = kind == FrontEnd::Headless;
  // Set before the error reporting component is created in BuildGameScene.
  ExceptionHandlingUI::headless = headless;
  // Headless runs are reproducible: real time advances with the fixed frame time.
  headlessClock_ = headless ? &engine::Clock::UseFake() : nullptr;
  // Follows the choice of clock, because the date is either written into the fake clock or
  // installed as a shifted system clock.
  ApplyStartDate(options.startDate, headlessClock_);
  if (options.seed) {
    // Stack suffixes are seeded separately from the shared generator, so both need the seed for a
    // run to repeat. The cast keeps the seed modulo 2 to the 32nd.
    engine::EngineRandom::Shared().InitState(static_cast<uint32_t>(*options.seed));
    SeedStackSuffixes(static_cast<uint32_t>(*options.seed));
  }

  // Has to precede the configuration template below, the first one instantiated.
  RegisterComponentTypes();
  GameSave::storageType = options.cloudStorage ? GameSave::StorageType::Cloud : GameSave::StorageType::File;
  // The edition comes from its configuration template; --edition picks another for this run.
  if (engine::GameObject* configObject = engine::Templates::Instantiate("Config/GameConfig")) {
    GameConfig* config = configObject->GetComponent<GameConfig>();
    const auto edition = GameConfig::SequelTypeFromName(engine::Utf8ToUtf16(options.edition));
    // An unknown edition name gives no value, and the template's own edition stays.
    if (config != nullptr && edition) config->SelectEdition(*edition);
  }
  auto& world = engine::World::Get();
  engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->AddComponent<AsciiCamera>();
  cameraObject->AddComponent<CameraShake>();

  // Any of these options replaces the game with a bare grid. The quest, program and shop options
  // are then ignored further down.
  const bool developerScreen = options.glyphChart || options.textSample || options.textInputSample ||
                               options.cosmeticSetSample || options.triskelionSample ||
                               !options.devScene.empty();
  const char* rendererTemplate =
      kind == FrontEnd::Terminal ? "Renderer/AsciiRendererTerminal" : "Renderer/AsciiRenderer";
  if (developerScreen) {
    // Developer screens have no state machine to make the renderer, so it is instantiated
    // directly.
    engine::GameObject* rendererObject = engine::Templates::Instantiate(rendererTemplate);
    renderer_ = rendererObject ? rendererObject->GetComponent<AsciiRenderProcedural>() : nullptr;
  } else {
    playsGame_ = true;
    // Declared before the scene is built, so the list is complete by the time reporting starts.
    ExpectStartUpSingletons();
    renderer_ = BuildGameScene(world, kind, options);
  }
  if (!renderer_) {
    engine::Log::Write(engine::LogSeverity::Error,
                       std::string("The grid template could not be built: ") + rendererTemplate);
    return;
  }
  // The overlay is optional: without its template the grid still shows (its error is logged).
  engine::GameObject* overlayObject = engine::Templates::Instantiate("Renderer/ForeignLanguageRenderer");
  overlay_ = overlayObject ? overlayObject->GetComponent<ForeignLanguageRenderer>() : nullptr;
  // Only one sample runs, and the first match in this chain wins: with both textSample and
  // glyphChart set, only the text sample appears.
  if (options.textSample) {
    // The renderer is assigned after AddComponent returns, so a sample cannot count on it in
    // anything that AddComponent itself runs.
    world.CreateGameObject("Text Sample")->AddComponent<TextSample>()->renderer = renderer_;
  } else if (options.textInputSample) {
    world.CreateGameObject("Text Input Sample")->AddComponent<TextInputSample>()->renderer = renderer_;
  } else if (options.cosmeticSetSample) {
    world.CreateGameObject("Cosmetic Set Sample")->AddComponent<CosmeticSetSample>()->renderer = renderer_;
  } else if (options.triskelionSample) {
    world.CreateGameObject("Triskelion Sample")->AddComponent<TriskelionSample>()->renderer = renderer_;
  } else if (options.glyphChart) {
    world.CreateGameObject("Glyph Chart")->AddComponent<GlyphChart>()->renderer = renderer_;
  } else if (!options.devScene.empty()) {
    StartDevScene(options.devScene);
  }
  // Independent of the chain above, so the overlays can accompany the game or a developer screen.
  // A failure is logged and the session goes on.
  if (options.devOverlays && !engine::Templates::Instantiate("Game/DevOverlays")) {
    engine::Log::Write(engine::LogSeverity::Error,
                       "The developer overlays' template Game/DevOverlays could not be built.");
  }
  if (!options.programFile.empty() && !developerScreen)
    program_ = std::make_unique<ProgramOption>(options.programFile);
  // Not tied to the program option: scripts started in other ways can be traced too.
  if (options.traceScript) ProgramOption::TraceScript(kind == FrontEnd::Terminal);
  if (!options.questId.empty() && !developerScreen)
    questRun_ = std::make_unique<QuestRun>(options.questId, options.stars);
  if (!options.shopSampleId.empty() && !developerScreen)
    shopSample_ = std::make_unique<ShopSample>(options.shopSampleId);
}

// The state and script traces go first, so tearing down the world writes no lines through them.
// Missing-singleton reports are switched off before the reset, because controllers disappear one
// after another during it. Members are destroyed after this body, so the helpers' destructors run
// when the world has already been reset.
GameSession::~GameSession() {
  GameStates::stateTrace = nullptr;
  ZidaRaderController::scriptTrace = nullptr;
  engine::Singletons::ReportMissing(false);
  engine::World::Reset();
}

void GameSession::Frame(float dt) {
  // Moves the fake clock before the world, so components see the new time in the same frame: a dt
  // of 0.5 puts it half a second ahead. Other front ends have no fake clock here and use dt only
  // for the world.
  if (headlessClock_) headlessClock_->Advance(engine::TimeSpan::FromSeconds(dt));
  engine::World::Get().Frame(dt);
  // The program is in place before the run starts (the run waits for more of the start-up).
  if (program_) program_->AfterFrame();
  if (questRun_) questRun_->AfterFrame();
  // Drawn over the game's own grid of the frame.
  if (shopSample_) shopSample_->AfterFrame(renderer_, dt);
  // Once the start-up has made everything, a controller it should have made and did not is
  // an error the moment the game reads it.
  if (playsGame_ && !reportsOn_ && MainInstantiator::isLoadingComplete) {
    // Latches the switch, so reporting is turned on once per session and not on every later frame.
    reportsOn_ = true;
    engine::Singletons::ReportMissing(true);
  }
  // After the grid's Push, so the overlay shows the frame's final cell colours; read with the
  // mesh when that waits for a reader.
  if (meshOnDemand_) {
    // Only marks the overlay. If three frames pass before anyone reads, it is drawn once, for the
    // third.
    overlayStale_ = true;
  } else {
    DrawOverlay();
  }
}

void GameSession::DrawOverlay() {
  // With either part missing the texts stay as they were, and View still points at that list.
  if (!overlay_ || !renderer_) return;
  overlay_->Draw(*renderer_);
  overlay_->CollectOverlay(overlayTexts_);
}

// Does no drawing of its own, so with the mesh on demand it shows whatever the last FillMesh left.
engine::FrameView GameSession::View() const {
  return ViewOf(renderer_, overlayTexts_);
}

// The session's flag governs the overlay and the renderer's governs the mesh; both are set here so
// that they agree. Works without a renderer as well.
void GameSession::SetMeshOnDemand(bool onDemand) {
  meshOnDemand_ = onDemand;
  if (renderer_) renderer_->SetMeshOnDemand(onDemand);
}

void GameSession::FillMesh() {
  if (renderer_) renderer_->FillMesh();
  // The grid's mesh is filled first, then the overlay is drawn from the same frame. Calling this
  // again before another frame skips the overlay, as the flag has been cleared.
  if (overlayStale_) DrawOverlay();
  overlayStale_ = false;
}

int GameSession::Finish() {
  // Without a quest run the result is 0; otherwise the run decides it.
  return questRun_ ? questRun_->Finish() : 0;
}

}  // namespace glyphrun
