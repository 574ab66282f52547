// The dialogue queue: the order its calls return steps in, pauses counted in calls, callbacks
// that refill the queue, and lines looked up or passed on.
#include <string>
#include <vector>

#include "content/story/dialogue/NPCDialogSequence.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// One call of Next as a word: "end", "empty" or the line.
std::string Step(NPCDialogSequence& q) {
  const NPCDialogSequence::StepReturnData d = q.Next();
  // The end is tested before the line, so a finished queue is not mistaken for a step without a
  // line, and the message is read only after its null check.
  if (d.hasEnded) return "end";
  return d.message ? engine::Utf16ToUtf8(*d.message) : "empty";
}

// Keeps calling after the end, which lets a test show that a finished queue goes on answering
// "end".
std::vector<std::string> Steps(NPCDialogSequence& q, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(Step(q));
  return out;
}

TEST(NPCDialogSequenceTest, APauseOfNTakesNPlusOneCalls) {
  NPCDialogSequence q;
  q.Add(std::u16string(u"one"));
  q.AddDelay(2);
  q.Add(std::u16string(u"two"));
  // A pause is one entry however long it is: two lines and a pause of 2 count as 3, though they
  // take five calls.
  EXPECT_EQ(q.Count(), 3);
  EXPECT_EQ(Steps(q, 7), (std::vector<std::string>{"one", "empty", "empty", "empty", "two", "end", "end"}));

  // A queue that has ended can be filled and used again.
  q.Add(std::u16string(u"last"));
  q.AddDelay(5);
  EXPECT_EQ(Steps(q, 3), (std::vector<std::string>{"last", "empty", "end"})) << "a trailing pause holds nothing";
}

TEST(NPCDialogSequenceTest, NonPositivePausesQueueNothing) {
  NPCDialogSequence q;
  q.AddDelay(0);
  q.AddDelay(-5);
  EXPECT_EQ(q.Count(), 0);
  EXPECT_EQ(Step(q), "end");
}

TEST(NPCDialogSequenceTest, CallbacksRunInsideNextAndMayRefillTheQueue) {
  NPCDialogSequence q;
  int calls = 0;
  q.Add(std::u16string(u"hello"), [&] { ++calls; });
  // Changes the queue while Next is still running this step. "dropped" is already queued by then,
  // so Clear removes it and only "again" is left.
  q.AddCallback([&] {
    ++calls;
    q.Clear();
    q.Add(std::u16string(u"again"));
  });
  q.Add(std::u16string(u"dropped"));
  EXPECT_EQ(Step(q), "hello");
  EXPECT_EQ(calls, 1) << "run before Next returns";
  EXPECT_EQ(Step(q), "empty") << "a callback step has no line";
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Steps(q, 2), (std::vector<std::string>{"again", "end"}));
}

TEST(NPCDialogSequenceTest, ClearDropsAPauseBeingCounted) {
  NPCDialogSequence q;
  q.AddDelay(3);
  q.Add(std::u16string(u"a"));
  (void)q.Next();
  // One call has already started the pause. If Clear emptied only the queue, the remaining count
  // would still hold back "b".
  q.Clear();
  EXPECT_EQ(q.delayRemainingFrames, 0);
  q.Add(std::u16string(u"b"));
  EXPECT_EQ(Step(q), "b");
}

class NPCDialogSequenceTextTest : public UiTest {};

TEST_F(NPCDialogSequenceTextTest, TextIdsAreLookedUpOtherLinesPassAsTheyAre) {
  LoadEnglish();
  NPCDialogSequence q;
  q.Add(std::u16string(u"tid_booklet_default_author"));
  q.Add(std::u16string(u"Plain words"));
  EXPECT_EQ(Steps(q, 2), (std::vector<std::string>{"A Hasty Stone", "Plain words"}));
}

}  // namespace
}  // namespace glyphrun::uitest
