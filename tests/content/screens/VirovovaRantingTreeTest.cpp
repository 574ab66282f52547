// The ranting tree from its shipped template: the first visit's walk, halt and end of the run;
// the way each pair of hands takes at the approach and again in Exiting; the chop at half its
// hitpoints and its cancelling; the pause that waits for a hand; the passage's quest unlocks;
// and what scripts may do to it.
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/HeroCinematicController.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "content/screens/VirovovaRantingTree.h"
#include "foundation/core/FormatError.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = VirovovaRantingTree::State;

// The tests give the hero's place as an offset from this column, negative before the tree and
// positive past it, so a walk's expected destination reads as TREE_X - 10 (90) or TREE_X + 2
// (102).
constexpr int TREE_X = 100;

// Each test gets a real hero, inventory, quest list and level around one tree made from its
// template. Game time moves by hand: Tic() calls the tree's UpdateTic directly and HeroAt() places
// the hero, so a walk's destination is checked on the cinematic controller and the hero is then
// put there by the test.
class RantingTreeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    LoadEnglish();
    // Hold and the passage test make their items by these three ids. The hatchet may go in either
    // hand, which lets a test put it in the left one, where the tree does not count it.
    protos.AddPlain(u"dirty_sword");
    protos.Add(u"{type:SightstoneWeapon,id:sight_stone,cast:2,perf:1,cooldown:2}");
    protos.Add(u"{type:Weapon,id:hatchet_lv1,handType:LeftOrRight}");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    hero->gameObject().AddComponent<HeroAI>();
    hero->gameObject().AddComponent<HeroCinematicController>();
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    // The singleton points at a member of this fixture, so TearDown must clear it before the
    // fixture goes away.
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    Frame();
    // The first id becomes the level's own quest. The other two are the rows the passage test
    // expects to be opened.
    quests->LoadQuestData(u"{quests:[{id:virovova_valley},{id:upgrade_workstation_2},{id:utility_belt}]}",
                          u"{quests:[]}", {});
    level->questData = quests->GetQuestById(u"virovova_valley");
    tree = FromTemplate<VirovovaRantingTree>("Level/Story/VirovovaRantingTree");
    tree->PositionX = TREE_X;
    tree->PositionZ = 13;
    tree->Init();  // as the level does when it adds the tree
    // At column 0 the hero is 100 columns before the tree, far outside the 25 at which the
    // approach begins, so each test starts in Waiting.
    hero->PositionX = 0;
    StoryScene::sceneTrace = [this](const std::string& line) { trace.push_back(line); };
    Frame();  // Start
    // A test that checks errors at its end then counts what it caused itself and nothing from the
    // setup.
    errors.clear();
  }
  // The trace callback captures this fixture and the singleton points into it. Both are static, so
  // they are reset here before the base class tears the world down.
  void TearDown() override {
    StoryScene::sceneTrace = nullptr;
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // Adds one new item to the inventory and equips it in the given hand. The weapon is returned so
  // that a test can unequip it later; an item that is no Weapon fails the test and gives null.
  Weapon* Hold(std::u16string_view id, bool left) {
    auto* weapon = dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(id), 1, false));
    EXPECT_NE(weapon, nullptr) << engine::Utf16ToUtf8(id);
    if (!weapon) return nullptr;
    if (left) {
      hero->EquipLeft(weapon);
    } else {
      hero->EquipRight(weapon);
    }
    return weapon;
  }
  void Tic() { tree->UpdateTic(); }
  // The hero stands `dx` columns from the tree, and the tree takes a tic.
  void HeroAt(int dx) {
    hero->PositionX = TREE_X + dx;
    Tic();
  }
  [[nodiscard]] const HeroCinematicController& Walk() const {
    return *hero->GetComponent<HeroCinematicController>();
  }
  [[nodiscard]] bool AIOn() const { return hero->GetComponent<HeroAI>()->enabled(); }
  // The hitpoints are set before the event is raised because the tree picks its line by what is
  // left. The Damage itself stays at its defaults.
  void Hit(int hitpointsLeft) {
    tree->SetHitpoints(hitpointsLeft);
    Character::OnCharacterTookDamage.Raise(tree, Damage{});
  }
  // Stops one tic short of the decision: after nine tics the state is still Exiting, and the
  // caller's next Tic() is the tenth, on which the tree ends the run, pauses or sends the hero on.
  void ToExiting() {
    tree->SetState(S::Exiting);
    for (int i = 0; i < 9; ++i) Tic();
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  VirovovaRantingTree* tree = nullptr;
  GameStates states;
  std::vector<std::string> trace;
};

TEST_F(RantingTreeTest, TheFirstVisitHaltsTheHeroAndEndsTheRunTenTicsIntoExiting) {
  EXPECT_EQ(tree->currentFace.get(), tree->sleepingFace.get());
  // One column short of the trigger. This tic and the next are both spent in Waiting, which is the
  // "after 2" in the trace line checked at the end.
  HeroAt(-26);
  EXPECT_EQ(tree->currentState, S::Waiting);
  HeroAt(-25);
  ASSERT_EQ(tree->currentState, S::IntroApproach) << "25 columns before the tree";
  EXPECT_EQ(Walk().destinationX, TREE_X - 10);
  EXPECT_FALSE(states.userCanLeaveQuest);
  HeroAt(-10);
  ASSERT_EQ(tree->currentState, S::IntroSmallPause);
  EXPECT_FALSE(AIOn());
  EXPECT_EQ(hero->currentState, Hero::State::Idle);
  // Nineteen tics, since the count starts at 1. The twentieth is taken alone below so that the
  // change is pinned to that exact tic.
  for (int i = 1; i < 20; ++i) Tic();
  EXPECT_EQ(tree->currentState, S::IntroSmallPause);
  Tic();
  ASSERT_EQ(tree->currentState, S::IntroApproach2) << "after 20 tics";
  EXPECT_EQ(Walk().destinationX, TREE_X + 2);
  EXPECT_EQ(Walk().destinationZ, 14);
  // Column 101 is one short of the destination 102, and the tree must not shout yet.
  HeroAt(1);
  EXPECT_EQ(tree->currentState, S::IntroApproach2);
  HeroAt(2);
  ASSERT_EQ(tree->currentState, S::Intro1);
  EXPECT_EQ(Walk().destinationX, TREE_X - 10) << "sent back while the tree shouts";
  EXPECT_EQ(tree->currentFace.get(), tree->angryFace.get());
  EXPECT_EQ(tree->dialogBubble->npcDialogState(), NPCDialogBubble::NPCDialogState::In);
  // Called directly in place of the bubble's button, so the test need not wait for the text to be
  // written out.
  tree->HandleDialogButtonDone();
  EXPECT_EQ(tree->currentState, S::Intro2);
  tree->HandleDialogButtonDone();
  ASSERT_EQ(tree->currentState, S::Exiting);
  // With empty hands and no show_items flag nothing delays the end: nine tics leave the level
  // running and the tenth completes it.
  for (int i = 1; i < 10; ++i) Tic();
  EXPECT_FALSE(level->levelComplete);
  Tic();
  EXPECT_TRUE(level->levelComplete) << "the run ends at the tree";
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[1], "scene VirovovaRantingTree IntroApproach (1) <- Waiting (0) after 2");
  EXPECT_TRUE(errors.empty());
}

TEST_F(RantingTreeTest, TheHandsAndFlagsChooseTheWayAtTheApproach) {
  struct Case {
    const char* name;
    // What each hand holds, then the two progress flags. The rows also show the precedence: the
    // right-hand hatchet wins over an earlier visit, and the stone wins over the hatchet.
    bool stoneLeft, stoneRight, hatchetLeft, hatchetRight, sawStone, visited;
    S next;
  };
  const Case cases[] = {
      {"nothing held", false, false, false, false, false, false, S::IntroSmallPause},
      {"a later visit", false, false, false, false, false, true, S::Revisit1},
      {"the stone, left", true, false, false, false, false, false, S::ApproachSightstone},
      {"the stone, right", false, true, false, false, false, false, S::ApproachSightstone},
      {"the hatchet, right", false, false, false, true, false, true, S::ApproachHatchet},
      {"the hatchet, left, counts not", false, false, true, false, false, false, S::IntroSmallPause},
      {"both: the stone's way", true, false, false, true, false, false, S::ApproachSightstone},
      {"the stone seen before", false, false, false, false, true, false, S::SightstonePassing1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One hero serves all the rows, so whatever the last row left in his hands is taken out first.
    // The flags below are written as true or false in each row for the same reason.
    if (Weapon* left = hero->LeftHand()) hero->Unequip(left);
    if (Weapon* right = hero->RightHand()) hero->Unequip(right);
    if (c.stoneLeft) Hold(u"sight_stone", true);
    if (c.stoneRight) Hold(u"sight_stone", false);
    if (c.hatchetLeft) Hold(u"hatchet_lv1", true);
    if (c.hatchetRight) Hold(u"hatchet_lv1", false);
    ProgressFlags::SetFlag(VirovovaRantingTree::SAW_SIGHTSTONE_FLAG, c.sawStone);
    ProgressFlags::SetFlag(VirovovaRantingTree::VISITED_FLAG, c.visited);
    tree->SetState(S::Waiting);
    // Ten columns before the tree is already the stop of the approach, so this single tic takes
    // the tree from Waiting to the state the row expects.
    HeroAt(-10);
    EXPECT_EQ(tree->currentState, c.next);
    EXPECT_EQ(tree->suspiciousLook, c.sawStone);
    if (c.sawStone) {
      EXPECT_EQ(tree->currentFace.get(), tree->suspiciousFace.get());
    }
    // Cleared by hand because the same tree serves each row; a row following one with sawStone
    // would otherwise inherit the look.
    tree->suspiciousLook = false;
  }
}

TEST_F(RantingTreeTest, BothHeldTheStoneLeadsAtTheApproachButTheHatchetInExiting) {
  Hold(u"sight_stone", true);
  Hold(u"hatchet_lv1", false);
  HeroAt(-10);
  ASSERT_EQ(tree->currentState, S::ApproachSightstone);
  Tic();
  ASSERT_EQ(tree->currentState, S::SightstoneAnimation) << "the hero stands at the stop already";
  // Twenty-nine tics leave the animation running, and the thirtieth moves on to the first line.
  for (int i = 1; i < 30; ++i) Tic();
  EXPECT_EQ(tree->currentState, S::SightstoneAnimation);
  Tic();
  ASSERT_EQ(tree->currentState, S::Sightstone1);
  // Jumps over the stone's dialogue. Both items are still held, so the tenth tic in Exiting shows
  // the hatchet ahead of the stone, the reverse of the approach.
  ToExiting();
  EXPECT_EQ(tree->currentState, S::Exiting);
  Tic();
  EXPECT_EQ(tree->currentState, S::ApproachHatchet);
  EXPECT_TRUE(AIOn()) << "the hero goes for the tree";
}

TEST_F(RantingTreeTest, TheChopsLinesFollowTheHitpointsAndPuttingTheHatchetAwayCancels) {
  // The numbers below rest on this: half of 8 is 4, so 7 and 6 are above half and a hit down to 4
  // already counts as half.
  ASSERT_EQ(tree->MaxHitpoints, 8);
  Weapon* hatchet = Hold(u"hatchet_lv1", false);
  tree->SetState(S::ApproachHatchet);
  Character::OnCharacterTookDamage.Raise(hero, Damage{});
  EXPECT_EQ(tree->currentState, S::ApproachHatchet) << "another's hurt is not the tree's";
  Hit(4);
  EXPECT_EQ(tree->currentState, S::Hatchet2) << "a first hit to exactly half";
  EXPECT_EQ(tree->currentFace.get(), tree->sleepingFace.get());

  // Puts the tree back before its first hit, so the other branch can be tried on the same tree: 7
  // of 8 left gives Hatchet1, and 6 is still above half and changes nothing.
  tree->SetState(S::ApproachHatchet);
  Hit(7);
  EXPECT_EQ(tree->currentState, S::Hatchet1);
  EXPECT_EQ(tree->currentFace.get(), tree->painFace.get());
  Hit(6);
  EXPECT_EQ(tree->currentState, S::Hatchet1);
  // Unequipping alone changes no state here; the tree notices the empty hand on its next tic.
  hero->Unequip(hatchet);
  Tic();
  ASSERT_EQ(tree->currentState, S::HatchetCanceled);
  EXPECT_EQ(Walk().destinationX, TREE_X - 10);
  tree->HandleDialogButtonDone();
  EXPECT_EQ(tree->currentState, S::Exiting);

  ProgressFlags::SetFlag(VirovovaRantingTree::VISITED_FLAG, true);
  // Forced to false so that the true expected after Die can come from nothing but Die.
  states.userCanLeaveQuest = false;
  tree->Die(Character::DeathReason::DamageTaken, nullptr);
  EXPECT_TRUE(states.userCanLeaveQuest) << "felled, the pause comes back";
  EXPECT_FLOAT_EQ(hero->GetComponent<HeroAI>()->remainingPause, 0.7f);
}

TEST_F(RantingTreeTest, OnceTheItemsShowExitingPausesEachTimePlayResumesUntilAHandHoldsOne) {
  ProgressFlags::SetFlag(u"show_items", true);
  ToExiting();
  // The tenth tic. Without the flag it would end the run, as in the first-visit test; with it and
  // empty hands the game is paused instead.
  Tic();
  EXPECT_EQ(states.CurrentState(), GameStates::State::PlayPaused);
  Tic();
  EXPECT_EQ(tree->stateElapsedTics, 10) << "nothing counts while paused";
  states.SetState(GameStates::State::Playing);
  Tic();
  EXPECT_EQ(states.CurrentState(), GameStates::State::PlayPaused) << "again on resuming";
  EXPECT_FALSE(level->levelComplete);
  states.SetState(GameStates::State::Playing);
  // The item is equipped after play resumes and before the tic, so this tic finds a hand filled
  // and leaves Exiting rather than pausing again.
  Hold(u"sight_stone", false);
  Tic();
  EXPECT_EQ(tree->currentState, S::ApproachSightstone);
}

TEST_F(RantingTreeTest, EveryPassageOpensTheWorkstationRowsWhenTheSwordAndTheFlagAreThere) {
  struct Case {
    bool sword, flag, opens;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                        Case{true, true, true}}) {
    // Closes both rows again, so that finding them open can be credited to this passage and not to
    // an earlier one.
    quests->MakeUnavailable(u"upgrade_workstation_2");
    quests->MakeUnavailable(u"utility_belt");
    if (c.sword && !Inventory::HasItemById(u"dirty_sword"))
      inventory->AddItem(ItemFactory::MakeItem(u"dirty_sword"), 1, false);
    if (!c.sword) {
      if (Item* sword = inventory->GetFirstItemWithId(u"dirty_sword")) inventory->RemoveItem(sword, 1);
    }
    ProgressFlags::SetFlag(u"got_metal_2_from_boulder", c.flag);
    // Entering the state does the unlocking. From the second row on the tree is already in
    // SightstonePassing1, so the last row also relies on SetState running the entry again for an
    // unchanged state.
    tree->SetState(S::SightstonePassing1);
    EXPECT_EQ(quests->IsAvailable(u"upgrade_workstation_2"), c.opens) << c.sword << c.flag;
    EXPECT_EQ(quests->IsAvailable(u"utility_belt"), c.opens) << c.sword << c.flag;
  }
  EXPECT_EQ(Walk().destinationX, TREE_X + 4);
  HeroAt(4);
  EXPECT_EQ(tree->currentState, S::SightstonePassing2);
  EXPECT_TRUE(AIOn()) << "the hero walks on";
}

TEST_F(RantingTreeTest, ScriptsSetAFaceByNameAndAStateByItsExactName) {
  RuneweaveMembers members;
  tree->CollectRuneweaveMembers(members);
  // Finds the member by name and calls it with one string, the way a script would. A name the tree
  // does not offer fails the test and returns an empty Value.
  auto call = [&](const char16_t* name, const char16_t* argument) {
    for (auto& f : members.functions) {
      if (f.name == name) {
        Runeweave::InvocationContext ctx;
        Runeweave::ValueList args{Runeweave::Value(std::u16string(argument))};
        return f.call(args, ctx);
      }
    }
    ADD_FAILURE() << "no member";
    return Runeweave::Value();
  };
  (void)call(u"SetFace", u"lookRight");
  EXPECT_EQ(tree->currentFace.get(), tree->lookRightFace.get());
  (void)call(u"SetFace", u"grumpy");
  EXPECT_EQ(tree->currentFace.get(), tree->lookRightFace.get()) << "an unknown face is ignored";

  // Wrong case, an unknown name, a number and a leading space: the match is exact, and the message
  // quotes the argument untouched. The state must still be Waiting after each failure.
  for (const char16_t* bad : {u"scripted", u"Nope", u"19", u" Scripted"}) {
    try {
      (void)call(u"SetState", bad);
      ADD_FAILURE() << "no error for " << engine::Utf16ToUtf8(bad);
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()), "Requested value '" + engine::Utf16ToUtf8(bad) + "' was not found.");
    }
    EXPECT_EQ(tree->currentState, S::Waiting);
  }
  (void)call(u"SetState", u"Scripted");
  ASSERT_EQ(tree->currentState, S::Scripted);
  // Five columns before the tree is well inside the 25-column trigger, so in Waiting this tic
  // would have begun the approach.
  HeroAt(-5);
  EXPECT_EQ(tree->currentState, S::Scripted) << "the tree's own logic is frozen";
  EXPECT_EQ(tree->stateElapsedTics, 0);
}

}  // namespace
}  // namespace glyphrun::uitest
