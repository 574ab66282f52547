// The host of the player's own program, the Zida Rader: it keeps the program's lines with the
// player's progress, builds (once the workstation quest "automate" is available) a game model,
// a machine with the whole vocabulary and the compiled program "Zidarader.main", runs it once
// per tic of play, hands its results to the model, and owns the save slot's script storage.
// Its engine object also carries the key input provider the model reads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Singleton.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/bindings/bridge/ZuveRudazedad.h"
#include "script/runtime/Executable.h"
#include "script/types/RefCounted.h"

namespace Runeweave {
class AStorage;
class Machine;
class RuneweaveStorage;
namespace Compiler {
class Script;
}
}  // namespace Runeweave

namespace glyphrun {

class ZidaRaderController : public engine::Component, public engine::Singleton<ZidaRaderController> {
 public:
  static constexpr int32_t RODEDEVUVOR_PORT = 64649;
  static constexpr std::u16string_view SAVE_SECTION = u"zida_rader";
  static constexpr std::u16string_view UNLOCK_QUEST = u"automate";
  // Lines of the instructions that open a new game's program, before the comment marks.
  static constexpr int32_t INSTRUCTIONS_WIDTH = 45;

  [[nodiscard]] static ZidaRaderController* singleton() { return instance(); }
  // Called with (level time, result) for every result the model applies: --trace-script.
  static inline std::function<void(int32_t, const Runeweave::RuneweaveResult&)> scriptTrace;

  ZidaRaderController();
  ~ZidaRaderController() override;

  // The component starts switched off.
  void Awake() override;
  // The bridge's port and its waits for the outside program.
  void ReadFields(const engine::TemplateFields& fields) override;
  void OnDestroy() override;

  // ---- The program.
  // A new game's program (the instructions, then the default program) until one is set.
  [[nodiscard]] const std::vector<std::u16string>& program() const;
  // Stamps programModified unless the lines are the same as before.
  void SetProgram(std::vector<std::u16string> lines);
  [[nodiscard]] const engine::DateTime& programModified() const { return programModified_; }
  [[nodiscard]] static const std::vector<std::u16string>& defaultProgram();
  // --program: lines that stand for the saved program from now on and after every load or
  // clear of the progress, with the host switched on and "automate" available.
  void SetProgramOverride(std::vector<std::u16string> lines);

  // ---- Play.
  void Activate();
  void UpdateTic();
  void ClearVariables();
  [[nodiscard]] std::u16string GetCurrentRodeDevuvorMode() const;
  void UpdateZuveRudazedadState(std::u16string_view currentMode);
  // The one-time copy of the game's script files into the player's folder: prepared, copies
  // nothing.
  bool CopyRuneweaveFolder();

  // ---- Progress and storage.
  void ClearProgress();
  [[nodiscard]] std::u16string Serialize() const;
  // An empty text is no save section.
  void Parse(std::u16string_view sjson);
  void LoadStorage();
  std::shared_ptr<Runeweave::RuneweaveStorage> GetOrCreateRuneweaveStorage();
  // A failure of the store is logged and the save goes on without the script storage.
  void SaveStorage();

  // ---- State.
  [[nodiscard]] bool hasZidaRader() const { return hasZidaRader_; }
  [[nodiscard]] Runeweave::Machine* runeweave() const { return runeweave_.get(); }
  [[nodiscard]] const std::shared_ptr<ZidaRaderGameModel>& GameModel() const { return gameModel_; }
  [[nodiscard]] const Runeweave::Ref<Runeweave::Runtime::Executable>& main() const { return main_; }
  [[nodiscard]] const std::shared_ptr<Runeweave::RuneweaveStorage>& storage() const { return storage_; }
  [[nodiscard]] int32_t saveId() const { return saveId_; }
  void SetSaveId(int32_t id) { saveId_ = id; }
  [[nodiscard]] int32_t frameTime() const { return frameTime_; }
  [[nodiscard]] bool zidaraderEnabledMasterSwitch() const { return masterSwitch_; }
  void SetZidaraderEnabledMasterSwitch(bool on) { masterSwitch_ = on; }
  // The bridge while the program's first line names a mode.
  [[nodiscard]] ZuveRudazedad* bridge() const { return zuveRudazedad_.get(); }

  int32_t rodeDevuvorPort = RODEDEVUVOR_PORT;
  ZuveRudazedad::Limits bridgeLimits;

 private:
  void BuildMachine();
  void ApplyProgramOverride();
  void StopBridge();
  [[nodiscard]] static engine::DateTime NextStamp(const engine::DateTime& previous);

  mutable std::vector<std::u16string> program_;
  mutable bool programSet_ = false;
  mutable engine::DateTime programModified_;
  std::optional<std::vector<std::u16string>> programOverride_;
  bool hasZidaRader_ = false;
  std::unique_ptr<Runeweave::Machine> runeweave_;
  std::shared_ptr<ZidaRaderGameModel> gameModel_;
  std::shared_ptr<Runeweave::Compiler::Script> mainScript_;
  Runeweave::Ref<Runeweave::Runtime::Executable> main_;
  bool hasCopiedRuneweaveFolder_ = false;
  std::shared_ptr<Runeweave::AStorage> saveStore_;
  std::shared_ptr<Runeweave::RuneweaveStorage> storage_;
  int32_t saveId_ = -1;
  int32_t frameTime_ = -1;
  bool masterSwitch_ = true;
  std::unique_ptr<ZuveRudazedad> zuveRudazedad_;
};

}  // namespace glyphrun
