// The river crossing from its shipped templates: the tentacle on the second, fifth and eighth
// crossing that reaches the far shore, a crossing left early counting nothing, the parts in order
// with the tentacle's marks, the choice at the gate, the skip button's 75 tics, the canoe's slide
// outlasting its pages, and a crossing without its templates that says so and still ends.
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "content/screens/CanoeAnimation.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/CrossVirovovaLogic.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "support/Preferences.h"
#include "ui/DialogButton.h"
#include "ui/UiFixture.h"
#include "ui/screens/Hud.h"

namespace glyphrun::uitest {
namespace {

using S = CrossVirovovaLogic::State;
using L = CrossVirovovaLogic;

// Fixture for the crossing. Tests set the saved crossing count and whether the gate was played
// before they call Scene, because both are taken up when the scene starts.
class CrossVirovovaTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    LoadEnglish();
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    Frame();
    // The crossing is the level's quest. The gate is there because the scene opens it at the end
    // and because having played it brings the skip button.
    quests->LoadQuestData(u"{quests:[{id:cross_virovova_river,sections:[{}]},{id:bronze_gate,isGate:True}]}",
                          u"{quests:[]}", {});
    level->questData = quests->GetQuestById(u"cross_virovova_river");
    StoryScene::sceneTrace = [this](const std::string& line) { trace.push_back(line); };
    errors.clear();
  }
  void TearDown() override {
    StoryScene::sceneTrace = nullptr;
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  L* Scene() {
    auto* scene = FromTemplate<L>("Level/Story/CrossVirovovaLogic");
    Frame();  // Start
    return scene;
  }
  // The frame lets the destruction go through, so the next scene is not built beside the old one.
  void Drop(L* scene) {
    engine::World::Get().Destroy(&scene->gameObject());
    Frame();
  }
  // A frame of the animations and a tic of the scene, as the loop gives them.
  void Tic(L* scene) {
    // The animations get their frame first and the scene its tic after it, so the scene sees where
    // they stand now. At 1/30 s a frame, 30 tics are one second. The pointer is lifted each time,
    // so a test that wants a tap cannot use this helper for it.
    Pointer(0, 0, Phase::None);
    Frame(1.0f / 30);
    scene->UpdateTic();
  }
  // Tics until the scene is in `s` (at most 4000); the number of tics, or -1.
  int TicsUntil(L* scene, S s) {
    // At least one tic is run before the state is looked at, so the answer is never 0, and a scene
    // already in the state and staying there gives 1.
    for (int i = 1; i <= 4000; ++i) {
      Tic(scene);
      if (scene->currentState == s) return i;
    }
    return -1;
  }
  // The default of -1 tells a count that was never saved from a saved 0.
  static int Count() { return engine::PreferenceStore::Instance().GetInt(L::TENTACLE_COUNT_KEY, -1); }

  ScopedPreferences prefs;
  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  GameStates states;
  std::vector<std::string> trace;
};

TEST_F(CrossVirovovaTest, TheTentacleRisesOnTheSecondFifthAndEighthCrossingToTheFarShore) {
  std::vector<int> withTentacle;
  // The choice depends on the arrivals saved so far: the tentacle comes with 1, 4 and 7 of them,
  // which makes it the second, fifth and eighth crossing.
  for (int crossing = 1; crossing <= 8; ++crossing) {
    L* scene = Scene();
    if (scene->Animation(L::anim2_tentacle)) withTentacle.push_back(crossing);
    // Jumps straight to the arrival, the state in which a crossing is counted, without playing the
    // river.
    scene->SetState(S::Part3_Arriving);
    Drop(scene);
  }
  EXPECT_EQ(withTentacle, (std::vector<int>{2, 5, 8}));
  EXPECT_EQ(Count(), 8);
  // A restart of progress forgets the crossings: the next one is a first again.
  L::ResetTentacleCount();
  // The reset removes the key rather than writing a 0, and the crossing after it behaves as with
  // no arrivals.
  EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey(L::TENTACLE_COUNT_KEY));
  L* scene = Scene();
  EXPECT_EQ(scene->Animation(L::anim2_tentacle), nullptr);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(CrossVirovovaTest, ACrossingPlaysItsPartsInOrderWithTheTentacleOnTimeAndEndsAtTheGate) {
  // One arrival on record makes this the second crossing, so the tentacle is due.
  engine::PreferenceStore::Instance().SetInt(L::TENTACLE_COUNT_KEY, 1);
  L* scene = Scene();
  ASSERT_EQ(scene->currentState, S::Part1_Delay);
  EXPECT_EQ(hero->PositionY, 1000) << "out of sight";
  EXPECT_FALSE(states.userCanLeaveQuest);
  EXPECT_FALSE(scene->showingSkipButton) << "not before the gate was played";
  AsciiAnimation* tentacle = scene->Animation(L::anim2_tentacle);
  ASSERT_NE(tentacle, nullptr);
  EXPECT_EQ(TicsUntil(scene, S::Part1_Walk), 45);
  ASSERT_NE(TicsUntil(scene, S::Part2), -1);
  EXPECT_EQ(Count(), 1) << "not counted before the far shore";
  // The tentacle's marks: played at 35, held at 115, played on at 140.
  std::vector<std::pair<int, bool>> marks;
  // The tentacle counts as moving when it is playing and not paused. The loop notes each change of
  // that with the tic it came on, so a hold shows up as a change to false.
  bool was = tentacle->Playing() && !tentacle->Paused();
  int part2 = 0;
  while (scene->currentState == S::Part2 && part2 < 1000) {
    Tic(scene);
    // TicsUntil returned on the tic that entered Part2, so this count starts at that state's first
    // tic.
    ++part2;
    const bool now = tentacle->Playing() && !tentacle->Paused();
    if (now != was) marks.emplace_back(part2, now);
    was = now;
  }
  // The marks are indexed below, so fewer than three must end the test here.
  ASSERT_GE(marks.size(), 3u);
  EXPECT_EQ(marks[0], (std::pair<int, bool>{35, true}));
  EXPECT_EQ(marks[1], (std::pair<int, bool>{115, false}));
  EXPECT_EQ(marks[2], (std::pair<int, bool>{140, true}));
  // The canoe's slide, not its two pages, sets the crossing's length: 10 s.
  EXPECT_NEAR(part2, 300, 2);
  EXPECT_EQ(scene->currentState, S::Part3_Arriving);
  EXPECT_EQ(Count(), 2) << "counted on arrival";
  ASSERT_NE(TicsUntil(scene, S::Dialog), -1);
  EXPECT_EQ(states.CurrentState(), GameStates::State::PlayChoiceDialog);
  std::vector<std::string> order;
  // Only the part before the bracket is compared, which leaves the scene and state names and drops
  // what follows them.
  for (const std::string& line : trace) order.push_back(line.substr(0, line.find(" (")));
  EXPECT_EQ(order, (std::vector<std::string>{
                       "scene CrossVirovovaLogic Part1_Delay", "scene CrossVirovovaLogic Part1_Walk",
                       "scene CrossVirovovaLogic Part1_Throw", "scene CrossVirovovaLogic Part1_ClimbIn",
                       "scene CrossVirovovaLogic Part1_Rowing", "scene CrossVirovovaLogic Part2",
                       "scene CrossVirovovaLogic Part3_Arriving", "scene CrossVirovovaLogic Part3_BumpShore",
                       "scene CrossVirovovaLogic Part3_ClimbOut",
                       "scene CrossVirovovaLogic Part3_ApproachGate", "scene CrossVirovovaLogic Dialog"}));
  // Examine Later opens the gate and leaves.
  scene->HandleButton2(nullptr);
  EXPECT_TRUE(quests->IsAvailable(u"bronze_gate"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(CrossVirovovaTest, ATentacleCrossingLeftDuringTheRiverCountsNothing) {
  // Once the gate has been played the scene offers its skip button, which this test needs.
  quests->MarkAsPlayed(u"bronze_gate");
  engine::PreferenceStore::Instance().SetInt(L::TENTACLE_COUNT_KEY, 1);
  L* scene = Scene();
  ASSERT_TRUE(scene->showingSkipButton);
  ASSERT_NE(TicsUntil(scene, S::Part2), -1);
  DialogButton* skip = scene->skipButton.get();
  ASSERT_NE(skip, nullptr);
  // Raises the button's own event, the way a press would, while the canoe is still on the river.
  skip->OnPressed.Raise(skip);
  Drop(scene);
  EXPECT_EQ(Count(), 1);
  // Nothing was counted, so the record still says one arrival and this is the second crossing over
  // again.
  L* next = Scene();
  EXPECT_NE(next->Animation(L::anim2_tentacle), nullptr) << "the tentacle again";
}

TEST_F(CrossVirovovaTest, TheSkipButtonShowsFor75TicsAndATapBringsItBackEvenWithTheHudOff) {
  quests->MarkAsPlayed(u"bronze_gate");
  L* scene = Scene();
  ASSERT_TRUE(scene->showingSkipButton);
  // Runs 74 of the 75 tics, leaving 1. The 75th brings it to 0, and a further tic must leave it
  // there rather than take it below.
  for (int i = 1; i < SceneSkipButton::SHOW_TICS; ++i) Tic(scene);
  EXPECT_EQ(scene->showingSkipRemaining, 1);
  Tic(scene);
  EXPECT_EQ(scene->showingSkipRemaining, 0) << "hidden on its 75th tic";
  Tic(scene);
  EXPECT_EQ(scene->showingSkipRemaining, 0);
  // Written out instead of calling Tic, which would lift the pointer before the scene saw it. The
  // tic of the tap sets the full count and does not take one off.
  Pointer(30, 12, Phase::Down);
  Frame(1.0f / 30);
  scene->UpdateTic();
  EXPECT_EQ(scene->showingSkipRemaining, SceneSkipButton::SHOW_TICS) << "a tap anywhere";
  // With the HUD's abilities off it counts down unseen.
  const uint32_t flags = Hud::enabledFlags;
  Hud::Disable(Hud::Flag::ABILITIES);
  r->Clear();
  scene->DrawSkipButton(*r);
  const std::u16string hidden = Row(SceneSkipButton::BUTTON_Y + 1);
  Hud::Enable(Hud::Flag::ABILITIES);
  r->Clear();
  scene->DrawSkipButton(*r);
  const std::u16string shown = Row(SceneSkipButton::BUTTON_Y + 1);
  Hud::enabledFlags = flags;
  EXPECT_EQ(hidden.find(u"Skip"), std::u16string::npos);
  EXPECT_NE(shown.find(u"Skip"), std::u16string::npos);
  Hud::Disable(Hud::Flag::ABILITIES);
  // The count still goes from 75 to 74 with the button not drawn, so switching the HUD back on
  // does not give it extra time.
  Tic(scene);
  Hud::enabledFlags = flags;
  EXPECT_EQ(scene->showingSkipRemaining, SceneSkipButton::SHOW_TICS - 1);
}

TEST_F(CrossVirovovaTest, ACanoeWithFewPagesSlidesForItsWholeDuration) {
  std::string error;
  // A template written out in the test: two pages at four a second last half a second, far less
  // than the slide, so the two lengths cannot be confused.
  const auto canoe = engine::Templates::Parse(
      u"{type:AsciiSprite,name:Canoe,source:Sprites/Story/CrossVirovova/"
      u"Rowing,components:[{type:CanoeAnimation,"
      u"looping:False,framesPerSecond:4}]}",
      "Test/Canoe", error);
  ASSERT_TRUE(canoe) << error;
  engine::GameObject* object = engine::Templates::Instantiate(*canoe);
  auto* anm = object->GetComponent<CanoeAnimation>();
  auto* sprite = object->GetComponent<AsciiSprite>();
  ASSERT_TRUE(anm && sprite);
  Frame();
  anm->Play();
  EXPECT_EQ(sprite->pivotX, 3);
  int ended = 0;
  // The scoped subscription ends with the test body, as it must: the lambda writes to a local
  // variable.
  engine::ScopedSubscription sub = anm->OnEnded.SubscribeScoped([&](AsciiAnimation&) { ++ended; });
  // 150 frames are 5 of the 10 seconds.
  for (int i = 0; i < 150; ++i) Frame(1.0f / 30);
  EXPECT_TRUE(anm->Playing()) << "its two pages are long over";
  EXPECT_EQ(sprite->pivotX, -23) << "half way: 3 + (-49 - 3) / 2";
  for (int i = 0; i < 149; ++i) Frame(1.0f / 30);
  EXPECT_TRUE(anm->Playing());
  // This makes 300 frames. Adding 1/30 so often may land just under 10 s, so one more frame
  // follows; the end must still be told only once.
  Frame(1.0f / 30);
  Frame(1.0f / 30);
  EXPECT_FALSE(anm->Playing());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(sprite->pivotX, -49);
  // A slide of no time is made a tenth of a second.
  anm->canoeMoveDuration = 0;
  // Play writes the minimum back into the field. A tenth of a second is three frames, and the
  // fourth is again there for rounding.
  anm->Play();
  EXPECT_FLOAT_EQ(anm->canoeMoveDuration, CanoeAnimation::MIN_MOVE_DURATION);
  for (int i = 0; i < 4; ++i) Frame(1.0f / 30);
  EXPECT_FALSE(anm->Playing());
}

TEST_F(CrossVirovovaTest, ACrossingWithoutItsTemplatesSaysSoAndStillReachesTheGate) {
  std::string error;
  const auto bare =
      engine::Templates::Parse(u"{type:CrossVirovovaLogic,name:Bare}", "Test/BareCrossing", error);
  ASSERT_TRUE(bare);
  engine::GameObject* object = engine::Templates::Instantiate(*bare);
  auto* scene = object->GetComponent<L>();
  ASSERT_NE(scene, nullptr);
  Frame();
  int missing = 0;
  // rfind with position 0 matches only at the start of the line, so other errors that mention the
  // text later on are not counted.
  for (const std::string& e : errors) missing += e.rfind("CrossVirovovaLogic: no template for ", 0) == 0;
  EXPECT_EQ(missing, 13) << "one line per missing animation; the tentacle comes only with its crossing";
  // With no animation to wait for, the parts must still hand over to one another up to the dialog.
  EXPECT_NE(TicsUntil(scene, S::Dialog), -1);
}

}  // namespace
}  // namespace glyphrun::uitest
