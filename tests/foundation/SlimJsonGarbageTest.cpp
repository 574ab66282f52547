// Garbage fed to every record text reader ends in a FormatError or a neutral value, never
// in a crash, another exception or a hang; deep nesting is refused, not recursed into.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/SlimJson.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/LogBudget.h"

namespace glyphrun {
namespace {

// Every reader entry point on one text; FormatError is the only exception allowed.
void ReadEverything(std::u16string_view text) {
  // The wrapper goes around a single call, so a FormatError from one reader does not keep the
  // readers after it from running. An exception of another type passes through and fails the test.
  auto guarded = [&](auto&& read) {
    try {
      read();
    } catch (const FormatError&) {
    }
  };
  // The key "[" is itself a structural character, so the lookup also meets a key that its bracket
  // counting could mistake for nesting.
  for (std::u16string_view key : {u"a", u"b", u"["}) {
    guarded([&] { (void)SlimJson::Parse(text, key); });
    guarded([&] { (void)SlimJson::ParseInt(text, key, 0); });
    guarded([&] { (void)SlimJson::ParseFloat(text, key, 0); });
    guarded([&] { (void)SlimJson::ParseBool(text, key, false); });
    guarded([&] { (void)SlimJson::ParseDateTime(text, key, engine::DateTime()); });
    guarded([&] { (void)SlimJson::ParseColor(text, key); });
    guarded([&] { (void)SlimJson::ParseArray(text, key); });
    guarded([&] { (void)SlimJson::ParseIntDictionary(text, key); });
    guarded([&] { (void)SlimJson::ParseDictionary(text, key); });
  }
  // These three take the whole text and no key, so one run per text is enough.
  guarded([&] { (void)SlimJson::ParseObject(text); });
  guarded([&] { (void)SlimJson::ParseArrayElements(text); });
  guarded([&] { (void)SlimJson::ParseDateTime(text); });
}

class SlimJsonGarbageTest : public testing::Test {
 protected:
  void SetUp() override {
    (void)engine::Log::RedirectToFile("/dev/null");
    // Reset before and after each test, so that what the garbage uses up in the log budget stays
    // out of the neighbouring tests.
    LogBudget::ResetForTests();
  }
  void TearDown() override {
    (void)engine::Log::RedirectToFile("");
    LogBudget::ResetForTests();
  }
};

TEST_F(SlimJsonGarbageTest, ShortGarbage) {
  const std::u16string_view texts[] = {
      u"",
      u"{",
      u"}",
      u"[",
      u"]",
      u"\"",
      u"{a:",
      u"{a:\"",
      u"{a:[1,2}",
      u"{a:{b:[}]}",
      u"[[[",
      u"\"\"\"",
      u"{a:1,,b:2}",
      u"{a::1}",
      u"{\"a\":1",
      u"[\"x\"",
      u"{a:\\",
      u"{a:[\"]}",
      u"{\t\r\n}",
      u"{a:b:c:d}",
      u"\u2002{a:1}\u2002",
      u"{a:\"\"\"\"}",
      u"{\\:1}",
      u"{{{{}}}}",
      u"[,]",
      u"{a:[,,,]}",
      u"}{a:1}{",
      u"{b:1}]a:2",
  };
  for (auto t : texts) ReadEverything(t);
}

TEST_F(SlimJsonGarbageTest, SeededRandomBytesFromTheFormatsAlphabet) {
  const char16_t alphabet[] = u"{}[]:,\"\\ \n\tab1";
  // The fixed seed and the wrapping uint32_t arithmetic give the same 300 texts of 40 characters
  // on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  for (int n = 0; n < 300; ++n) {
    std::u16string text;
    for (int k = 0; k < 40; ++k) {
      seed = seed * 1664525u + 1013904223u;
      // The low bits of such a generator repeat after short periods, hence the shift by 16. The "-
      // 1" leaves out the terminating null: the array holds 15 values, and the index stays within
      // 0 to 13.
      text.push_back(alphabet[(seed >> 16) % (sizeof(alphabet) / sizeof(char16_t) - 1)]);
    }
    ReadEverything(text);
  }
}

TEST_F(SlimJsonGarbageTest, MegabyteInputs) {
  constexpr size_t MEGA = 1 << 20;
  // Each text is 1,048,576 copies of one character. A reader whose work grows with the square of
  // the length would need about 10^12 steps and show up as a hang.
  for (char16_t c : {u'[', u'{', u'a', u'"', u','}) {
    ReadEverything(std::u16string(MEGA, c));
  }
  ReadEverything(u"{a:" + std::u16string(MEGA, u'['));
  std::u16string nested;
  // 262,144 openings of three characters each, so every one adds a level and none is closed.
  for (size_t i = 0; i < MEGA / 4; ++i) nested += u"{a:";
  ReadEverything(nested);
}

TEST_F(SlimJsonGarbageTest, NestingIsBounded) {
  std::u16string deepOk;
  // MAX_NESTING lists around a 1 are the deepest text still accepted. One more pair of brackets
  // has to throw, which pins the limit exactly.
  for (int i = 0; i < SlimJson::MAX_NESTING; ++i) deepOk += u"[";
  deepOk += u"1";
  for (int i = 0; i < SlimJson::MAX_NESTING; ++i) deepOk += u"]";
  EXPECT_TRUE(SlimJson::ParseObject(deepOk).IsList());
  EXPECT_THROW((void)SlimJson::ParseObject(u"[" + deepOk + u"]"), FormatError);
  EXPECT_THROW((void)SlimJson::ParseObject(std::u16string(1 << 20, u'[')), FormatError);
}

}  // namespace
}  // namespace glyphrun
