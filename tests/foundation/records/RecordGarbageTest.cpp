// Garbage given to the record readers ends in the reader's error (FormatError) or in a
// record of defaults: never a crash, a hang or a deep recursion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/FormatError.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/QuestCollection.h"
#include "foundation/records/QuestStats.h"
#include "foundation/records/RecordTestSupport.h"
#include "foundation/records/WeeklyQuest.h"
#include "items/records/AllTreasureData.h"
#include "items/records/EventRewardCollection.h"

namespace glyphrun::Data {
namespace {

// Hands every text from Garbage to the FromString of each record type under test and accepts two
// endings, a returned record or a FormatError. FeedGarbage catches nothing else, so another kind
// of exception leaves the helper and fails the test. What a returned record holds is not compared
// with anything.
std::vector<std::u16string> Garbage() {
  // 65,536 opening brackets, used bare and as the value of quests and of data. A reader that
  // called itself once per bracket would need that many stack frames.
  const std::u16string large(1 << 16, u'[');
  return {
      u"",
      u"{",
      u"}",
      u"{quests:[{id:a,encounters:[{id:b",
      u"{sections:[{subSection:{subSection:{",
      u"{id:\"open",
      u"{data:{a:1,a:2}}",
      u"{data:{a:\"x}}",
      u"{f:[{id:a,items:[{id:\"b]}]}",
      u"]]]}}}{{{[[[",
      u"{treasures:[[[[[[[[]]]]]]]]}",
      u"{\"\":\"\",:,::,,}",
      std::u16string{u'\uFFFF', char16_t(0xD800), u'{', u'i', u'd', u':', char16_t(0xDC00), u'}'},
      large,
      u"{quests:" + large + u"}",
      u"{data:" + large + u"}",
      std::u16string(1 << 16, u'a'),
  };
}

template <class R>
void FeedGarbage(const char* name) {
  for (const auto& text : Garbage()) {
    // Only the first 40 code units are traced, which keeps a failure message short for the texts
    // of 65,536 units and more.
    SCOPED_TRACE(std::string(name) + ": " + engine::Utf16ToUtf8(text.substr(0, 40)));
    try {
      const R record = R::FromString(text);
      (void)record;
    } catch (const FormatError&) {
      // the reader's error for a malformed value
    }
  }
}

TEST(RecordGarbageTest, ReadersEndInAnErrorOrDefaults) {
  // Holds the log listener while all the readers run; the errors it gathers are not checked.
  testing::LogCapture log;
  FeedGarbage<QuestCollection>("QuestCollection");
  FeedGarbage<Quest>("Quest");
  FeedGarbage<QuestSection>("QuestSection");
  FeedGarbage<QuestStats>("QuestStats");
  FeedGarbage<Trigger>("Trigger");
  FeedGarbage<AllTreasureData>("AllTreasureData");
  FeedGarbage<CustomQuest>("CustomQuest");
  FeedGarbage<CustomQuestInstance>("CustomQuestInstance");
  FeedGarbage<WeeklyQuest>("WeeklyQuest");
  FeedGarbage<EventRewardCollection>("EventRewardCollection");
}

}  // namespace
}  // namespace glyphrun::Data
