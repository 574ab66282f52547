// The waterfall from the shipped templates: the hero held beside the falls, the hook needed only
// once the forest was played, the descent in order with its music and its one custom event,
// the move on to the fungus forest; the valley's marker that holds the camera and starts the
// waterfall; and a scene without its templates, which says so and still ends.
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/StoryScene.h"
#include "content/screens/WaterfallFromVirovovaValley.h"
#include "content/screens/WaterfallLogic.h"
#include "engine/Templates.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "render/audio/Music.h"
#include "render/audio/MusicController.h"
#include "render/sprites/AsciiAnimation.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = WaterfallLogic::State;

// The falls stand at column 40 in row 13. The hero's spot is four columns before them, at 36, in
// the same row.
constexpr int SCENE_X = 40, SCENE_Z = 13;

// The fixture sets up a level whose quest is the waterfall and records what a run leaves behind:
// scene changes in trace, custom events in events, and quest and flag changes in the real
// QuestController. Tests step the scene themselves through Tic().
class WaterfallTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    LoadEnglish();
    protos.Add(u"{type:Weapon,id:grappling_hook,handType:LeftOrRight}");
    // Used by the last test alone, where holding it lets the passage raise the valley's stars.
    protos.Add(u"{type:Weapon,id:star_stone,handType:LeftOrRight}");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    music = Make<MusicController>("Music");
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    Frame();
    // The waterfall's onComplete sets virovova_valley_1, which the descent test reads to prove
    // that the location was completed through its own quest data. The valley is listed twice, the
    // second time as its own sequel at level 1.
    quests->LoadQuestData(
        u"{quests:[{id:virovova_valley,sections:[{}]},{id:virovova_valley,sequel:virovova_valley,level:1,"
        u"sections:[{}]},{id:waterfall,sections:[{}],"
        u"onComplete:{setFlags:[virovova_valley_1]}},{id:fungus_forest,sections:[{}]},{id:caustic_caves},"
        u"{id:prospect_cliff,workstation:True,oneShot:True}]}",
        u"{quests:[]}", {});
    level->questData = quests->GetQuestById(u"waterfall");
    hero->PositionX = SCENE_X - 20;
    hero->PositionZ = SCENE_Z;
    StoryScene::sceneTrace = [this](const std::string& line) { trace.push_back(line); };
    // The subscription is held in a member, so it ends with the fixture whose events vector the
    // callback writes to.
    customEvents = Level::OnCustomEvent.SubscribeScoped(
        [this](const std::u16string& a, const std::u16string& b) { events.emplace_back(a, b); });
    // What the bare state machine says of itself is not the waterfall's business.
    errors.clear();
  }
  void TearDown() override {
    StoryScene::sceneTrace = nullptr;
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  WaterfallLogic* Scene() {
    auto* scene = FromTemplate<WaterfallLogic>("Level/Story/WaterfallLogic");
    // The position is set before the frame that runs Start, because the walk limit of SCENE_X - 4
    // is expected right after this call, without a tic.
    scene->PositionX = SCENE_X;
    scene->PositionZ = SCENE_Z;
    Frame();  // Start
    return scene;
  }
  // A frame of the animations and a tic of the scene, as the loop gives them.
  void Tic(WaterfallLogic* scene) {
    // The frame comes first, so an animation that ends in this step is already over when the scene
    // looks at it.
    Frame(1.0f / 30);
    scene->UpdateTic();
  }
  // The track playing or on its way (a first play loads it).
  [[nodiscard]] bool MusicAsked() const { return music->currentMusic() || !music->pendingAsync.empty(); }
  // Puts the hero in the column where heroLimitX stops him, but leaves his row alone; a test that
  // has moved PositionZ must put it back itself.
  void Stand() { hero->PositionX = SCENE_X + WaterfallLogic::heroPosOffsetX; }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  MusicController* music = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  GameStates states;
  std::vector<std::string> trace;
  std::vector<std::pair<std::u16string, std::u16string>> events;
  engine::ScopedSubscription customEvents;
};

TEST_F(WaterfallTest, AfterTheForestTheHeroStandsIdleBesideTheFallsUntilTheHookIsInHand) {
  // Having played the forest is what makes the hook necessary. The first-visit test below leaves
  // this out and descends with empty hands.
  quests->MarkAsPlayed(u"fungus_forest");
  WaterfallLogic* scene = Scene();
  ASSERT_EQ(scene->currentState, S::Approach);
  EXPECT_EQ(level->heroLimitX, SCENE_X - 4) << "the walk ends beside the falls";
  EXPECT_EQ(level->gameCamera().CurrentState(), GameCamera::State::SpecificPos);
  Stand();
  // The hero is made to walk so that the Idle found after the tic is the scene's doing.
  hero->SetState(Hero::State::Walking);
  Tic(scene);
  EXPECT_EQ(hero->currentState, Hero::State::Idle);
  // Thirty more tics on the right spot without the hook show that waiting alone does not start the
  // descent.
  for (int i = 0; i < 30; ++i) Tic(scene);
  EXPECT_EQ(scene->currentState, S::Approach);
  auto* hook = dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(u"grappling_hook"), 1, false));
  ASSERT_NE(hook, nullptr);
  hero->EquipLeft(hook);
  Tic(scene);
  EXPECT_EQ(scene->currentState, S::Descent0) << "on the next tic";
  EXPECT_EQ(hero->PositionY, 1000) << "out of sight";
  EXPECT_FALSE(states.userCanLeaveQuest);
}

TEST_F(WaterfallTest, TheFirstVisitDescendsWithoutTheHookOnlyFromTheHerosSpot) {
  WaterfallLogic* scene = Scene();
  struct Case {
    int dx, dz;
  };
  // One column too far back, one too far on, then the right column in the wrong row. All must
  // leave the scene in Approach, so both coordinates have to match exactly.
  for (const Case c : {Case{-5, 0}, Case{-3, 0}, Case{-4, 1}}) {
    hero->PositionX = SCENE_X + c.dx;
    hero->PositionZ = SCENE_Z + c.dz;
    Tic(scene);
    EXPECT_EQ(scene->currentState, S::Approach) << c.dx << " " << c.dz;
  }
  // The last row left the hero in row 14, and Stand() corrects the column only.
  hero->PositionZ = SCENE_Z;
  Stand();
  Tic(scene);
  EXPECT_EQ(scene->currentState, S::Descent0);
}

TEST_F(WaterfallTest, TheDescentPlaysInOrderRaisesItsEventOnceAndStartsTheForest) {
  WaterfallLogic* scene = Scene();
  Stand();
  Tic(scene);
  ASSERT_EQ(scene->currentState, S::Descent0);
  // Begins with the state already reached and grows when the state changes, so the comparison
  // below catches a state that is skipped, repeated or out of order. The loop's limit of 3000
  // keeps an animation that never ends from hanging the test.
  std::vector<S> seen{S::Descent0};
  int musicTic = -1;
  for (int i = 1; i < 3000 && scene->currentState != S::DescentComplete; ++i) {
    Tic(scene);
    if (seen.back() != scene->currentState) seen.push_back(scene->currentState);
    // Keeps the first tic on which music was asked for. Tics are counted from 1 after the one that
    // entered Descent0, so the number can be compared with MUSIC_TIC directly.
    if (musicTic < 0 && MusicAsked()) musicTic = i;
    if (scene->currentState == S::Descent1) {
      EXPECT_TRUE(events.empty()) << "not before the second animation ends";
    }
  }
  EXPECT_EQ(seen, (std::vector<S>{S::Descent0, S::Descent0b, S::Descent1, S::Descent2, S::DescentComplete}));
  EXPECT_EQ(musicTic, WaterfallLogic::MUSIC_TIC) << "the first animation outlasts its 82nd tic";
  // Exactly one event over the whole descent, however many tics the later states last.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (std::pair<std::u16string, std::u16string>{u"complete", u"waterfall"}));
  EXPECT_TRUE(ProgressFlags::GetFlag(u"waterfall_dialog_seen"));
  EXPECT_TRUE(quests->HasCompleted(u"waterfall"));
  EXPECT_TRUE(ProgressFlags::GetFlag(u"virovova_valley_1")) << "the location's own completion";
  EXPECT_TRUE(quests->IsAvailable(u"fungus_forest"));
  EXPECT_TRUE(quests->IsAvailable(u"caustic_caves")) << "as the valley's end would";
  EXPECT_EQ(states.pendingQuestData, quests->GetQuestById(u"fungus_forest"));
  EXPECT_EQ(hero->Hitpoints(), hero->MaxHitpoints);
  // Lists each error by its own text, which tells more on failure than a check that the list is
  // empty.
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(WaterfallTest, AFirstAnimationEndingBeforeItsMusicTicStartsNoMusic) {
  WaterfallLogic* scene = Scene();
  Stand();
  Tic(scene);
  for (int i = 0; i < 10; ++i) Tic(scene);
  // Ends the first animation after ten tics, well before the 82nd on which the music would start.
  scene->animDescent0->Stop();
  Tic(scene);
  ASSERT_EQ(scene->currentState, S::Descent0b);
  // These hundred tics exceed 82 by themselves, so the music tic has gone by however the count is
  // kept, and still no track may be asked for.
  for (int i = 0; i < 100; ++i) Tic(scene);
  EXPECT_FALSE(MusicAsked());
}

TEST_F(WaterfallTest, ASceneWithoutItsTemplatesSaysSoAndStillEndsTheLocation) {
  std::string error;
  // A template with nothing but a type and a name, so the scene finds none of the pieces it looks
  // for. Scene() cannot be used here because it loads the shipped template.
  const auto bare = engine::Templates::Parse(u"{type:WaterfallLogic,name:Bare}", "Test/BareWaterfall", error);
  ASSERT_TRUE(bare);
  engine::GameObject* object = engine::Templates::Instantiate(*bare);
  ASSERT_NE(object, nullptr);
  auto* scene = object->GetComponent<WaterfallLogic>();
  scene->PositionX = SCENE_X;
  scene->PositionZ = SCENE_Z;
  Frame();
  int missing = 0;
  // rfind with position 0 tests whether the line starts with this text, and the resulting bool
  // adds 0 or 1 to the count.
  for (const std::string& e : errors) missing += e.rfind("WaterfallLogic: no template for ", 0) == 0;
  EXPECT_EQ(missing, 6) << "one line per missing template";
  Stand();
  // Ten tics are enough because a missing animation holds no state up; with the shipped ones the
  // descent takes more than 82.
  for (int i = 0; i < 10 && scene->currentState != S::DescentComplete; ++i) Tic(scene);
  EXPECT_EQ(scene->currentState, S::DescentComplete);
  EXPECT_TRUE(quests->HasCompleted(u"waterfall"));
}

TEST_F(WaterfallTest, TheValleysMarkerHoldsTheCameraOnceThePassedAndStartsTheWaterfallOffScreen) {
  level->questData = quests->GetQuestById(u"virovova_valley");
  auto* marker = FromTemplate<WaterfallFromVirovovaValley>("Level/Story/WaterfallFromVirovovaValley");
  marker->PositionX = 100;
  Frame();
  GameCamera& camera = level->gameCamera();
  // The camera is kept off the marker's column, 95 against 100, so that the checks below tell
  // which of them the hold and the screen edge are measured from: it is the camera.
  camera.PositionX = 95;
  hero->PositionX = 100;
  marker->UpdateTic();
  EXPECT_EQ(marker->currentState, WaterfallFromVirovovaValley::State::Waiting) << "not passed yet";
  // Standing on the marker's column 100 does not count as passing it; 101 does.
  hero->PositionX = 101;
  marker->UpdateTic();
  ASSERT_EQ(marker->currentState, WaterfallFromVirovovaValley::State::LevelEnded);
  EXPECT_EQ(camera.CurrentState(), GameCamera::State::SpecificPos);
  EXPECT_FLOAT_EQ(camera.lerpDestX, 95);
  hero->PositionX = 95 + 28;
  marker->UpdateTic();
  EXPECT_EQ(marker->currentState, WaterfallFromVirovovaValley::State::LevelEnded);
  // The edge lies between 28 and 29 columns from the held camera: column 123 still waits, and 124
  // starts the waterfall.
  hero->PositionX = 95 + 29;
  marker->UpdateTic();
  EXPECT_EQ(marker->currentState, WaterfallFromVirovovaValley::State::Done);
  EXPECT_EQ(states.pendingQuestData, quests->GetQuestById(u"waterfall"));
}

// Past the tree the valley's run never completes: the passage itself raises a valley without
// stars once the star stone is held, and only then.
TEST_F(WaterfallTest, PassingTheValleysMarkerWithTheStarStoneRaisesAValleyWithoutStars) {
  level->questData = quests->GetQuestById(u"virovova_valley");
  struct Case {
    bool stone;
    int32_t stars;
    bool raised;
  };
  // The order matters: the stone is never taken away again, so the row without it has to come
  // first. The last row shows that a valley already at one star is not raised.
  for (const Case c : {Case{false, 0, false}, Case{true, 0, true}, Case{true, 1, false}}) {
    if (c.stone && !Inventory::HasItemById(u"star_stone"))
      inventory->AddItem(ItemFactory::MakeItem(u"star_stone"), 1, false);
    quests->SetStarDifficultyForQuest(c.stars, u"virovova_valley");
    // Drops what the previous row left pending. An empty optional compares unequal to the id, so a
    // row that raises nothing reads as false below.
    quests->pendingIncreaseStarForQuestId.reset();
    auto* marker = FromTemplate<WaterfallFromVirovovaValley>("Level/Story/WaterfallFromVirovovaValley");
    marker->PositionX = 100;
    Frame();
    hero->PositionX = 101;
    marker->UpdateTic();
    ASSERT_EQ(marker->currentState, WaterfallFromVirovovaValley::State::LevelEnded);
    EXPECT_EQ(quests->pendingIncreaseStarForQuestId == u"virovova_valley", c.raised)
        << "stone " << c.stone << ", stars " << c.stars;
    // Each row makes its own marker, since one that has reached LevelEnded would not start again
    // from Waiting.
    engine::World::Get().Destroy(&marker->gameObject());
  }
}

}  // namespace
}  // namespace glyphrun::uitest
