// The host of one of the fair's mini-games: a program shipped in the streaming folder, compiled
// on a machine of its own and run once per tic in place of the player's program, with a game
// model that reports the fair's own location and passes scores on. The fair location owns it.
// Everything that reaches the script bindings (the model, the library, the player's script host)
// is defined by the bindings (script/bindings/faire/); this header stays on the model's floor.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "script/AStorage.h"
#include "script/types/RefCounted.h"

namespace Runeweave {
class Machine;
class RuneweaveStorage;
namespace Runtime {
class Executable;
}
}  // namespace Runeweave

namespace glyphrun {

class RuzavadorizFaireRuneweaveGameModel;

class RuzavadorizFaireRuneweaveGame {
 public:
  static constexpr std::u16string_view LocationId = u"waterfall";
  static constexpr std::u16string_view LocationName = u"Virovova Waterfall";
  static constexpr std::u16string_view StorageSaveId = u"ruzavadoriz_faire";
  // The name of each host's engine component.
  static constexpr std::u16string_view MachineName = u"Ruzavadoriz Faire";

  // The switches a program may change during a play, as they were before it.
  struct RuntimeState {
    bool captured = false;
    uint32_t hudFlags = 0;
    bool abilityActivationFullDisable = false;
    bool userCanLeaveQuest = false;
    bool bannerEnabled = false;
    bool heroRenderingEnabled = false;
    bool levelRenderingEnabled = false;
    bool utilityBeltInputEnabled = false;
    bool utilityBeltPrintEnabled = false;
    bool moveSpeedBuffsEnabled = false;
    bool npcDialogEnabled = false;
    bool zidaraderMasterSwitch = true;
    bool customQuestsEnabled = true;
    std::optional<std::u16string> ambientIds;

    [[nodiscard]] static RuntimeState Capture();
    // The player's program and the quest board's scripts stop running.
    static void SuspendRuneweaveContexts();
    void Restore();
    void RestoreAmbient() const;
    [[nodiscard]] bool IsCaptured() const { return captured; }
  };

  // The read-only store over the streaming folder that a mini-game's imports read from: writes
  // do nothing, a folder exists as a file does.
  class StreamingAssetsRuneweaveSourceStorage final : public Runeweave::AStorage {
   public:
    explicit StreamingAssetsRuneweaveSourceStorage(std::filesystem::path streamingAssetsPath);

    [[nodiscard]] bool Exists(std::u16string_view relFilename) override;
    [[nodiscard]] std::optional<std::u16string> LoadTextFile(std::u16string_view relFilename) override;
    void SaveTextFile(std::u16string_view relFilename, std::u16string_view text) override;
    void Delete(std::u16string_view relFilename) override;
    [[nodiscard]] engine::DateTime GetModifiedTime(std::u16string_view relFilename) override;
    [[nodiscard]] std::u16string GetStoragePath() override;

    std::filesystem::path streamingAssetsPath;

   private:
    // Backslashes become slashes; an absolute or climbing name stands for no file (empty).
    [[nodiscard]] std::filesystem::path GetFullPath(std::u16string_view relPath) const;
  };

  using FinishedCallback = std::function<void()>;
  using ScoreCallback = std::function<void(const std::u16string& scriptName, int32_t score)>;

  RuzavadorizFaireRuneweaveGame(FinishedCallback onFinished,
                                std::shared_ptr<Runeweave::RuneweaveStorage> storage,
                                ScoreCallback onNewScore);
  ~RuzavadorizFaireRuneweaveGame();
  RuzavadorizFaireRuneweaveGame(const RuzavadorizFaireRuneweaveGame&) = delete;
  RuzavadorizFaireRuneweaveGame& operator=(const RuzavadorizFaireRuneweaveGame&) = delete;

  // Compiled for that name.
  [[nodiscard]] bool IsReady(std::u16string_view scriptName) const;
  // Starts compiling unless the script is compiled or being compiled.
  void Preload(std::u16string_view scriptName);
  // Begins a play when the script is compiled (else preloads it); true when the play began.
  bool Start(std::u16string_view scriptName);
  // One tic of the running play.
  void UpdateTic();
  [[nodiscard]] bool IsRunning() const { return isRunning; }
  // The play ends at the end of the current or next run.
  void RequestStop();
  void Stop(bool notifyFinished);
  // Final: later preloads, starts and compile results are ignored.
  void Dispose();

  FinishedCallback onFinished;
  ScoreCallback onNewScore;
  std::shared_ptr<Runeweave::AStorage> sourceStorage;
  std::unique_ptr<Runeweave::Machine> machine;
  std::shared_ptr<RuzavadorizFaireRuneweaveGameModel> gameModel;
  Runeweave::Ref<Runeweave::Runtime::Executable> main;
  std::shared_ptr<Runeweave::RuneweaveStorage> storage;
  std::u16string loadedScriptName;
  std::u16string preloadingScriptName;
  int32_t frameTime = 0;
  bool isRunning = false;
  bool isPreloading = false;
  bool isDisposed = false;
  bool stopRequested = false;
  int32_t totalTime = 0;
  int32_t preloadRequestId = 0;
  RuntimeState runtimeState;
  // Real seconds since start-up when the last run began.
  double stopwatch = 0;

 private:
  void DisposeCompiledMachine();
  void CreateGameModel(const std::u16string& scriptName);
  [[nodiscard]] std::shared_ptr<Runeweave::RuneweaveStorage> GetStorage();
  void AttachInputProvider();
  void ClearRunState();
  void HandlePreloadComplete(int32_t requestId, const std::u16string& scriptName,
                             Runeweave::Ref<Runeweave::Runtime::Executable> executable,
                             const std::vector<std::exception_ptr>& errors);
  void HandleRuneweaveError(const std::exception& exception);
  [[nodiscard]] std::u16string LoadStreamingScript(std::u16string_view scriptName) const;
  [[nodiscard]] bool IsLoaded(std::u16string_view scriptName) const;

  // Keeps a compile result that arrives after the host is gone from touching it.
  std::shared_ptr<RuzavadorizFaireRuneweaveGame*> self_;
  // The save back end the storage made here reads through (it keeps a reference).
  std::shared_ptr<Runeweave::AStorage> storageBackEnd_;
  // The run of `main` in progress ended on the machine's budget or a size cap.
  bool runAborted_ = false;
  bool runningMain_ = false;
};

}  // namespace glyphrun
