// The application: the front end, the scene (error reporting, language sheets, the start-up
// instantiator, the edition and the state machine that ticks and draws the game) and the
// frame loop.
#include "app/App.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ComponentTypes.h"
#include "app/GlyphChart.h"
#include "app/QuestRun.h"
#include "app/TextSample.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/frontend/Camera.h"
#include "engine/frontend/HeadlessDisplay.h"
#include "engine/frontend/TerminalDisplay.h"
#include "engine/frontend/WindowDisplay.h"
#include "foundation/CrashReportController.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/Localization.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "render/effects/CameraShake.h"
#include "render/grid/AsciiCamera.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ForeignLanguageRenderer.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

namespace {

constexpr int DEFAULT_WIDTH = 1280;
constexpr int DEFAULT_HEIGHT = 720;

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

std::unique_ptr<engine::Display> MakeDisplay(FrontEnd kind, const Options& o) {
  const int w = o.screenWidth > 0 ? o.screenWidth : DEFAULT_WIDTH;
  const int h = o.screenHeight > 0 ? o.screenHeight : DEFAULT_HEIGHT;
  switch (kind) {
    case FrontEnd::Window:
      return std::make_unique<engine::WindowDisplay>(engine::WindowDisplay::Options{w, h, o.dumpPngFile});
    case FrontEnd::Terminal:
      return std::make_unique<engine::TerminalDisplay>();
    default: {
      engine::HeadlessDisplay::Options ho;
      ho.screenWidth = w;
      ho.screenHeight = h;
      ho.inputFile = o.inputFile;
      ho.dumpGridFile = o.dumpGridFile;
      ho.dumpPngFile = o.dumpPngFile;
      return std::make_unique<engine::HeadlessDisplay>(ho);
    }
  }
}

const std::array<char16_t, 256>& GlyphCharacters() {
  static const std::array<char16_t, 256> chars = [] {
    std::array<char16_t, 256> a{};
    for (int g = 0; g < 256; ++g) a[static_cast<size_t>(g)] = SpecialSymbols::ReverseMap(g);
    return a;
  }();
  return chars;
}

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
  if (const engine::Camera* cam = engine::Camera::main()) {
    v.pixelsPerUnit = cam->PixelsPerUnit(engine::Screen::height());
    v.cameraPosition = cam->transform().localPosition;
    v.cameraRotation = cam->transform().localRotation;
  }
  return v;
}

// --trace-states: one line per state change.
void TraceStates(bool toLog) {
  GameStates::stateTrace = [toLog](GameStates::State now, GameStates::State before, bool quiet) {
    std::string line = "state " + engine::Utf16ToUtf8(GameStates::StateName(now)) + " (" +
                       std::to_string(static_cast<int>(now)) + ") <- " +
                       engine::Utf16ToUtf8(GameStates::StateName(before)) + " (" +
                       std::to_string(static_cast<int>(before)) + ")" + (quiet ? " quietly" : "");
    if (toLog) {
      engine::Log::Write(engine::LogSeverity::Info, line);
    } else {
      std::fputs((line + "\n").c_str(), stdout);
      std::fflush(stdout);
    }
  };
}

// The scene's own objects; the controllers of the subsystems come from the instantiator.
AsciiRenderProcedural* BuildGameScene(engine::World& world, FrontEnd kind, const Options& options) {
  world.CreateGameObject("Error Reporting")->AddComponent<ExceptionHandlingUI>();
  world.CreateGameObject("Crash Reports")->AddComponent<CrashReportController>();
  world.CreateGameObject("Localization")->AddComponent<Localization>();
  engine::Templates::Instantiate("Game/MainInstantiator");
  GameStates::rendererTemplateOverride = kind == FrontEnd::Terminal ? "Renderer/AsciiRendererTerminal" : "";
  if (options.traceStates) TraceStates(kind == FrontEnd::Terminal);
  engine::GameObject* statesObject = engine::Templates::Instantiate("Game/GameStates");
  GameStates* states = statesObject ? statesObject->GetComponent<GameStates>() : nullptr;
  return states ? states->asciiRenderer.get() : nullptr;
}

}  // namespace

int RunApp(const Options& options) {
  if (!options.dataDir.empty()) engine::DataFolder::Set(options.dataDir);

  FrontEnd kind = options.frontEnd;
  if (kind == FrontEnd::Auto) kind = HasDisplay() ? FrontEnd::Window : FrontEnd::Terminal;
  std::unique_ptr<engine::Display> display = MakeDisplay(kind, options);
  if (kind == FrontEnd::Terminal) {
    // The screen belongs to the game: the log goes to a file in the data folder.
    const auto logFile = engine::DataFolder::Path() / "glyphrun.log";
    if (!engine::Log::RedirectToFile(logFile.string())) {
      engine::Log::Write(engine::LogSeverity::Warning, "Could not open the log file " + logFile.string());
    }
  }
  // Before the display takes the terminal: a missing sound device's library messages go
  // to standard error.
  engine::Audio::Open(kind == FrontEnd::Headless ? engine::Audio::Output::Recording
                                                 : engine::Audio::Output::Device);
  if (!display->Open()) {
    if (options.frontEnd != FrontEnd::Auto || kind != FrontEnd::Window) return 1;
    kind = FrontEnd::Terminal;
    display = MakeDisplay(kind, options);
    if (!display->Open()) return 1;
  }

  const bool headless = kind == FrontEnd::Headless;
  ExceptionHandlingUI::headless = headless;
  // Headless runs are reproducible: real time advances with the fixed frame time.
  engine::FakeClock* headlessClock = headless ? &engine::Clock::UseFake() : nullptr;
  if (options.seed) engine::EngineRandom::Shared().InitState(static_cast<uint32_t>(*options.seed));

  RegisterComponentTypes();
  // The edition comes from its configuration template; --edition picks another for this run.
  if (engine::GameObject* configObject = engine::Templates::Instantiate("Config/GameConfig")) {
    GameConfig* config = configObject->GetComponent<GameConfig>();
    const auto edition = GameConfig::SequelTypeFromName(engine::Utf8ToUtf16(options.edition));
    if (config != nullptr && edition) config->SelectEdition(*edition);
  }
  auto& world = engine::World::Get();
  engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->AddComponent<AsciiCamera>();
  cameraObject->AddComponent<CameraShake>();

  const bool developerScreen = options.glyphChart || options.textSample;
  AsciiRenderProcedural* renderer = nullptr;
  const char* rendererTemplate =
      kind == FrontEnd::Terminal ? "Renderer/AsciiRendererTerminal" : "Renderer/AsciiRenderer";
  if (developerScreen) {
    engine::GameObject* rendererObject = engine::Templates::Instantiate(rendererTemplate);
    renderer = rendererObject ? rendererObject->GetComponent<AsciiRenderProcedural>() : nullptr;
  } else {
    renderer = BuildGameScene(world, kind, options);
  }
  if (!renderer) {
    engine::Log::Write(engine::LogSeverity::Error,
                       std::string("The grid template could not be built: ") + rendererTemplate);
    display->Close();
    return 1;
  }
  // The overlay is optional: without its template the grid still shows (its error is logged).
  engine::GameObject* overlayObject = engine::Templates::Instantiate("Renderer/ForeignLanguageRenderer");
  ForeignLanguageRenderer* overlay =
      overlayObject ? overlayObject->GetComponent<ForeignLanguageRenderer>() : nullptr;
  std::vector<engine::OverlayText> overlayTexts;
  if (options.textSample) {
    world.CreateGameObject("Text Sample")->AddComponent<TextSample>()->renderer = renderer;
  } else if (options.glyphChart) {
    world.CreateGameObject("Glyph Chart")->AddComponent<GlyphChart>()->renderer = renderer;
  }
  std::unique_ptr<QuestRun> questRun;
  if (!options.questId.empty() && !developerScreen) questRun = std::make_unique<QuestRun>(options.questId);

  using Clock = std::chrono::steady_clock;
  // The first frame has no frame before it to measure from: it counts as one at 60 frames a second.
  auto last = Clock::now() - std::chrono::microseconds(1000000 / 60);
  int frames = 0;
  engine::FrameView view;
  while (!engine::Application::QuitRequested()) {
    display->PollEvents();
    if (engine::Application::QuitRequested()) break;
    float dt = display->FixedFrameTime();
    const auto now = Clock::now();
    if (dt < 0) dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (headlessClock) headlessClock->Advance(engine::TimeSpan::FromSeconds(dt));
    world.Frame(dt);
    if (questRun) questRun->AfterFrame();
    // After the grid's Push, so the overlay shows the frame's final cell colours.
    if (overlay) {
      overlay->Draw(*renderer);
      overlay->CollectOverlay(overlayTexts);
    }
    view = ViewOf(renderer, overlayTexts);
    display->Present(view);
    if (options.frames > 0 && ++frames >= options.frames) break;
    if (!headless) {
      const int fps =
          engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
      const auto next = now + std::chrono::microseconds(1000000 / fps);
      std::this_thread::sleep_until(next);
    }
  }
  view = ViewOf(renderer, overlayTexts);
  display->Finish(view);
  int exitCode = 0;
  if (questRun) exitCode = questRun->Finish();
  GameStates::stateTrace = nullptr;
  world.Reset();
  engine::Audio::Close();
  display->Close();
  return exitCode;
}

}  // namespace glyphrun
