// The object a board quest's script runs in: its own scope, holding `hero` and `level`, with the
// quest's functions bound into it (Complete, Wait, CollectItem, GoToLocation, ...) and the
// script's timed callbacks, which the frame update fires.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "script/expose/RuneweaveMembers.h"
#include "script/expose/ScriptCallback.h"
#include "script/runtime/Executable.h"
#include "script/types/RefCounted.h"
#include "script/types/RuneweaveObject.h"

namespace glyphrun {

class CustomQuestsController;
class ItemFoundDialog;
namespace Data {
struct CustomQuestInstance;
struct Quest;
}  // namespace Data

class RWCustomQuest : public Runeweave::RuneweaveObject, public IRuneweaveBindable {
 public:
  struct WaitCallback {
    int32_t id = 0;
    std::u16string callback;
    float timer = 0;
    std::vector<Runeweave::Value> parameters;
  };

  std::shared_ptr<Data::CustomQuestInstance> quest;
  CustomQuestsController* controller = nullptr;
  // Set by the board once the quest's script has compiled in this scope.
  Runeweave::Ref<Runeweave::Runtime::Executable> executable;
  Runeweave::Value hero;
  ScriptCallback rewardDialogCallback;
  std::vector<WaitCallback> waitCallbacks;

  RWCustomQuest(std::shared_ptr<Data::CustomQuestInstance> questInstance, CustomQuestsController* board);
  ~RWCustomQuest() override;
  RWCustomQuest(const RWCustomQuest&) = delete;
  RWCustomQuest& operator=(const RWCustomQuest&) = delete;

  [[nodiscard]] const Runeweave::Value& Level() const { return level_; }
  void SetLevel(Runeweave::Value level);
  // Once a frame: counts the waits down by the frame time and fires the ones that are due.
  void Update();
  void OnRewardDialogDone();
  // For the board that made it, when the board goes: drops every count the quest holds. Its
  // bound functions and its executable hold the quest in turn, so without this the quest
  // outlives its board.
  void Unbind();
  // Double quotes become the full-width mark, so a script's text cannot break a record.
  [[nodiscard]] static std::u16string SanitizeUGCString(std::u16string_view text);
  // The counter of wait ids, shared by every quest.
  static void ResetWaitIdsForTests() { nextWaitId_ = 0; }

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  using Args = Runeweave::ValueList;
  using Ctx = Runeweave::InvocationContext;
  Runeweave::Value Complete(Args& a, Ctx& c);
  Runeweave::Value Abandon(Args& a, Ctx& c);
  Runeweave::Value GetStatus(Args& a, Ctx& c);
  Runeweave::Value SetStatus(Args& a, Ctx& c);
  Runeweave::Value SetProgressTitle(Args& a, Ctx& c);
  Runeweave::Value SetActions(Args& a, Ctx& c);
  Runeweave::Value ClearActions(Args& a, Ctx& c);
  Runeweave::Value UpdateProgress(Args& a, Ctx& c);
  Runeweave::Value MarkSeen(Args& a, Ctx& c);
  Runeweave::Value CollectItem(Args& a, Ctx& c);
  Runeweave::Value Wait(Args& a, Ctx& c);
  Runeweave::Value ClearWaits(Args& a, Ctx& c);
  Runeweave::Value IsAvailable(Args& a, Ctx& c);
  Runeweave::Value UnlockQuest(Args& a, Ctx& c);
  Runeweave::Value RemoveQuest(Args& a, Ctx& c);
  Runeweave::Value GoToLocation(Args& a, Ctx& c);
  Runeweave::Value SetCooldown(Args& a, Ctx& c);
  Runeweave::Value ClearCooldown(Args& a, Ctx& c);
  Runeweave::Value MakeAvailable(Args& a, Ctx& c);
  Runeweave::Value CreateQuest(Args& a, Ctx& c);
  Runeweave::Value SetFlag(Args& a, Ctx& c);
  Runeweave::Value GetFlag(Args& a, Ctx& c);

  // Ends the item-found dialog's hold on this quest.
  void ReleaseRewardDialog();

  Runeweave::Value level_;
  // The dialog's handler reaches the quest only through this, so it never outlives the quest.
  std::shared_ptr<RWCustomQuest*> self_ = std::make_shared<RWCustomQuest*>(this);
  engine::Handle<ItemFoundDialog> rewardDialog_;
  engine::Subscription rewardDialogDone_;
  static inline int32_t nextWaitId_ = 0;
};

}  // namespace glyphrun
