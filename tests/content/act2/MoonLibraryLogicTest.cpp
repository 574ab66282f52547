// The moon library from its shipped templates: the state each visit picks, the intro's one
// quest stone, the pacing of the queue (no step while paused, the end 17 tics after "Idle"),
// the bubble over Haevora, the sight stone's talk only after its screen, and a speaker
// template without a bubble, which still ends the visit.
#include <cctype>
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/HeroCinematicController.h"
#include "actors/Neutral.h"
#include "actors/Weapon.h"
#include "content/act2/screens/MoonLibraryLogic.h"
#include "content/act2/screens/Act2Components.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = MoonLibraryLogic::State;
using BubbleState = NPCDialogBubble::NPCDialogState;

// Tests run in a fixed order: set flags and items, call Visit, then Arrive, then Tic or TicsUntil.
// The state is picked inside Visit, so whatever should influence it has to be in place by then.
class MoonLibraryTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    RegisterAct2Components();
    LoadEnglish();
    protos.AddPlain(u"talent_stone");
    protos.Add(u"{type:Weapon,id:quest_stone,handType:LeftOrRight}");
    protos.Add(u"{type:SightstoneWeapon,id:sight_stone,cast:2,perf:1,cooldown:2}");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    hero->gameObject().AddComponent<HeroAI>();
    hero->gameObject().AddComponent<HeroCinematicController>();
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    // The state is set before its elapsed tics. The pause test repeats this pair in the same order
    // when it returns to Playing.
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    Frame();
    // Both quests are needed: the level's own data comes from the library quest, and the unlock
    // test later asks whether the laboratory is available.
    quests->LoadQuestData(u"{quests:[{id:moonblossom_library,sections:[{}]},{id:laboratory,sections:[{}]}]}",
                          u"{quests:[]}", {});
    level->questData = quests->GetQuestById(u"moonblossom_library");
    hero->PositionX = 10;
    hero->PositionZ = 13;
    // The hook is static and its lambda captures this fixture, so TearDown has to clear it before
    // the fixture goes.
    StoryScene::sceneTrace = [this](const std::string& line) { trace.push_back(line); };
    // Drops whatever set-up logged, so a test that counts errors counts only those of its own
    // visit.
    errors.clear();
  }
  // Both statics point into this object, the trace through its lambda and the singleton at the
  // member `states`, so they are reset before the base fixture is torn down.
  void TearDown() override {
    StoryScene::sceneTrace = nullptr;
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  void Give(std::u16string_view id) { inventory->AddItem(ItemFactory::MakeItem(id), 1, false); }
  // Equips the pointer AddItem returns, so the stone in the hand is the inventory's own entry. A
  // failed assertion leaves this helper only; the calling test goes on.
  void HoldSightStone() {
    auto* stone = dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(u"sight_stone"), 1, false));
    ASSERT_NE(stone, nullptr);
    hero->EquipRight(stone);
  }
  MoonLibraryLogic* Visit(const std::string& speaker = MoonLibraryLogic::HaevoraTemplate) {
    scene = FromTemplate<MoonLibraryLogic>("Quests/_Act2/MoonblossomLibrary/MoonLibraryLogic");
    // The speaker's template has to be replaced before the frame below, because Start spawns the
    // speaker from it.
    scene->haevoraTemplate = speaker;
    Frame();  // Start: the state is picked
    return scene;
  }
  // The hero reaches its mark: the state's method plays its first step.
  void Arrive() {
    // Moving the hero is not enough: the cinematic controller notices the arrival in its own tic.
    // Tic does not call that controller, so a test decides exactly when the hero arrives.
    hero->PositionX = MoonLibraryLogic::HeroApproachX;
    hero->GetComponent<HeroCinematicController>()->UpdateTic();
  }
  // One thirtieth of a second of engine time, then one tic of the scene, which the engine frame
  // does not give by itself here.
  void Tic() {
    Frame(1.0f / 30);
    scene->UpdateTic();
  }
  // Tics, closing each line as soon as it is typed, until `done`; -1 after 3000.
  template <class F>
  int TicsUntil(F done) {
    // Counts from 1 and asks `done` after the tic, so a result of 17 means the condition first
    // held after the 17th tic. A condition that is already true still costs one tic.
    for (int i = 1; i <= 3000; ++i) {
      NPCDialogBubble* bubble = scene->dialogBubble.get();
      // A bubble that is still typing is left alone, so each line runs to its full length. A visit
      // without a bubble simply tics on.
      if (bubble && bubble->npcDialogState() == BubbleState::WaitingForSkip) {
        bubble->TryToSkip();
        bubble->TryToSkip();
      }
      Tic();
      if (done()) return i;
    }
    return -1;
  }
  // Counts entries, not stack sizes: one entry holding several pieces adds 1. Empty slots are
  // skipped.
  [[nodiscard]] int Count(std::u16string_view id) const {
    int n = 0;
    for (const auto& item : inventory->GetAllItems()) {
      if (item && item->id == id) ++n;
    }
    return n;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  MoonLibraryLogic* scene = nullptr;
  GameStates states;
  std::vector<std::string> trace;
};

// One row of the table below: the flags and items before the visit and the state they must lead
// to. `what` also supplies the test's name.
struct LibraryVisit {
  const char* what;
  bool introDone, talentStone, labUnlocked, sightStone;
  S expected;
};

class MoonLibraryStateTest : public MoonLibraryTest, public ::testing::WithParamInterface<LibraryVisit> {};

TEST_P(MoonLibraryStateTest, TheFirstFrameFollowsTheFlagsTheStonesAndTheHands) {
  const LibraryVisit& v = GetParam();
  // Both flags are written for every row, the false ones too, so a row does not depend on what an
  // earlier test left set.
  ProgressFlags::SetFlag(MoonLibraryLogic::MoonLibraryIntroDoneFlag, v.introDone);
  ProgressFlags::SetFlag(MoonLibraryLogic::LabUnlockedFlag, v.labUnlocked);
  if (v.talentStone) Give(u"talent_stone");
  if (v.sightStone) HoldSightStone();
  Visit();
  EXPECT_EQ(scene->currentState, v.expected);
  ASSERT_EQ(trace.size(), 1u) << "one state a visit";
  EXPECT_EQ(trace[0].rfind("scene MoonLibraryLogic ", 0), 0u) << trace[0];
  ASSERT_TRUE(scene->haevora) << "the speaker is spawned for every state";
  EXPECT_EQ(scene->haevora->PositionX, MoonLibraryLogic::HaevoraX);
  EXPECT_EQ(scene->haevora->PositionZ, MoonLibraryLogic::HaevoraZ);
  // The hero is only sent on its way at this point; nothing has moved it to the mark yet.
  EXPECT_EQ(hero->GetComponent<HeroCinematicController>()->destinationX, MoonLibraryLogic::HeroApproachX);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The rows fix an order of precedence. An unfinished intro wins over everything; next comes a
// talent stone while the laboratory is locked, then a held sight stone, then the talent stone
// alone, and last the waiting state. With both stones held, for example, a locked laboratory gives
// HaevoraLaboratoryUnlock and an open one gives HaevoraSightstone.
INSTANTIATE_TEST_SUITE_P(
    Visits, MoonLibraryStateTest,
    ::testing::Values(
        LibraryVisit{"first visit, whatever is held", false, true, true, true, S::StoryIntro},
        LibraryVisit{"quest done", true, true, false, false, S::HaevoraLaboratoryUnlock},
        LibraryVisit{"laboratory unlock beats the sight stone", true, true, false, true,
                     S::HaevoraLaboratoryUnlock},
        LibraryVisit{"sight stone with the talent stone", true, true, true, true, S::HaevoraSightstone},
        LibraryVisit{"sight stone alone", true, false, false, true, S::HaevoraSightstone},
        LibraryVisit{"talent stone, laboratory open", true, true, true, false, S::GenericReturn},
        LibraryVisit{"nothing yet", true, false, false, false, S::AwaitingQuestComplete}),
    [](const auto& test) {
      std::string name;
      // GoogleTest accepts no spaces or punctuation in a parameter name, so "quest done" becomes
      // "quest_done".
      for (const char* c = test.param.what; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

TEST_F(MoonLibraryTest, TheIntroSetsTheFlagBeforeItsLastTwoLinesAndAddsNoSecondQuestStone) {
  // The hero already owns the stone, so a count of 1 at the end shows that the intro added none.
  Give(u"quest_stone");
  Visit();
  ASSERT_EQ(scene->currentState, S::StoryIntro);
  for (int i = 0; i < 20; ++i) Tic();
  EXPECT_EQ(scene->dialogBubble->npcDialogState(), BubbleState::Done) << "no line before the hero arrives";
  Arrive();
  EXPECT_EQ(scene->frame.dialogSequence.Count(), 10) << "the first step at once";
  // Four steps are left while line 05 shows, seven while line 04 does.
  std::vector<bool> flagAt(12, false);
  // The number of steps left serves as the index, so each line keeps its own reading of the flag.
  // Twelve entries are enough because the count stands at 10 after the first step and falls from
  // there.
  ASSERT_NE(TicsUntil([&] {
              if (scene->dialogBubble->npcDialogState() == BubbleState::In)
                flagAt[static_cast<size_t>(scene->frame.dialogSequence.Count())] =
                    ProgressFlags::GetFlag(MoonLibraryLogic::MoonLibraryIntroDoneFlag);
              return scene->frame.isCompleting;
            }),
            -1);
  EXPECT_FALSE(flagAt[7]) << "not with line 04";
  EXPECT_TRUE(flagAt[4]) << "set before line 05";
  EXPECT_EQ(Count(u"quest_stone"), 1);
  EXPECT_EQ(states.nextState, GameStates::State::QuestStoneFTUETransition)
      << "after the quest stone's screen";
  // The visit is already completing, so neither way of ending it may succeed a second time.
  EXPECT_FALSE(scene->frame.QuestStoneTransition()) << "the guard is shared";
  EXPECT_FALSE(scene->frame.Complete());
}

TEST_F(MoonLibraryTest, PausedNoStepIsTakenAndTheEndComesSeventeenTicsAfterIdle) {
  ProgressFlags::SetFlag(MoonLibraryLogic::MoonLibraryIntroDoneFlag, true);
  Visit();
  ASSERT_EQ(scene->currentState, S::AwaitingQuestComplete);
  // The queue holds three lines, "Idle", the pause and the end, six steps in all. Arriving takes
  // the first, which leaves the 5 checked below, and the hero arrives before the game is paused so
  // that a line is already due.
  Arrive();
  NPCDialogBubble* bubble = scene->dialogBubble.get();
  states.SetState(GameStates::State::PlayPaused);
  for (int i = 0; i < 200; ++i) Tic();
  EXPECT_EQ(bubble->npcDialogState(), BubbleState::Done) << "the bubble is not ticked either";
  EXPECT_EQ(scene->frame.dialogSequence.Count(), 5);
  states.SetState(GameStates::State::Playing);
  states.stateElapsedTics = 100;
  // Three lines, then "Idle" takes a step of its own: its sprite shows.
  AsciiAnimation* idle = scene->GetHaevoraAnimation("Idle");
  // Comparing sprite pointers finds the exact tic of the "Idle" step. That tic is the zero of the
  // next count, since TicsUntil starts again from 1.
  ASSERT_NE(TicsUntil([&] { return scene->haevora->mySprite.get() == idle->Sprite.get(); }), -1);
  int ended = 0;
  // The subscription lives to the end of the test, so a second end of the run would show up in
  // `ended`.
  const auto sub = states.OnEndQuest.SubscribeScoped([&] { ++ended; });
  EXPECT_EQ(TicsUntil([&] { return scene->frame.isCompleting; }), 17);
  EXPECT_EQ(ended, 1) << "Complete ends the run";
}

TEST_F(MoonLibraryTest, TheBubbleIsCentredOverHaevoraAndOnlyThisLevelDrawsIt) {
  ProgressFlags::SetFlag(MoonLibraryLogic::MoonLibraryIntroDoneFlag, true);
  Visit();
  Arrive();
  for (int i = 0; i < 40; ++i) Tic();
  Neutral* haevora = scene->haevora.get();
  // The last drawn position is written by hand, so the expected numbers do not depend on really
  // drawing the speaker.
  haevora->lastDrawX = 60;
  haevora->lastDrawY = 18;
  NPCDialogBubble* bubble = scene->dialogBubble.get();
  r->Clear();
  // The draw event is shared by all levels, so the scene has to compare the sender with its own
  // level. The second level exists to prove that it does.
  Level other;
  Level::OnPostLevelDraw.Raise(&other, *r);
  EXPECT_EQ(bubble->_sourceX, 0) << "another level's draw places nothing";
  Level::OnPostLevelDraw.Raise(level, *r);
  EXPECT_EQ(bubble->_sourceX, 60 + haevora->mouthOffsetX);
  EXPECT_EQ(bubble->_sourceY, 18 + haevora->mouthOffsetY);
  // Half the width is taken off to centre the box and the full height to rest its bottom edge on
  // the offset. With an offset of 0 and a width of 20, the left edge would be 60 - 10 = 50.
  EXPECT_EQ(bubble->lastDrawX(), 60 + haevora->dialogOffsetX - bubble->Width / 2);
  EXPECT_EQ(bubble->lastDrawY(), 18 + haevora->dialogOffsetY - bubble->Height);
  // Without any lines the loop below would pass without checking anything.
  ASSERT_FALSE(bubble->textBox.lines().empty());
  for (const std::u16string& line : bubble->textBox.lines())
    EXPECT_EQ(line.find(u"tid_"), std::u16string::npos) << "the line shows as English, not its id";
}

TEST_F(MoonLibraryTest, TheSightStoneTalkWaitsForItsScreenToClose) {
  ProgressFlags::SetFlag(MoonLibraryLogic::MoonLibraryIntroDoneFlag, true);
  HoldSightStone();
  Visit();
  ASSERT_EQ(scene->currentState, S::HaevoraSightstone);
  Arrive();
  for (int i = 0; i < 30; ++i) Tic();
  EXPECT_EQ(scene->dialogBubble->npcDialogState(), BubbleState::Done) << "no line before the screen";
  using G = GameStates::State;
  // The event carries the new state first and the old one second. This call enters the sight
  // stone's screen, and the next one returns to Playing from somewhere else; neither may start the
  // talk.
  states.OnStateChanged.Raise(G::SightstoneCharacterDialog, G::Playing);
  states.OnStateChanged.Raise(G::PlayPaused, G::Playing);
  EXPECT_EQ(scene->dialogBubble->npcDialogState(), BubbleState::Done) << "only leaving the screen counts";
  // The queue is still empty, not merely waiting: its steps are added when the screen closes.
  EXPECT_EQ(scene->frame.dialogSequence.Count(), 0);
  states.OnStateChanged.Raise(G::Playing, G::SightstoneCharacterDialog);
  EXPECT_EQ(scene->frame.dialogSequence.Count(), 9) << "seven lines, Idle, the pause and the end; one taken";
  // The screen is reported closed once more in the middle of the talk, and the visit must still
  // reach its end.
  states.OnStateChanged.Raise(G::Playing, G::SightstoneCharacterDialog);
  EXPECT_NE(TicsUntil([&] { return scene->frame.isCompleting; }), -1);
}

TEST_F(MoonLibraryTest, ALaboratoryUnlockOpensTheLaboratoryAndCompletes) {
  ProgressFlags::SetFlag(MoonLibraryLogic::MoonLibraryIntroDoneFlag, true);
  // With the intro done and the laboratory still locked, the talent stone leads to the unlock
  // state, as in the table above.
  Give(u"talent_stone");
  Visit();
  Arrive();
  ASSERT_NE(TicsUntil([&] { return scene->frame.isCompleting; }), -1);
  EXPECT_TRUE(ProgressFlags::GetFlag(MoonLibraryLogic::LabUnlockedFlag));
  EXPECT_TRUE(quests->IsAvailable(u"laboratory"));
}

TEST_F(MoonLibraryTest, ASpeakerWithoutABubbleStillEndsTheVisitWithoutLines) {
  ProgressFlags::SetFlag(MoonLibraryLogic::MoonLibraryIntroDoneFlag, true);
  // This template yields a speaker but no bubble, so the scene has to go silent instead of waiting
  // for lines that cannot be shown.
  Visit("Level/Neutrals/Pilgrim");
  ASSERT_TRUE(scene->haevora);
  EXPECT_FALSE(scene->dialogBubble);
  Arrive();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Level/Neutrals/Pilgrim"), std::string::npos) << errors[0];
  EXPECT_TRUE(scene->frame.silent());
  // Three lines and "Idle" a tic each, the pause of 15 and the end.
  EXPECT_EQ(TicsUntil([&] { return scene->frame.isCompleting; }), 3 + 1 + 16);
  EXPECT_EQ(errors.size(), 1u) << "said once";
}

TEST_F(MoonLibraryTest, NoSpeakerTemplateIsAnErrorAndTheVisitEnds) {
  ProgressFlags::SetFlag(MoonLibraryLogic::MoonLibraryIntroDoneFlag, true);
  // Here even the speaker is missing, one step worse than the test above, yet the hero's arrival
  // must still start a queue that runs out.
  Visit("Quests/_Act2/MoonblossomLibrary/Nobody");
  EXPECT_FALSE(scene->haevora);
  EXPECT_FALSE(errors.empty());
  Arrive();
  EXPECT_NE(TicsUntil([&] { return scene->frame.isCompleting; }), -1);
}

}  // namespace
}  // namespace glyphrun::uitest
