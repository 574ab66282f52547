// Leuce's courtyard: the first frame's pick, the question tree's ids and line counts, Dunbarthe's
// guidance, and the shipped scene played through its kiosk answer, its questions and the faire.
#include <memory>

#include "actors/ActorComponents.h"
#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Neutral.h"
#include "actors/Weapon.h"
#include "content/act2/screens/LeuceCourtyardLogic.h"
#include "content/act2/screens/Act2Components.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/records/Quest.h"
#include "game/GameComponents.h"
#include "game/GameConfig.h"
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

using Logic = LeuceCourtyardLogic;
using S = Logic::State;
using L = Logic::Location;
using Stage = Logic::LeuceDialogStage;

// Tests the courtyard on two levels. The static functions that pick state, place, dialog stage and
// text ids are asked directly after setting flags and items; the shipped scene is built by Scene()
// and played with TicUntil(), which taps the lines away. Both read the global progress flags, so a
// test sets these before Scene(), whose first frame makes the pick. Said() and Showing() read the
// speech bubble back as text, so those tests depend on the English table that Scene() loads.
class LeuceCourtyardLogicTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    RegisterAct2Components();
    ProgressFlags::ClearProgress();
    protos.Add(u"{type:SightstoneWeapon,id:sight_stone,handType:LeftOrRight}");
    protos.AddPlain(u"zida_rader");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    config = Make<GameConfig>("Config");
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    Frame();
  }
  void TearDown() override {
    // The hook set by the state test refers to its local variables and must not be called after
    // that test.
    ActorRun::Running().parentQuest = nullptr;
    // Cleared while `states`, a member of this fixture, is still alive.
    GameStates::SetSingleton(nullptr);
    ProgressFlags::ClearProgress();
    UiTest::TearDown();
  }
  // Drops the created item; a test that needs the object looks it up in the inventory by its id.
  void Give(std::u16string_view id) { (void)inventory->AddItem(ItemFactory::MakeItem(id), 1, false); }
  static void Set(std::u16string_view flag) { ProgressFlags::SetFlag(std::u16string(flag), true); }
  // The shipped scene, its first frame taken; the hero's walk to Leuce is called off, so that
  // the test's own answers play undisturbed.
  Logic* Scene() {
    // Loaded on the first scene and not in SetUp, so that the test of reply lines can install its
    // own small table. The flag spares a second load when one test builds several scenes.
    if (!englishLoaded_) LoadEnglish();
    englishLoaded_ = true;
    auto* scene = FromTemplate<Logic>("Level/Act2/LeuceCourtyardLogic");
    Frame();
    hero->SetMoveDestination(hero->PositionX, hero->PositionZ, Character::LookDirection::None);
    return scene;
  }
  // The line its bubble shows now; none while the bubble is done.
  static bool Showing(const Logic* scene, std::u16string_view text) {
    const NPCDialogBubble* bubble = scene->dialogBubble.get();
    // Said() returns the bubble's lines whatever its state, so a bubble that is done has to be
    // ruled out here, or its last line would count as still showing.
    return bubble && bubble->npcDialogState() != NPCDialogBubble::NPCDialogState::Done &&
           Said(scene).find(text) != std::u16string::npos;
  }
  bool englishLoaded_ = false;
  // Tics, tapping every 15th so that lines close, until `done` holds; false after 3000.
  template <class F>
  bool TicUntil(Logic* scene, F done) {
    for (int i = 1; i <= 3000; ++i) {
      // Down for one tic and None for the next fourteen, so that each tap is a new press and not a
      // held one: one every half second.
      Pointer(0, 0, i % 15 == 0 ? Phase::Down : Phase::None);
      Frame(1.0f / 30);
      scene->UpdateTic();
      // The age of the game state is advanced by hand, one for each tic of the scene.
      ++states.stateElapsedTics;
      // Asked after every tic, so `done` can also collect what it sees on the way, as several
      // tests here do.
      if (done()) return true;
    }
    return false;
  }
  static std::u16string Said(const Logic* scene) {
    const NPCDialogBubble* bubble = scene->dialogBubble.get();
    std::u16string text;
    if (bubble)
      for (const std::u16string& line : bubble->textBox.lines()) text += line + u" ";
    return text;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  GameConfig* config = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  GameStates states;
};

TEST_F(LeuceCourtyardLogicTest, TheFirstFramePicksOneStateFirstMatchWinning) {
  auto tidemark = std::make_shared<Data::Quest>();
  tidemark->id = u"tidemark";
  struct Case {
    bool stone, opening;
    std::vector<std::u16string_view> flags;
    S state;
    L place;
  };
  // Neighbouring rows differ in one fact. The same flag leads to the canopy within the opening
  // quest and to the reunion outside it; the reunion's flag turns that into the return. A pending
  // faire gives the unlock until it is unlocked. The stone wins even inside the opening quest.
  const Case cases[] = {
      {false, true, {u"dunb_intro_done"}, S::CanopyIntro, L::Canopy},
      {false, false, {u"dunb_intro_done"}, S::CourtyardReunion, L::Courtyard},
      {false, false, {u"dunb_intro_done", u"courtyard_reunion_done"}, S::LeuceCourtyardReturn, L::Courtyard},
      {false, false, {u"faire_unlock_pending"}, S::RuzavadorizFaireUnlock, L::Courtyard},
      {false, false, {u"faire_unlock_pending", u"faire_unlocked"}, S::LeuceCourtyardReturn, L::Courtyard},
      {true, true, {}, S::LeuceCourtyardSightstone, L::Courtyard},
  };
  Give(u"sight_stone");
  auto* stone = dynamic_cast<Weapon*>(inventory->GetFirstItemWithId(u"sight_stone"));
  ASSERT_NE(stone, nullptr);
  for (const Case& c : cases) {
    ProgressFlags::ClearProgress();
    for (std::u16string_view f : c.flags) Set(f);
    // The stone is put in the hand and not taken off again, so the row that uses it has to stay
    // the last one.
    if (c.stone) hero->EquipLeft(stone);
    // Stands for being started from the opening quest; null means no parent quest. The row is
    // captured by reference and the hook replaced in each round.
    ActorRun::Running().parentQuest = [&c, tidemark] { return c.opening ? tidemark : nullptr; };
    const auto [state, place] = Logic::ChooseState();
    EXPECT_EQ(state, c.state) << static_cast<int>(c.state);
    EXPECT_EQ(place, c.place) << static_cast<int>(c.state);
  }
}

TEST_F(LeuceCourtyardLogicTest, StagesButtonsAndRepliesFollowTheStory) {
  // Progress is added and never taken back in these steps, so each answer also shows that the
  // later mark outranks the earlier ones: with the item in the bag, both flags are still set.
  EXPECT_EQ(Logic::GetLeuceDialogStage(), Stage::Ftue);
  Set(u"courtyard_reunion_done");
  EXPECT_EQ(Logic::GetLeuceDialogStage(), Stage::Rr);
  Set(u"haevora_intro_done");
  EXPECT_EQ(Logic::GetLeuceDialogStage(), Stage::Br);
  Give(u"zida_rader");
  EXPECT_EQ(Logic::GetLeuceDialogStage(), Stage::Far);

  struct Case {
    Stage stage;
    int group;
    // '\0' marks a group without options. Its reply id has no letter, and its empty `button` skips
    // the button check below.
    char option;
    std::u16string_view button, reply;
  };
  // Groups of the first stage are numbered from 05: group 2 gives 06, group 3 gives 07. The later
  // stages use the group number itself, so group 2 gives 02. Buttons can be shared across stages
  // while replies are not: option a of group 2 in Br shows the first stage's 06a button but
  // answers with its own 02a reply.
  const Case cases[] = {
      {Stage::Br, 2, 'a', u"tid_leuce_ftue_06a_btn", u"tid_leuce_br_02a_reply"},
      {Stage::Br, 2, 'b', u"tid_leuce_br_02b_btn", u"tid_leuce_br_02b_reply"},
      {Stage::Far, 1, 'c', u"tid_leuce_ftue_05c_btn", u"tid_leuce_far_01c_reply"},
      {Stage::Ftue, 2, 'c', u"tid_leuce_ftue_06c_btn", u"tid_leuce_ftue_06c_reply"},
      {Stage::Rr, 3, '\0', u"", u"tid_leuce_rr_03_reply"},
      {Stage::Ftue, 3, '\0', u"", u"tid_leuce_ftue_07_reply"},
  };
  for (const Case& c : cases) {
    if (!c.button.empty()) {
      EXPECT_EQ(Logic::GetLeuceSubchoiceButtonTid(c.stage, c.group, c.option), c.button);
    }
    EXPECT_EQ(Logic::GetLeuceReplyBaseTid(c.stage, c.group, c.option), c.reply);
  }
  // The base id plus a two-digit number is the id of one spoken line, the form that ReplyLineIds()
  // counts.
  EXPECT_EQ(Logic::GetLeuceReplyBaseTid(Stage::Br, 2, 'b') + u"_01", u"tid_leuce_br_02b_reply_01");
}

TEST_F(LeuceCourtyardLogicTest, ReplyLinesAreCountedToTheFirstGap) {
  // Number 04 is left out: the count goes 01, 02, 03 and stops, so 05 is not reached although it
  // has a text.
  Te::InitEnglish({u"EN",
                   u"Characters",
                   u"English",
                   {u"tid_r_01", u"one", u"tid_r_02", u"two", u"tid_r_03", u"three", u"tid_r_05", u"five"}});
  EXPECT_EQ(Logic::ReplyLineIds(u"tid_r"),
            (std::vector<std::u16string>{u"tid_r_01", u"tid_r_02", u"tid_r_03"}));
  // A base without a first line gives an empty list, not an error.
  EXPECT_TRUE(Logic::ReplyLineIds(u"tid_none").empty());
}

TEST_F(LeuceCourtyardLogicTest, DunbarthesLineFollowsProgressWithTheCreditsFirst) {
  EXPECT_EQ(Logic::GetDunbartheGuideTid(), u"tid_dunba_guide_seal");
  Set(u"haevora_intro_done");
  EXPECT_EQ(Logic::GetDunbartheGuideTid(), u"tid_dunba_guide_quest");
  Give(u"zida_rader");
  EXPECT_EQ(Logic::GetDunbartheGuideTid(), u"tid_dunba_guide_adrasteia");
  // Quests are loaded as late as this, so the three answers above also show that the function
  // copes with no quest data. The lookup in the next line needs the quest to exist, as its result
  // is dereferenced.
  quests->LoadQuestData(u"{quests:[{id:thundering_fortress}]}", u"{quests:[]}", {});
  quests->MarkAsCompleted(*quests->GetQuestById(u"thundering_fortress"));
  // The flag and the item from before still hold, so the finished quest has to be asked for before
  // them.
  EXPECT_EQ(Logic::GetDunbartheGuideTid(), u"tid_dunba_guide_credits");
}

TEST_F(LeuceCourtyardLogicTest, InTheKioskBothFirstAnswersSkipTheNamePrompt) {
  config->setExpoBoothMode(true);
  HeroSettings::name = u"Keeper";
  // Pointers to member functions, so that both answers run through the same steps, each in a scene
  // of its own.
  for (auto answer : {&Logic::FTUEIntro01a, &Logic::FTUEIntro01b}) {
    Logic* scene = Scene();
    (scene->*answer)(nullptr);
    // Read before any tic: the answer puts up its line within the call.
    EXPECT_NE(Said(scene).find(u"softer than they look"), std::u16string::npos);
    bool prompted = false;
    EXPECT_TRUE(TicUntil(scene, [&] {
      // Latched on every tic, so a prompt that opened and closed again before Leuce's line would
      // still be noticed.
      prompted = prompted || scene->showNameInput;
      return Said(scene).find(u"I am Leuce") != std::u16string::npos;
    }));
    EXPECT_FALSE(prompted);
    EXPECT_EQ(HeroSettings::name, u"Keeper");
    // The first scene has to be gone, and a frame passed, before the next round builds another in
    // the same world.
    engine::World::Get().Destroy(&scene->gameObject());
    Frame();
  }
}

TEST_F(LeuceCourtyardLogicTest, TheTiredLineComesOnceAVisitAndOnlyOnTheFirstStage) {
  Logic* scene = Scene();
  int tired = 0;
  // Both rounds use the same scene, which is what makes them one visit.
  for (int round = 0; round < 2; ++round) {
    scene->FTUEQuestionsStart();
    bool seen = false;
    (void)TicUntil(scene, [&] {
      seen = seen || Showing(scene, u"doze off");
      // An empty sequence alone is not the end, as the last line may still be on show; the bubble
      // has to be done too.
      return scene->dialogSequence.Count() == 0 &&
             scene->dialogBubble->npcDialogState() == NPCDialogBubble::NPCDialogState::Done;
    });
    tired += seen ? 1 : 0;
  }
  EXPECT_EQ(tired, 1);
  Set(u"courtyard_reunion_done");
  // Resets the once-a-visit mark, so that the changed stage is the one thing left that can hold
  // the line back.
  scene->hasShownFatigueDialog = false;
  scene->FTUEQuestionsStart();
  EXPECT_FALSE(Showing(scene, u"doze off"));
}

TEST_F(LeuceCourtyardLogicTest, TheFaireUnlockHasExactlyOneDunbartheAfterTheReunion) {
  // With the reunion done as well, the pick still has to be the unlock, and whoever adds Dunbarthe
  // must not do so twice.
  Set(u"courtyard_reunion_done");
  Set(u"faire_unlock_pending");
  Logic* scene = Scene();
  ASSERT_EQ(scene->currentState, S::RuzavadorizFaireUnlock);
  // Counted by hand over the level's characters: a handle may be empty and a dead character may
  // still be listed, and neither counts.
  int dunbarthes = 0;
  for (const auto& handle : level->characters)
    if (const Character* c = handle.get(); c && c->Alive() && c->gameObject().name == "Dunbarthe")
      ++dunbarthes;
  EXPECT_EQ(dunbarthes, 1);
}

TEST_F(LeuceCourtyardLogicTest, WithoutLeucesBubbleTheStepsStillRunAndTheChoiceComes) {
  Logic* scene = Scene();
  engine::World::Get().Destroy(&scene->dialogBubble->gameObject());
  Frame();
  // The handle is emptied too, so the scene meets the plain case of having no bubble at all.
  scene->dialogBubble = {};
  errors.clear();
  scene->FTUEQuestionsReturn();
  EXPECT_TRUE(TicUntil(scene, [&] { return states.CurrentState() == GameStateId::PlayChoiceDialog; }));
  // One error for the whole run, although the steps would speak more than one tic long. Each step
  // without a bubble has to finish by itself, or the choice would not come.
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("has no speech bubble"), std::string::npos) << errors[0];
}

TEST_F(LeuceCourtyardLogicTest, WithoutFacesOrRootOnlyWarningsComeAndTheSwordStillFollowsTheReply) {
  // The reply gives this sword, and the inventory can make it just from a registered prototype.
  protos.Add(u"{type:Weapon,id:rusty_sword,handType:LeftOrRight}");
  Logic* scene = Scene();
  scene->leuceFaceAnimations.clear();
  scene->leuceRootTemplate = {};
  EXPECT_EQ(scene->GetRootFrameCount(), 0) << "no root: no wait before the sword";
  // Cleared after asking for the frame count, so that what is found below comes from the face
  // lookup.
  warnings.clear();
  errors.clear();
  EXPECT_EQ(scene->GetLeuceAnimation("awake_face"), nullptr);
  bool faceWarned = false;
  // Other warnings may come as well; one naming the animation is enough.
  for (const std::string& w : warnings) faceWarned |= w.find("missing Leuce animation") != std::string::npos;
  EXPECT_TRUE(faceWarned) << "a missing face is named";
  scene->FTUEIntro03b(nullptr);
  // The sword is awaited first and the choice after it: without faces or a root the sequence must
  // lose nothing but its pictures.
  EXPECT_TRUE(TicUntil(scene, [&] { return inventory->GetFirstItemWithId(u"rusty_sword") != nullptr; }));
  EXPECT_TRUE(TicUntil(scene, [&] { return states.CurrentState() == GameStateId::PlayChoiceDialog; }));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun::uitest
