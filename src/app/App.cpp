// The application: opens a front end and drives the game's frames until the player quits or
// the requested number of frames has run.
#include "app/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/ReachTrace.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/frontend/HeadlessDisplay.h"
#include "engine/frontend/SystemUrlOpener.h"
#include "engine/frontend/TerminalDisplay.h"
#include "engine/frontend/WindowDisplay.h"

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

// The screen belongs to the game in the terminal: the log goes to a file in the data folder.
void LogToFile() {
  const auto logFile = engine::DataFolder::Path() / "glyphrun.log";
  if (!engine::Log::RedirectToFile(logFile.string())) {
    engine::Log::Write(engine::LogSeverity::Warning, "Could not open the log file " + logFile.string());
  }
}

// While the terminal shows the game, what libraries write to standard error (the sound
// library's complaints when no device opens) would land on the screen: it goes to the log
// file until the terminal is given back.
class StandardErrorToLog {
 public:
  StandardErrorToLog() = default;
  StandardErrorToLog(const StandardErrorToLog&) = delete;
  StandardErrorToLog& operator=(const StandardErrorToLog&) = delete;
  ~StandardErrorToLog() { Restore(); }

  void Redirect() {
    const std::string path = engine::Log::FilePath();
    if (saved_ >= 0 || path.empty()) return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && ::dup2(fd, STDERR_FILENO) < 0) {
      ::close(saved_);
      saved_ = -1;
    }
    ::close(fd);
  }
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

 private:
  int saved_ = -1;  // standard error as it was
};

}  // namespace

int RunApp(const Options& options) {
  if (!options.dataDir.empty()) engine::DataFolder::Set(options.dataDir);

  FrontEnd kind = options.frontEnd;
  if (kind == FrontEnd::Auto) kind = HasDisplay() ? FrontEnd::Window : FrontEnd::Terminal;
  std::unique_ptr<engine::Display> display = MakeDisplay(kind, options);
  StandardErrorToLog errorsToLog;
  if (kind == FrontEnd::Terminal) {
    LogToFile();
    errorsToLog.Redirect();
  }
  engine::Audio::Open(kind == FrontEnd::Headless ? engine::Audio::Output::Recording
                                                 : engine::Audio::Output::Device);
  if (!display->Open()) {
    if (options.frontEnd != FrontEnd::Auto || kind != FrontEnd::Window) return 1;
    kind = FrontEnd::Terminal;
    display = MakeDisplay(kind, options);
    LogToFile();
    errorsToLog.Redirect();
    if (!display->Open()) return 1;
  }

  // Links open in the desktop's viewer; headless runs only record them.
  if (kind != FrontEnd::Headless) engine::InstallSystemUrlOpener();

  int exitCode = 1;
  {
    // Before the session, so the start-up's own objects are counted.
    std::unique_ptr<ReachTrace> reach =
        options.traceReachFile.empty() ? nullptr : std::make_unique<ReachTrace>(options.traceReachFile);
    GameSession session(options, kind);
    if (reach) reach->WatchStates();
    std::unique_ptr<Autoplay> autoplay =
        options.autoplay ? std::make_unique<Autoplay>(options.seed.value_or(0)) : nullptr;
    if (!session.ok()) {
      display->Close();
      engine::Audio::Close();
      return 1;
    }
    // Most headless frames are never looked at: the grid's mesh is filled only for the dumps.
    session.SetMeshOnDemand(!display->ReadsMeshEveryFrame() && !autoplay);
    const bool headless = kind == FrontEnd::Headless;
    using Clock = std::chrono::steady_clock;
    // The first frame has no frame before it to measure from: it counts as one at 60 frames a second.
    auto last = Clock::now() - std::chrono::microseconds(1000000 / 60);
    int frames = 0;
    while (!engine::Application::QuitRequested()) {
      display->PollEvents();
      if (engine::Application::QuitRequested()) break;
      if (autoplay) {
        autoplay->BeforeFrame(session.View());
        if (autoplay->finished()) break;
      }
      float dt = display->FixedFrameTime();
      const auto now = Clock::now();
      if (dt < 0) dt = std::chrono::duration<float>(now - last).count();
      last = now;
      session.Frame(dt);
      display->Present(session.View());
      ++frames;
      if (options.frames > 0 && frames >= options.frames) break;
      if (!headless) {
        const int fps =
            engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
        const auto next = now + std::chrono::microseconds(1000000 / fps);
        std::this_thread::sleep_until(next);
      }
    }
    session.FillMesh();
    display->Finish(session.View());
    exitCode = session.Finish();
    if (autoplay) std::printf("%s after %d frames\n", autoplay->Summary().c_str(), frames);
    if (reach && !reach->Write() && exitCode == 0) exitCode = 1;
  }
  engine::Audio::Close();
  display->Close();
  errorsToLog.Restore();
  return exitCode;
}

}  // namespace glyphrun
