// The log budget: the crossing message is still written after the limit notice, and
// nothing is written after it; counting is in UTF-16 units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/core/LogBudget.h"

namespace glyphrun {
namespace {

// One observed log line; the listener cuts the text to its first 64 bytes.
struct Entry {
  engine::LogSeverity severity;
  std::string text;
};

class LogBudgetTest : public testing::Test {
 protected:
  void SetUp() override {
    LogBudget::ResetForTests();
    (void)engine::Log::RedirectToFile("/dev/null");
    // The tests write messages about as long as LOG_LIMIT, so only the start is kept, enough to
    // tell them apart. The listener is set after the redirect to /dev/null, which keeps those
    // messages out of the normal output.
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      entries.push_back({s, t.size() > 64 ? std::string(t.substr(0, 64)) : std::string(t)});
    });
  }
  void TearDown() override {
    engine::Log::SetListener({});
    (void)engine::Log::RedirectToFile("");
    LogBudget::ResetForTests();
  }
  std::vector<Entry> entries;
};

TEST_F(LogBudgetTest, CrossingMessageFollowsTheNoticeThenSilence) {
  // A single message longer than the whole budget crosses it at once. The notice is written as
  // Info whatever the severity of the message that caused it.
  LogBudget::Write(engine::LogSeverity::Error, std::u16string(LogBudget::LOG_LIMIT + 1, u'x'));
  LogBudget::Write(engine::LogSeverity::Info, u"late");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "LOG LIMIT REACHED");
  EXPECT_EQ(entries[0].severity, engine::LogSeverity::Info);
  EXPECT_EQ(entries[1].severity, engine::LogSeverity::Error);
  EXPECT_EQ(entries[1].text, std::string(64, 'x'));
  // An empty text adds nothing, so true here shows that the limit stays reached.
  EXPECT_TRUE(LogBudget::CheckLogLimit(u""));
}

TEST_F(LogBudgetTest, ExactEdgeOfTheBudget) {
  // The running total goes LOG_LIMIT - 2, then - 1 after "a", then exactly LOG_LIMIT after "b",
  // which already counts as reached.
  LogBudget::Write(engine::LogSeverity::Info, std::u16string(LogBudget::LOG_LIMIT - 2, u'x'));
  LogBudget::Write(engine::LogSeverity::Warning, u"a");  // LOG_LIMIT - 1 in all: still inside
  ASSERT_EQ(entries.size(), 2u);
  LogBudget::Write(engine::LogSeverity::Warning, u"b");  // reaches the limit: notice, then b
  LogBudget::Write(engine::LogSeverity::Warning, u"c");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[2].text, "LOG LIMIT REACHED");
  EXPECT_EQ(entries[3].text, "b");
  // Neither the notice nor the dropped "c" was added to the count.
  EXPECT_EQ(LogBudget::LogSize(), LogBudget::LOG_LIMIT);
}

TEST_F(LogBudgetTest, CountsUtf16Units) {
  // Six bytes and two characters, but three units: the emoji needs a surrogate pair and é one
  // unit.
  LogBudget::Write(engine::LogSeverity::Info, std::string_view("\xF0\x9F\x98\x80\xC3\xA9"));  // U+1F600 and é
  EXPECT_EQ(LogBudget::LogSize(), 3);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "\xF0\x9F\x98\x80\xC3\xA9");
}

}  // namespace
}  // namespace glyphrun
