// A location record's members as scripts see them: id, level and name, the camera limit, and
// marking it incomplete, unplayed or unseen in the quest records.
#include <string_view>

#include "foundation/records/Quest.h"
#include "game/quests/QuestController.h"
#include "script/expose/RWNativeObject.h"
#include "script/expose/UiValues.h"

namespace glyphrun {

using Runeweave::Value;

namespace {

// Marks the record's id in the quest records; true either way.
template <void (QuestController::*MARK)(std::u16string_view)>
Value Mark(Data::Quest& quest, Runeweave::ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  if (QuestController* quests = QuestController::singleton())
    (quests->*MARK)(quest.id ? std::u16string_view(*quest.id) : std::u16string_view());
  return Value(true);
}

}  // namespace

NativeMemberTable<Data::Quest> NativeMembers<Data::Quest>::Table() {
  NativeMemberTable<Data::Quest> m;
  m.AddFunction(u"MarkIncompleted", &Mark<&QuestController::MarkAsIncomplete>)
      .AddFunction(u"MarkUnplayed", &Mark<&QuestController::MarkAsUnplayed>)
      .AddFunction(u"MarkUnseen", &Mark<&QuestController::MarkAsUnseen>)
      .AddGetter(u"id", [](Data::Quest& q) { return q.id ? Value(*q.id) : Value(); })
      .AddGetter(u"level", [](Data::Quest& q) { return Value(q.level); })
      .AddGetter(u"name",
                 [](Data::Quest& q) {
                   const auto& name = q.Name();
                   return name ? Value(*name) : Value();
                 })
      .AddGetter(u"cameraLimitSection", [](Data::Quest& q) { return Value(q.cameraLimitSection); })
      .AddSetter(u"cameraLimitSection",
                 [](Data::Quest& q, const Value& v) { q.cameraLimitSection = UiValues::Int(v); });
  return m;
}

}  // namespace glyphrun
