// The record text readers: outer-level key lookup and its quirks, value extraction, the
// array splitter, typed lookups with their errors, dates and the object reader.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/core/FormatError.h"

namespace glyphrun {

// Checks the reading side of SlimJson on literal records, from raw key lookup through typed
// values, arrays and dates to whole object trees. The fixture gathers log lines through a
// listener, so a test can tell a reported fallback from a silent one. Tables of cases put the
// offending text into the failure message. The date test also changes process-wide state, namely
// the clock, a debug switch and its text stream, and puts each back before it ends. Fruit and its
// name table exist for the enum lookups.
enum class Fruit { None, Apple, Pear };
// A specialization has to stand in a namespace that encloses its template, so this one and Fruit
// come before the unnamed namespace.
template <>
struct EnumNames<Fruit> {
  static constexpr std::pair<Fruit, std::u16string_view> entries[] = {
      {Fruit::None, u"None"}, {Fruit::Apple, u"Apple"}, {Fruit::Pear, u"Pear"}};
};

namespace {

using Texts = std::vector<std::u16string>;

class SlimJsonReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The listener captures this, so TearDown has to replace it before the fixture is destroyed.
    engine::Log::SetListener([this](engine::LogSeverity, std::string_view t) { log.emplace_back(t); });
  }
  void TearDown() override { engine::Log::SetListener({}); }
  std::vector<std::string> log;
};

TEST_F(SlimJsonReaderTest, KeyLookupAtTheOuterLevelAfterABoundary) {
  struct Case {
    std::u16string_view record;
    std::u16string_view key;
    // Empty when the lookup gives no value, either because the key is not found or because its
    // value does not end.
    std::optional<std::u16string> raw;
  };
  // In {a:{b:1},b:2} the inner b lies one level deeper and is passed over, giving 2. In the "[x"
  // case the quoted bracket raises the level, so b no longer counts as outer. Extracting a value
  // does respect quotes: {q:"}"} comes back whole. Quotes around an entire value are dropped, and
  // a line feed before the closing brace stays in it.
  const Case cases[] = {
      {u"{a:{b:1},b:2}", u"b", u"2"},
      {u"{xa:1}", u"a", std::nullopt},
      {u"{x:1,\na:2}", u"a", u"2"},
      {u"{x:1,\r\na:3}", u"a", u"3"},
      {u"{s:\"[x\",b:1}", u"b", std::nullopt},  // brackets inside quotes still count
      {u"{a:5\n}", u"a", u"5\n"},
      {u"{a:\"x, y\",b:1}", u"a", u"x, y"},
      {u"{a:[[1,2],[3]],b:1}", u"a", u"[[1,2],[3]]"},
      {u"{a:{q:\"}\"},b:1}", u"a", u"{q:\"}\"}"},
      {u"{A:1}", u"a", std::nullopt},
      {u"{a:x y z}", u"a", u"x y z"},
      {u"{a:,}", u"a", u","},  // the first character always belongs to the value
      {u"{a:1", u"a", std::nullopt},
      {u"{a:{b:1", u"a", std::nullopt},
      {u"{a:1}", u"a:1", std::nullopt},
      {u"", u"a", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlimJson::Parse(c.record, c.key), c.raw) << engine::U8(c.record);
  }
  // With a third argument an absent key gives that text instead of an empty optional.
  EXPECT_EQ(SlimJson::Parse(u"{a:1}", u"z", u"dflt"), u"dflt");
  EXPECT_TRUE(SlimJson::HasKey(u"{a:1}", u"a"));
  EXPECT_FALSE(SlimJson::HasKey(u"{a:1}", u"b"));
}

TEST_F(SlimJsonReaderTest, UnfinishedValuesAreLoggedAndGiveNothing) {
  // A nested value without its closing brace falls back to the caller's 9 and logs one line, while
  // a quote left open throws.
  EXPECT_EQ(SlimJson::ParseInt(u"{a:{b:1", u"a", 9), 9);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Failed to parse sjson. {a:{b:1");
  EXPECT_THROW((void)SlimJson::Parse(u"{a:\"xyz}", u"a"), FormatError);
}

TEST_F(SlimJsonReaderTest, TypedLookups) {
  // One record serves all typed lookups. The spaces and capitals in " TRUE " are deliberate input,
  // since the bool reader has to accept them.
  const std::u16string_view r =
      u"{i:42,n:null,l:9000000000,f:1.5,e:1E+10,t: TRUE ,fa:false,c:#FF0000,bad:yes,fr:Pear}";
  EXPECT_EQ(SlimJson::ParseInt(r, u"i", 0), 42);
  // ParseInt treats the text null like an absent key and gives the default 7. ParseLong throws on
  // the same field, so the two are not interchangeable for records that hold null.
  EXPECT_EQ(SlimJson::ParseInt(r, u"n", 7), 7);
  EXPECT_EQ(SlimJson::ParseInt(r, u"absent", 7), 7);
  EXPECT_THROW((void)SlimJson::ParseLong(r, u"n", 7), FormatError);
  // 9000000000 is above the int32_t maximum of 2147483647, and the reader has to throw rather than
  // wrap. ParseLong reads the same text.
  EXPECT_THROW((void)SlimJson::ParseInt(r, u"l", 0), FormatError);
  EXPECT_EQ(SlimJson::ParseLong(r, u"l", 0), 9000000000);
  EXPECT_EQ(SlimJson::ParseFloat(r, u"f", 0), 1.5f);
  EXPECT_EQ(SlimJson::ParseFloat(r, u"e", 0), 1e10f);
  EXPECT_TRUE(SlimJson::ParseBool(r, u"t", false));
  EXPECT_FALSE(SlimJson::ParseBool(r, u"fa", true));
  EXPECT_TRUE(SlimJson::ParseBool(r, u"absent", true));
  EXPECT_THROW((void)SlimJson::ParseBool(r, u"bad", false), FormatError);
  const engine::Color red = SlimJson::ParseColor(r, u"c");
  EXPECT_EQ(red.r, 1.0f);
  EXPECT_EQ(red.g, 0.0f);
  // An unreadable color gives the default, unlike an unreadable bool or enum, which throws.
  EXPECT_EQ(SlimJson::ParseColor(r, u"bad", engine::Color(0, 0, 1)).b, 1.0f);
  EXPECT_EQ(SlimJson::ParseColor(r, u"absent").g, 1.0f);
  EXPECT_EQ(SlimJson::ParseEnum<Fruit>(r, u"fr"), Fruit::Pear);
  EXPECT_EQ(SlimJson::ParseEnum<Fruit>(r, u"absent"), Fruit::None);
  EXPECT_THROW((void)SlimJson::ParseEnum<Fruit>(r, u"bad"), FormatError);
  // The callback gets the raw text "42", whose length is 2, and its return type becomes the type
  // of the lookup.
  EXPECT_EQ(SlimJson::Parse(r, u"i", [](const std::u16string& s) { return s.size(); }), 2u);
  EXPECT_EQ(SlimJson::Parse(r, u"absent", [](const std::u16string& s) { return s.size(); }), 0u);
}

TEST_F(SlimJsonReaderTest, ArraySplitting) {
  struct Case {
    std::u16string_view array;
    Texts elements;
  };
  // Whitespace before an element is dropped and a space after it stays, so "[ x , y ]" gives "x "
  // and "y ". A closing quote ends its element at once, so the space before the comma in the "a"
  // ,"b" case yields an extra empty element. A trailing comma adds nothing, but two commas in a
  // row do. An element whose quote stays open is left out, and those before it are kept.
  const Case cases[] = {
      {u"[x,y]", {u"x", u"y"}},
      {u"[\n\tx,\n\ty\n]", {u"x", u"y"}},
      {u"[]", {}},
      {u"[ ]", {}},
      {u"[x,]", {u"x"}},
      {u"[[1,2],[3]]", {u"[1,2]", u"[3]"}},
      {u"[{a:1,b:[2,3]},{c:4}]", {u"{a:1,b:[2,3]}", u"{c:4}"}},
      {u"[\"a,b\",c]", {u"a,b", u"c"}},
      {u"[\"a\" ,\"b\"]", {u"a", u"", u"b"}},
      {u"[ x , y ]", {u"x ", u"y "}},
      {u"[a,,b]", {u"a", u"", u"b"}},
      {u"[\"open,x]", {}},
      {u"[a,\"open]", {u"a"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlimJson::ParseArrayElements(c.array), c.elements) << engine::U8(c.array);
  }
  EXPECT_EQ(SlimJson::ParseArray(u"{a:[1,2],b:3}", u"a"), (Texts{u"1", u"2"}));
  // An absent key gives an empty optional, which callers can tell from an empty list. ParseArray2D
  // throws in that case instead.
  EXPECT_EQ(SlimJson::ParseArray(u"{b:3}", u"a"), std::nullopt);
  EXPECT_EQ(SlimJson::ParseArray(u"{a:[1,2]}", u"a", [](const std::u16string& s) { return s + u"!"; }),
            (Texts{u"1!", u"2!"}));
  EXPECT_EQ(SlimJson::ParseEnumArray<Fruit>(u"{a:[Apple,Pear]}", u"a"),
            (std::vector<Fruit>{Fruit::Apple, Fruit::Pear}));
  EXPECT_EQ(SlimJson::ParseArray2D(u"{g:[[a,b],[c]]}", u"g"), (std::vector<Texts>{{u"a", u"b"}, {u"c"}}));
  EXPECT_THROW((void)SlimJson::ParseArray2D(u"{}", u"g"), FormatError);
}

TEST_F(SlimJsonReaderTest, Dates) {
  // Eight digits are read as year, month, day. The slash forms put the month first, with or
  // without leading zeros and time.
  EXPECT_EQ(SlimJson::ParseDateTime(u"20240615"), engine::DateTime::FromParts(2024, 6, 15));
  EXPECT_EQ(SlimJson::ParseDateTime(u"06/15/2024 13:45:07"),
            engine::DateTime::FromParts(2024, 6, 15, 13, 45, 7));
  EXPECT_EQ(SlimJson::ParseDateTime(u"6/5/2024"), engine::DateTime::FromParts(2024, 6, 5));
  EXPECT_EQ(SlimJson::ParseDateTime(u"2024-06-15T08:00:00"), engine::DateTime::FromParts(2024, 6, 15, 8));
  EXPECT_EQ(SlimJson::ParseDateTime(u"06/15/2024 1:05:00 PM"),
            engine::DateTime::FromParts(2024, 6, 15, 13, 5));
  // Each text breaks one rule: month 13 in digits, seven digits instead of eight, month 13 before
  // the first slash, a day February lacks, and no date at all.
  for (auto bad : {u"20241315", u"2024061", u"13/01/2024 00:00:00", u"02/30/2024", u"yesterday", u""}) {
    EXPECT_THROW((void)SlimJson::ParseDateTime(bad), FormatError) << engine::U8(bad);
  }
  // the writer's form reads back to the same second
  const engine::DateTime when = engine::DateTime::FromParts(1999, 12, 31, 23, 59, 58);
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"d", when);
  EXPECT_EQ(SlimJson::ParseDateTime(SlimJson::EndSerialization(), u"d"), when);

  // An absent key without a default gives the local time, so the clock is faked to make that value
  // predictable.
  engine::FakeClock& clock = engine::Clock::UseFake();
  clock.SetLocalNow(engine::DateTime::FromParts(2030, 1, 2));
  EXPECT_EQ(SlimJson::ParseDateTime(u"{x:1}", u"d"), engine::DateTime::FromParts(2030, 1, 2));
  EXPECT_EQ(SlimJson::ParseDateTime(u"{x:1}", u"d", when), when);
  // While the switch is on, a keyed date lookup adds its key, raw value and result to
  // debugDateTimeStream. Turning it off right after the call keeps the stream to one entry.
  SlimJson::DEBUG_DATETIME_PARSING = true;
  (void)SlimJson::ParseDateTime(u"{d:20310101}", u"d", when);
  SlimJson::DEBUG_DATETIME_PARSING = false;
  EXPECT_EQ(SlimJson::debugDateTimeStream,
            u"DateTime parsing:\n**key=d, value=20310101, parsed=01/01/2031 00:00:00\n");
  // The stream is static and was compared as a whole, so its heading is put back for whoever uses
  // it next.
  SlimJson::debugDateTimeStream = u"DateTime parsing:\n";
  engine::Clock::Reset();
  // Two lookups above missed d, yet only one line may be logged.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Failed to parse DateTime with key d in sjson string {x:1}");
}

TEST_F(SlimJsonReaderTest, ObjectReader) {
  const SlimValue v =
      SlimJson::ParseObject(u"{a:{},b:1,c:[1, x ,\"5\"],d:\" q \",e:null,f:True,g:-7,h: ,i:1.5}");
  ASSERT_TRUE(v.IsMap());
  const SlimMap& m = v.AsMap();
  ASSERT_EQ(m.size(), 9u);
  EXPECT_TRUE(m.Find(u"a")->IsMap());
  EXPECT_EQ(*m.Find(u"b"), SlimValue(1));
  // Quotes do not keep digits as text: "5" becomes the integer 5. The bare x keeps its trailing
  // space, as in the array splitter.
  EXPECT_EQ(*m.Find(u"c"), SlimValue(SlimList{SlimValue(1), SlimValue(u"x "), SlimValue(5)}));
  EXPECT_EQ(*m.Find(u"d"), SlimValue(u" q "));
  EXPECT_TRUE(m.Find(u"e")->IsNull());
  EXPECT_EQ(*m.Find(u"f"), SlimValue(true));
  EXPECT_EQ(*m.Find(u"g"), SlimValue(-7));
  EXPECT_EQ(*m.Find(u"h"), SlimValue(u""));
  // Only whole numbers become numbers here. 1.5 stays text.
  EXPECT_EQ(*m.Find(u"i"), SlimValue(u"1.5"));
  EXPECT_EQ(SlimJson::ParseObject(u"[1,2,]"), SlimValue(SlimList{SlimValue(1), SlimValue(2)}));
  EXPECT_EQ(SlimJson::ParseObject(u"{a:1,b:2}", u"b"), SlimValue(2));
  // A missing key reads as a null value, so this form cannot tell it from a key that holds null.
  EXPECT_TRUE(SlimJson::ParseObject(u"{a:1}", u"z").IsNull());

  const auto ints = SlimJson::ParseIntDictionary(u"{m:{a:1,b:\"7\",c:null}}", u"m");
  ASSERT_TRUE(ints.has_value());
  // The pairs come in the order of the record. A quoted 7 counts as a number and null as 0.
  EXPECT_EQ(*ints, (std::vector<std::pair<std::u16string, int32_t>>{{u"a", 1}, {u"b", 7}, {u"c", 0}}));
  EXPECT_EQ(SlimJson::ParseIntDictionary(u"{x:1}", u"m"), std::nullopt);
  // A key that is absent gives an empty optional, but one that holds something other than a map
  // throws.
  EXPECT_THROW((void)SlimJson::ParseIntDictionary(u"{m:[1]}", u"m"), FormatError);
  EXPECT_EQ(SlimJson::ParseDictionary(u"{x:1}", u"m"), std::nullopt);
  // Written out with try and catch because the message is checked too, and FAIL covers the case
  // where nothing is thrown.
  try {
    (void)SlimJson::ParseDictionary(u"{m:1}", u"m");
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "Key \"m\" is not a dictionary");
  }
}

TEST_F(SlimJsonReaderTest, ObjectReaderFaults) {
  // Positions count from 0 and tell where the reader stopped. In {a 1} the key runs to the end of
  // the text looking for a colon, hence 5, the length. In {a:"1" b:2} the value closes at 5, the
  // space at 6 is skipped, and the b at 7 is reported.
  const std::pair<std::u16string_view, const char*> cases[] = {
      {u"{:1}", "Expected key at 1"}, {u"{a 1}", "Expected ':' at 5"},
      {u"{a:1", "Expected '}' at 4"}, {u"{a:\"1\" b:2}", "Expected '}' at 7"},
      {u"[1", "Expected ']' at 2"},   {u"[\"1\" 2]", "Expected ']' at 5"},
      {u"[", "Expected ']' at 1"},
  };
  for (const auto& [text, message] : cases) {
    try {
      (void)SlimJson::ParseObject(text);
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << engine::U8(text);
    } catch (const FormatError& e) {
      EXPECT_STREQ(e.what(), message) << engine::U8(text);
    }
  }
  // A repeated key is an error for the object reader; neither value silently wins.
  EXPECT_THROW((void)SlimJson::ParseObject(u"{a:1,a:2}"), FormatError);
  EXPECT_THROW((void)SlimJson::ParseObject(u"{a:\"open}"), FormatError);
}

}  // namespace
}  // namespace glyphrun
