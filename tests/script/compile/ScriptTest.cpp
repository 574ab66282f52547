// The script unit: its text, lines, name and modification stamps.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Text.h"
#include "script/compile/Script.h"

namespace Runeweave::Compiler {
namespace {

// The fake clock replaces the one that Script reads through engine::Clock, which is shared state,
// so the destructor must put the real one back for later tests.
class ScriptStamps : public testing::Test {
 protected:
  ScriptStamps() : clock(engine::Clock::UseFake()) {}
  ~ScriptStamps() override { engine::Clock::Reset(); }
  engine::FakeClock& clock;
};

// Five seconds pass before the first SetSource, so a stamp taken for the unchanged text would
// differ from the old one and be noticed.
TEST_F(ScriptStamps, OnlyADifferentTextStampsTheTime) {
  Script script(u"a", u"s");
  const engine::DateTime made = script.modifiedTimestamp;
  EXPECT_EQ(made, engine::Clock::Get().UtcNow());

  clock.Advance(engine::TimeSpan::FromSeconds(5));
  script.SetSource(u"a");
  EXPECT_EQ(script.modifiedTimestamp, made);
  script.SetSource(u"b");
  EXPECT_EQ(script.modifiedTimestamp, engine::Clock::Get().UtcNow());
}

// A stamp equal to the old one would make an edited script look already built, so it must grow
// even when the clock has not moved.
TEST_F(ScriptStamps, AChangeUnderAStoppedClockStillGetsANewStamp) {
  Script script(u"a", u"s");
  const engine::DateTime built = script.modifiedTimestamp;
  script.SetSource(u"b");
  EXPECT_GT(script.modifiedTimestamp, built);
}

// Unlike SetSource, Replace sets the stamp even when the text is the same.
TEST_F(ScriptStamps, ReplaceTakesTheGivenTime) {
  Script script(u"a", u"s");
  const engine::DateTime fileTime = engine::DateTime::FromParts(2001, 2, 3, 4, 5, 6, 0);
  script.Replace(u"a", fileTime);
  EXPECT_EQ(script.modifiedTimestamp, fileTime);
  script.Replace(std::vector<std::u16string>{u"x", u"y"}, fileTime);
  EXPECT_EQ(script.Source(), u"x\ny");
  EXPECT_EQ(script.modifiedTimestamp, fileTime);
}

// Lines are joined without a final break, while a final break in the text yields an empty last
// line: "a\n\nb\n" gives four lines.
TEST(Script, LinesSplitAtEveryLineFeed) {
  Script script(std::vector<std::u16string>{u"a", u"b"}, u"s");
  EXPECT_EQ(script.Source(), u"a\nb");
  script.SetSource(u"a\n\nb\n");
  EXPECT_EQ(script.Lines(), (std::vector<std::u16string>{u"a", u"", u"b", u""}));
  script.SetLines({u"c"});
  EXPECT_EQ(script.Source(), u"c");
}

TEST(Script, AScriptWithoutANameIsAnonymous) {
  const Script script(u"x = 1", u"");
  const std::string name = engine::U8(script.name);
  ASSERT_TRUE(name.starts_with("anon-")) << name;
  EXPECT_EQ(name.find_first_not_of("0123456789", 5), std::string::npos) << name;
  // The digit search also finds nothing when the name ends after its five-character prefix, so the
  // length is checked separately.
  EXPECT_GT(name.size(), 5u);
  EXPECT_EQ(Script().name, u"");
}

}  // namespace
}  // namespace Runeweave::Compiler
