// "@...@" substitutions: the replacement of each span wherever its text stands by then, checked
// against the plain search on random messages; and a print of 30,000 of them, which is linear
// and counts a step of the run's budget for each.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "script/ScriptHarness.h"
#include "script/runtime/SubstitutedText.h"

namespace Runeweave {
namespace {

using Lines = std::vector<std::string>;
using Testing::ScriptHarness;

// The rule as written: for each span in order, every occurrence of its whole text in the
// message as it now stands, searched from the left, becomes the value.
std::u16string PlainSubstitution(const std::u16string& message, const std::vector<std::u16string>& values) {
  std::vector<SubstitutedText::Match> matches;
  SubstitutedText::ForEachMatch(message, [&](const SubstitutedText::Match& m) { matches.push_back(m); });
  std::u16string result = message;
  for (std::size_t k = 0; k < matches.size(); ++k) {
    const std::u16string whole = message.substr(matches[k].begin, matches[k].end - matches[k].begin);
    std::u16string replaced;
    std::size_t from = 0;
    for (std::size_t at = result.find(whole); at != std::u16string::npos; at = result.find(whole, from)) {
      replaced.append(result, from, at - from);
      replaced += values[k % values.size()];
      from = at + whole.size();
    }
    replaced.append(result, from, std::u16string::npos);
    result = std::move(replaced);
  }
  return result;
}

TEST(Substitution, ReplacesAsThePlainSearchWouldOnRandomMessages) {
  std::mt19937 random(31);
  const std::u16string alphabet = u"@@@ab \n";
  // Values that take an "@" away, join pairs, repeat a span's text or bring signs of their own.
  const std::vector<std::vector<std::u16string>> valueSets = {
      {u"x", u"", u"ab"}, {u"a", u"b", u" "}, {u"@a@", u"b"}, {u"", u"@", u"a@b"}};
  for (int round = 0; round < 4000; ++round) {
    std::u16string message;
    const int length = 1 + static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) message += alphabet[random() % alphabet.size()];
    const std::vector<std::u16string>& values = valueSets[random() % valueSets.size()];
    SubstitutedText text(message);
    for (std::size_t k = 0; k < text.Matches().size(); ++k) text.Replace(k, values[k % values.size()]);
    ASSERT_EQ(text.Text(), PlainSubstitution(message, values)) << engine::U8(message);
  }
}

std::string ManySpans(int count) {
  std::string program = "var n = 0\n>";
  for (int i = 0; i < count; ++i) program += (i % 2 ? "@n++@ " : "@n@,");
  return program + "\n";
}

TEST(Substitution, APrintOfThirtyThousandSpansEndsWithinTheBudget) {
  ScriptHarness harness;
  const auto start = std::chrono::steady_clock::now();
  const Lines lines = harness.Lines(ManySpans(30000));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(lines.size(), 1u);
  // "@n@" is replaced everywhere at its first span, "@n++@" likewise; both are evaluated at
  // every span all the same.
  EXPECT_TRUE(lines[0].starts_with("0,0 0,0 ")) << lines[0].substr(0, 40);
  EXPECT_EQ(harness.machine.GetVariable(u"n").AsInt(), 15000);
  EXPECT_LT(took.count(), 30.0);  // generous: it took seconds when each span searched the whole text
}

TEST(Substitution, EachSpanIsAStepOfTheBudget) {
  ScriptHarness harness;
  harness.machine.SetMaxSteps(10000);
  const Lines lines = harness.Lines(ManySpans(30000));
  EXPECT_EQ(lines, (Lines{"Zidarader.main line 2: Execution took too long."}));
}

}  // namespace
}  // namespace Runeweave
