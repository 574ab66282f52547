// The record text writer: the quoting rule, indentation, the array and record-map forms,
// byte for byte, since saves and shipped data are compared as text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/core/LogBudget.h"

namespace glyphrun {
namespace {

// Pins the exact text SlimJson writes for single values, arrays, nested records and maps. Each
// record is built by BeginSerialization, then AddProperty calls, then EndSerialization, which
// hands back the text. Records may be nested, so one can be written while another is still open.
// The layout depends on a static switch, which the fixture sets before and after each test, and on
// CompactScope objects inside the tests. Null input is written in a neutral form and reported, so
// the fixture also gathers log lines.
class SlimJsonWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    SlimJson::identationEnabled = true;
    engine::Log::SetListener([this](engine::LogSeverity, std::string_view t) { log.emplace_back(t); });
  }
  void TearDown() override {
    engine::Log::SetListener({});
    SlimJson::identationEnabled = true;
  }
  std::vector<std::string> log;
};

TEST_F(SlimJsonWriterTest, FirstPropertyFollowsTheBraceLaterOnesStartALine) {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"a", 1);
  SlimJson::AddProperty(u"b", u"x y");
  EXPECT_EQ(SlimJson::EndSerialization(), u"{a:1,\nb:x y}");
}

TEST_F(SlimJsonWriterTest, QuotingRule) {
  struct Case {
    std::u16string_view value;
    // Asks for quotes even around text that is already enclosed in brackets.
    bool force;
    std::u16string_view written;
  };
  // A comma calls for quotes unless matching brackets enclose the whole text: [1,2] stays bare,
  // while [1,2 gets them and [x, having no comma, does not. Spaces at either end need quotes
  // because the reader would otherwise lose or misplace them. A line feed matters inside the text
  // but not as its first character, and an empty text becomes a pair of quotes.
  const Case cases[] = {
      {u"plain", false, u"plain"},   {u" lead", false, u"\" lead\""}, {u"trail ", false, u"\"trail \""},
      {u"a,b", false, u"\"a,b\""},   {u"", false, u"\"\""},           {u"x]", false, u"x]"},
      {u"x:y", false, u"x:y"},       {u"x\"y", false, u"x\"y"},       {u"{a:1,b:2}", false, u"{a:1,b:2}"},
      {u"[1,2]", false, u"[1,2]"},   {u"[1,2", false, u"\"[1,2\""},   {u"a{b", false, u"\"a{b\""},
      {u"a\nb", false, u"\"a\nb\""}, {u"\nab", false, u"\nab"},       {u"[1,2]", true, u"\"[1,2]\""},
      {u"{a}", true, u"\"{a}\""},    {u"[x", false, u"[x"},
  };
  for (const Case& c : cases) {
    std::u16string out;
    SlimJson::AppendWithQuotesIfNeeded(out, c.value, c.force);
    EXPECT_EQ(engine::U8(out), engine::U8(c.written)) << engine::U8(c.value);
  }
}

TEST_F(SlimJsonWriterTest, ValueForms) {
  // While this object lives, properties are separated by a bare comma without a line break.
  SlimJson::CompactScope compact;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"t", true);
  SlimJson::AddProperty(u"f", false);
  SlimJson::AddProperty(u"l", int64_t{637000000000000000});
  SlimJson::AddProperty(u"x", 0.1f);
  SlimJson::AddProperty(u"big", 1e10f);
  SlimJson::AddProperty(u"d", engine::DateTime::FromParts(2024, 6, 15, 13, 45, 0));
  // 0.5 times 255 is 127.5 and is written as 80, which is 128. The alpha of 0.2 does not appear in
  // the text.
  SlimJson::AddProperty(u"c", engine::Color(1.0f, 0.5f, 0.0f, 0.2f));
  // Channels outside 0 to 1 are clamped, so 2.0 gives FF and -1.0 gives 00. 0.2 times 255 is 51,
  // or 33 in hexadecimal.
  SlimJson::AddProperty(u"k", engine::Color(2.0f, -1.0f, 0.2f));
  // The cast gives the null a string type, so the string form of AddProperty is chosen. The value
  // is written as an empty text and logged.
  SlimJson::AddProperty(u"n", static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(SlimJson::EndSerialization(),
            u"{t:True,f:False,l:637000000000000000,x:0.1,big:1E+10,d:06/15/2024 "
            u"13:45:00,c:#FF8000,k:#FF0033,n:\"\"}");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "String property is null for key n. Converting to empty string.");
}

TEST_F(SlimJsonWriterTest, ArrayForms) {
  const std::vector<std::u16string> texts{u"[1,2]", u"a b"};
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"plain", texts);
  // Forcing quotes changes the bracketed element only; "a b" stays bare in both lists.
  SlimJson::AddProperty(u"forced", texts, true);
  SlimJson::AddProperty(u"none", std::vector<int32_t>{});
  SlimJson::AddProperty(u"missing", std::optional<std::vector<int32_t>>());
  EXPECT_EQ(SlimJson::EndSerialization(),
            u"{plain:[\n\t[1,2],\n\ta b\n],\nforced:[\n\t\"[1,2]\",\n\ta b\n],\nnone:[],\nmissing:[]}");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Array property is null for key missing. Converting to an empty array.");

  // Opened only now, so the record above keeps its line breaks and the one below is written on one
  // line.
  SlimJson::CompactScope compact;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"a", 1);
  SlimJson::AddProperty(u"b", std::vector<std::u16string>{u"x", u"y"});
  EXPECT_EQ(SlimJson::EndSerialization(), u"{a:1,b:[x,y]}");
}

// A record written from inside the array writer takes its indentation.
struct Item {
  std::u16string id;
  int32_t lv;
  [[nodiscard]] std::u16string ToString() const {
    // This may run while an outer record is still open. Begin and End therefore have to pair up,
    // with End closing the innermost record and leaving the outer one to continue.
    SlimJson::BeginSerialization();
    SlimJson::AddProperty(u"id", id);
    SlimJson::AddProperty(u"lv", lv);
    return SlimJson::EndSerialization();
  }
};

TEST_F(SlimJsonWriterTest, RecordsInsideAnArrayAreIndentedWithIt) {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"items", std::vector<Item>{{u"sword", 3}, {u"shield", 1}});
  // The tab before lv comes from the array around it: line breaks inside a nested record carry the
  // outer indentation.
  EXPECT_EQ(SlimJson::EndSerialization(), u"{items:[\n\t{id:sword,\n\tlv:3},\n\t{id:shield,\n\tlv:1}\n]}");

  // A nested record added as a text is embedded bare with its own line breaks.
  const std::u16string inner = Item{u"axe", 2}.ToString();
  // The inner record was finished before this one began, so no tab is added to its second line.
  // Its enclosing braces also spare it the quotes that its comma would call for.
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"item", inner);
  EXPECT_EQ(SlimJson::EndSerialization(), u"{item:{id:axe,\nlv:2}}");
}

TEST_F(SlimJsonWriterTest, RecordMapFormEscapesLeafValues) {
  SlimMap inner;
  (void)inner.Add(u"deep", SlimValue(7));
  SlimMap map;
  (void)map.Add(u"a", SlimValue(u"x,y:{z}\\"));
  (void)map.Add(u"in", SlimValue(inner));
  (void)map.Add(u"list", SlimValue(SlimList{SlimValue(u"[q]"), SlimValue(2)}));
  (void)map.Add(u"n", SlimValue());
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"data", map);
  const std::u16string text = SlimJson::EndSerialization();
  // Text directly in a map has its commas, colons, braces and backslashes escaped by a backslash.
  // List elements are quoted instead, since a bare [q] would read back as a list.
  EXPECT_EQ(
      text,
      u"{data:{\n\na:x\\,y\\:\\{z\\}\\\\,\nin:{\n\ndeep:7\n},\nlist:[\n\t\"[q]\",\n\t2\n],\nn:null\n}}");
  // and the object reader takes it back
  const auto back = SlimJson::ParseDictionary(text, u"data");
  ASSERT_TRUE(back.has_value());
  // Comparing the whole map shows that text, numbers, null, the list and the inner map all keep
  // their type on the way back.
  EXPECT_EQ(*back, map);
}

TEST_F(SlimJsonWriterTest, EndingWithoutARecordIsACallerError) {
  // A missing Begin is a mistake in the calling code, not in a text, so it is a std::logic_error
  // and not a FormatError.
  EXPECT_THROW((void)SlimJson::EndSerialization(), std::logic_error);
  EXPECT_THROW(SlimJson::AddProperty(u"a", 1), std::logic_error);
}

TEST_F(SlimJsonWriterTest, OutsideTextLosesOnlyWhatBreaksARecord) {
  EXPECT_EQ(SlimJson::SanitizeOutsideText(u"Zoë \"the\" {great}: [one], ok"), u"Zoë the great one, ok");
  // A sanitized name can no longer pose as a later key.
  SlimJson::BeginSerialization();
  // The colon and brace are removed, leaving "x, lv99 ". The comma and the trailing space make the
  // writer quote it, which is why the space survives below.
  SlimJson::AddProperty(u"name", SlimJson::SanitizeOutsideText(u"x, lv:99 }"));
  SlimJson::AddProperty(u"lv", 1);
  const std::u16string text = SlimJson::EndSerialization();
  // Without the removal, the lookup could take the 99 inside the name for the value of lv.
  EXPECT_EQ(SlimJson::ParseInt(text, u"lv", 0), 1);
  EXPECT_EQ(SlimJson::Parse(text, u"name"), u"x, lv99 ");
}

}  // namespace
}  // namespace glyphrun
