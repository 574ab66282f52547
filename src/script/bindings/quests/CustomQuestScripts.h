// The quest board's script machine: its own machine and game model, one scope per quest, the
// compiles of the quests' programs, their runs and calls, and the game's events handed to them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/quests/CustomQuestsController.h"
#include "engine/Event.h"
#include "script/types/RefCounted.h"
#include "script/types/Value.h"

namespace Runeweave {
class Machine;
}

namespace glyphrun {

class Character;
struct Damage;
class RWCustomQuest;
class RWLevel;
class ZidaRaderGameModel;

class CustomQuestScripts final : public CustomQuestsController::Scripts {
 public:
  using InstancePtr = CustomQuestsController::InstancePtr;
  using DefPtr = CustomQuestsController::DefPtr;
  using QuestPtr = CustomQuestsController::QuestPtr;

  explicit CustomQuestScripts(CustomQuestsController& board);
  ~CustomQuestScripts() override;

  [[nodiscard]] static CustomQuestScripts* Of(const CustomQuestsController& board);

  void InitRuneweave() override;
  void LoadProgram(const DefPtr& questDef, const InstancePtr& quest, Loaded done) override;
  [[nodiscard]] bool IsCompiling(const DefPtr& questDef) const override;
  void RunProgram(const InstancePtr& quest, bool callInit) override;
  void Call(const InstancePtr& quest, std::u16string_view function, bool whenDefined) override;
  [[nodiscard]] std::optional<SlimMap> Variables(const InstancePtr& quest) override;
  void Drop(const InstancePtr& quest) override;
  void UpdateTic() override;
  void Update() override;
  [[nodiscard]] QuestPtr HandlePreLoc(const QuestPtr& questData) override;
  [[nodiscard]] int32_t OverrideLocationDifficulty(const Data::Quest& questData, int32_t difficulty) override;
  void HandleQuestButtonPressed(const InstancePtr& quest) override;
  void ConnectToAnvilScreen() override;
  void ConnectToCauldronScreen() override;

  // The quests on the board that have a script object, in list order.
  [[nodiscard]] RWCustomQuest* QuestObject(std::size_t i) const;
  [[nodiscard]] std::size_t QuestObjectCount() const;
  [[nodiscard]] RWLevel* CurrentLevel() const { return curLevel_.get(); }
  [[nodiscard]] Runeweave::Machine* runeweave() const { return runeweave_.get(); }
  [[nodiscard]] const std::shared_ptr<ZidaRaderGameModel>& gameModel() const { return gameModel_; }
  // Milliseconds of the last "OnTic" call.
  [[nodiscard]] int32_t frameTime() const { return frameTime_; }
  // Finishes the compiles asked for so far, in the order asked (the board does so each frame).
  void FinishCompiles();

  // The hooks the game's events reach (each visits the quests from the last to the first).
  void HandleCharacterDamaged(Character* character, const Damage& damage);
  void HandleCharacterDied(Character* character, int32_t reason, const Damage* damage);
  void HandleLocStart(const QuestPtr& questData);
  void HandleLocEnd();
  void HandleNextSection(int32_t section);

 private:
  struct Compile;
  void Finish(Compile& compile);
  // The quest's script object, or null.
  [[nodiscard]] static RWCustomQuest* ObjectOf(const InstancePtr& quest);
  // Calls `function` of one quest with `args`; an error that escapes is reported by the machine.
  Runeweave::Value CallWith(RWCustomQuest& quest, std::u16string_view function,
                            std::span<const Runeweave::Value> args);
  // The common visit: for each taking-part quest, last to first, `fill` gives its arguments
  // (false ends the visit: an object it needs is gone); `result` sees each answer (false ends it).
  void Visit(std::u16string_view hook, const std::function<bool(RWCustomQuest&, Runeweave::ValueList&)>& fill,
             const std::function<bool(const Runeweave::Value&)>& result = {});
  // A crafting check: only a boolean false interrupts.
  bool Check(std::u16string_view hook,
             const std::function<bool(RWCustomQuest&, Runeweave::ValueList&)>& fill);
  void Subscribe();
  void SubscribeLate();
  [[nodiscard]] static std::optional<std::u16string> LoadScript(std::u16string_view scriptName);
  Runeweave::ValueList* GetNewCallbackParams();
  void RecycleCallbackParams(Runeweave::ValueList* list);

  CustomQuestsController& board_;
  std::unique_ptr<Runeweave::Machine> runeweave_;
  std::shared_ptr<ZidaRaderGameModel> gameModel_;
  Runeweave::Ref<RWLevel> curLevel_;
  std::vector<std::shared_ptr<Compile>> compiles_;
  std::vector<std::unique_ptr<Runeweave::ValueList>> callbackParamsPool_;
  int32_t frameTime_ = -1;
  bool uiMade_ = false;
  std::vector<engine::ScopedSubscription> subscriptions_;
  // What the late subscriptions hold (compared only, never used).
  const void* questsSubscribed_ = nullptr;
  const void* inventorySubscribed_ = nullptr;
  const void* endEvent_ = nullptr;
};

}  // namespace glyphrun
