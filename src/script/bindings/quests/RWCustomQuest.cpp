// A board quest's functions and its waits.
#include "script/bindings/quests/RWCustomQuest.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <exception>

#include "actors/Hero.h"
#include "actors/OuroborosWeapon.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "foundation/records/QuestStats.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/audio/SfxController.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWNativeObject.h"
#include "script/expose/RWScriptableObject.h"
#include "script/bindings/quests/RWLevel.h"
#include "script/runtime/Machine.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveArray.h"
#include "ui/SequentialPopupManager.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/items/ItemFoundDialog.h"

namespace glyphrun {

using Runeweave::Value;

// The scope takes its name from the definition's scriptName, or "CustomQuest" when the instance,
// its definition or that name is missing. The base is built before the members, so questInstance
// is still intact when the name is read and is moved into `quest` only afterwards.
RWCustomQuest::RWCustomQuest(std::shared_ptr<Data::CustomQuestInstance> questInstance, CustomQuestsController* board)
    : RuneweaveObject(questInstance && questInstance->def.get() && questInstance->def->scriptName
                          ? *questInstance->def->scriptName
                          : std::u16string(u"CustomQuest"),
                      nullptr),
      quest(std::move(questInstance)),
      controller(board) {
  const GameStates* game = GameStates::Singleton();
  // The hero is taken once, at construction. Without a game or a hero at that moment the script's
  // `hero` is declared with an empty value, and nothing here fills it in later.
  if (game && game->hero) hero = game->hero->rwObject();
  Declare(u"hero", hero);
  // Declared empty so that the name exists in the scope from the start; SetLevel gives it its
  // value.
  Declare(u"level", Value());
  // The quest is both the source of the functions and the scope that receives them, so a script
  // calls Complete() or Wait() by bare name.
  RWScriptableObject::Bind(*this, *this);
}

RWCustomQuest::~RWCustomQuest() {
  // The dialog's handler sees the quest gone; the dialog itself is left to the main thread.
  *self_ = nullptr;
}

// Waits are dropped along with the rest because their parameters are script values and may hold
// objects too. With the list empty, an Update that comes later returns at once.
void RWCustomQuest::Unbind() {
  executable = nullptr;
  level_ = Value();
  hero = Value();
  rewardDialogCallback = {};
  waitCallbacks.clear();
  ClearReferences();
}

// Level() reads the field and the script reads the variable, so the two must change together.
// Setting just one would leave C++ and the script with different levels.
void RWCustomQuest::SetLevel(Value level) {
  level_ = level;
  SetVariable(u"level", level_);
}

void RWCustomQuest::Update() {
  if (waitCallbacks.empty()) return;
  // Timers are in seconds. A wait of 0.5 with frames of 0.2 goes 0.3, 0.1, -0.1 and fires on the
  // third frame; a wait of 0 fires the first time it is visited.
  const float elapsed = engine::Time::deltaTime();
  // From the last to the first; a callback may add waits (counted from the next frame) or
  // clear them, so the index is checked against the list each step.
  for (std::size_t i = waitCallbacks.size(); i-- > 0;) {
    if (i >= waitCallbacks.size()) continue;
    waitCallbacks[i].timer -= elapsed;
    if (waitCallbacks[i].timer > 0) continue;
    // A copy, since the callback may call Wait or ClearWaits and so reallocate or empty the list
    // while its parameters are in use. The id is also needed after the call.
    const WaitCallback due = waitCallbacks[i];
    // A call that fails (a missing function among them) is reported once and dropped: left in
    // place it would fail again every frame and keep the older waits from ever firing.
    if (executable) {
      // The callback was stored as text and becomes an Id only now, so a name that cannot be
      // called shows up here and not in Wait. Without an executable the due wait is removed with
      // no call.
      try {
        (void)executable->Execute(Runeweave::Id(due.callback), due.parameters, nullptr, false);
      } catch (const std::exception& e) {
        if (Runeweave::Machine* machine = executable->machine) machine->HandleException(e);
      }
    }
    // The entry is looked up again by id because the callback may have changed the list. If it
    // called ClearWaits there is no match and nothing is erased.
    for (std::size_t k = 0; k < waitCallbacks.size(); ++k) {
      if (waitCallbacks[k].id == due.id) {
        waitCallbacks.erase(waitCallbacks.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
    }
    // Keeps the walk inside a list that shrank. If the wait at index 4 of five clears them all, i
    // drops from 4 to 0 and the loop ends.
    if (i > waitCallbacks.size()) i = waitCallbacks.size();
  }
}

// May be called with no dialog held, as CollectItem does before each new hold. Both handles are
// reset even when the dialog itself is already gone.
void RWCustomQuest::ReleaseRewardDialog() {
  if (ItemFoundDialog* dialog = rewardDialog_.get()) {
    dialog->mode = ItemFoundDialog::DialogMode::Normal;
    dialog->OnDone.Unsubscribe(rewardDialogDone_);
  }
  rewardDialog_ = {};
  rewardDialogDone_ = {};
}

void RWCustomQuest::OnRewardDialogDone() {
  ReleaseRewardDialog();
  // The callback is copied out and the field cleared before the call. A callback that calls
  // CollectItem again stores a new callback and takes the dialog again, and clearing afterwards
  // would wipe that out.
  const ScriptCallback callback = rewardDialogCallback;
  rewardDialogCallback = {};
  callback.Call({});
}

std::u16string RWCustomQuest::SanitizeUGCString(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    // One code unit replaces one code unit, so the length stays the same; no other character is
    // touched.
    if (c == u'"') c = u'\uFF02';
  }
  return out;
}

namespace {

// Goes through the script's own string conversion, so numbers and other non-string values are
// accepted wherever a text is expected.
std::u16string TextOf(const Value& v) {
  return std::u16string(Runeweave::Types::DataTypes::ToString(v).AsString());
}

// A location object's record, or the record of a location id.
std::shared_ptr<Data::Quest> LocationOf(const Value& v) {
  // Casting a null object gives null, so strings and other plain values fall through to the checks
  // below.
  if (auto* native = dynamic_cast<RWNativeObject<Data::Quest>*>(v.ObjectOrNull())) {
    if (Data::Quest* record = native->Source()) {
      QuestController* quests = QuestController::singleton();
      if (quests && record->id) {
        // The quest controller's shared record with the same id and level is preferred, so that
        // changes made through the result reach the record the game uses.
        if (auto found = quests->GetQuestByIdAndDifficulty(*record->id, record->level)) return found;
      }
      // The native object gives just a raw pointer, which cannot be shared. Callers get a copy
      // they own, and changes to it do not reach the script's record.
      return std::make_shared<Data::Quest>(*record);
    }
    return nullptr;
  }
  if (v.IsString()) {
    QuestController* quests = QuestController::singleton();
    return quests ? quests->GetQuestById(v.AsString()) : nullptr;
  }
  // Any other value gives null. Callers decide what that means: IsAvailable answers false, while
  // UnlockQuest and RemoveQuest fail.
  return nullptr;
}

}  // namespace

Value RWCustomQuest::Complete(Args& /*a*/, Ctx& /*c*/) {
  return Value(controller && quest && controller->Complete(quest));
}

Value RWCustomQuest::Abandon(Args& /*a*/, Ctx& /*c*/) {
  if (controller && quest) {
    controller->AbandonQuest(quest);
    controller->MarkScreenDirty();
  }
  return Value();
}

Value RWCustomQuest::GetStatus(Args& /*a*/, Ctx& /*c*/) {
  // An unset status gives an empty value, which a script can tell apart from a status set to an
  // empty text.
  return quest && quest->status ? Value(*quest->status) : Value();
}

Value RWCustomQuest::SetStatus(Args& a, Ctx& /*c*/) {
  if (!quest) return Value();
  const std::u16string status = SanitizeUGCString(TextOf(a.empty() ? Value() : a[0]));
  // With a board the change goes through it; without one the text is written straight to the
  // record. SetProgressTitle, UpdateProgress and MarkSeen follow the same pattern.
  if (controller) {
    controller->SetStatus(quest, status);
  } else {
    quest->status = status;
  }
  return Value();
}

Value RWCustomQuest::SetProgressTitle(Args& a, Ctx& /*c*/) {
  if (!quest) return Value();
  const std::u16string title = SanitizeUGCString(TextOf(a.empty() ? Value() : a[0]));
  if (controller) {
    controller->SetProgressTitle(quest, title);
  } else {
    quest->progressTitle = title;
  }
  return Value();
}

Value RWCustomQuest::SetActions(Args& a, Ctx& /*c*/) {
  if (!quest) return Value();
  // The new actions replace the old ones, so a call without arguments leaves the list empty. Order
  // and duplicates are kept as given.
  quest->actions.clear();
  for (const Value& v : a) {
    // A function is stored as the text its ToString gives, so the record holds plain strings and
    // no script objects.
    quest->actions.push_back(SanitizeUGCString(v.IsFunction() ? v.AsFunction()->ToString() : TextOf(v)));
  }
  if (controller) controller->MarkScreenDirty();
  return Value();
}

Value RWCustomQuest::ClearActions(Args& /*a*/, Ctx& /*c*/) {
  if (quest) quest->actions.clear();
  if (controller) controller->MarkScreenDirty();
  return Value();
}

Value RWCustomQuest::UpdateProgress(Args& a, Ctx& /*c*/) {
  if (!quest) return Value();
  using Runeweave::Types::DataTypes;
  // Stays unset in the two-argument form, so the board can tell "no previous value given" from a
  // previous value of 0.
  std::optional<int32_t> previous;
  int32_t progress = 0;
  int32_t target = 0;
  // Two arguments are progress and target; three put the previous value first, so
  // UpdateProgress(3, 5, 10) means from 3 to 5 out of 10. Any other number of arguments changes
  // nothing.
  if (a.size() == 2) {
    progress = DataTypes::ToInt(a[0]);
    target = DataTypes::ToInt(a[1]);
  } else if (a.size() == 3) {
    previous = DataTypes::ToInt(a[0]);
    progress = DataTypes::ToInt(a[1]);
    target = DataTypes::ToInt(a[2]);
  } else {
    return Value();
  }
  if (controller) {
    controller->UpdateProgress(quest, progress, target, previous);
  } else {
    // Progress is capped at the target: 12 of 10 is stored as 10 of 10. There is no lower bound,
    // and the previous value has no use on this path.
    quest->progress = std::min(progress, target);
    quest->target = target;
  }
  return Value();
}

// MarkSeen(false) clears the mark, while MarkSeen() and MarkSeen(false, 1) both set it.
Value RWCustomQuest::MarkSeen(Args& a, Ctx& /*c*/) {
  // The flag counts only as the sole argument.
  const bool seen = a.size() == 1 && a[0].IsBool() ? a[0].AsBool() : true;
  if (controller && quest) {
    controller->SetSeen(quest, seen);
  } else if (quest) {
    quest->seen = seen;
  }
  return Value();
}

// Takes an item or an item id, then an optional whole count, then an optional function to run when
// the item-found dialog closes. The item goes to the player through AddItemFromPickup, and the
// dialog's OnDone leads back to OnRewardDialogDone.
Value RWCustomQuest::CollectItem(Args& a, Ctx& c) {
  // The code after each Fail uses the value just checked, so it relies on Fail not returning.
  if (a.empty()) ScriptArgs::Fail(u"CollectItem must receive an Item parameter.");
  Item* item = nullptr;
  if (a[0].IsString()) {
    // Passes on the id alone, so that the count and the callback are not taken for arguments of
    // NewItem.
    Args idOnly{a[0]};
    item = RWLevel::NewItem(idOnly);
  } else if (RWScriptableObject* scriptable = RWScriptableObject::From(a[0])) {
    item = scriptable->GetComponent<Item>();
  }
  std::size_t callbackAt = 1;
  // The item may still be null here, since that is checked further down. The item's own count
  // applies unless the script gives one.
  int32_t count = item ? item->count : 1;
  // The count moves the callback along: in CollectItem(id, 3, f) the function is argument 2, in
  // CollectItem(id, f) it is argument 1.
  if (ScriptArgs::IsInt(a, 1)) {
    count = a[1].AsInt();
    callbackAt = 2;
  }
  if (!item) ScriptArgs::Fail(u"CollectItem did not receive a valid item.");
  // A value in the callback's place must be a function. The check comes before anything is stored,
  // so a refused call leaves an earlier callback and its dialog as they were.
  if (a.size() > callbackAt) {
    ScriptCallback callback(a[callbackAt], c);
    if (!callback) {
      // An item made here for the call goes with it.
      if (a[0].IsString()) engine::World::Get().Destroy(&item->gameObject());
      ScriptArgs::Fail(u"CollectItem argument " + engine::Utf8ToUtf16(std::to_string(callbackAt)) +
                       u" expected a function but received something else.");
    }
    rewardDialogCallback = callback;
  }
  // Ends an earlier hold first; otherwise this quest would be subscribed to the dialog twice and
  // lose the older subscription's token.
  ReleaseRewardDialog();
  const SequentialPopupManager* popups = SequentialPopupManager::singleton();
  if (ItemFoundDialog* dialog = popups ? popups->itemFoundDialog.get() : nullptr) {
    rewardDialog_ = engine::Handle<ItemFoundDialog>(dialog);
    const std::weak_ptr<RWCustomQuest*> self = self_;
    const engine::Handle<ItemFoundDialog> shown(dialog);
    // The handler needs its own subscription to remove itself, but that exists only once Subscribe
    // has returned. The shared box is captured empty and filled right after.
    auto token = std::make_shared<engine::Subscription>();
    // A quest gone before the dialog closes leaves the dialog as it found it and lets go.
    rewardDialogDone_ = dialog->OnDone.Subscribe([self, shown, token] {
      const std::shared_ptr<RWCustomQuest*> owner = self.lock();
      if (owner && *owner) {
        (*owner)->OnRewardDialogDone();
      } else if (ItemFoundDialog* d = shown.get()) {
        d->mode = ItemFoundDialog::DialogMode::Normal;
        d->OnDone.Unsubscribe(*token);
      }
    });
    *token = rewardDialogDone_;
    // Mode and subscription are in place before AddItemFromPickup runs, so whatever the pickup
    // does with the dialog already finds this quest's hold.
    dialog->mode = ItemFoundDialog::DialogMode::CustomQuest;
  }
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(u"pickup_success");
  GameStates* game = GameStates::Singleton();
  Item* held = game ? game->AddItemFromPickup(item, count, false) : nullptr;
  // Without an item-found dialog there is nothing to wait for.
  if (!rewardDialog_) OnRewardDialogDone();
  // The script gets the item AddItemFromPickup returned, which need not be the one passed in, or
  // an empty value if there is none. When no dialog was held, the callback has already run by now.
  return held ? held->rwObject() : Value();
}

Value RWCustomQuest::Wait(Args& a, Ctx& /*c*/) {
  WaitCallback wait;
  // Both cases of the conditional give a temporary, and binding it to a const reference keeps it
  // alive to the end of the function.
  const Value& callback = a.empty() ? Value() : a[0];
  wait.callback = callback.IsFunction() ? callback.AsFunction()->ToString() : TextOf(callback);
  // Scripts give milliseconds and the timer counts seconds: 1500 becomes 1.5. Without a second
  // argument the wait is 0 and due at once.
  wait.timer = static_cast<float>(a.size() > 1 ? Runeweave::Types::DataTypes::ToInt(a[1]) : 0) / 1000.0f;
  if (a.size() > 2) {
    auto* array = dynamic_cast<Runeweave::RuneweaveArray*>(a[2].ObjectOrNull());
    if (!array) ScriptArgs::Fail(u"Invalid callback parameters: array expected");
    // The elements are copied into the wait, so adding to or removing from the script's array
    // later does not change the call.
    for (const Value& v : array->Items()) wait.parameters.push_back(v);
  }
  // A refused wait takes no id.
  wait.id = nextWaitId_;
  // Adding as unsigned lets the counter wrap from 2147483647 to -2147483648, where a signed
  // addition would be undefined behaviour.
  nextWaitId_ = static_cast<int32_t>(static_cast<uint32_t>(nextWaitId_) + 1u);
  waitCallbacks.push_back(std::move(wait));
  return Value(waitCallbacks.back().id);
}

Value RWCustomQuest::ClearWaits(Args& /*a*/, Ctx& /*c*/) {
  waitCallbacks.clear();
  // Returns the quest itself, so a script can chain another call onto it.
  return Value(Runeweave::Ref<RuneweaveObject>(this));
}

Value RWCustomQuest::IsAvailable(Args& a, Ctx& /*c*/) {
  if (a.empty()) ScriptArgs::Fail(u"IsAvailable requires a quest id or object");
  const auto location = LocationOf(a[0]);
  const QuestController* quests = QuestController::singleton();
  // An unknown location or a missing quest controller gives false, not an error.
  return Value(location && quests && quests->IsAvailable(location));
}

Value RWCustomQuest::UnlockQuest(Args& a, Ctx& /*c*/) {
  if (a.empty()) ScriptArgs::Fail(u"UnlockQuest requires a quest id or object");
  const auto location = LocationOf(a[0]);
  QuestController* quests = QuestController::singleton();
  // Everything is checked before the first change, so a bad argument cannot leave a quest half
  // unlocked. The calls below then make it available and reset its complete, seen and played
  // marks.
  if (!location || !location->id || !quests) ScriptArgs::Fail(u"Invalid quest");
  quests->MakeAvailable(location);
  quests->MarkAsIncomplete(*location->id);
  quests->MarkAsUnseen(*location->id);
  quests->MarkAsUnplayed(*location->id);
  return Value();
}

Value RWCustomQuest::RemoveQuest(Args& a, Ctx& /*c*/) {
  if (a.empty()) ScriptArgs::Fail(u"RemoveQuest requires a quest id or object");
  const auto location = LocationOf(a[0]);
  if (!location || !location->id) ScriptArgs::Fail(u"Invalid quest");
  if (QuestController* quests = QuestController::singleton()) quests->MakeUnavailable(location);
  return Value();
}

Value RWCustomQuest::SetCooldown(Args& a, Ctx& /*c*/) {
  // Without whole seconds, the board's default (a negative length stands for it).
  if (controller && quest) controller->SetCooldown(quest, ScriptArgs::IsInt(a, 0) ? a[0].AsInt() : -1);
  return Value();
}

Value RWCustomQuest::ClearCooldown(Args& /*a*/, Ctx& /*c*/) {
  // A length of 0 is distinct from the negative one that SetCooldown passes to ask for the
  // default.
  if (controller && quest) controller->SetCooldown(quest, 0);
  return Value();
}

namespace {

// A location record written by a script; "\\n" stands for a line break.
std::shared_ptr<Data::Quest> ReadLocation(std::u16string_view text) {
  // Parsing may throw on bad text. MakeAvailable turns that into its "Invalid quest" failure, and
  // CreateQuest passes the parser's message on to the script.
  return std::make_shared<Data::Quest>(Data::Quest::FromString(ScriptArgs::WithLineBreaks(text)));
}

}  // namespace

Value RWCustomQuest::MakeAvailable(Args& a, Ctx& /*c*/) {
  if (a.empty()) ScriptArgs::Fail(u"MakeAvailable requires a quest id or object");
  std::shared_ptr<Data::Quest> location;
  // A string here is the text of a whole location record, parsed on the spot; it is not looked up
  // as an id the way UnlockQuest does it.
  if (a[0].IsString()) {
    try {
      location = ReadLocation(a[0].AsString());
    } catch (const std::exception&) {
      location = nullptr;
    }
    if (location && controller) controller->KeepLocation(location);
  } else {
    location = LocationOf(a[0]);
  }
  QuestController* quests = QuestController::singleton();
  if (!location || !location->id || !quests) ScriptArgs::Fail(u"Invalid quest");
  quests->MakeAvailable(location);
  return location->rwObject();
}

Value RWCustomQuest::CreateQuest(Args& a, Ctx& /*c*/) {
  std::shared_ptr<Data::Quest> location;
  try {
    location = ReadLocation(a.empty() ? std::u16string_view() : Runeweave::Types::DataTypes::ToString(a[0]).AsString());
  } catch (const std::exception& e) {
    ScriptArgs::Fail(engine::Utf8ToUtf16(e.what()));
  }
  // A sequel takes from its root each value it leaves unset and keeps the ones it sets itself.
  if (location->sequel) {
    const QuestController* quests = QuestController::singleton();
    const std::shared_ptr<Data::Quest> root = quests ? quests->GetQuestById(*location->sequel) : nullptr;
    if (root) {
      location->sequelRoot = root;
      // The triggers stay the new record's own.
      auto triggers = location->triggers;
      location->CopyUnsetValuesFrom(*root);
      location->triggers = std::move(triggers);
    } else {
      // A missing root is only logged; the record is still made, with just its own values.
      Utils::LogError(u"Quest is a sequel with id " + *location->sequel + u", but the root quest was not found.");
    }
  }
  location->isCustomQuest = true;
  // The binding object does not own its record: the board keeps the made ones.
  if (controller) controller->KeepLocation(location);
  return location->rwObject();
}

Value RWCustomQuest::GoToLocation(Args& a, Ctx& /*c*/) {
  if (a.empty() || !(a[0].IsString() || dynamic_cast<RWNativeObject<Data::Quest>*>(a[0].ObjectOrNull())))
    ScriptArgs::Fail(u"Invalid location passed to GoToLocation.");
  QuestController* quests = QuestController::singleton();
  std::shared_ptr<Data::Quest> location = LocationOf(a[0]);
  if (a[0].IsString()) {
    if (!location) ScriptArgs::Fail(u"Quest \"" + std::u16string(a[0].AsString()) + u"\" does not exist.");
    const std::u16string id(a[0].AsString());
    int32_t difficulty = 0;
    // A whole number as second argument picks the difficulty directly and skips the search through
    // the farm's statistics.
    if (ScriptArgs::IsInt(a, 1)) {
      difficulty = a[1].AsInt();
    } else {
      // The highest star level from 3 up whose farm runs took any time on average.
      OfflineFarmController* farm = OfflineFarmController::singleton();
      // With a star level of 5, no statistics at 5, an average time of 0.4 at 4 (rounds to 0) and
      // 31 at 3, the result is 3. If no level qualifies, the difficulty stays 0.
      for (int32_t level = quests ? quests->GetStarDifficultyForQuest(id) : 0; farm && level >= 3; --level) {
        const auto stats = farm->GetStatsForQuest(id, level, false);
        if (stats && std::nearbyint(stats->averageTime) > 0) {
          difficulty = level;
          break;
        }
      }
    }
    // Replaces the record found by id alone with the one for the chosen difficulty. If there is
    // none, the function returns below without starting anything.
    location = quests ? quests->GetQuestByIdAndDifficulty(id, difficulty) : nullptr;
  }
  if (!location) return Value();
  GameStates* game = GameStates::Singleton();
  // The word may be argument 1 or 2, since a difficulty can stand before it: GoToLocation(id,
  // "ouroboros") and GoToLocation(id, 5, "ouroboros") both count.
  const auto isOuroboros = [&a](std::size_t i) { return ScriptArgs::IsString(a, i) && a[i].AsString() == u"ouroboros"; };
  if (isOuroboros(1) || isOuroboros(2)) {
    // Set before the screen is asked for, so the quest to replay is already chosen when it opens.
    // This path does not call StartQuest itself.
    OuroborosWeapon::questToReplay = location;
    if (game) game->ShowSoulstoneScreen(SoulstoneScreen::Type::OuroborosStone, GameStates::State::OuroborosPlayTransition);
    SoulstoneScreen::hideStopButton = true;
    return Value();
  }
  if (game) game->StartQuest(location, true, true);
  return Value();
}

Value RWCustomQuest::SetFlag(Args& a, Ctx& /*c*/) {
  if (a.empty()) return Value();
  // Without a boolean second argument the flag is turned on; SetFlag(name, false) turns it off.
  ProgressFlags::SetFlag(TextOf(a[0]), ScriptArgs::IsBool(a, 1) ? a[1].AsBool() : true);
  return Value();
}

Value RWCustomQuest::GetFlag(Args& a, Ctx& /*c*/) {
  // The name is converted just as in SetFlag, so a number used as a name reaches the same flag in
  // both. Without a name the answer is false.
  return Value(!a.empty() && ProgressFlags::GetFlag(TextOf(a[0])));
}

// These strings are the names scripts call, so changing one breaks the scripts that use it. A new
// script function needs an entry here as well as its method.
void RWCustomQuest::CollectRuneweaveMembers(RuneweaveMembers& m) {
  m.AddFunction(u"Complete", this, &RWCustomQuest::Complete);
  m.AddFunction(u"Abandon", this, &RWCustomQuest::Abandon);
  m.AddFunction(u"GetStatus", this, &RWCustomQuest::GetStatus);
  m.AddFunction(u"SetStatus", this, &RWCustomQuest::SetStatus);
  m.AddFunction(u"SetProgressTitle", this, &RWCustomQuest::SetProgressTitle);
  m.AddFunction(u"SetActions", this, &RWCustomQuest::SetActions);
  m.AddFunction(u"ClearActions", this, &RWCustomQuest::ClearActions);
  m.AddFunction(u"UpdateProgress", this, &RWCustomQuest::UpdateProgress);
  m.AddFunction(u"MarkSeen", this, &RWCustomQuest::MarkSeen);
  m.AddFunction(u"CollectItem", this, &RWCustomQuest::CollectItem);
  m.AddFunction(u"Wait", this, &RWCustomQuest::Wait);
  m.AddFunction(u"ClearWaits", this, &RWCustomQuest::ClearWaits);
  m.AddFunction(u"IsAvailable", this, &RWCustomQuest::IsAvailable);
  m.AddFunction(u"UnlockQuest", this, &RWCustomQuest::UnlockQuest);
  m.AddFunction(u"RemoveQuest", this, &RWCustomQuest::RemoveQuest);
  m.AddFunction(u"GoToLocation", this, &RWCustomQuest::GoToLocation);
  m.AddFunction(u"SetCooldown", this, &RWCustomQuest::SetCooldown);
  m.AddFunction(u"ClearCooldown", this, &RWCustomQuest::ClearCooldown);
  m.AddFunction(u"MakeAvailable", this, &RWCustomQuest::MakeAvailable);
  m.AddFunction(u"CreateQuest", this, &RWCustomQuest::CreateQuest);
  // A second script name for the same function; both make the same kind of record.
  m.AddFunction(u"CreateLocation", this, &RWCustomQuest::CreateQuest);
  m.AddFunction(u"SetFlag", this, &RWCustomQuest::SetFlag);
  m.AddFunction(u"GetFlag", this, &RWCustomQuest::GetFlag);
}

}  // namespace glyphrun
