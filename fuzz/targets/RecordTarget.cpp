// Record text: the key lookups, arrays and the object reader over every key the text names,
// then every record type read from the whole text. A malformed value may raise FormatError;
// nothing else may escape.
#include <functional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "foundation/SlimJson.h"
#include "foundation/core/FormatError.h"
#include "foundation/records/Condition.h"
#include "foundation/records/Cost.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Encounter.h"
#include "foundation/records/FlagChanges.h"
#include "foundation/records/ProcGen.h"
#include "foundation/records/Quest.h"
#include "foundation/records/QuestCollection.h"
#include "foundation/records/QuestGroup.h"
#include "foundation/records/QuestSection.h"
#include "foundation/records/QuestStats.h"
#include "foundation/records/Range.h"
#include "foundation/records/StoryBit.h"
#include "foundation/records/SubSectionSpawn.h"
#include "foundation/records/TimeProgress.h"
#include "foundation/records/TreasureDrop.h"
#include "foundation/records/TreasureDropCollection.h"
#include "foundation/records/Trigger.h"
#include "foundation/records/TriggerCondition.h"
#include "foundation/records/WeeklyQuest.h"
#include "items/records/AllTreasureData.h"
#include "items/records/EventReward.h"
#include "items/records/EventRewardCollection.h"
#include "items/records/ItemInTreasure.h"
#include "items/records/Treasure.h"

namespace glyphrun::fuzz {
namespace {

void Guarded(const std::function<void()>& read) {
  try {
    read();
  } catch (const FormatError&) {
    // The documented answer to a malformed value.
  }
}

template <typename R>
void ReadRecord(std::u16string_view text) {
  Guarded([&] { (void)R::FromString(text); });
}

void Lookups(std::u16string_view text, std::u16string_view key) {
  Guarded([&] { (void)SlimJson::Parse(text, key); });
  Guarded([&] { (void)SlimJson::HasKey(text, key); });
  Guarded([&] { (void)SlimJson::ParseInt(text, key, 0); });
  Guarded([&] { (void)SlimJson::ParseLong(text, key, 0); });
  Guarded([&] { (void)SlimJson::ParseFloat(text, key, 0.0f); });
  Guarded([&] { (void)SlimJson::ParseBool(text, key, false); });
  Guarded([&] { (void)SlimJson::ParseDateTime(text, key, engine::DateTime()); });
  Guarded([&] { (void)SlimJson::ParseColor(text, key, engine::Color()); });
  Guarded([&] { (void)SlimJson::ParseArray(text, key); });
  Guarded([&] { (void)SlimJson::ParseArray2D(text, key); });
  Guarded([&] { (void)SlimJson::ParseIntDictionary(text, key); });
  Guarded([&] { (void)SlimJson::ParseObject(text, key); });
  Guarded([&] { (void)SlimJson::ParseDictionary(text, key); });
}

}  // namespace

void Record(std::span<const uint8_t> input) {
  const std::u16string text = Text(input);
  Lookups(text, u"id");
  std::vector<std::u16string> keys;
  Guarded([&] {
    if (auto entries = SlimJson::ParseTopLevel(text)) {
      for (const auto& entry : *entries) {
        if (keys.size() < 4) keys.push_back(entry.first);
        const std::u16string& value = entry.second;
        if (value.size() >= 2 && value.front() == u'[') {
          Guarded([&] { (void)SlimJson::ParseArrayElements(value); });
        }
      }
    }
  });
  for (const std::u16string& key : keys) Lookups(text, key);
  Guarded([&] { (void)SlimJson::ParseObject(text); });
  Guarded([&] { (void)SlimJson::ParseDateTime(text); });

  // One record type per input, chosen by its length: each reader scans the whole text per
  // key, so reading all of them from every input would cost as much as all inputs together,
  // and a mutation in place keeps the type it deepens.
  using namespace Data;
  using Reader = void (*)(std::u16string_view);
  static constexpr Reader READERS[] = {
      &ReadRecord<Quest>,
      &ReadRecord<QuestSection>,
      &ReadRecord<QuestGroup>,
      &ReadRecord<QuestCollection>,
      &ReadRecord<QuestStats>,
      &ReadRecord<SubSectionSpawn>,
      &ReadRecord<ProcGen>,
      &ReadRecord<Encounter>,
      &ReadRecord<Range>,
      &ReadRecord<StoryBit>,
      &ReadRecord<Trigger>,
      &ReadRecord<TriggerCondition>,
      &ReadRecord<Condition>,
      &ReadRecord<FlagChanges>,
      &ReadRecord<TimeProgress>,
      &ReadRecord<Cost>,
      &ReadRecord<Treasure>,
      &ReadRecord<TreasureDrop>,
      &ReadRecord<TreasureDropCollection>,
      &ReadRecord<ItemInTreasure>,
      &ReadRecord<AllTreasureData>,
      &ReadRecord<CustomQuest>,
      &ReadRecord<CustomQuestInstance>,
      &ReadRecord<WeeklyQuest>,
      &ReadRecord<EventReward>,
      &ReadRecord<EventRewardCollection>,
  };
  READERS[input.size() % std::size(READERS)](text);
}

}  // namespace glyphrun::fuzz
