// A location record's members as scripts see them: id, level and name, the camera limit, and
// marking it incomplete, unplayed or unseen in the quest records.
#include "foundation/records/Quest.h"
#include "game/quests/QuestController.h"
#include "script/bindings/objects/RWNativeObject.h"
#include "script/bindings/ui/UiValues.h"

namespace glyphrun {

using Runeweave::Value;

namespace {

// Marks the record's id in the quest records; true either way.
template <class F>
RuneweaveMembers::Function Mark(Data::Quest* quest, F mark) {
  return [quest, mark](Runeweave::ValueList&, Runeweave::InvocationContext&) {
    if (QuestController* quests = QuestController::singleton()) mark(*quests, quest->id.value_or(u""));
    return Value(true);
  };
}

}  // namespace

void NativeMembers<Data::Quest>::Collect(Data::Quest& record, RuneweaveMembers& m) {
  Data::Quest* quest = &record;
  m.functions.push_back({u"MarkIncompleted", Mark(quest, [](QuestController& q, const std::u16string& id) {
                           q.MarkAsIncomplete(id);
                         })});
  m.functions.push_back({u"MarkUnplayed", Mark(quest, [](QuestController& q, const std::u16string& id) {
                           q.MarkAsUnplayed(id);
                         })});
  m.functions.push_back({u"MarkUnseen", Mark(quest, [](QuestController& q, const std::u16string& id) {
                           q.MarkAsUnseen(id);
                         })});
  m.getters.push_back({u"id", [quest] { return quest->id ? Value(*quest->id) : Value(); }});
  m.getters.push_back({u"level", [quest] { return Value(quest->level); }});
  m.getters.push_back({u"name", [quest] {
                         const auto& name = quest->Name();
                         return name ? Value(*name) : Value();
                       }});
  m.getters.push_back({u"cameraLimitSection", [quest] { return Value(quest->cameraLimitSection); }});
  m.setters.push_back(
      {u"cameraLimitSection", [quest](const Value& v) { quest->cameraLimitSection = UiValues::Int(v); }});
}

}  // namespace glyphrun
