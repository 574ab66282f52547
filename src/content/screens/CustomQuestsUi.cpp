// The quest scripts' dialog layer: the pooled speech dialogs and their script members, the
// choice, the story pages, the sight stone, the treasure and the progress card.
#include "content/screens/CustomQuestsUi.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "actors/Character.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/CustomQuestsStoryDialog.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/CustomQuestInstance.h"
#include "game/GameStates.h"
#include "items/Item.h"
#include "items/TreasureItem.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "script/expose/RWScriptableObject.h"
#include "script/expose/ScriptArgs.h"
#include "script/runtime/Executable.h"
#include "script/runtime/IFunction.h"
#include "script/runtime/RuntimeException.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveRuntimeException.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/SequentialPopupManager.h"
#include "ui/screens/RewardProgressCard.h"
#include "ui/screens/RewardProgressCardManager.h"
#include "ui/screens/items/ItemFoundDialog.h"
#include "ui/screens/items/OpenTreasureDialog.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;
using S = GameStateId;

namespace {

// Without a GameStates singleton the answer is None. The callers below then see no special screen,
// so speech bubbles still tick and draw, and a waiting sight stone completes on the next tic.
GameStateId AppState() {
  const GameStates* game = GameStates::Singleton();
  return game ? game->CurrentState() : GameStateId::None;
}

// Does nothing when there is no GameStates, so callers need no check of their own.
void SetAppState(GameStateId state) {
  if (GameStates* game = GameStates::Singleton()) game->SetState(state);
}

// A line or a page from a script: its text, or the text form of another value; "tid_" texts
// through the language sheets.
std::u16string TextFrom(const Value& v) {
  std::u16string text = v.IsString() ? v.AsString() : Runeweave::Types::DataTypes::TextOf(v);
  // rfind with position 0 can match only at the very start, so a text with "tid_" further in is
  // left as it is. The test comes after the conversion, so the text form of another value is
  // looked up too.
  if (text.rfind(u"tid_", 0) == 0) text = Te::xt(text);
  return text;
}

// One argument when the function declares exactly one parameter, else none.
void CallWithChoice(const ScriptCallback& callback, int32_t value) {
  // An empty callback has to leave here, because the next line reads through callback.function.
  if (!callback) return;
  // A function declared with one parameter gets the picked option, 0 or 1. One declared with none,
  // or with two, is called without arguments.
  if (callback.function->ParameterNames().size() == 1) {
    const Value args[] = {Value(value)};
    callback.Call(args);
  } else {
    callback.Call({});
  }
}

}  // namespace

// ---- The treasure dialog a script opens.

CustomQuestsUi::RWTreasureDialog::RWTreasureDialog(OpenTreasureDialog* dialog)
    : RuneweaveObject(u"TreasureDialog", nullptr), openTreasureDialog(dialog) {
  // Binding comes first, so the script members exist before an event can reach this object.
  RWScriptableObject::Bind(*this, *this);
  // OnTreasureOpened belongs to the TreasureItem class and not to one chest, so each treasure
  // opened while this object lives adds to the two lists. Clear, run by OpenTreasureFn, is what
  // limits them to the current opening. Items and amounts are appended together, so equal indexes
  // belong together.
  openedSub_ = TreasureItem::OnTreasureOpened.SubscribeScoped(
      [this](const std::u16string&, const std::u16string&, const std::vector<engine::Handle<Item>>& items,
             const std::vector<int32_t>& amounts) {
        rewardsOpened.insert(rewardsOpened.end(), items.begin(), items.end());
        rewardAmounts.insert(rewardAmounts.end(), amounts.begin(), amounts.end());
      });
  // With no dialog there is nothing to report completion, so HandleComplete is never reached
  // through this subscription.
  if (dialog) completeSub_ = dialog->OnComplete.SubscribeScoped([this] { HandleComplete(); });
}

CustomQuestsUi::RWTreasureDialog::~RWTreasureDialog() = default;

// Readies the object for another opening; the callback goes too, so a script has to call
// OnComplete after OpenTreasure and not before it. The reward arrays are replaced instead of
// emptied, because a script may still hold the ones it got from the last completion.
void CustomQuestsUi::RWTreasureDialog::Clear() {
  onCompleteCallback = {};
  rewardsOpened.clear();
  rewardAmounts.clear();
  rwRewards = Runeweave::MakeRef<Runeweave::RuneweaveArray>();
  rwRewardAmounts = Runeweave::MakeRef<Runeweave::RuneweaveArray>();
  callbackParameters.clear();
  showing = false;
}

// Turns the collected rewards into two script arrays and passes them as the callback's two
// arguments: items first, amounts second. Everything here is appended, so Clear must have run
// since the last completion, or the earlier rewards would be in the arrays again.
void CustomQuestsUi::RWTreasureDialog::HandleComplete() {
  showing = false;
  if (!onCompleteCallback) return;
  if (!rwRewards) rwRewards = Runeweave::MakeRef<Runeweave::RuneweaveArray>();
  if (!rwRewardAmounts) rwRewardAmounts = Runeweave::MakeRef<Runeweave::RuneweaveArray>();
  // An item that no longer exists still adds an empty value. With two rewards of which the first
  // is gone, the script gets [empty, item] beside [1, 3], and index 1 still pairs the item with 3.
  for (const engine::Handle<Item>& item : rewardsOpened) rwRewards->Add(item ? item->rwObject() : Value());
  for (const int32_t amount : rewardAmounts) rwRewardAmounts->Add(Value(amount));
  callbackParameters.emplace_back(Runeweave::Ref<Runeweave::RuneweaveObject>(rwRewards.get()));
  callbackParameters.emplace_back(Runeweave::Ref<Runeweave::RuneweaveObject>(rwRewardAmounts.get()));
  // Called through a copy, because the script may call OpenTreasure from inside the callback, and
  // Clear then empties the member while the call is still running.
  const ScriptCallback callback = onCompleteCallback;
  callback.Call(callbackParameters);
}

void CustomQuestsUi::RWTreasureDialog::CollectRuneweaveMembers(RuneweaveMembers& members) {
  members.AddFunction(u"OnComplete", this, &RWTreasureDialog::OnCompleteFn);
  members.AddFunction(u"Show", this, &RWTreasureDialog::ShowFn);
}

Value CustomQuestsUi::RWTreasureDialog::OnCompleteFn(ValueList& args, Runeweave::InvocationContext& ctx) {
  // Anything but a function keeps no callback.
  onCompleteCallback = args.empty() ? ScriptCallback() : ScriptCallback(args[0], ctx);
  // Returning the object itself lets a script chain the calls: OpenTreasure(chest), then
  // OnComplete(f), then Show().
  return Value(Runeweave::Ref<Runeweave::RuneweaveObject>(this));
}

Value CustomQuestsUi::RWTreasureDialog::ShowFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  // This flag is what makes the layer's UpdateTic and Draw pass tics and drawing on to the
  // treasure dialog; HandleComplete and Clear take it back.
  showing = true;
  if (OpenTreasureDialog* dialog = openTreasureDialog.get()) dialog->Show();
  return Value(Runeweave::Ref<Runeweave::RuneweaveObject>(this));
}

// ---- The layer.

CustomQuestsUi::CustomQuestsUi() = default;
CustomQuestsUi::~CustomQuestsUi() = default;

void CustomQuestsUi::ReadFields(const engine::TemplateFields& f) {
  // An empty story or treasure template makes Start leave that dialog out. The bubble has a
  // default name because CreateDialog fails the script call when it can't make one.
  storyDialogTemplate = engine::Utf16ToUtf8(f.String("storyDialogTemplate"));
  dialogBubbleTemplate = engine::Utf16ToUtf8(f.String("dialogBubbleTemplate", u"UI/NPCDialogBubble"));
  openTreasureDialogTemplate = engine::Utf16ToUtf8(f.String("openTreasureDialogTemplate"));
}

void CustomQuestsUi::Start() {
  // Guards against a second run, which would subscribe to the quest board again and make second
  // copies of the dialogs.
  if (started_) return;
  started_ = true;
  if (CustomQuestsController* board = CustomQuestsController::singleton()) {
    progressSub_ =
        board->OnQuestProgress.SubscribeScoped([this](const std::shared_ptr<Data::CustomQuestInstance>& q,
                                                      int32_t before) { OnQuestProgress(q, before); });
  }
  if (!storyDialogTemplate.empty()) {
    engine::GameObject* copy = engine::Templates::Instantiate(storyDialogTemplate, &transform());
    storyDialog = engine::Handle<CustomQuestsStoryDialog>(copy ? copy->GetComponent<CustomQuestsStoryDialog>()
                                                               : nullptr);
    if (!storyDialog) Utils::LogError("CustomQuestsUi: no story dialog in " + storyDialogTemplate);
  }
  if (CustomQuestsStoryDialog* story = storyDialog.get()) {
    // A finished page leads straight to the next one while the queue has pages. After the last,
    // the screen fades first, and OnOut then calls ShowNextStoryPage with an empty queue, which
    // ends the story. storyShowing stays true until then, so the dialog still gets its tics and is
    // drawn during the fade.
    story->OnDone.Subscribe(this, [this](CustomQuestsStoryDialog*) {
      if (!storyQueue.empty()) {
        ShowNextStoryPage();
      } else if (CustomQuestsStoryDialog* d = storyDialog.get()) {
        d->FadeOut();
      }
    });
    story->OnOut.Subscribe(this, [this](CustomQuestsStoryDialog*) { ShowNextStoryPage(); });
  }
  OpenTreasureDialog* opener = nullptr;
  if (!openTreasureDialogTemplate.empty()) {
    engine::GameObject* copy = engine::Templates::Instantiate(openTreasureDialogTemplate, &transform());
    opener = copy ? copy->GetComponent<OpenTreasureDialog>() : nullptr;
    if (!opener) Utils::LogError("CustomQuestsUi: no treasure dialog in " + openTreasureDialogTemplate);
  }
  // Made even when there is no opener, so OpenTreasureFn has an object to return and a script can
  // still chain its calls; the methods test the inner dialog themselves.
  treasureDialog = Runeweave::MakeRef<RWTreasureDialog>(opener);
}

void CustomQuestsUi::OnDestroy() {
  progressSub_.Unsubscribe();
  // The option buttons belong to a dialog taken from GameStates, not to this layer, and their
  // handlers capture this. They have to be unbound before the layer goes.
  UnbindOptionButtons();
  // The OnDone handlers capture this as well. Pooled dialogs need no such step, since ResetDialog
  // cleared theirs before they entered the pool.
  for (const NpcDialogPtr& d : npcDialogsInUse) {
    if (NPCDialogBubble* bubble = d->dialogBubble.get()) bubble->ClearDone();
  }
  // The two lists are the lasting owners of the dialogs. Once they are empty, the weak pointers
  // held by script members and bubble handlers no longer lock, and a script call on an old dialog
  // fails with a message instead of reaching this layer.
  npcDialogsInUse.clear();
  npcDialogPool.clear();
  treasureDialog = {};
}

// ---- Speech dialogs.

CustomQuestsUi::NpcDialogPtr CustomQuestsUi::CreateDialog(const ValueList& args, const char16_t* caller) {
  // Checks the target, takes a dialog from the pool or builds one, ties it to the character and
  // puts it in use. It sets no text and shows nothing; SetDialogText and AdvanceDialog do that.
  // The checks rely on Fail not returning, as the lines after each one use what it tested.
  const std::u16string name(caller);
  if (args.empty() || !args[0].IsObject()) ScriptArgs::Fail(u"Null target for " + name + u".");
  RWScriptableObject* scriptable = RWScriptableObject::From(args[0]);
  if (!scriptable) ScriptArgs::Fail(u"Target for " + name + u" must be a scriptable object.");
  Character* character = scriptable->GetComponent<Character>();
  if (!character) ScriptArgs::Fail(u"Target for " + name + u" must be a character.");
  NpcDialogPtr dialog;
  // The dialog released longest ago is taken first. Its bubble, script object and declared members
  // are kept, so only the state of one use has to be set again below.
  if (!npcDialogPool.empty()) {
    dialog = npcDialogPool.front();
    npcDialogPool.erase(npcDialogPool.begin());
  } else {
    dialog = std::make_shared<NpcDialog>();
    engine::GameObject* copy = engine::Templates::Instantiate(dialogBubbleTemplate, &transform());
    NPCDialogBubble* bubble = copy ? copy->GetComponent<NPCDialogBubble>() : nullptr;
    if (!bubble) ScriptArgs::Fail(u"No speech bubble could be made for " + name + u".");
    dialog->dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
    RWScriptableObject* own = bubble->GetComponent<RWScriptableObject>();
    if (!own) own = bubble->gameObject().AddComponent<RWScriptableObject>();
    own->Load();
    dialog->rwDialog = engine::Handle<RWScriptableObject>(own);
    DeclareDialogMembers(dialog);
    // The handler holds the dialog weakly, so the bubble's subscription doesn't keep it alive. It
    // is made once for each bubble and serves all later uses; what changes between uses is the
    // onTextDisplayed list it reads.
    const std::weak_ptr<NpcDialog> weak = dialog;
    bubble->OnTextDisplayed.Subscribe(this, [weak] {
      if (const NpcDialogPtr d = weak.lock()) {
        // The list is copied because a callback may add another one, or clear the dialogs, while
        // the loop runs.
        const std::vector<std::function<void()>> calls = d->onTextDisplayed;
        for (const auto& call : calls) call();
      }
    });
    // Gives a new bubble the same defaults that a pooled one got on its release.
    ResetDialog(*dialog);
  }
  NPCDialogBubble* bubble = dialog->dialogBubble.get();
  const std::weak_ptr<NpcDialog> weak = dialog;
  if (bubble) {
    // Cleared first, so that one finished line advances the dialog once. With two subscriptions
    // each finish would take two lines from the queue.
    bubble->ClearDone();
    bubble->OnDone.Subscribe(this, [this, weak] {
      if (const NpcDialogPtr d = weak.lock()) AdvanceDialog(*d);
    });
  }
  dialog->npc = engine::Handle<Character>(character);
  // The offsets are copied once, so a later change on the character does not move this dialog. The
  // character's own position is read afresh in Draw.
  dialog->offsetX = character->dialogOffsetX;
  dialog->offsetY = character->dialogOffsetY;
  // Only a width above 0 replaces the 24 set by ResetDialog; 0 means the character has no wish of
  // its own.
  if (bubble && character->dialogPreferredWidth > 0) bubble->preferredWidth = character->dialogPreferredWidth;
  // Runs from AdvanceDialog when the queue is empty. ReleaseDialog needs the shared pointer to
  // find the dialog in the list, and the lock also keeps the dialog alive until the release is
  // over.
  dialog->onComplete = [this, weak] {
    if (const NpcDialogPtr d = weak.lock()) ReleaseDialog(d);
  };
  npcDialogsInUse.push_back(dialog);
  return dialog;
}

void CustomQuestsUi::DeclareDialogMembers(const NpcDialogPtr& dialog) {
  RWScriptableObject* own = dialog->rwDialog.get();
  if (!own || !own->Target()) return;
  const std::weak_ptr<NpcDialog> weak = dialog;
  // The dialog of a call; one that outlived its layer fails the call.
  const auto reach = [weak]() -> NpcDialog& {
    // The reference returned here owns nothing. One of the two lists, or a release still running,
    // has to hold the dialog for the length of the call.
    const NpcDialogPtr d = weak.lock();
    if (!d) ScriptArgs::Fail(u"The dialog is gone.");
    return *d;
  };
  // Held as a bare pointer and wrapped in a Ref only for the return value, so the closures don't
  // count as owners of the object. Each function returns that object, so script calls can be
  // chained.
  Runeweave::RuneweaveObject* target = own->Target().get();
  const auto self = [target] { return Value(Runeweave::Ref<Runeweave::RuneweaveObject>(target)); };
  RuneweaveMembers m;
  m.functions.push_back({u"OnComplete", [reach, self](ValueList& a, Runeweave::InvocationContext& c) {
                           SetDialogComplete(reach(), a, c, 0);
                           return self();
                         }});
  m.functions.push_back({u"OnTextDisplayed", [reach, self](ValueList& a, Runeweave::InvocationContext& c) {
                           ScriptCallback callback = a.empty() ? ScriptCallback() : ScriptCallback(a[0], c);
                           if (!callback) ScriptArgs::Fail(u"OnTextDisplayed requires a callback function.");
                           // Callbacks add up here: two calls leave two functions, run in the
                           // order they were given. OnUpdate below keeps only the last one.
                           reach().onTextDisplayed.emplace_back([callback] { callback.Call({}); });
                           return self();
                         }});
  m.functions.push_back({u"OnUpdate", [reach, self](ValueList& a, Runeweave::InvocationContext& c) {
                           ScriptCallback callback = a.empty() ? ScriptCallback() : ScriptCallback(a[0], c);
                           if (!callback) ScriptArgs::Fail(u"OnUpdate requires a callback function.");
                           NpcDialog& d = reach();
                           d.updateCallbackFunc = callback;
                           // Despite the name this doesn't run each tic: AdvanceDialog calls it
                           // once for each line it shows, after the bubble has the text.
                           d.onUpdate = [callback] { callback.Call({}); };
                           return self();
                         }});
  m.functions.push_back({u"SetText", [reach, self](ValueList& a, Runeweave::InvocationContext&) {
                           SetDialogText(reach(), a);
                           return self();
                         }});
  m.functions.push_back({u"Show", [this, reach, self](ValueList&, Runeweave::InvocationContext&) {
                           // reach() is evaluated before AdvanceDialog is entered, so a dialog
                           // that is gone fails the call before the captured layer is used. A Show
                           // while a line is up moves on to the next line.
                           AdvanceDialog(reach());
                           return self();
                         }});
  m.getters.push_back({u"align", [reach] { return Value(reach().align); }});
  // Anything but a string clears the alignment, and BubbleY then uses its default placement.
  m.setters.push_back(
      {u"align", [reach](const Value& v) { reach().align = v.IsString() ? v.AsString() : u""; }});
  RWScriptableObject::Declare(m, *target);
}

// Brings a dialog back to the state of a new one, for a fresh bubble or before a return to the
// pool. It clears onComplete, the callbacks and their parameters, so whoever still has to call
// them must take copies first. The bubble is neither hidden nor shown here.
void CustomQuestsUi::ResetDialog(NpcDialog& d) {
  if (NPCDialogBubble* bubble = d.dialogBubble.get()) {
    bubble->ClearDone();
    bubble->preferredWidth = 24;
    bubble->playerCanSkip = true;
    bubble->playerCanClose = true;
    bubble->autoHideTime = -1;
  }
  d.npc = {};
  d.onComplete = {};
  d.onUpdate = {};
  d.onTextDisplayed.clear();
  d.showing = false;
  d.offsetX = d.offsetY = 0;
  d.align.clear();
  d.dialogQueue.clear();
  d.callbackFunc = {};
  d.updateCallbackFunc = {};
  d.callbackParameters.clear();
}

void CustomQuestsUi::SetDialogText(NpcDialog& d, const ValueList& args) {
  // A new text replaces what was queued and does not add to it. An array gives one line for each
  // entry, and an empty array leaves no lines, so the next advance completes the dialog. The line
  // already on screen stays until then.
  if (!args.empty() && args[0].IsObject() && Runeweave::Types::DataTypes::IsArray(args[0])) {
    d.dialogQueue.clear();
    const auto* array = args[0].AsObject<Runeweave::RuneweaveArray>();
    for (const Value& v : array->Items())
      d.dialogQueue.push_back(v.IsString() ? v.AsString() : Runeweave::Types::DataTypes::TextOf(v));
  } else if (!args.empty() && args[0].IsString()) {
    d.dialogQueue.assign(1, args[0].AsString());
  } else {
    ScriptArgs::Fail(u"You must pass a string or an array of strings for dialog.SetText.");
  }
}

void CustomQuestsUi::SetDialogComplete(NpcDialog& d, const ValueList& args,
                                       const Runeweave::InvocationContext& ctx, std::size_t first) {
  // first is where the callback stands in the arguments: 0 for dialog.OnComplete(f, params), 2 for
  // ShowNPCDialog(target, text, f, params). The optional array of parameters follows directly
  // after it.
  ScriptCallback callback = args.size() > first ? ScriptCallback(args[first], ctx) : ScriptCallback();
  if (!callback) ScriptArgs::Fail(u"OnComplete requires a callback function.");
  d.callbackFunc = callback;
  // Parameters belong to one callback, so those of an earlier OnComplete must not reach the new
  // function.
  d.callbackParameters.clear();
  if (args.size() > first + 1) {
    const Value& more = args[first + 1];
    if (!more.IsObject() || !Runeweave::Types::DataTypes::IsArray(more)) ScriptArgs::Fail(u"");
    for (const Value& v : more.AsObject<Runeweave::RuneweaveArray>()->Items())
      d.callbackParameters.push_back(v);
  }
}

// The one step that moves a dialog on, used by the script's Show and by the bubble's OnDone. With
// the lines "a" and "b" queued, the first call shows "a", the second "b", and the third finds the
// queue empty and completes the dialog.
void CustomQuestsUi::AdvanceDialog(NpcDialog& d) {
  if (!d.dialogQueue.empty()) {
    std::u16string line = d.dialogQueue.front();
    // Taken from the queue before any script runs, so a callback that calls Show gets the
    // following line and not this one again.
    d.dialogQueue.erase(d.dialogQueue.begin());
    // Translated when shown and not when queued, so the queue holds the raw ids.
    if (line.rfind(u"tid_", 0) == 0) line = Te::xt(line);
    Character* npc = d.npc.get();
    if (NPCDialogBubble* bubble = d.dialogBubble.get()) {
      bubble->SetMessage(line);
      if (npc)
        bubble->SetNPCMouthPosition(npc->lastDrawX + npc->mouthOffsetX, npc->lastDrawY + npc->mouthOffsetY);
      bubble->Show();
    }
    if (npc && !npc->dialogTalkSfx.empty() && playTalkSound) playTalkSound(npc->dialogTalkSfx);
    d.showing = true;
    if (d.onUpdate) d.onUpdate();
    return;
  }
  d.showing = false;
  if (d.onComplete) {
    // ReleaseDialog resets the dialog and so clears onComplete while it is still running; the copy
    // keeps the function alive until it returns.
    const std::function<void()> complete = d.onComplete;
    complete();
  }
}

void CustomQuestsUi::ReleaseDialog(const NpcDialogPtr& d) {
  // The dialog leaves the in-use list before the script callback and enters the pool only at the
  // end. A ClearAll from the callback therefore can't pool it a second time, and a new dialog made
  // there can't be given this same one.
  npcDialogsInUse.erase(std::remove(npcDialogsInUse.begin(), npcDialogsInUse.end(), d),
                        npcDialogsInUse.end());
  // Both are copied because the callback may call OnComplete on this dialog again, which replaces
  // them during the call.
  const ScriptCallback callback = d->callbackFunc;
  const std::vector<Value> parameters = d->callbackParameters;
  if (callback) callback.Call(parameters);
  // Resetting after the callback also drops whatever the callback set on the finished dialog, so
  // nothing leaks into its next use.
  ResetDialog(*d);
  if (NPCDialogBubble* bubble = d->dialogBubble.get()) bubble->Hide();
  npcDialogPool.push_back(d);
}

void CustomQuestsUi::ClearNPCDialogs() {
  // Ends all open dialogs without telling the scripts: ResetDialog drops the completion callbacks
  // uncalled. The bubbles are put straight into the Disabled state here, while a normal release
  // calls Hide.
  const std::vector<NpcDialogPtr> inUse = npcDialogsInUse;
  npcDialogsInUse.clear();
  for (const NpcDialogPtr& d : inUse) {
    ResetDialog(*d);
    if (NPCDialogBubble* bubble = d->dialogBubble.get()) bubble->SetState(DialogNineSlice::State::Disabled);
    npcDialogPool.push_back(d);
  }
}

CustomQuestsUi::NpcDialog* CustomQuestsUi::DialogOf(const Runeweave::RuneweaveObject* rwDialog) const {
  // Looks in the pool too, so a script's reference to a finished dialog is still found. Objects
  // are compared by identity, and null means that neither list has it.
  for (const auto* list : {&npcDialogsInUse, &npcDialogPool}) {
    for (const NpcDialogPtr& d : *list) {
      if (d->rwDialog && d->rwDialog->Target().get() == rwDialog) return d.get();
    }
  }
  return nullptr;
}

int CustomQuestsUi::BubbleY(int characterY, int offsetY, std::u16string_view align, int lines) {
  // With y = 20: "bottom" and 5 lines gives 14, so the lines take rows 14 to 18 and one row stays
  // free above 20; "center" gives 18; "top" gives 20.
  const int y = characterY + offsetY;
  if (align == u"bottom") return y - lines - 1;
  if (align == u"center") return y - lines / 2;
  if (align == u"top") return y;
  // The default starts at y for up to 7 lines, then moves up so the last line stays put. With y =
  // 20, 7 lines take rows 20 to 26, and 9 lines start at 18 and also end at 26.
  return lines > 7 ? y + 7 - lines : y;
}

// ---- Story pages.

void CustomQuestsUi::StartStory() {
  // Set to -1 because ShowNextStoryPage counts up first, which gives the first page index 0.
  storyIndex = -1;
  ShowNextStoryPage();
}

void CustomQuestsUi::ShowNextStoryPage() {
  // The index and its callback also move when no page is left. A story of two pages reports 0, 1
  // and, after the fade, 2, directly before the ended callback.
  ++storyIndex;
  if (storyIndexChangedCallback) storyIndexChangedCallback();
  if (storyQueue.empty()) {
    // Cleared before the callback, so a script that starts another story from there finds this one
    // over and its new storyShowing is not overwritten.
    storyShowing = false;
    if (storyEndedCallback) storyEndedCallback();
    return;
  }
  std::u16string page = storyQueue.front();
  storyQueue.erase(storyQueue.begin());
  if (page.rfind(u"tid_", 0) == 0) page = Te::xt(page);
  if (CustomQuestsStoryDialog* story = storyDialog.get()) {
    story->message = std::move(page);
    story->ResetSlide();
  }
  storyShowing = true;
}

void CustomQuestsUi::ClearAll() {
  // Stops the story without its ended callback. The dialog's state is set to Done directly, with
  // no call to FadeOut, and an active fade is switched off so the screen does not stay dark.
  storyQueue.clear();
  storyShowing = false;
  if (CustomQuestsStoryDialog* story = storyDialog.get()) {
    story->currentState = CustomQuestsStoryDialog::State::Done;
    if (story->modalFade) story->modalFade->SetActive(false);
  }
  ClearNPCDialogs();
}

// ---- The choice.

bool CustomQuestsUi::ShowOptionDialog(const std::u16string& text, const std::u16string& option1,
                                      const std::optional<std::u16string>& option2) {
  // A second choice while one is open would lose the first's way back and its answer.
  if (optionPrevState != GameStateId::None && AppState() == S::PlayChoiceDialog) {
    // The kept state alone doesn't prove that a choice is open, since PickOption leaves it set;
    // that is why the application state is tested as well. The false result makes
    // ShowOptionDialogFn leave the first choice's callback alone.
    Utils::LogWarning(u"ShowOptionDialog: a choice is already open; the new one is ignored.");
    return false;
  }
  GameStates* game = GameStates::Singleton();
  if (!optionDialog && game) optionDialog = game->playChoiceDialog;
  PlayChoiceDialog* dialog = optionDialog.get();
  // Subscriptions left from an earlier choice have to go first, or one press would pick twice.
  UnbindOptionButtons();
  if (dialog) {
    if (option2) {
      dialog->SetupText(text, option1, *option2, engine::KeyCode::A, engine::KeyCode::B);
      if (dialog->button1)
        optionSubs_.push_back(
            dialog->button1->OnPressed.SubscribeScoped([this](DialogButton*) { PickOption(0); }));
      if (dialog->button2)
        optionSubs_.push_back(
            dialog->button2->OnPressed.SubscribeScoped([this](DialogButton*) { PickOption(1); }));
    } else {
      // A lone option reports 0, the same as the first of two, so a callback can treat both forms
      // alike.
      dialog->SetupText(text, option1, engine::KeyCode::A);
      if (dialog->buttonSingle) {
        optionSubs_.push_back(
            dialog->buttonSingle->OnPressed.SubscribeScoped([this](DialogButton*) { PickOption(0); }));
      }
    }
  }
  const GameStateId now = AppState();
  // Has to be read before ShowPlayChoiceDialog changes the state. From a pause the state before it
  // is kept, so picking an option goes back to play and not to the pause screen.
  optionPrevState = now == S::PlayPaused && game ? game->previousState : now;
  if (game) game->ShowPlayChoiceDialog();
  return true;
}

void CustomQuestsUi::UnbindOptionButtons() {
  for (engine::ScopedSubscription& sub : optionSubs_) sub.Unsubscribe();
  optionSubs_.clear();
}

void CustomQuestsUi::PickOption(int option) {
  UnbindOptionButtons();
  // The state goes back before the script hears the answer. Its callback may then open another
  // choice or screen without this line overwriting it, and ShowOptionDialog no longer sees an open
  // choice.
  SetAppState(optionPrevState);
  if (optionCallbackMethod) {
    const ScriptCallback callback = optionCallbackMethod;
    // Emptied before the call, because the callback may open a new choice that stores its own
    // function here; clearing afterwards would lose it.
    optionCallbackMethod = {};
    CallWithChoice(callback, option);
  }
}

void CustomQuestsUi::CloseOptionDialog() {
  // None stands for no choice to close, so a second call does nothing. Closing this way gives no
  // answer: the script's callback is not called.
  if (optionPrevState == GameStateId::None) return;
  UnbindOptionButtons();
  SetAppState(optionPrevState);
  optionPrevState = GameStateId::None;
}

// ---- Sight stone.

void CustomQuestsUi::CompleteSightStone() {
  // Flag and callback are both cleared before the call, so a callback that opens the next sight
  // stone dialog keeps the values it sets.
  sightStoneDialogShowing = false;
  if (!sightStoneCallbackMethod) return;
  const ScriptCallback callback = sightStoneCallbackMethod;
  sightStoneCallbackMethod = {};
  callback.Call({});
}

// ---- The tic and the drawing.

void CustomQuestsUi::UpdateTic() {
  // Story pages run whatever the application state. The item screen and the other state tested
  // below hold back everything after that: bubbles, the sight stone's end and the treasure dialog.
  if (storyShowing) {
    if (CustomQuestsStoryDialog* story = storyDialog.get()) story->UpdateTic();
  }
  const GameStateId state = AppState();
  if (state == S::PlayItemScreen || state == S::PlayZidaRaderEdit) return;
  if (state != S::SightstoneCharacterDialog) {
    // Walks a copy, newest first, because a bubble that finishes during its tic releases its
    // dialog and changes the in-use list.
    const std::vector<NpcDialogPtr> inUse = npcDialogsInUse;
    for (auto it = inUse.rbegin(); it != inUse.rend(); ++it) {
      if (NPCDialogBubble* bubble = (*it)->dialogBubble.get()) bubble->UpdateTic();
    }
  }
  // The sight stone's end is seen by polling: the first tic that gets here in another state counts
  // as closed. Going to the item screen returns above, so completion waits until that screen is
  // left.
  if (sightStoneDialogShowing && state != S::SightstoneCharacterDialog) CompleteSightStone();
  if (treasureDialog && treasureDialog->showing) {
    if (OpenTreasureDialog* dialog = treasureDialog->openTreasureDialog.get()) dialog->UpdateTic();
  }
}

void CustomQuestsUi::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  const GameStateId state = AppState();
  if (state != S::PlayItemScreen && state != S::PlayZidaRaderEdit) {
    for (const NpcDialogPtr& d : npcDialogsInUse) {
      NPCDialogBubble* bubble = d->dialogBubble.get();
      const Character* npc = d->npc.get();
      // A dialog whose character is gone is skipped but stays in use; drawing never releases one.
      if (!bubble || !npc) continue;
      // Set again at each draw from the character's last drawn position, so the bubble follows a
      // moving speaker. AdvanceDialog sets it only once for each line.
      bubble->SetNPCMouthPosition(npc->lastDrawX + npc->mouthOffsetX, npc->lastDrawY + npc->mouthOffsetY);
      const int x = npc->lastDrawX + d->offsetX;
      const int y = BubbleY(npc->lastDrawY, d->offsetY, d->align, bubble->lineCount());
      bubble->Draw(r, x, y);
    }
  }
  if (treasureDialog && treasureDialog->showing) {
    if (OpenTreasureDialog* dialog = treasureDialog->openTreasureDialog.get())
      dialog->Draw(r, r.width / 2, r.height / 2);
  }
}

void CustomQuestsUi::LateDraw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  // The story has its own pass apart from Draw and does not look at the application state. The
  // dialog gets the centre of the grid: 40, 20 on a grid of 80 by 40.
  if (!storyShowing) return;
  if (CustomQuestsStoryDialog* story = storyDialog.get()) story->Draw(r, r.width / 2, r.height / 2);
}

void CustomQuestsUi::OnQuestProgress(const std::shared_ptr<Data::CustomQuestInstance>& quest,
                                     int32_t initialProgress) {
  RewardProgressCardManager* cards = RewardProgressCardManager::singleton();
  if (!cards || !quest) return;
  // A title that is missing or empty falls back to the status, then to an empty text. The fallback
  // is a temporary, so the whole expression yields a new string, and the const reference keeps it
  // alive to the end of the method.
  const std::u16string& description = quest->progressTitle && !quest->progressTitle->empty()
                                          ? *quest->progressTitle
                                          : quest->status.value_or(u"");
  RewardProgressCard* card =
      cards->SetupQuest(quest->customQuestId.value_or(u""), nullptr, initialProgress,
                        std::min(quest->progress, quest->target), quest->target, description, 0);
  if (card && quest->progress >= quest->target) card->LevelUpAnim();
}

// ---- The script members.

void CustomQuestsUi::CollectRuneweaveMembers(RuneweaveMembers& m) {
  m.AddFunction(u"ShowNPCDialog", this, &CustomQuestsUi::ShowNPCDialogFn);
  m.AddFunction(u"CreateNPCDialog", this, &CustomQuestsUi::CreateNPCDialogFn);
  m.AddFunction(u"ClearAll", this, &CustomQuestsUi::ClearAllFn);
  m.AddFunction(u"ShowOptionDialog", this, &CustomQuestsUi::ShowOptionDialogFn);
  m.AddFunction(u"CloseOptionDialog", this, &CustomQuestsUi::CloseOptionDialogFn);
  m.AddFunction(u"ShowSightStoneDialog", this, &CustomQuestsUi::ShowSightStoneDialogFn);
  m.AddFunction(u"ShowInventory", this, &CustomQuestsUi::ShowInventoryFn);
  m.AddFunction(u"IsInventoryOpen", this, &CustomQuestsUi::IsInventoryOpenFn);
  m.AddFunction(u"ShowStoryDialog", this, &CustomQuestsUi::ShowStoryDialogFn);
  m.AddFunction(u"ShowWorkshop", this, &CustomQuestsUi::ShowWorkshopFn);
  m.AddFunction(u"ShowQuestScreen", this, &CustomQuestsUi::ShowQuestScreenFn);
  m.AddFunction(u"ShowFissureStone", this, &CustomQuestsUi::ShowFissureStoneFn);
  m.AddFunction(u"OpenTreasure", this, &CustomQuestsUi::OpenTreasureFn);
  m.AddGetter(u"isItemFoundDialogShowing", this, &CustomQuestsUi::GetIsItemFoundDialogShowing);
}

Value CustomQuestsUi::ShowNPCDialogFn(ValueList& args, Runeweave::InvocationContext& ctx) {
  const NpcDialogPtr d = CreateDialog(args, u"ShowNPCDialog");
  // Drops the target, so that SetDialogText finds the text at index 0. A call with the target
  // alone gives an empty list here, and SetDialogText then fails it.
  ValueList text(args.begin() + 1, args.end());
  SetDialogText(*d, text);
  if (args.size() > 2) SetDialogComplete(*d, args, ctx, 2);
  // The callback has to be set before this. With an empty array as text the dialog completes at
  // once, so the callback runs and the dialog is back in the pool before the script gets its
  // return value.
  AdvanceDialog(*d);
  return d->rwDialog ? Value(d->rwDialog->Target()) : Value();
}

Value CustomQuestsUi::CreateNPCDialogFn(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  // The dialog counts as in use from here on, though it has no line yet; the script gives it one
  // with SetText and Show.
  const NpcDialogPtr d = CreateDialog(args, u"ShowNPCDialog");
  return d->rwDialog ? Value(d->rwDialog->Target()) : Value();
}

Value CustomQuestsUi::ClearAllFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  ClearAll();
  const RWScriptableObject* own = GetComponent<RWScriptableObject>();
  return own ? Value(own->Target()) : Value();
}

Value CustomQuestsUi::ShowOptionDialogFn(ValueList& args, Runeweave::InvocationContext& ctx) {
  // Not-texts show their text form.
  const std::u16string text = args.empty() ? std::u16string() : TextFrom(args[0]);
  const std::u16string option1 = args.size() > 1 ? TextFrom(args[1]) : std::u16string();
  std::optional<std::u16string> option2;
  std::size_t callbackAt = 2;
  // Only a string in third place is a second option; anything else there must be the callback.
  // ("Go?", "Yes", f) has f at 2, and ("Go?", "Yes", "No", f) has it at 3.
  if (args.size() > 2 && args[2].IsString()) {
    option2 = TextFrom(args[2]);
    callbackAt = 3;
  }
  ScriptCallback callback;
  if (args.size() > callbackAt) {
    callback = ScriptCallback(args[callbackAt], ctx);
    // Tested before the dialog opens, so a wrong argument leaves the game state and any earlier
    // callback untouched.
    if (!callback) {
      throw std::invalid_argument("Argument " + std::to_string(callbackAt) +
                                  " expected a function but was something else.");
    }
  }
  // Stored only when the choice really opened. If the script gave no function, this empties the
  // member, so an older callback can't answer the new choice.
  if (ShowOptionDialog(text, option1, option2)) optionCallbackMethod = callback;
  return Value();
}

Value CustomQuestsUi::CloseOptionDialogFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  CloseOptionDialog();
  return Value();
}

Value CustomQuestsUi::ShowSightStoneDialogFn(ValueList& args, Runeweave::InvocationContext& ctx) {
  RWScriptableObject* scriptable = args.empty() ? nullptr : RWScriptableObject::From(args[0]);
  Character* character = scriptable ? scriptable->GetComponent<Character>() : nullptr;
  if (!character) ScriptArgs::Fail(u"ShowSightStoneDialog needs a character as its target.");
  if (args.size() > 1) {
    ScriptCallback callback(args[1], ctx);
    // Thrown before the flag and the game state change, so a bad callback opens nothing.
    if (!callback) throw std::invalid_argument("Argument 1 expected a function but received something else.");
    sightStoneCallbackMethod = callback;
  }
  sightStoneDialogShowing = true;
  if (GameStates* game = GameStates::Singleton()) game->ShowSightstoneCharacter(character);
  return Value();
}

Value CustomQuestsUi::ShowInventoryFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  SetAppState(S::PlayItemScreen);
  return Value();
}

Value CustomQuestsUi::IsInventoryOpenFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  const GameStateId state = AppState();
  // Both item screen states count as open, though ShowInventory itself only switches to
  // PlayItemScreen.
  return Value(state == S::ItemScreen || state == S::PlayItemScreen);
}

Value CustomQuestsUi::ShowStoryDialogFn(ValueList& args, Runeweave::InvocationContext& ctx) {
  ScriptCallback ended;
  ScriptCallback page;
  if (args.size() >= 2) {
    ended = ScriptCallback(args[1], ctx);
    // A second argument, when given, must be a function. The third is not tested: anything but a
    // function there just means no callback for the pages.
    if (!ended) {
      throw Runeweave::Runtime::RuntimeException(ctx, u"Invalid callback for ShowStoryDialog.",
                                                 Runeweave::RuneweaveException::Level::Error);
    }
  }
  if (args.size() >= 3) page = ScriptCallback(args[2], ctx);
  // Both callbacks are assigned on each call, with empty functions when none were given, so those
  // of an earlier story can't fire for this one.
  storyEndedCallback = ended ? std::function<void()>([ended] { ended.Call({}); }) : std::function<void()>();
  storyIndexChangedCallback = page ? std::function<void()>([this, page] {
    // storyIndex is read when the callback fires and not when it is made, so each page reports its
    // own number.
    const Value index[] = {Value(storyIndex)};
    page.Call(index);
  })
                                   : std::function<void()>();
  if (!args.empty()) {
    const Value& pages = args[0];
    if (pages.IsObject() && Runeweave::Types::DataTypes::IsArray(pages)) {
      for (const Value& v : pages.AsObject<Runeweave::RuneweaveArray>()->Items()) {
        AddStoryPage(v.IsString() ? v.AsString() : Runeweave::Types::DataTypes::TextOf(v));
      }
    } else if (!pages.IsNull()) {
      AddStoryPage(pages.IsString() ? pages.AsString() : Runeweave::Types::DataTypes::TextOf(pages));
    }
  }
  StartStory();
  return Value();
}

Value CustomQuestsUi::ShowWorkshopFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  SetAppState(S::WorkstationScreen);
  return Value();
}

Value CustomQuestsUi::ShowQuestScreenFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  SetAppState(S::CustomQuests);
  return Value();
}

Value CustomQuestsUi::ShowFissureStoneFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  // The fissure view is part of the workstation screen, so the state switches to that screen
  // before it is told which view to show.
  SetAppState(S::WorkstationScreen);
  if (GameStates* game = GameStates::Singleton()) {
    if (WorkstationScreen* screen = game->workstationScreen.get()) screen->ShowFissureScreen();
  }
  return Value();
}

Value CustomQuestsUi::OpenTreasureFn(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  RWScriptableObject* scriptable = args.empty() ? nullptr : RWScriptableObject::From(args[0]);
  TreasureItem* treasure = scriptable ? scriptable->GetComponent<TreasureItem>() : nullptr;
  if (!treasure) ScriptArgs::Fail(u"OpenTreasure needs a treasure item as its target.");
  // There is no script object before Start or after OnDestroy, and the script then gets an empty
  // value.
  if (!treasureDialog) return Value();
  // Clear comes before Setup and before the script adds its callback, so the rewards gathered from
  // here on belong to this treasure. Nothing is shown yet; the script calls Show on the returned
  // object.
  treasureDialog->Clear();
  if (OpenTreasureDialog* dialog = treasureDialog->openTreasureDialog.get()) dialog->Setup(treasure, false);
  return Value(Runeweave::Ref<Runeweave::RuneweaveObject>(treasureDialog.get()));
}

Value CustomQuestsUi::GetIsItemFoundDialogShowing() {
  const SequentialPopupManager* popups = SequentialPopupManager::singleton();
  const ItemFoundDialog* dialog = popups ? popups->itemFoundDialog.get() : nullptr;
  // A missing popup manager or dialog reads as false, so scripts can poll this at any time.
  return Value(dialog && dialog->IsShowing());
}

}  // namespace glyphrun
