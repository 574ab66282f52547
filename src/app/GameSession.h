// The game's scene and its frames, apart from any front end: the app drives one per run, and
// tests drive one in process to play the shipped game with nothing of their own added.
#pragma once

#include <memory>
#include <vector>

#include "app/Options.h"
#include "engine/frontend/Display.h"

namespace engine {
class FakeClock;
}

namespace glyphrun {

class AsciiRenderProcedural;
class ForeignLanguageRenderer;
class ProgramOption;
class QuestRun;
class ShopSample;

class GameSession {
 public:
  // Builds the scene for the front end `kind` (headless runs get the fake clock and the
  // fixed frame time). ok() is false when the grid could not be built.
  GameSession(const Options& options, FrontEnd kind);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  [[nodiscard]] bool ok() const { return renderer_ != nullptr; }
  // One engine frame of dt seconds, then the Unicode overlay.
  void Frame(float dt);
  // What the grid uploaded in the last frame, for the front end.
  [[nodiscard]] engine::FrameView View() const;
  // A front end that reads the grid's mesh only at the end: the mesh is filled then.
  void SetMeshOnDemand(bool onDemand);
  void FillMesh();
  [[nodiscard]] AsciiRenderProcedural* renderer() const { return renderer_; }
  // Prints what --quest saw; the exit code.
  [[nodiscard]] int Finish();

  // The types the shipped start-up makes; a read of one that is missing logs an error once
  // the start-up has completed.
  static void ExpectStartUpSingletons();

 private:
  void DrawOverlay();
  engine::FakeClock* headlessClock_ = nullptr;
  AsciiRenderProcedural* renderer_ = nullptr;
  ForeignLanguageRenderer* overlay_ = nullptr;
  bool meshOnDemand_ = false;
  bool overlayStale_ = false;
  std::vector<engine::OverlayText> overlayTexts_;
  std::unique_ptr<ProgramOption> program_;
  std::unique_ptr<QuestRun> questRun_;
  std::unique_ptr<ShopSample> shopSample_;
  bool playsGame_ = false;
  bool reportsOn_ = false;
};

}  // namespace glyphrun
