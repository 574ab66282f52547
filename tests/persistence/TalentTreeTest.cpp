// Talents and the game's tree: points and hooks, values and stat texts, the tree's shape, the
// lookup that refuses unknown ids, the section and the text forms.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/World.h"
#include "persistence/progress/TalentTreeController.h"
#include "persistence/progress/Talents.h"
#include "persistence/progress/XPController.h"
#include "support/GameStatics.h"

namespace glyphrun {
namespace {

// Checks the talents and their tree without any screen, on a controller made anew for each test.
// Points are put in directly or read from a section text, and the tests then look at the values,
// the texts and the spent-point count that come out. OneLine() strips line breaks, so a serialized
// section can be compared without regard to its layout. CountingTalent is a talent outside the
// tree that shows when the hooks run.
std::u16string OneLine(std::u16string text) {
  std::erase(text, u'\n');
  return text;
}

class TalentTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Statics outlive a test, so they are reset on both sides of it: before the controller is made
    // and again in TearDown().
    ResetGameStatics();
    controller = engine::World::Get().CreateGameObject("Talents")->AddComponent<TalentTreeController>();
  }
  void TearDown() override { ResetGameStatics(); }
  [[nodiscard]] Talent& T(std::u16string_view id) const { return controller->GetTalent(id); }
  TalentTreeController* controller = nullptr;
};

class CountingTalent : public Talent {
 public:
  CountingTalent() : Talent(u"counting") {}
  int inits = 0;
  int ends = 0;
  [[nodiscard]] bool IsStatInteger() const override { return true; }
  void Init() override { ++inits; }
  void End() override { ++ends; }
};

TEST_F(TalentTreeTest, HooksRunOnTheFirstPointAndWhenTheLastGoes) {
  CountingTalent t;
  t.SetCurrentPoints(2);
  // Going from 2 to 1 runs neither hook; what counts is leaving 0 and coming back to it.
  t.SetCurrentPoints(1);
  EXPECT_EQ(t.inits, 1);
  EXPECT_EQ(t.ends, 0);
  t.SetCurrentPoints(0);
  EXPECT_EQ(t.ends, 1);
  // This too goes from 0 to above 0, the step that ran Init through SetCurrentPoints().
  t.FromString(u"{id:counting,currentPoints:4}");
  EXPECT_EQ(t.currentPoints(), 4);
  EXPECT_EQ(t.inits, 1) << "reading points runs no hook";
}

TEST_F(TalentTreeTest, ValuesAndStatTexts) {
  struct Case {
    std::u16string id;
    int points;
    std::u16string stat;
    std::u16string lineStart;
  };
  // The stat is the points times a step of the talent's own: 3 x 0.1 for crit_mult, 5 x 2 for
  // splash, 2 x 5 for health, 3 x 20 for max_treasures. The 12 points in armor_regen are above its
  // maximum of 7 and still count in full, as 1.2.
  for (const Case& c : std::vector<Case>{{u"damage", 3, u"3", u"+3 "},
                                         {u"crit_mult", 3, u"0.3", u"+0.3x"},
                                         {u"splash", 5, u"10", u"10%"},
                                         {u"armor_regen", 5, u"0.5", u"+0.5 "},
                                         {u"armor_regen", 12, u"1.2", u"+1.2 "},
                                         {u"health", 2, u"10", u"+10 "},
                                         {u"max_treasures", 3, u"60", u"+60 "},
                                         {u"cooldown_reduction", 4, u"4", u"-4% "}}) {
    Talent& t = T(c.id);
    t.SetCurrentPoints(c.points);
    EXPECT_EQ(t.GetTalentStatString(), c.stat) << engine::Utf16ToUtf8(c.id);
    const auto text = t.GetFormattedTalentDescription();
    ASSERT_TRUE(text.has_value());
    // Without a line break find() gives npos, and npos + 1 wraps to 0, so the check below would
    // see the description instead of a stat line.
    const std::u16string statLine = text->substr(text->find(u'\n') + 1);
    EXPECT_EQ(statLine.substr(0, c.lineStart.size()), c.lineStart) << engine::Utf16ToUtf8(*text);
    EXPECT_EQ(text->substr(0, text->find(u'\n')), t.description);
  }
  Talent& fresh = T(u"range");
  EXPECT_EQ(fresh.GetFormattedTalentDescription(), std::optional(fresh.description)) << "no stat line at 0";
  // Made by itself because the tree has no stun talent.
  StunTalent stun;
  stun.SetCurrentPoints(2);
  EXPECT_EQ(stun.GetFormattedTalentDescription(),
            std::optional<std::u16string>(u"Increase your stun chance\n+2% Stun Chance"));
}

TEST_F(TalentTreeTest, AKindWithoutAValueLogsAndGivesZero) {
  HeadAccessorySlotTalent slot;
  slot.SetCurrentPoints(1);
  EXPECT_EQ(slot.CalculateInt(), 0);
  EXPECT_EQ(T(u"damage").CalculateFloat(), 0.0f) << "an integer kind has no float value";
}

TEST_F(TalentTreeTest, TheTreeHasItsFourteenNodesAndThirteenConnectionsInOrder) {
  const TalentTree& tree = *controller->tree;
  std::vector<std::u16string> ids;
  std::vector<int> maxima;
  for (const auto& node : tree.nodes) {
    ids.push_back(node->talent->id);
    maxima.push_back(node->talent->maxPoints);
  }
  EXPECT_EQ(ids, (std::vector<std::u16string>{u"damage", u"crit_chance", u"crit_mult", u"splash", u"range",
                                              u"attack_speed", u"cooldown_reduction", u"health", u"armor",
                                              u"armor_regen", u"evasion", u"max_treasures", u"lifesteal",
                                              u"unmake"}));
  EXPECT_EQ(maxima, (std::vector<int>{5, 5, 5, 10, 5, 1, 15, 12, 7, 7, 10, 15, 5, 5}));
  EXPECT_EQ(tree.nodes.front()->nodeId, 1);
  EXPECT_EQ(tree.nodes.back()->nodeId, 14);
  ASSERT_EQ(tree.connections.size(), 13u);
  const TalentTreeConnection& sixth = *tree.connections[5];
  EXPECT_EQ(sixth.from.node->talent->id, u"crit_mult");
  EXPECT_EQ(sixth.to.node->talent->id, u"attack_speed");
  EXPECT_EQ(sixth.from.offsetY, -1);
  EXPECT_EQ(sixth.to.offsetY, 1);
  EXPECT_EQ(sixth.midpointOffset, 4);
  // An unknown talent id throws, but an unknown node id gives null, so callers of GetNode() have
  // to check.
  EXPECT_THROW((void)tree.GetTalent(u"stun"), std::out_of_range);
  EXPECT_EQ(tree.GetNode(99), nullptr);
}

TEST_F(TalentTreeTest, TheSectionKeepsPointsAsTheyStandAndIgnoresUnknownKeys) {
  controller->Parse(u"{damage:3,health:1,bogus:7}");
  EXPECT_EQ(T(u"damage").currentPoints(), 3);
  EXPECT_EQ(T(u"health").currentPoints(), 1);
  EXPECT_EQ(T(u"splash").currentPoints(), 0);
  // 3 + 1: the 7 of the unknown key isn't counted.
  EXPECT_EQ(controller->spentPoints, 4);
  EXPECT_EQ(OneLine(controller->Serialize()), u"{damage:3,health:1}");
  controller->Parse(u"{attack_speed:9}");  // beyond its maximum and the level: loaded as it is
  EXPECT_EQ(T(u"attack_speed").currentPoints(), 9);
  // Parse() replaces what was there: a talent the section doesn't name goes back to 0.
  EXPECT_EQ(T(u"damage").currentPoints(), 0);
  controller->ClearProgress();
  EXPECT_EQ(OneLine(controller->Serialize()), u"{}");
  controller->Parse(u"{}");
  EXPECT_EQ(controller->spentPoints, 0);
  controller->Parse(std::nullopt);
  EXPECT_EQ(controller->spentPoints, 0);
}

TEST_F(TalentTreeTest, TheTreeTextFormComesBackWithItsNodesAndOffsets) {
  const std::u16string text = controller->tree->ToString();
  const auto copy = TalentTree::FromString(text);
  ASSERT_EQ(copy->nodes.size(), 14u);
  ASSERT_EQ(copy->connections.size(), 13u);
  // The talents are shared, not copied: the nodes of both trees point to the same one.
  EXPECT_EQ(copy->nodes[3]->talent, controller->tree->nodes[3]->talent);
  EXPECT_EQ(copy->nodes[3]->x, 21);
  EXPECT_EQ(copy->connections[6]->from.offsetX, -4);
  EXPECT_EQ(copy->connections[6]->midpointOffset, -1);
  // The link must lead to the copy's own node, not to the one in the tree it was read from.
  EXPECT_EQ(copy->connections[6]->to.node, copy->nodes[6]);
  EXPECT_EQ(copy->ToString(), text);
}

TEST_F(TalentTreeTest, TotalPointsAreThePlayerLevel) {
  // Without an XPController the total is 0; one added later is found at the next call.
  EXPECT_EQ(controller->totalPoints(), 0);
  engine::World::Get().CreateGameObject("XP")->AddComponent<XPController>()->currentLevel = 5;
  EXPECT_EQ(controller->totalPoints(), 5);
}

}  // namespace
}  // namespace glyphrun
