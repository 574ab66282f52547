// The guide Dysangelos from his shipped template: the fifth line by the stones held, the sight
// stone's look, both answers to his guidance, his end of the run by star difficulty, the name
// dialog above all until the talk moves on, and the tips in table order.
#include <memory>
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/Dysangelos.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/Input.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "render/sprites/AsciiAnimation.h"
#include "ui/UiFixture.h"
#include "ui/text/NameInputDialog.h"

namespace glyphrun::uitest {
namespace {

using S = Dysangelos::State;
using BubbleState = NPCDialogBubble::NPCDialogState;

// rocky_plateau is the run the guide ends. The other quests become available only when a test
// opens them, and which of them are open decides his tip.
constexpr std::u16string_view QUESTS =
    u"{quests:[{id:rocky_plateau,sections:[{}]},{id:anvil,workstation:True},{id:fungus_forest},"
    u"{id:cross_bridge},{id:temple}]}";

// One list for three uses: SetUp adds a plain prototype for each, tests clear the inventory by it,
// and the tips test gives them all at once.
const char16_t* const STONES[] = {u"star_stone",       u"xi_stone",    u"xp_stone",   u"talent_stone",
                                  u"grappling_hook",   u"quest_stone", u"bronze_key", u"fissure_stone",
                                  u"triskelion_stone", u"zida_rader"};

// SetUp leaves the guide waiting with the hero 60 columns away. Tests either walk the hero up and
// let tics play the scene, or set a state directly and finish its line.
class DysangelosTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterContentComponents();
    LoadEnglish();
    for (const char16_t* id : STONES) protos.AddPlain(id);
    // The only item here that is not plain: its test equips it as a Weapon, so it needs a weapon
    // type and timings.
    protos.Add(u"{type:SightstoneWeapon,id:sight_stone,cast:2,perf:1,cooldown:2}");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    states.asciiRenderer = engine::Handle<AsciiRenderProcedural>(r);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    Frame();
    quests->LoadQuestData(std::u16string(QUESTS), u"{quests:[]}", {});
    // Set before the guide is made and started, so a run is already under way when his scene
    // begins.
    states.parentQuest = quests->GetQuestById(u"rocky_plateau");
    guide = FromTemplate<Dysangelos>("Level/Story/Dysangelos");
    guide->PositionX = 60;
    guide->PositionZ = 10;
    hero->PositionX = 0;
    Frame();  // Start
  }
  // The singleton points at a member of the fixture, so it is cleared before that member is
  // destroyed.
  void TearDown() override {
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  void Give(std::u16string_view id) { inventory->AddItem(ItemFactory::MakeItem(id), 1, false); }
  // One frame (the animations' time and the bubble's keys) and one tic of the scene, as the
  // loop would give them.
  void Tic(Phase pointer = Phase::None) {
    Frame();
    Pointer(0, 0, pointer);
    guide->UpdateTic();
    ++states.stateElapsedTics;
  }
  // Tics until the guide is in `s`, tapping away each line once it is typed; -1 after 3000.
  int TicsUntil(S s) {
    // As the state is compared after the tic, the smallest result is 1, also when the guide is
    // already in the wanted state.
    for (int i = 1; i <= 3000; ++i) {
      const NPCDialogBubble* bubble = guide->dialogBubble.get();
      // In Tip1 no tap is sent even when its line is fully typed, so if the guide passes through
      // that state he leaves it on his own.
      Tic(bubble && bubble->npcDialogState() == BubbleState::WaitingForSkip && guide->currentState != S::Tip1
              ? Phase::Down
              : Phase::None);
      if (guide->currentState == s) return i;
    }
    return -1;
  }
  // The hero walks up (the test moves it) and the guide has entered.
  void ToTheEntrance() {
    // The guide stands at 60: at 30 columns' distance he starts the approach, at 15 the pause
    // before his entrance. Each change takes one tic, so the two moves cannot be merged into one.
    hero->PositionX = 30;
    Tic();
    ASSERT_EQ(guide->currentState, S::Approach);
    hero->PositionX = 45;
    Tic();
    ASSERT_EQ(guide->currentState, S::PreEnterSmallPause);
    ASSERT_EQ(TicsUntil(S::DysangelosEnter), Dysangelos::PRE_ENTER_TICS);
  }
  // A guidance visit up to the question.
  void ToTheQuestion() {
    // With the intro marked as complete the talk leads to the question instead of the
    // introduction.
    ProgressFlags::SetFlag(Dysangelos::INTRO_COMPLETE_FLAG, true);
    ToTheEntrance();
    ASSERT_NE(TicsUntil(S::TipYesNo), -1);
  }
  // Enters a state and finishes its line without any tics, so the follow-up state can be read at
  // once.
  void Say(S s) {
    guide->SetState(s);
    guide->HandleDialogButtonDone();
  }
  // The bubble's message as laid out, its lines joined by spaces.
  std::u16string Said() {
    std::u16string text;
    // The box wraps its text, so the lines are joined again to find words across a break. The
    // bubble must exist, as it is not checked.
    for (const std::u16string& line : guide->dialogBubble->textBox.lines())
      text += (text.empty() ? u"" : u" ") + line;
    return text;
  }
  // Both keys must be held together for the walk-through. Key states stay until changed, so every
  // call with true needs one with false.
  void HoldWalkKeys(bool down) {
    engine::Input::KeyEvent(engine::KeyCode::D, down);
    engine::Input::KeyEvent(engine::KeyCode::Y, down);
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Dysangelos* guide = nullptr;
  GameStates states;
};

// The order of rank shows in the mixed cases: star_stone with xi_stone gives 5b, not 5a;
// talent_stone with star_stone gives 5c; xp_stone with xi_stone gives 5d. With none of them the
// fifth line is left out.
TEST_F(DysangelosTest, TheFifthLineFollowsTheStonesHeld) {
  struct Case {
    std::vector<const char16_t*> held;
    S after;
  };
  const Case cases[] = {
      {{}, S::TalkIntro6},
      {{u"star_stone"}, S::TalkIntro5a},
      {{u"xi_stone"}, S::TalkIntro5b},
      {{u"star_stone", u"xi_stone"}, S::TalkIntro5b},
      {{u"xp_stone"}, S::TalkIntro5c},
      {{u"talent_stone", u"star_stone"}, S::TalkIntro5c},
      {{u"xp_stone", u"xi_stone"}, S::TalkIntro5d},
  };
  for (const Case& c : cases) {
    // The inventory is shared by the cases, so what the last one gave is taken out first.
    for (const char16_t* id : STONES) inventory->RemoveItemById(id);
    for (const char16_t* id : c.held) Give(id);
    Say(S::TalkIntro4);
    EXPECT_EQ(guide->currentState, c.after) << c.held.size();
    // Finishes the line just chosen. All four variants lead back to TalkIntro6; the case without
    // stones is already there and moves on to TalkIntro7.
    Say(guide->currentState);
    EXPECT_EQ(guide->currentState, c.after == S::TalkIntro6 ? S::TalkIntro7 : S::TalkIntro6);
  }
}

TEST_F(DysangelosTest, HeWaitsThirtyColumnsAwayThenWalksTheHeroUpAndTalksAfterHisPause) {
  // Column 29 is 31 away from the guide, one more than the distance at which he reacts.
  hero->PositionX = 29;
  for (int i = 0; i < 30; ++i) Tic();
  EXPECT_EQ(guide->currentState, S::Waiting);
  ToTheEntrance();
  const int entrance = TicsUntil(S::PostEnterSmallPause);
  EXPECT_GT(entrance, 1) << "the entrance plays out first";
  EXPECT_EQ(TicsUntil(S::TalkIntro1), Dysangelos::POST_ENTER_TICS);
  // These tics send no tap, so the line has to stay although it has long been typed.
  for (int i = 0; i < 300; ++i) Tic();
  EXPECT_EQ(guide->currentState, S::TalkIntro1) << "a line waits for the player";
}

TEST_F(DysangelosTest, TheSightStoneLooksAtHimForThirtyTicsAndTheTalkStartsAtTheNext) {
  // AddItem hands back the item held; the cast gives null if the prototype did not make a weapon.
  auto* stone = dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(u"sight_stone"), 1, false));
  ASSERT_NE(stone, nullptr);
  // Equipped before the entrance, because the look comes between the entrance and the pause after
  // it.
  hero->Equip(stone);
  ToTheEntrance();
  ASSERT_NE(TicsUntil(S::Sightstone), -1);
  EXPECT_EQ(TicsUntil(S::PostEnterSmallPause), Dysangelos::SIGHTSTONE_TICS);
  // Without the stone this pause lasts POST_ENTER_TICS; after the look a single tic is left of it.
  EXPECT_EQ(TicsUntil(S::TalkIntro1), 1) << "the look took the pause's time";
}

TEST_F(DysangelosTest, NoEndsTheVisitAtOnceAndYesGivesOneTipThenEnds) {
  ToTheQuestion();
  EXPECT_EQ(guide->dialogBubble->npcDialogState(), BubbleState::WaitingForSkip) << "the question stays";
  guide->HandleButton2(nullptr);
  EXPECT_EQ(guide->currentState, S::Done);
  EXPECT_TRUE(quests->HasCompleted(u"rocky_plateau"));

  // Saying no ended the run and with it the running quest, so it is set again before the question
  // is answered a second time.
  states.parentQuest = quests->GetQuestById(u"rocky_plateau");
  guide->SetState(S::TipYesNo);
  guide->HandleButton1(nullptr);
  EXPECT_EQ(guide->currentState, S::Tip2);
  EXPECT_EQ(states.CurrentState(), GameStates::State::Playing);
  // No quest has been opened, so the tip is the one about the anvil.
  const std::u16string tip = Said();
  EXPECT_NE(tip.find(u"Anvil"), std::u16string::npos) << engine::Utf16ToUtf8(tip);
  EXPECT_GE(TicsUntil(S::Done), 1);
  // The bubble still holds the same text at the end, so no second tip was put in its place.
  EXPECT_EQ(Said(), tip) << "one tip only";
}

TEST_F(DysangelosTest, FromThreeStarsTheVisitEndsTheRunWithoutCompletingIt) {
  // The values lie on both sides of the limit: 0 and 2 stars complete the quest, 3 and 5 only end
  // the run.
  for (const int stars : {0, 2, 3, 5}) {
    SCOPED_TRACE(stars);
    // Otherwise the completion from the cases with 0 and 2 stars would still be there for those
    // with 3 and 5.
    quests->ClearProgress();
    quests->SetStarDifficultyForQuest(stars, u"rocky_plateau");
    // Ending a run forgets the running quest.
    states.parentQuest = quests->GetQuestById(u"rocky_plateau");
    guide->SetState(S::Tip2);
    guide->HandleDialogButtonDone();
    EXPECT_EQ(guide->currentState, S::Done);
    EXPECT_EQ(quests->HasCompleted(u"rocky_plateau"), stars < 3);
    // The flag is set at every difficulty. Its name is written out instead of using
    // INTRO_COMPLETE_FLAG, which ties the check to the stored key.
    EXPECT_TRUE(ProgressFlags::GetFlag(u"dysangelos_intro_complete"));
  }
}

TEST_F(DysangelosTest, TheNameDialogIsDrawnOverAllUntilTheTalkMovesOnAndTheNameIsKept) {
  ToTheEntrance();
  ASSERT_NE(TicsUntil(S::NameInput), -1);
  EXPECT_TRUE(guide->IsPostEffect());
  // Gives the dialog time to finish opening; the name is typed only once it is Idle.
  for (int i = 0; i < 15; ++i) Tic();
  ASSERT_EQ(guide->nameInputDialog->CurrentState(), DialogNineSlice::State::Idle);
  // Whatever the frame drew before (the scene, its bubble, the HUD), then the post effects.
  for (int x = 0; x < r->width; ++x) {
    for (int y = 0; y < r->height; ++y) r->SetCell(x, y, 'Z');
  }
  r->ApplyPostEffects();
  const std::string shown = Dump(0, r->height - 1);
  EXPECT_NE(shown.find("What is your name?"), std::string::npos) << shown;

  engine::Input::BeginFrame();
  // The blanks around the name test the trimming: "  Ada " is kept as "Ada".
  engine::Input::Text(u"  Ada ");
  engine::Input::KeyEvent(engine::KeyCode::Return, true);
  Tic();
  // A fresh input frame with all keys up, so the Return that closed the dialog does not also act
  // on the line that follows.
  engine::Input::BeginFrame();
  engine::Input::ReleaseAll();
  EXPECT_EQ(guide->currentState, S::TalkIntro2);
  EXPECT_EQ(HeroSettings::name, u"Ada");
  // Position 0 means that the line opens with the name just entered.
  EXPECT_EQ(Said().find(u"Ada, I bear"), 0u) << engine::Utf16ToUtf8(Said());
  r->ApplyPostEffects();
  EXPECT_TRUE(guide->IsPostEffect()) << "the dialog shrinks away during TalkIntro2";
  ASSERT_NE(TicsUntil(S::TalkIntro3), -1);
  r->ApplyPostEffects();
  EXPECT_FALSE(guide->IsPostEffect());
  // The screen is emptied before the last pass, so the dump holds only what the post effects still
  // draw.
  r->Clear();
  r->ApplyPostEffects();
  EXPECT_EQ(Dump(0, r->height - 1).find("What is your name?"), std::string::npos);
}

TEST_F(DysangelosTest, TipsFollowTheProgressAndTheWalkThroughShowsThemInTableOrder) {
  struct Case {
    std::vector<const char16_t*> held;
    std::vector<const char16_t*> open;
    // Null stands for the anvil's tip, whose text has no id to compare and is searched for a word
    // instead.
    const char16_t* first;
    // Null when the tip has a single part.
    const char16_t* second;
  };
  // Stones are reset for each case but opened quests stay open, so the cases are ordered with the
  // open quests only growing.
  const Case cases[] = {
      {{}, {}, nullptr, nullptr},  // the anvil's tip, inline
      {{}, {u"anvil"}, u"tid_dysangelos_19", nullptr},
      {{u"xi_stone", u"xp_stone"}, {u"anvil"}, u"tid_dysangelos_21", u"tid_dysangelos_21a"},
      {{u"xi_stone", u"xp_stone", u"grappling_hook"},
       {u"anvil"},
       u"tid_dysangelos_21",
       u"tid_dysangelos_21b"},
      {{u"xi_stone", u"xp_stone", u"grappling_hook"},
       {u"anvil", u"fungus_forest"},
       u"tid_dysangelos_22",
       nullptr},
  };
  auto joined = [](const char16_t* a, const char16_t* b) {
    return b ? Te::xt(a) + u" " + Te::xt(b) : Te::xt(a);
  };
  for (const Case& c : cases) {
    for (const char16_t* id : STONES) inventory->RemoveItemById(id);
    for (const char16_t* id : c.held) Give(id);
    for (const char16_t* id : c.open) quests->MakeAvailable(id);
    const std::u16string tip = guide->GetTip();
    if (c.first) {
      EXPECT_EQ(tip, joined(c.first, c.second));
    } else {
      EXPECT_NE(tip.find(u"Anvil"), std::u16string::npos) << engine::Utf16ToUtf8(tip);
    }
  }

  // Everything found and open: only the walk-through shows the tips, one a visit, in table
  // order; the forest's twin of index 3 is passed over, then the last tip stays.
  for (const char16_t* id : STONES) Give(id);
  for (const char16_t* id : {u"anvil", u"fungus_forest", u"cross_bridge", u"temple"})
    quests->MakeAvailable(id);
  // The tip that progress alone gives when everything is held and open; the walk-through must end
  // on the same one.
  const std::u16string last = guide->GetTip();
  EXPECT_NE(last.find(u"Vodevorur"), std::u16string::npos);
  HoldWalkKeys(true);
  std::vector<std::u16string> walked;
  // Each call with the keys held moves one tip further, so twelve calls reach index 11.
  for (int visit = 0; visit < 12; ++visit) walked.push_back(guide->GetTip());
  HoldWalkKeys(false);
  EXPECT_NE(walked[0].find(u"Anvil"), std::u16string::npos);
  EXPECT_EQ(walked[1], Te::xt(u"tid_dysangelos_19"));
  EXPECT_EQ(walked[2], Te::xt(u"tid_dysangelos_20"));
  // All stones are held, and by progress the grappling_hook would give 21b here. The walk-through
  // goes by the table and shows 21a, and 21b does not turn up at all.
  EXPECT_EQ(walked[3], joined(u"tid_dysangelos_21", u"tid_dysangelos_21a"));
  EXPECT_EQ(walked[4], Te::xt(u"tid_dysangelos_22"));
  EXPECT_EQ(walked[5], joined(u"tid_dysangelos_23", u"tid_dysangelos_23b"));
  EXPECT_EQ(walked[6], joined(u"tid_dysangelos_24", u"tid_dysangelos_23b"));
  EXPECT_NE(walked[7].find(u"Hr\u00EDmnir"), std::u16string::npos);
  EXPECT_NE(walked[8].find(u"Mountaintop Bridge"), std::u16string::npos);
  EXPECT_NE(walked[9].find(u"crossed"), std::u16string::npos);
  EXPECT_EQ(walked[10], Te::xt(u"tid_dysangelos_26"));
  EXPECT_EQ(walked[11], last);
  EXPECT_EQ(Dysangelos::debugTipIndex, 11);
  EXPECT_EQ(guide->GetTip(), last) << "without the keys the progress decides";
}

}  // namespace
}  // namespace glyphrun::uitest
