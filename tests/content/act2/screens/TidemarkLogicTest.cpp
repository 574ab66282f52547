// The opening on "tidemark": its sixteen states by their lengths and the hero's place, the climb,
// the bridge's clean-up, the engine room's spray handed to its foreground and cleared on leaving,
// and the skip button for first and returning viewers.
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/ActorRun.h"
#include "actors/Background.h"
#include "actors/Decoration.h"
#include "actors/Hero.h"
#include "content/act2/screens/Act2Components.h"
#include "content/act2/screens/TidemarkLogic.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/EngineRoomFgEjector.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/records/Quest.h"
#include "game/GameComponents.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestPlayRecord.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFixture.h"
#include "ui/screens/Hud.h"

namespace glyphrun::uitest {
namespace {

using Logic = TidemarkLogic;
using S = Logic::State;

// Plays the opening by calling the scene's UpdateTic() directly, so that lengths can be checked to
// the tic. Scene() notes whether the viewer has seen it before, builds the shipped template and
// adds it to the level, whose characters and scenery the scene changes as it goes. The hook that
// starts quests is replaced by one that writes into `started`, which is how the end of the opening
// and a skip are seen. UpdateTic() runs no engine frame, so tests waiting for loads call Frame()
// themselves.
class TidemarkLogicTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    RegisterAct2Components();
    quests = Make<QuestController>("Quests");
    config = Make<GameConfig>("Config");
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    Frame();
    // The opening and the quest it leads to; both ids have to be known for the scene to start the
    // second.
    quests->LoadQuestData(u"{quests:[{id:tidemark},{id:leuce_courtyard}]}", u"{quests:[]}", {});
    errors.clear();  // the bare state machine's own complaints
    // Records the id, with " sub" added when it is started as a sub-quest, so one string
    // comparison checks both. It captures the fixture and is therefore removed in TearDown.
    ActorRun::Running().startQuest = [this](const std::shared_ptr<Data::Quest>& q, bool sub) {
      started.push_back(q->id.value_or(u"") + (sub ? u" sub" : u""));
    };
    Hud::EnableAll();
  }
  void TearDown() override {
    ActorRun::Running().startQuest = nullptr;
    // The note about the viewer is global; an empty id keeps it from reaching the next test.
    QuestPlayRecord::NoteStarting(u"", false);
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // The shipped scene in the level, its first frame taken: BridgeWalk.
  Logic* Scene(bool returning) {
    // Noted before the template is made, so that the scene finds it in its first frame.
    QuestPlayRecord::NoteStarting(Logic::TidemarkQuestId, returning);
    auto* scene = FromTemplate<Logic>("Level/Act2/TidemarkLogic");
    // Being listed among the level's characters also exposes the scene to its own clean-up of the
    // bridge, which it has to survive.
    level->AddCharacter(scene);
    Frame();
    return scene;
  }
  static void Tics(Logic* scene, int n) {
    for (int i = 0; i < n; ++i) scene->UpdateTic();
  }
  // Tics until the state changes (at most `limit`).
  static int UntilNextState(Logic* scene, int limit = 5000) {
    // Counts the tic that brings the change: a state of 75 tics returns 75. When nothing changes
    // within the limit the result is -1, which matches no expected length.
    const S from = scene->currentState;
    for (int i = 1; i <= limit; ++i) {
      scene->UpdateTic();
      if (scene->currentState != from) return i;
    }
    return -1;
  }

  GameStates states;
  QuestController* quests = nullptr;
  GameConfig* config = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  std::vector<std::u16string> started;
};

TEST_F(TidemarkLogicTest, TheStatesRunInOrderFor2870TicsAndPlaceTheHero) {
  hero->PositionX = 20;
  hero->PositionY = 0;
  auto* scene = Scene(false);
  ASSERT_EQ(scene->currentState, S::BridgeWalk);
  EXPECT_FALSE(hero->renderingEnabled);
  EXPECT_EQ(hero->PositionX, 20) << "the walk keeps the hero where it is";
  struct Step {
    S state;
    int tics;
    int x, y;  // where the hero stands on entering the next state
  };
  // Each row: the state being left, its length, and the hero's place on entering the next.
  const Step steps[] = {
      {S::BridgeWalk, 630, 138, 0},     {S::BridgeThrow, 75, 149, -4},    {S::BridgeJump, 35, 149, -4},
      {S::BridgeAscend, 120, 138, -11}, {S::Moon, 120, 138, -11},         {S::Clouds, 150, 138, -21},
      {S::Portal, 180, 138, -11},       {S::AcropolisPan, 240, 138, -11}, {S::UnderCity, 150, 138, -11},
      {S::Clothes, 150, 138, -11},      {S::Machines, 150, 138, -11},     {S::Djinn, 180, 138, -11},
      {S::Engine, 330, 138, -11},       {S::PipeOut, 60, 138, -11}};
  // The rows add up to 2570 tics: 860 for the four bridge states and 1710 from the moon to the
  // pipe. The closing state's 300 make 2870.
  int total = 0;
  for (const Step& s : steps) {
    ASSERT_EQ(scene->currentState, s.state);
    const int n = UntilNextState(scene);
    EXPECT_EQ(n, s.tics) << engine::Utf16ToUtf8(Logic::StateName(s.state));
    total += n;
    EXPECT_EQ(hero->PositionX, s.x) << engine::Utf16ToUtf8(Logic::StateName(scene->currentState));
    EXPECT_EQ(hero->PositionY, s.y) << engine::Utf16ToUtf8(Logic::StateName(scene->currentState));
  }
  ASSERT_EQ(scene->currentState, S::AcropolisCloseup);
  // One tic short of the closing state's length, to show that the quest does not start early.
  Tics(scene, 299);
  EXPECT_TRUE(started.empty());
  Tics(scene, 1);
  EXPECT_EQ(total + 300, 2870);
  EXPECT_EQ(started, std::vector<std::u16string>{u"leuce_courtyard sub"});
  // Past the end, both further tics and a direct call must leave the list at one entry.
  Tics(scene, 5);
  scene->StartCourtyard();
  EXPECT_EQ(started.size(), 1u) << "the sub-quest starts once";
  EXPECT_FALSE(hero->renderingEnabled) << "the hero stays hidden for the courtyard to show";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TidemarkLogicTest, TheClimbRaisesTheHero24RowsInTheMoon) {
  auto* scene = Scene(false);
  scene->SetState(S::Moon);
  ASSERT_EQ(hero->PositionY, -11);
  // 24 rows in 120 tics are one row every 5 tics; 119 tics give 23.8, seen as 23. The 120th also
  // ends the state, which puts the hero back to -11, so the last row cannot be seen in a normal
  // run.
  Tics(scene, 119);
  EXPECT_EQ(hero->PositionY, -11 + 23);
  Tics(scene, 1);
  EXPECT_EQ(scene->currentState, S::Clouds);
  EXPECT_EQ(hero->PositionY, -11) << "each state starts the hero at its own height";
  scene->SetState(S::Moon);
  // The longer duration keeps the change of state from hiding the 24th row.
  scene->stateDuration = 1000;  // held, to see where the 120 tics took the hero
  Tics(scene, 119);
  // The paused tic must not count: the hero stays at 23 rows, and the next tic after the pause is
  // the 120th of the climb.
  scene->pauseTimer = true;
  Tics(scene, 1);
  EXPECT_EQ(hero->PositionY, -11 + 23) << "a paused timer holds the climb";
  scene->pauseTimer = false;
  Tics(scene, 1);
  EXPECT_EQ(hero->PositionY, -11 + 24) << "the 120th tic of the climb";
}

TEST_F(TidemarkLogicTest, LeavingTheAscentClearsTheBridgeAndTheSceneriesFollow) {
  auto* scene = Scene(false);
  auto* bridge = FromTemplate<Decoration>("Level/Act2/TidemarkBridge");
  // Stands in the level like scenery of the place where the opening begins, for the scene to
  // remove later.
  level->AddCharacter(bridge);
  scene->SetState(S::BridgeAscend);
  EXPECT_TRUE(bridge->Alive()) << "the bridge states keep the location's scenery";
  EXPECT_EQ(level->foreground.get(), nullptr);
  // The ascent's full length, so that its last tic moves on to the moon and triggers the clean-up.
  Tics(scene, 120);
  ASSERT_EQ(scene->currentState, S::Moon);
  EXPECT_FALSE(bridge->Alive());
  // The reason tells this removal from a death in play.
  EXPECT_EQ(bridge->deathReason, Character::DeathReason::DecorationCleanup);
  EXPECT_TRUE(scene->Alive());
  ASSERT_NE(level->background(), nullptr);
  // File numbers do not follow the order of play: the moon, shown first, is file 2, and the clouds
  // after it are file 1.
  EXPECT_EQ(level->background()->gameObject().name, "bg_tidem_2_moon") << "the moon is file 2";
  ASSERT_NE(level->foreground.get(), nullptr);
  EXPECT_EQ(level->foreground->gameObject().name, "fg_tidem_2_moon");
  Tics(scene, 120);
  EXPECT_EQ(level->background()->gameObject().name, "bg_tidem_1_clouds");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TidemarkLogicTest, TheEngineRoomSpraysAfterThePreloadAndLeavingItClearsTheIcons) {
  auto* scene = Scene(false);
  EXPECT_EQ(scene->engineEjector->sequence.size(), 107u);
  // 107 icons at one every 3 tics need 321, so after 320 the last one is still outstanding.
  Tics(scene, 320);
  EXPECT_FALSE(scene->engineEjectorPreloaded);
  Tics(scene, 1);
  EXPECT_TRUE(scene->engineEjectorPreloaded) << "one path every 3 tics: 321";
  // The preload merely asks for the icons; engine frames are what bring them in, and UpdateTic()
  // runs none.
  for (int f = 0; f < 10; ++f) Frame();  // the background loads arrive

  scene->SetState(S::Engine);
  auto* fg = level->foreground->gameObject().GetComponentInChildren<EngineRoomFgEjector>(true);
  ASSERT_NE(fg, nullptr);
  // From here the tics count from the start of the engine state: nothing sprays up to 64, and the
  // 65th both starts the ejector and hands it to the foreground.
  Tics(scene, 64);
  EXPECT_FALSE(scene->engineEjector->running);
  EXPECT_EQ(fg->ejector.get(), nullptr);
  Tics(scene, 1);
  EXPECT_TRUE(scene->engineEjector->running);
  EXPECT_EQ(fg->ejector.get(), scene->engineEjector.get());
  Tics(scene, 20);
  EXPECT_FALSE(scene->engineEjector->activeSprites.empty());
  EXPECT_FALSE(scene->isHeroAscending);
  // 65 and 20 tics have passed, 85 in all, so this brings the state to its 170th.
  Tics(scene, 170 - 85);
  EXPECT_FALSE(scene->engineEjector->running) << "stopped at 170";
  // 170 and 50 make 220, where the hero's climb begins.
  Tics(scene, 50);
  EXPECT_TRUE(scene->isHeroAscending) << "climbing from 220";
  // The spray has stopped by now, so it is started again by hand to have icons in the air at the
  // change of state.
  scene->engineEjector->Play();  // icons still in flight when the state ends
  Tics(scene, 3);
  ASSERT_FALSE(scene->engineEjector->activeSprites.empty());
  scene->SetState(S::PipeOut);
  EXPECT_TRUE(scene->engineEjector->activeSprites.empty());
  // The pool of idle icons has to be emptied along with the flying ones, so that none stay behind
  // for the rest of the opening.
  EXPECT_TRUE(scene->engineEjector->pool.empty());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TidemarkLogicTest, ATapShowsTheSkipButtonWhichSkipsOnlyForAReturningViewer) {
  for (const bool returning : {false, true}) {
    started.clear();
    auto* scene = Scene(returning);
    ASSERT_NE(scene->skipButton.get(), nullptr);
    EXPECT_EQ(scene->showingSkipRemaining, 0) << "hidden until a tap";
    Pointer(1, 1, Phase::Down);
    scene->UpdateTic();
    // Released again, so that the tics below do not count as further taps and start the time anew.
    Pointer(1, 1, Phase::None);
    // 2.5 seconds at 30 tics a second; the tic that takes the tap does not yet use any of it up.
    EXPECT_EQ(scene->showingSkipRemaining, 75);
    r->Clear();
    scene->Draw(*r, 0, 0);
    std::string row;
    // Twelve columns of the row below the button's top are read back from the screen, enough to
    // hold its label.
    for (int x = 0; x < 12; ++x) row += static_cast<char>(Glyph(x, 2));
    EXPECT_NE(row.find("Skip"), std::string::npos) << "drawn at (2, 1): " << row;
    Hud::DisableAll();
    r->Clear();
    scene->Draw(*r, 0, 0);
    row.clear();
    for (int x = 0; x < 12; ++x) row += static_cast<char>(Glyph(x, 2));
    EXPECT_EQ(row.find("Skip"), std::string::npos) << "only while the HUD shows abilities";
    Hud::EnableAll();
    scene->skipButton->FireOnPressed();
    // Both viewers can bring up the button and press it, but for the first-time viewer the press
    // starts nothing.
    EXPECT_EQ(started.size(), returning ? 1u : 0u) << returning;
    Tics(scene, 75);
    EXPECT_EQ(scene->showingSkipRemaining, 0);
    // Taken out of the level before it is destroyed, so that the next round's scene joins a level
    // without the old one.
    level->RemoveCharacter(scene);
    engine::World::Get().Destroy(&scene->gameObject());
    Frame();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TidemarkLogicTest, EveryShippedSceneryAndIconLoads) {
  // Built plainly, without a level or a frame, because just its lists of paths are read.
  Logic paths;
  std::vector<std::u16string> sceneries{std::u16string(Logic::BlankForegroundPath)};
  // The first five entries are passed over. The eleven from index 5 on give a background and a
  // foreground each, and with the blank foreground that makes 23. Both lists are read with the
  // same index and must stay equally long.
  for (size_t i = 5; i < paths.backgroundPaths.size(); ++i) {
    sceneries.push_back(paths.backgroundPaths[i]);
    sceneries.push_back(paths.foregroundPaths[i]);
  }
  ASSERT_EQ(sceneries.size(), 23u);
  for (const std::u16string& path : sceneries) {
    engine::GameObject* o = engine::Templates::Instantiate("Quests/" + engine::Utf16ToUtf8(path));
    EXPECT_TRUE(o && o->GetComponent<Background>()) << engine::Utf16ToUtf8(path);
  }
  const std::vector<std::string> icons = Logic::EngineIconSequence();
  ASSERT_EQ(icons.size(), 107u);
  for (const std::string& path : icons) {
    engine::GameObject* o = engine::Templates::Instantiate(path);
    AsciiSprite* s = o ? o->GetComponent<AsciiSprite>() : nullptr;
    ASSERT_NE(s, nullptr) << path;
    // The width is known after loading, so an icon whose art is absent or empty shows up here as
    // zero.
    s->Load();
    EXPECT_GT(s->width, 0) << path;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TidemarkLogicTest, TheCanoeIsDrawnOverTheHiddenHero) {
  auto* scene = Scene(false);
  hero->PositionX = 10;
  hero->PositionY = 0;
  hero->PositionZ = 15;
  r->Clear();
  // The hero is hidden, yet its Draw() is what brings the canoe to the screen, so the test calls
  // it directly.
  hero->Draw(*r, 0, 0);
  EXPECT_EQ(Glyph(10, 13), 'o') << "the hero's head under the canoe, drawn by the scene";
  EXPECT_EQ(Glyph(10, 11), '_');
  scene->SetState(S::Moon);  // y -11: drawn 11 rows lower
  // Entering the moon has moved the hero to column 138, so it is put back to keep the same columns
  // for both drawings.
  hero->PositionX = 10;
  r->Clear();
  hero->Draw(*r, 0, 0);
  // The head was on row 13 at height 0; at -11 it is 11 rows lower, on 24.
  EXPECT_EQ(Glyph(10, 24), 'o') << "in the canoe from here on";
  EXPECT_EQ(Glyph(10, 25), '|');
}

}  // namespace
}  // namespace glyphrun::uitest
