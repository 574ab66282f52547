// A board quest's functions and its waits.
#include "script/bindings/quests/RWCustomQuest.h"

#include <exception>

#include "actors/Hero.h"
#include "content/CustomQuestsController.h"
#include "engine/Time.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/audio/SfxController.h"
#include "script/bindings/ScriptArgs.h"
#include "script/bindings/objects/RWNativeObject.h"
#include "script/bindings/objects/RWScriptableObject.h"
#include "script/runtime/Machine.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveArray.h"

namespace glyphrun {

using Runeweave::Value;

RWCustomQuest::RWCustomQuest(std::shared_ptr<Data::CustomQuestInstance> questInstance, CustomQuestsController* board)
    : RuneweaveObject(questInstance && questInstance->def.get() && questInstance->def->scriptName
                          ? *questInstance->def->scriptName
                          : std::u16string(u"CustomQuest"),
                      nullptr),
      quest(std::move(questInstance)),
      controller(board) {
  const GameStates* game = GameStates::Singleton();
  if (game && game->hero) hero = game->hero->rwObject();
  Declare(u"hero", hero);
  Declare(u"level", Value());
  RWScriptableObject::Bind(*this, *this);
}

void RWCustomQuest::SetLevel(Value level) {
  level_ = level;
  SetVariable(u"level", level_);
}

void RWCustomQuest::Update() {
  if (waitCallbacks.empty()) return;
  const float elapsed = engine::Time::deltaTime();
  // From the last to the first; a callback may add waits (counted from the next frame) or
  // clear them, so the index is checked against the list each step.
  for (std::size_t i = waitCallbacks.size(); i-- > 0;) {
    if (i >= waitCallbacks.size()) continue;
    waitCallbacks[i].timer -= elapsed;
    if (waitCallbacks[i].timer > 0) continue;
    const WaitCallback due = waitCallbacks[i];
    // A call that fails (a missing function among them) is reported once and dropped: left in
    // place it would fail again every frame and keep the older waits from ever firing.
    if (executable) {
      try {
        (void)executable->Execute(Runeweave::Id(due.callback), due.parameters, nullptr, false);
      } catch (const std::exception& e) {
        if (Runeweave::Machine* machine = executable->machine) machine->HandleException(e);
      }
    }
    for (std::size_t k = 0; k < waitCallbacks.size(); ++k) {
      if (waitCallbacks[k].id == due.id) {
        waitCallbacks.erase(waitCallbacks.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
    }
    if (i > waitCallbacks.size()) i = waitCallbacks.size();
  }
}

void RWCustomQuest::OnRewardDialogDone() {
  const ScriptCallback callback = rewardDialogCallback;
  rewardDialogCallback = {};
  callback.Call({});
}

std::u16string RWCustomQuest::SanitizeUGCString(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c == u'"') c = u'\uFF02';
  }
  return out;
}

namespace {

std::u16string TextOf(const Value& v) {
  return std::u16string(Runeweave::Types::DataTypes::ToString(v).AsString());
}

// A location object's record, or the record of a location id.
std::shared_ptr<Data::Quest> LocationOf(const Value& v) {
  if (auto* native = dynamic_cast<RWNativeObject<Data::Quest>*>(v.ObjectOrNull())) {
    if (Data::Quest* record = native->Source()) {
      QuestController* quests = QuestController::singleton();
      if (quests && record->id) {
        if (auto found = quests->GetQuestByIdAndDifficulty(*record->id, record->level)) return found;
      }
      return std::make_shared<Data::Quest>(*record);
    }
    return nullptr;
  }
  if (v.IsString()) {
    QuestController* quests = QuestController::singleton();
    return quests ? quests->GetQuestById(v.AsString()) : nullptr;
  }
  return nullptr;
}

}  // namespace

Value RWCustomQuest::Complete(Args& /*a*/, Ctx& /*c*/) {
  // The board decides; until it keeps quests of its own nothing completes.
  return Value(false);
}

Value RWCustomQuest::Abandon(Args& /*a*/, Ctx& /*c*/) {
  if (controller && quest) controller->AbandonQuest(quest);
  return Value();
}

Value RWCustomQuest::GetStatus(Args& /*a*/, Ctx& /*c*/) {
  return quest && quest->status ? Value(*quest->status) : Value();
}

Value RWCustomQuest::SetStatus(Args& a, Ctx& /*c*/) {
  if (quest) quest->status = SanitizeUGCString(TextOf(a.empty() ? Value() : a[0]));
  return Value();
}

Value RWCustomQuest::SetProgressTitle(Args& a, Ctx& /*c*/) {
  if (quest) quest->progressTitle = SanitizeUGCString(TextOf(a.empty() ? Value() : a[0]));
  return Value();
}

Value RWCustomQuest::SetActions(Args& a, Ctx& /*c*/) {
  if (!quest) return Value();
  quest->actions.clear();
  for (const Value& v : a) {
    quest->actions.push_back(SanitizeUGCString(v.IsFunction() ? v.AsFunction()->ToString() : TextOf(v)));
  }
  return Value();
}

Value RWCustomQuest::ClearActions(Args& /*a*/, Ctx& /*c*/) {
  if (quest) quest->actions.clear();
  return Value();
}

Value RWCustomQuest::UpdateProgress(Args& a, Ctx& /*c*/) {
  if (!quest) return Value();
  if (a.size() == 2) {
    quest->progress = Runeweave::Types::DataTypes::ToInt(a[0]);
    quest->target = Runeweave::Types::DataTypes::ToInt(a[1]);
  } else if (a.size() == 3) {
    quest->progress = Runeweave::Types::DataTypes::ToInt(a[1]);
    quest->target = Runeweave::Types::DataTypes::ToInt(a[2]);
  }
  return Value();
}

Value RWCustomQuest::MarkSeen(Args& a, Ctx& /*c*/) {
  // The flag counts only as the sole argument.
  const bool seen = a.size() == 1 && a[0].IsBool() ? a[0].AsBool() : true;
  if (quest) quest->seen = seen;
  return Value();
}

Value RWCustomQuest::CollectItem(Args& a, Ctx& c) {
  if (a.empty()) ScriptArgs::Fail(u"CollectItem must receive an Item parameter.");
  Item* item = nullptr;
  if (a[0].IsString()) {
    item = ItemFactory::MakeItem(a[0].AsString());
  } else if (RWScriptableObject* scriptable = RWScriptableObject::From(a[0])) {
    item = scriptable->GetComponent<Item>();
  }
  std::size_t callbackAt = 1;
  int32_t count = item ? item->count : 1;
  if (ScriptArgs::IsInt(a, 1)) {
    count = a[1].AsInt();
    callbackAt = 2;
  }
  if (!item) ScriptArgs::Fail(u"CollectItem did not receive a valid item.");
  if (a.size() > callbackAt) {
    ScriptCallback callback(a[callbackAt], c);
    if (!callback) {
      ScriptArgs::Fail(u"CollectItem argument " + engine::Utf8ToUtf16(std::to_string(callbackAt)) +
                       u" expected a function but received something else.");
    }
    rewardDialogCallback = callback;
  }
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(u"pickup_success");
  // Straight into the inventory: the game has no pickup path that offers upgrades yet.
  Inventory* inventory = Inventory::singleton();
  Item* held = inventory ? inventory->AddItem(item, count, true) : nullptr;
  // The item-found dialog closes at once until the game has one.
  OnRewardDialogDone();
  return held ? held->rwObject() : Value();
}

Value RWCustomQuest::Wait(Args& a, Ctx& /*c*/) {
  WaitCallback wait;
  const Value& callback = a.empty() ? Value() : a[0];
  wait.callback = callback.IsFunction() ? callback.AsFunction()->ToString() : TextOf(callback);
  wait.timer = static_cast<float>(a.size() > 1 ? Runeweave::Types::DataTypes::ToInt(a[1]) : 0) / 1000.0f;
  if (a.size() > 2) {
    auto* array = dynamic_cast<Runeweave::RuneweaveArray*>(a[2].ObjectOrNull());
    if (!array) ScriptArgs::Fail(u"Invalid callback parameters: array expected");
    for (const Value& v : array->Items()) wait.parameters.push_back(v);
  }
  // A refused wait takes no id.
  wait.id = nextWaitId_;
  nextWaitId_ = static_cast<int32_t>(static_cast<uint32_t>(nextWaitId_) + 1u);
  waitCallbacks.push_back(std::move(wait));
  return Value(waitCallbacks.back().id);
}

Value RWCustomQuest::ClearWaits(Args& /*a*/, Ctx& /*c*/) {
  waitCallbacks.clear();
  return Value(Runeweave::Ref<RuneweaveObject>(this));
}

Value RWCustomQuest::IsAvailable(Args& a, Ctx& /*c*/) {
  if (a.empty()) ScriptArgs::Fail(u"IsAvailable requires a quest id or object");
  const auto location = LocationOf(a[0]);
  const QuestController* quests = QuestController::singleton();
  return Value(location && quests && quests->IsAvailable(location));
}

Value RWCustomQuest::UnlockQuest(Args& a, Ctx& /*c*/) {
  if (a.empty()) ScriptArgs::Fail(u"UnlockQuest requires a quest id or object");
  const auto location = LocationOf(a[0]);
  QuestController* quests = QuestController::singleton();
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
  if (controller) controller->RemoveQuest(*location->id);
  return Value();
}

Value RWCustomQuest::GoToLocation(Args& a, Ctx& /*c*/) {
  if (a.empty() || !(a[0].IsString() || dynamic_cast<RWNativeObject<Data::Quest>*>(a[0].ObjectOrNull())))
    ScriptArgs::Fail(u"Invalid location passed to GoToLocation.");
  std::shared_ptr<Data::Quest> location = LocationOf(a[0]);
  if (a[0].IsString()) {
    if (!location) ScriptArgs::Fail(u"Quest \"" + std::u16string(a[0].AsString()) + u"\" does not exist.");
    if (ScriptArgs::IsInt(a, 1)) {
      if (QuestController* quests = QuestController::singleton())
        location = quests->GetQuestByIdAndDifficulty(a[0].AsString(), a[1].AsInt());
    }
  }
  GameStates* game = GameStates::Singleton();
  if (location && game) game->StartQuest(location, true, true);
  return Value();
}

Value RWCustomQuest::SetFlag(Args& a, Ctx& /*c*/) {
  if (a.empty()) return Value();
  ProgressFlags::SetFlag(TextOf(a[0]), ScriptArgs::IsBool(a, 1) ? a[1].AsBool() : true);
  return Value();
}

Value RWCustomQuest::GetFlag(Args& a, Ctx& /*c*/) {
  return Value(!a.empty() && ProgressFlags::GetFlag(TextOf(a[0])));
}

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
  m.AddFunction(u"SetFlag", this, &RWCustomQuest::SetFlag);
  m.AddFunction(u"GetFlag", this, &RWCustomQuest::GetFlag);
}

}  // namespace glyphrun
