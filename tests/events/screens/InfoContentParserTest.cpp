// The content entries of news pages and announcements: the order of the tests, the condition
// language, trailing arguments, the start date, safe paths and the sprite preloads.
#include <string>
#include <vector>

#include "EventScreensFixture.h"
#include "events/screens/InfoContentParser.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"

namespace glyphrun::uitest {
namespace {

// Writes each call as one line.
class RecordingAdapter : public IInfoContentAdapter {
 public:
  // In call order, so that a comparison also catches an extra or a missing call.
  std::vector<std::string> calls;
  void AddText(const std::u16string& text, const engine::Color& c) override {
    // The colour is written only when it is not the default, which keeps the expected lines for
    // plain text short.
    calls.push_back("text " + engine::Utf16ToUtf8(text) +
                    (InfoContentParser::IsDefaultColor(c) ? "" : " " + std::to_string(c.r) + "," + std::to_string(c.g)));
  }
  void AddSprite(const std::u16string& path, const std::optional<std::u16string>& eventId) override {
    calls.push_back("sprite " + engine::Utf16ToUtf8(path) + " " + engine::Utf16ToUtf8(eventId.value_or(u"-")));
  }
  void AddTitle(const std::u16string& id) override { calls.push_back("title " + engine::Utf16ToUtf8(id)); }
  void AddCustom(const std::u16string& path) override { calls.push_back("custom " + engine::Utf16ToUtf8(path)); }
  void AddHyperlink(const std::u16string& url, const std::u16string& msg) override {
    calls.push_back("link " + engine::Utf16ToUtf8(url) + " " + engine::Utf16ToUtf8(msg));
  }
  void AddAvailableDate(const EventData* data, const MonthTids& months) override {
    // One entry is enough to tell which month table was passed. Index 1 is January, so the tables
    // are indexed by month number.
    calls.push_back(std::string("date ") + (data ? engine::Utf16ToUtf8(data->id) : "-") + " " +
                    engine::Utf16ToUtf8(months[1]));
  }
};

// Feeds single entries to the parser and compares the adapter calls they cause, while conditions,
// texts and dates are also tested through their own static functions. The schedules, the event's
// part and the language come from the fixture and from statics, so a test sets them before it
// parses.
class InfoContentParserTest : public EventScreensTest {
 protected:
  std::vector<std::string> Parse(std::u16string_view entry, const EventData* data = nullptr) {
    // A new adapter for each entry keeps the calls of earlier cases out of the result.
    RecordingAdapter a;
    InfoContentParser::ParseAndAddEntry(a, data, entry);
    return a.calls;
  }
  using Calls = std::vector<std::string>;
};

TEST_F(InfoContentParserTest, EntriesGoToOneCallInTheirOrder) {
  TableController& trial = Trial();
  const EventData* record = trial.data.get();
  // A condition ends at its colon: without one nothing is added, and with nothing after it an
  // empty text is. Only one condition is taken off, so a second one is shown as text. A link is
  // split at its last colon, which leaves those inside the address alone, and a colour with no
  // text after it stays plain text.
  struct Case {
    std::u16string entry;
    Calls calls;
  } cases[] = {
      {u"", {"text "}},
      {u"?true", {}},
      {u"?false:hello", {}},
      {u"?true:", {"text "}},
      {u"?true:?lang=xx:x", {"text ?lang=xx:x"}},
      {u"sprite:Sprites/UI/Events/LiveReward", {"sprite Sprites/UI/Events/LiveReward trial"}},
      {u"title:tid_x", {"title tid_x"}},
      {u"url:https://example.org/a:b:tid_go", {"link https://example.org/a:b tid_go"}},
      {u"url:app_shop:tid_go", {"link app_shop tid_go"}},
      {u"custom:UI/Events/TextRow", {"custom UI/Events/TextRow"}},
      {u"start_date", {"date trial tid_info_available_jan"}},
      {u"event_begin_date", {"date trial tid_info_event_begin_jan"}},
      {u"color#FF0000 Hello", {"text Hello 1.000000,0.000000"}},
      {u"color#FF0000", {"text color#FF0000"}},
      {u"title:x is plain after the title test", {"title x is plain after the title test"}},
      {u"just words", {"text just words"}},
      // Paths from outside stay inside the assets.
      {u"sprite:/etc/passwd", {}},
      {u"custom:../../secret", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.entry, record), c.calls) << engine::Utf16ToUtf8(c.entry);
  // Without a record the sprite is still added, but with no event id.
  EXPECT_EQ(Parse(u"sprite:Sprites/UI/Events/LiveReward"), (Calls{"sprite Sprites/UI/Events/LiveReward -"}));
}

TEST_F(InfoContentParserTest, ConditionsNegateTheRestAndBindOrLooserThanAnd) {
  // The registry's own controller of the record (its table is not this test's business).
  Build({u"{id:winter,sD:10,sM:12,eD:31,eM:12,sY:2025}"}, {u"{id:winter,na:Winter,re:Events/Rewards/winter}"});
  const EventData* record = registry->FindEventById(u"winter").get();
  BaseEventController2& winter = *registry->GetEventController(u"winter");
  winter.SetPart(2);
  // The language is static. It is set for the lang cases and put back at the end of the test.
  Te::id = u"de";
  // A part test needs a record and a readable number, otherwise it is false. An unknown name, or
  // an operator that lang does not take, is false too. In true|false&false the right side is
  // joined first, giving true or false, which is true; reading from left to right would give
  // false.
  struct Case {
    std::u16string condition;
    bool withRecord;
    bool expected;
  } cases[] = {
      {u"part=2", true, true},      {u"part!2", true, false},     {u"part>1", true, true},
      {u"part<2", true, false},     {u"part=2", false, false},    {u"part=two", true, false},
      {u"part>1e99", true, false},  {u"lang=de", true, true},     {u"!lang=en", true, true},
      {u"lang!de", true, false},    {u"lang>de", true, false},    {u"os=a", true, true},
      {u"colour=red", true, false}, {u"true|false&false", true, true},
      // a|b&c is a or (b and c); !a|b is not (a or b).
      {u"false|true&false", true, false}, {u"false|true&true", true, true},
      {u"!false|true", true, false},      {u"!false|false", true, true},
      {u"!true", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InfoContentParser::EvaluateCondition(c.withRecord ? record : nullptr, c.condition), c.expected)
        << engine::Utf16ToUtf8(c.condition);
  }
  EXPECT_EQ(Parse(u"?lang=de:title:tid_x", record), (Calls{"title tid_x"}));
  EXPECT_EQ(Parse(u"?part=2:", record), (Calls{"text "}));
  // The condition is worked out at each parse from the event's present part, so the same entry
  // disappears once the part moves on.
  winter.SetPart(3);
  EXPECT_EQ(Parse(u"?part=2:", record), Calls{});
  Te::id = u"EN";
}

TEST_F(InfoContentParserTest, TrailingArgumentsAreTranslatedAndAnyFormatIsSafe) {
  // Arguments are taken from the end of the text and may be text ids themselves, as the first case
  // shows. If there are too few for the format, no place is filled, not even {0}. An argument the
  // text has no place for is dropped, and a lone brace is left as it is.
  struct Case {
    std::u16string text;
    std::u16string expected;
  } cases[] = {
      {u"tid_event_rush_time{tid_event_loading}{5}", u"Rush time! Loading/5 today"},
      {u"tid_event_points_bonus{7}", u"+7 points"},
      {u"no arguments", u"no arguments"},
      // Outside text: a broken format or a missing argument shows as written.
      {u"tid_event_rush_time{only}", u"Rush time! {0}/{1} today"},
      {u"a}b{x}", u"a}b"},
      {u"{", u"{"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InfoContentParser::ComposeText(c.text), c.expected) << engine::Utf16ToUtf8(c.text);
  }
}

TEST_F(InfoContentParserTest, StartDateNamesTheMonthAndDayOfTheScheduleStart) {
  TableController& trial = Trial();
  EXPECT_EQ(InfoContentParser::AvailableDateText(trial.data.get(), InfoContentParser::AVAILABLE_MONTH_TIDs),
            u"Comes on December 10.");
  EventData pre = *trial.data;
  // The table holds only trial, so the pre_ record has to find its date through the schedule of
  // the event it precedes.
  pre.id = u"pre_trial";
  EXPECT_EQ(InfoContentParser::AvailableDateText(&pre, InfoContentParser::EVENT_BEGIN_MONTH_TIDs),
            u"Begins on December 10.");
  EventData unknown;
  // With no schedule for the id there is no date to name, and the result is empty, as it is for a
  // null record.
  unknown.id = u"nowhere";
  EXPECT_FALSE(InfoContentParser::AvailableDateText(&unknown, InfoContentParser::AVAILABLE_MONTH_TIDs));
  EXPECT_FALSE(InfoContentParser::AvailableDateText(nullptr, InfoContentParser::AVAILABLE_MONTH_TIDs));
}

TEST_F(InfoContentParserTest, PreloadsEachSpriteOnceAndCallsBackOnce) {
  // What has been preloaded is remembered between tests and would otherwise let this one pass
  // without loading.
  Utils::ResetPreloadsForTests();
  int calls = 0;
  // An empty list calls back before PreloadSprites returns, as no frame runs in between.
  InfoContentParser::PreloadSprites({}, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  calls = 0;
  InfoContentParser::PreloadSprites({u"sprite:Sprites/UI/Events/LiveReward", u"plain",
                                     u"?part=2:sprite:Sprites/UI/Events/Missing",
                                     u"sprite:Sprites/UI/Events/LiveReward"},
                                    [&] { ++calls; });
  // Loading needs frames. The callback must still come although the Missing sprite never loads, so
  // a bad path cannot hold up the page.
  for (int i = 0; i < 20 && calls == 0; ++i) Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Utils::IsAsyncPrefabLoaded("Sprites/UI/Events/LiveReward"));
  EXPECT_FALSE(Utils::IsAsyncPrefabLoaded("Sprites/UI/Events/Missing"));
}

}  // namespace
}  // namespace glyphrun::uitest
