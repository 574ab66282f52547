// The layer of dialogs that the quest board's scripts open, reached by them as "questUi": speech
// bubbles over characters of the level, a choice of one or two options, story pages, the
// sight stone's dialog about a character, a treasure whose rewards go back to the script, jumps
// to the item screens and the board, and a progress card whenever a quest's progress moves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "game/GameStateId.h"
#include "render/grid/AsciiObject.h"
#include "script/expose/RuneweaveMembers.h"
#include "script/expose/ScriptCallback.h"
#include "script/types/RefCounted.h"
#include "script/types/RuneweaveArray.h"
#include "script/types/RuneweaveObject.h"

namespace glyphrun {

class Character;
class CustomQuestsStoryDialog;
class Item;
class NPCDialogBubble;
class OpenTreasureDialog;
class PlayChoiceDialog;
class RWScriptableObject;
namespace Data {
struct CustomQuestInstance;
}

class CustomQuestsUi : public AsciiObject,
                       public IRuneweaveBindable,
                       public engine::Singleton<CustomQuestsUi> {
 public:
  // One speech bubble handed to a script; pooled with its bubble and script object.
  struct NpcDialog {
    engine::Handle<NPCDialogBubble> dialogBubble;
    engine::Handle<RWScriptableObject> rwDialog;
    engine::Handle<Character> npc;
    std::vector<std::u16string> dialogQueue;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::vector<std::function<void()>> onTextDisplayed;
    bool showing = false;
    int offsetX = 0;
    int offsetY = 0;
    // "top", "center", "bottom" or "" (the default).
    std::u16string align;
    ScriptCallback callbackFunc;
    std::vector<Runeweave::Value> callbackParameters;
    ScriptCallback updateCallbackFunc;
  };
  using NpcDialogPtr = std::shared_ptr<NpcDialog>;

  // The treasure a script opens: it collects what every opening reports until the dialog
  // completes, then hands the rewards and their amounts to the script's callback.
  class RWTreasureDialog : public Runeweave::RuneweaveObject, public IRuneweaveBindable {
   public:
    explicit RWTreasureDialog(OpenTreasureDialog* dialog);
    ~RWTreasureDialog() override;

    engine::Handle<OpenTreasureDialog> openTreasureDialog;
    std::vector<engine::Handle<Item>> rewardsOpened;
    std::vector<int32_t> rewardAmounts;
    Runeweave::Ref<Runeweave::RuneweaveArray> rwRewards;
    Runeweave::Ref<Runeweave::RuneweaveArray> rwRewardAmounts;
    ScriptCallback onCompleteCallback;
    std::vector<Runeweave::Value> callbackParameters;
    bool showing = false;

    void Clear();
    void HandleComplete();
    void CollectRuneweaveMembers(RuneweaveMembers& members) override;

   private:
    Runeweave::Value OnCompleteFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
    Runeweave::Value ShowFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
    engine::ScopedSubscription openedSub_;
    engine::ScopedSubscription completeSub_;
  };

  [[nodiscard]] static CustomQuestsUi* singleton() { return instance(); }
  // Ask: a character's talk sound, "id" or "id pitch%"; the script bindings fill it.
  static inline std::function<void(const std::u16string&)> playTalkSound;

  // Templates set on the layer's own template.
  std::string storyDialogTemplate;
  std::string dialogBubbleTemplate;
  std::string openTreasureDialogTemplate;

  engine::Handle<CustomQuestsStoryDialog> storyDialog;
  bool storyShowing = false;
  std::vector<std::u16string> storyQueue;
  int32_t storyIndex = -1;
  std::function<void()> storyEndedCallback;
  std::function<void()> storyIndexChangedCallback;
  std::vector<NpcDialogPtr> npcDialogPool;
  std::vector<NpcDialogPtr> npcDialogsInUse;
  engine::Handle<PlayChoiceDialog> optionDialog;
  ScriptCallback optionCallbackMethod;
  // The app state to go back to; None while no choice is pending.
  GameStateId optionPrevState = GameStateId::None;
  bool sightStoneDialogShowing = false;
  ScriptCallback sightStoneCallbackMethod;
  Runeweave::Ref<RWTreasureDialog> treasureDialog;

  CustomQuestsUi();
  ~CustomQuestsUi() override;

  void ReadFields(const engine::TemplateFields& fields) override;
  // The story dialog, the treasure dialog and the progress event.
  void Start() override;
  void OnDestroy() override;

  void UpdateTic() override;
  // The speech bubbles and the treasure dialog.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // The story page, above everything else.
  void LateDraw(AsciiRenderProcedural& r, int offsetX, int offsetY);

  // Every dialog in use reset and back in the pool, without its callback.
  void ClearNPCDialogs();
  // The story ended without its callback, and the dialogs cleared.
  void ClearAll();
  // The choice; one button when option2 is none. Returns false, keeping the first, while a
  // choice is already open.
  bool ShowOptionDialog(const std::u16string& text, const std::u16string& option1,
                        const std::optional<std::u16string>& option2);
  void CloseOptionDialog();
  void AddStoryPage(std::u16string text) { storyQueue.push_back(std::move(text)); }
  void StartStory();
  void OnQuestProgress(const std::shared_ptr<Data::CustomQuestInstance>& quest, int32_t initialProgress);

  // Where a bubble of `lines` lines stands for a character drawn at y with the dialog's offset.
  [[nodiscard]] static int BubbleY(int characterY, int offsetY, std::u16string_view align, int lines);
  // The dialog whose bubble is that script object's, else null.
  [[nodiscard]] NpcDialog* DialogOf(const Runeweave::RuneweaveObject* rwDialog) const;

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  // A dialog from the pool (or a new one) for the character; throws the script's error.
  NpcDialogPtr CreateDialog(const Runeweave::ValueList& args, const char16_t* caller);
  void DeclareDialogMembers(const NpcDialogPtr& dialog);
  void ResetDialog(NpcDialog& dialog);
  void AdvanceDialog(NpcDialog& dialog);
  void ReleaseDialog(const NpcDialogPtr& dialog);
  static void SetDialogText(NpcDialog& dialog, const Runeweave::ValueList& args);
  static void SetDialogComplete(NpcDialog& dialog, const Runeweave::ValueList& args,
                                const Runeweave::InvocationContext& ctx, std::size_t first);
  void ShowNextStoryPage();
  void PickOption(int option);
  void UnbindOptionButtons();
  void CompleteSightStone();

  Runeweave::Value ShowNPCDialogFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value CreateNPCDialogFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ClearAllFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ShowOptionDialogFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value CloseOptionDialogFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ShowSightStoneDialogFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ShowInventoryFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value IsInventoryOpenFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ShowStoryDialogFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ShowWorkshopFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ShowQuestScreenFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ShowFissureStoneFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value OpenTreasureFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetIsItemFoundDialogShowing();

  std::vector<engine::ScopedSubscription> optionSubs_;
  engine::ScopedSubscription progressSub_;
  bool started_ = false;
};

}  // namespace glyphrun
