// The bronze gate and mine from their shipped templates: the gate's loose stone and its tap
// box, the gate intro's exact cell, the slaves' fear and cheer by distance and their return
// once left behind, the tremor's rhythm and stones, the first slave's drift and raised bubble,
// and the uprising's pickups, cheers, wipe and climb.
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "content/BronzeGateLooseStone.h"
#include "content/screens/BronzeGateIntro.h"
#include "content/screens/BronzeMineSlave.h"
#include "content/screens/BronzeMineTremor.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/FirstSlaveNPC.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/SlaveOutroSequence.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/audio/AudioSource.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "render/audio/Sfx.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/MultilayerSprite.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// The scene tests drive time by hand on this fixture: Scene runs one frame for Start, then a test
// calls UpdateTic or Step itself, which is what lets it count tics exactly. The state machine is a
// plain member, and the hero and the level are handed to it as handles.
class BronzeMineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Component types are registered before a test instantiates a template, because templates name
    // their components by type.
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    LoadEnglish();
    Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    // The singleton points at a member of this fixture, so TearDown has to clear it. Left set, it
    // would dangle once the fixture is gone and the next test would start on a dead machine.
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    Frame();
    // Two quests are enough: the gate, whose availability the intro's answer changes, and the
    // mine, which is the level's own quest.
    quests->LoadQuestData(u"{quests:[{id:bronze_gate,isGate:True},{id:bronze_mine,sections:[{}]}]}",
                          u"{quests:[]}", {});
    level->questData = quests->GetQuestById(u"bronze_mine");
    // The lambda captures this fixture and is stored in a static, so it must not outlive the test;
    // TearDown resets it.
    StoryScene::sceneTrace = [this](const std::string& line) { trace.push_back(line); };
    // Whatever the set-up logged is dropped here, so a test that expects no errors, or exactly
    // one, counts just those of its own scene.
    errors.clear();
  }
  void TearDown() override {
    StoryScene::sceneTrace = nullptr;
    // The active tremor is static too. A test may end while its tremor is still shaking, as the
    // one with the cowering slaves does, and without this reset the next test would begin with
    // that tremor on record.
    BronzeMineTremor::activeInstance = {};
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // Builds a scene from its template and places it before the frame that runs Start, so a Start
  // that reads its own column or row finds the test's values and not the template's.
  template <class T>
  T* Scene(const std::string& path, int x, int z) {
    T* scene = FromTemplate<T>(path);
    scene->PositionX = x;
    scene->PositionZ = z;
    Frame();  // Start
    return scene;
  }

  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  GameStates states;
  // Lines from StoryScene::sceneTrace, in the order they were reported.
  std::vector<std::string> trace;
};

// ---- The loose stone

class LooseStoneTest : public BronzeMineTest {
 protected:
  // Instantiates the whole gate picture and looks the stone up among its children. The draw at the
  // end matters: the tests take their tap cells from the sprite's last drawn position, which means
  // nothing until it has been drawn once.
  BronzeGateLooseStone* Stone() {
    engine::GameObject* picture = engine::Templates::Instantiate("Quests/Gates/BronzeGateBackground");
    EXPECT_NE(picture, nullptr);
    auto* stone = picture ? picture->GetComponentInChildren<BronzeGateLooseStone>(true) : nullptr;
    EXPECT_NE(stone, nullptr);
    Frame();
    Draw(stone);
    return stone;
  }
  void Draw(BronzeGateLooseStone* stone) {
    r->Clear();
    stone->Draw(*r, r->width / 2, r->height / 2);
  }
  // A press lasts exactly one tic: the pointer goes down, the stone has its tic, and the pointer
  // is lifted again. A tap therefore also uses up one tic of the current state, which the ten-tic
  // count in the first test has to include.
  void Tap(BronzeGateLooseStone* stone, int x, int y) {
    Pointer(x, y, Phase::Down);
    stone->UpdateTic();
    Pointer(x, y, Phase::None);
  }
  // Tics with no press, since Tap has left the pointer up.
  void Wait(BronzeGateLooseStone* stone, int tics) {
    for (int i = 0; i < tics; ++i) stone->UpdateTic();
  }
};

// Follows one stone from its first page to Empty. Four frames mean three page turns, 0 to 1, 2 and
// 3, with the state still WaitingForPress; the fourth tap has no page left to turn and drops the
// stone instead.
TEST_F(LooseStoneTest, FourPagesTakeThreeTapsThenTheBoomerangWhichATapAfterTenTicsTakes) {
  using S = BronzeGateLooseStone::State;
  BronzeGateLooseStone* stone = Stone();
  ASSERT_EQ(stone->mySprite->FrameCount(), 4);
  // One cell in from the sprite's top left corner, well inside the tap box. The stone is not drawn
  // again during the test, so the same cell serves for all the taps.
  const int x = stone->mySprite->lastDrawX() + 1, y = stone->mySprite->lastDrawY() + 1;
  for (int page = 1; page <= 3; ++page) {
    Tap(stone, x, y);
    EXPECT_EQ(stone->mySprite->GetFrameIndex(), page);
    EXPECT_EQ(stone->currentState, S::WaitingForPress);
  }
  Tap(stone, x, y);
  ASSERT_EQ(stone->currentState, S::Boomerang) << "the fourth tap lets it fall";
  EXPECT_TRUE(stone->showFallingStone);
  EXPECT_TRUE(ProgressFlags::GetFlag(u"bronze_gate_loose_stone_0"));
  // Eight empty tics and the tap's own make nine, still too early. One more wait is the tenth, and
  // the tap after it falls on the eleventh and is taken. A tap on the tenth itself is not tried,
  // so this test does not settle that tic.
  Wait(stone, 8);
  Tap(stone, x, y);  // the 9th tic of the state
  EXPECT_EQ(stone->currentState, S::Boomerang) << "a fifth tap within 10 tics does nothing";
  Wait(stone, 1);
  Tap(stone, x, y);  // the 11th
  EXPECT_EQ(stone->currentState, S::Empty);
  EXPECT_TRUE(ProgressFlags::GetFlag(u"bronze_gate_loose_stone_1"));
  // Empty is the end of the line: a further tap must neither restart the stone nor move it on.
  Tap(stone, x, y);
  EXPECT_EQ(stone->currentState, S::Empty);
  // The message after << is evaluated only when the check fails, so errors.front() is never called
  // on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The box is inclusive and measured from the drawn corner: columns -1 to 7 and rows 0 to 4, so
// nine by five cells. The cases take a cell just inside and the one just outside: -1 counts and -2
// does not, 7 counts and 8 does not, row 4 counts and row 5 does not.
TEST_F(LooseStoneTest, TheTapBoxReachesOneColumnLeftAndFourRowsDown) {
  BronzeGateLooseStone* stone = Stone();
  const int left = stone->mySprite->lastDrawX(), top = stone->mySprite->lastDrawY();
  struct Case {
    int dx, dy;
    bool counts;
  };
  for (const Case c : {Case{-1, 0, true}, Case{-2, 0, false}, Case{7, 4, true}, Case{8, 0, false},
                       Case{0, 5, false}, Case{0, -1, false}}) {
    EXPECT_EQ(stone->InTapBox(left + c.dx, top + c.dy), c.counts) << c.dx << " " << c.dy;
  }
  // The same limits through a real tap: one column left of the sprite turns the page, five rows
  // down leaves it at 1.
  Tap(stone, left - 1, top);
  EXPECT_EQ(stone->mySprite->GetFrameIndex(), 1);
  Tap(stone, left, top + 5);
  EXPECT_EQ(stone->mySprite->GetFrameIndex(), 1);
}

// The two flags add up. With the first alone a new stone starts at the boomerang; with both it
// starts empty. They are set before Stone builds the picture, because that is when the saved
// progress is taken up.
TEST_F(LooseStoneTest, ALaterVisitFindsTheStoneWhereThePlayerLeftIt) {
  using S = BronzeGateLooseStone::State;
  ProgressFlags::SetFlag(u"bronze_gate_loose_stone_0", true);
  EXPECT_EQ(Stone()->currentState, S::Boomerang);
  ProgressFlags::SetFlag(u"bronze_gate_loose_stone_1", true);
  BronzeGateLooseStone* empty = Stone();
  EXPECT_EQ(empty->currentState, S::Empty);
  EXPECT_FALSE(empty->showFallingStone) << "the fallen stone is not seen falling again";
}

// ---- The gate intro

TEST_F(BronzeMineTest, TheGateIntroAsksOnlyWithTheHeroOnItsExactCellAndEitherAnswerOpensTheGate) {
  using S = BronzeGateIntro::State;
  // The intro is tested with this flag set, as it is when the gate is waiting to be revealed; the
  // answer has to clear it again, which is checked at the end.
  ProgressFlags::SetFlag(u"reveal_bronze_gate", true);
  auto* intro = Scene<BronzeGateIntro>("Level/Story/BronzeGateIntro", 60, 11);
  hero->PositionX = 35;
  hero->PositionZ = 13;
  intro->UpdateTic();
  EXPECT_EQ(intro->currentState, S::Waiting) << "25 columns off";
  // The intro stands at column 60, so column 36 is 24 away and starts the approach, while 35 was
  // 25 away and did not.
  hero->PositionX = 36;
  intro->UpdateTic();
  ASSERT_EQ(intro->currentState, S::Approach);
  // The exact cell is 64, 13, four columns right of the intro and two rows further. The first try
  // has the right row and is a column short, the second has the right column and the wrong row;
  // neither may open the dialog.
  for (const auto& [x, z] : {std::pair{63, 13}, std::pair{64, 12}}) {
    hero->PositionX = x;
    hero->PositionZ = z;
    intro->UpdateTic();
    EXPECT_EQ(intro->currentState, S::Approach) << x << " " << z;
  }
  hero->PositionX = 64;
  hero->PositionZ = 13;
  intro->UpdateTic();
  ASSERT_EQ(intro->currentState, S::Dialog);
  EXPECT_EQ(states.CurrentState(), GameStates::State::PlayChoiceDialog);
  // The handler is called directly with no button, so this test relies on it working without its
  // argument.
  intro->HandleButton2(nullptr);
  EXPECT_EQ(intro->currentState, S::Done);
  EXPECT_EQ(states.CurrentState(), GameStates::State::Playing);
  EXPECT_FALSE(ProgressFlags::GetFlag(u"reveal_bronze_gate"));
  EXPECT_TRUE(quests->IsAvailable(u"bronze_gate"));
  // After the answer the camera must follow the hero again, or play would go on with the view left
  // at the gate.
  EXPECT_EQ(level->gameCamera().CurrentState(), GameCamera::State::RelativeToHero);
}

// ---- The slaves and the tremor

TEST_F(BronzeMineTest, ASlaveCowersOnlyWithin30ColumnsOfTheCameraAfter30TicsOfTremor) {
  using S = BronzeMineSlave::State;
  // Camera and hero both stand at column 0, so a slave's own column is also his distance.
  level->gameCamera().PositionX = 0;
  hero->PositionX = 0;
  // The template's root component is a Decoration; the tremor sits beside it on the same object
  // and is fetched from there.
  auto* crack = Scene<Decoration>("Level/Story/BronzeMine/Tremor", 10, 10);
  auto* tremor = crack->gameObject().GetComponent<BronzeMineTremor>();
  ASSERT_NE(tremor, nullptr);
  // This is the only step the tremor gets, so it stays active and at the same moment for both
  // slaves.
  tremor->Step(0.6f);  // past its delay: shaking
  ASSERT_EQ(BronzeMineTremor::Active(), tremor);
  struct Case {
    int x;
    bool cowers;
  };
  // The slave decides on his 30th tic: after 29 he is Normal in both cases, and one tic later the
  // one at 30 cowers while the one at 31 does not. The sprite is compared as well, because state
  // and picture have to change together.
  for (const Case c : {Case{31, false}, Case{30, true}}) {
    auto* slave = Scene<BronzeMineSlave>("Level/Story/BronzeMine/Slave", c.x, 14);
    for (int tic = 1; tic < 30; ++tic) slave->UpdateTic();
    EXPECT_EQ(slave->currentState, S::Normal) << c.x;
    slave->UpdateTic();
    EXPECT_EQ(slave->currentState == S::Afraid, c.cowers) << c.x;
    EXPECT_EQ(slave->mySprite == slave->afraidSprite, c.cowers) << c.x;
  }
}

TEST_F(BronzeMineTest, ASlaveMasterDying23ColumnsOffIsCheered24IsNot) {
  using S = BronzeMineSlave::State;
  struct Case {
    int dx;
    bool cheers;
  };
  // The limit is inclusive and the same on both sides: with the slave at 100, masters at 77 and
  // 123 are cheered, those at 76 and 124 are not. The death event is static, so slaves from
  // earlier cases hear it too; for that reason a new slave is made for each case and only he is
  // checked.
  for (const Case c : {Case{-23, true}, Case{23, true}, Case{-24, false}, Case{24, false}}) {
    auto* slave = Scene<BronzeMineSlave>("Level/Story/BronzeMine/Slave", 100, 14);
    auto* master = Make<Character>("Master");
    master->id = u"slave_master";
    master->PositionX = 100 + c.dx;
    // The event is raised by hand, without killing the master, so nothing but the distance and the
    // id can decide the outcome.
    Character::OnCharacterDied.Raise(master, Character::DeathReason::DamageTaken, nullptr);
    EXPECT_EQ(slave->currentState == S::Celebrating, c.cheers) << c.dx;
  }
}

TEST_F(BronzeMineTest, ASlaveLeftBehindComesBack100ColumnsOnInNormalWithItsOwnSprite) {
  using S = BronzeMineSlave::State;
  auto* slave = Scene<BronzeMineSlave>("Level/Story/BronzeMine/Slave", 10, 14);
  // Kept for the comparison at the end, since SetState(Afraid) may swap the sprite.
  const auto own = slave->mySprite;
  slave->SetState(S::Afraid);
  hero->PositionX = 100;  // 90 columns past it: the clean-up's distance
  // One tic at this distance moves him instead of removing him: 10 + 100 = 110, which is ten
  // columns ahead of the hero. He must come back as he started, so fear and its sprite are dropped
  // on the way.
  slave->UpdateTic();
  EXPECT_TRUE(slave->Alive());
  EXPECT_EQ(slave->PositionX, 110);
  EXPECT_EQ(slave->currentState, S::Normal);
  EXPECT_EQ(slave->mySprite, own);
}

TEST_F(BronzeMineTest, TheTremorsPeriodRunsFromHalfASecondDownToAPeakAndBack) {
  auto* crack = Scene<Decoration>("Level/Story/BronzeMine/Tremor", 20, 10);
  auto* tremor = crack->gameObject().GetComponent<BronzeMineTremor>();
  // With no delay, elapsedTime is simply the time into the shaking, so the cases below can be read
  // straight off the curve.
  tremor->initialDelay = 0;
  struct Case {
    float at, period;
  };
  // The period falls in a straight line from 0.5 at the start to 0.15 at 1.5 s and climbs back to
  // 0.5 at 3 s. The case at 0.75 s pins the line: halfway between the two is (0.5 + 0.15) / 2 =
  // 0.325.
  for (const Case c : {Case{0, 0.5f}, Case{0.75f, 0.325f}, Case{1.5f, 0.15f}, Case{3, 0.5f}}) {
    tremor->elapsedTime = c.at;
    EXPECT_NEAR(tremor->EvalPeriod(), c.period, 1e-4f) << c.at;
  }
}

// Steps a tremor through its 3 seconds in hundredths and notes when the camera's offset changes.
// From those times come the gaps between shifts, and from the changes to 1 the number of stones
// expected.
TEST_F(BronzeMineTest, TheTremorShiftsEveryHalfSecondAtFirstFasterMidwayAndDropsAStoneOnEachShiftOut) {
  hero->PositionX = 0;
  auto* crack = Scene<Decoration>("Level/Story/BronzeMine/Tremor", 20, 10);
  auto* tremor = crack->gameObject().GetComponent<BronzeMineTremor>();
  tremor->initialDelay = 0;
  GameCamera& camera = level->gameCamera();
  const float dt = 0.01f;
  std::vector<float> shifts;
  int outs = 0;
  size_t characters = level->characters.size();
  int particles = 0;
  // The loop stops short of 3 s, so the tremor is still running after it and its end can be
  // checked separately.
  for (float t = dt; t < 3.0f; t += dt) {
    const int before = camera.shakeOffsetX;
    tremor->Step(dt);
    if (camera.shakeOffsetX != before) {
      shifts.push_back(t);
      if (camera.shakeOffsetX == 1) ++outs;
    }
    // Falling stones join the level's characters, so the growth of that list during a step is the
    // number of stones dropped in it.
    particles += static_cast<int>(level->characters.size() - characters);
    characters = level->characters.size();
  }
  // The checks below index the second shift and the last two, so too few shifts must stop the test
  // here.
  ASSERT_GE(shifts.size(), 8u);
  // The rhythm quickens from the start, so the first gap is already a little under 0.5 s.
  EXPECT_GT(shifts[1] - shifts[0], 0.4f);
  EXPECT_LE(shifts[1] - shifts[0], 0.5f);
  // Starts above the longest possible gap of 0.5 s, so the first comparison replaces it. The
  // tolerance of 0.03 in the check allows for three steps of the loop.
  float shortest = 1;
  for (size_t i = 1; i < shifts.size(); ++i) shortest = std::min(shortest, shifts[i] - shifts[i - 1]);
  EXPECT_NEAR(shortest, 0.15f, 0.03f) << "mid-tremor";
  EXPECT_GT(shifts.back() - shifts[shifts.size() - 2], 0.3f) << "slowing again at the end";
  EXPECT_EQ(particles, outs) << "one stone a shift to 1";
  // This step carries the tremor past 3 s. Ending has to put the offset back to 0, or the view
  // would stay one column off, and has to clear the active tremor, or slaves would go on being
  // afraid of it.
  tremor->Step(0.2f);
  EXPECT_FALSE(tremor->isActive());
  EXPECT_EQ(camera.shakeOffsetX, 0);
  EXPECT_EQ(BronzeMineTremor::Active(), nullptr);
}

TEST_F(BronzeMineTest, ATremorWithoutItsStoneTemplateSaysSoOnceAndShakesOnWithoutStones) {
  hero->PositionX = 0;
  auto* crack = Scene<Decoration>("Level/Story/BronzeMine/Tremor", 20, 10);
  auto* tremor = crack->gameObject().GetComponent<BronzeMineTremor>();
  tremor->initialDelay = 0;
  // A path with no template behind it; the tremor meets it when the first stone is due.
  tremor->fallingParticlePrefab = "Level/Story/BronzeMine/NoSuchStone";
  const size_t characters = level->characters.size();
  int shifts = 0;
  // 250 steps of 0.01 s are 2.5 s, inside the 3 s of shaking, so the tremor has not ended by
  // itself when the shifts are counted.
  for (int frame = 0; frame < 250; ++frame) {
    const int before = level->gameCamera().shakeOffsetX;
    tremor->Step(0.01f);
    shifts += level->gameCamera().shakeOffsetX != before;
  }
  // More than four shifts mean that several stones came due. Only then does the single log line
  // below show that the complaint is not repeated with each missing stone.
  EXPECT_GT(shifts, 4);
  EXPECT_EQ(level->characters.size(), characters);
  int told = 0;
  for (const std::string& e : errors) told += e.find("BronzeMineTremor") != std::string::npos;
  EXPECT_EQ(told, 1);
}

// ---- The first slave

TEST_F(BronzeMineTest, TheFirstSlaveDriftsBySixthsAndRaisesALongBubble) {
  auto* pusher = Scene<FirstSlaveNPC>("Level/Story/FirstSlaveNPC", 100, 13);
  // The trigger column is 95: 30 left of it, 5 columns right; 5 left, none (truncated).
  struct Case {
    int heroX, drift;
  };
  // The drift is the distance to the trigger column divided by six, in whole columns: (95 - 65) /
  // 6 = 5, (95 - 90) / 6 = 0, and (95 - 89) / 6 = 1, the first column with any drift.
  for (const Case c : {Case{65, 5}, Case{90, 0}, Case{89, 1}, Case{95, 0}}) {
    EXPECT_EQ(pusher->DriftOffset(c.heroX), c.drift) << c.heroX;
  }
  hero->PositionX = 65;
  r->Clear();
  pusher->Draw(*r, 0, 0);
  const int far = pusher->mySprite->lastDrawX();
  hero->PositionX = 90;
  r->Clear();
  pusher->Draw(*r, 0, 0);
  // Draw has to use the same offset: with the hero 30 columns off the sprite lands five columns
  // further right than with him 5 off.
  EXPECT_EQ(far - pusher->mySprite->lastDrawX(), 5);
  // Nothing is raised up to 7; beyond that the raise grows one for one, so 9 gives 2.
  EXPECT_EQ(FirstSlaveNPC::BubbleRaise(9) - FirstSlaveNPC::BubbleRaise(7), 2);
  EXPECT_EQ(FirstSlaveNPC::BubbleRaise(7), 0);
}

TEST_F(BronzeMineTest, TheFirstSlaveTalksThroughHisLinesAndPushesOn) {
  using S = FirstSlaveNPC::State;
  auto* pusher = Scene<FirstSlaveNPC>("Level/Story/FirstSlaveNPC", 100, 13);
  // Column 94 is one short of the trigger and 95 is on it, so reaching the column is enough to
  // start him talking.
  hero->PositionX = 94;
  pusher->UpdateTic();
  EXPECT_EQ(pusher->currentState, S::Waiting);
  hero->PositionX = 95;
  pusher->UpdateTic();
  ASSERT_EQ(pusher->currentState, S::AsFastAsICan);
  // A tap every 15 tics closes each line once it is typed (the machine long in play).
  states.stateElapsedTics = 100;
  // The bound turns a scene that hangs into a failed check below rather than a test that never
  // ends.
  for (int tic = 1; tic <= 5000 && pusher->currentState != S::Done; ++tic) {
    Pointer(0, 0, tic % 15 == 0 ? Phase::Down : Phase::None);
    pusher->UpdateTic();
    // No game loop runs here, so the machine's tic count is advanced by hand alongside the
    // scene's.
    ++states.stateElapsedTics;
  }
  EXPECT_EQ(pusher->currentState, S::Done);
  EXPECT_EQ(pusher->mySprite, pusher->pushingAnm->Sprite);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BronzeMineTest, ANewLineOfTheFirstSlaveCutsTheLastOnesVoice) {
  // The voice needs a sound controller in the world before PlayVoice is called, and a frame for it
  // to start.
  ASSERT_NE(engine::Templates::Instantiate("audio/SfxController"), nullptr);
  Frame();
  auto* pusher = Scene<FirstSlaveNPC>("Level/Story/FirstSlaveNPC", 100, 13);
  pusher->PlayVoice();
  // The voice may arrive some frames after it was asked for, so the test waits up to 20 of them
  // for the handle to be set.
  for (int i = 0; i < 20 && !pusher->lastSfx; ++i) Frame();
  ASSERT_TRUE(pusher->lastSfx) << "the voice loaded and played";
  // A copy, because the second PlayVoice puts its own sound in lastSfx and the first has to be
  // checked after that.
  const engine::Handle<Sfx> first = pusher->lastSfx;
  ASSERT_TRUE(first->currentSfx && first->currentSfx->isPlaying());
  Frame();  // a line of a later frame
  pusher->PlayVoice();
  // Either outcome counts as cut: the first sound has lost its source, or the source has stopped
  // playing.
  EXPECT_FALSE(first->currentSfx && first->currentSfx->isPlaying()) << "cut short";
  ASSERT_TRUE(pusher->lastSfx);
  EXPECT_TRUE(pusher->lastSfx->currentSfx && pusher->lastSfx->currentSfx->isPlaying());
}

// ---- The uprising

class OutroTest : public BronzeMineTest {
 protected:
  using S = SlaveOutroSequence::State;
  // The base set-up runs first, since it registers the component types and fills the state machine
  // that receives the dialog's handle here.
  void SetUp() override {
    BronzeMineTest::SetUp();
    dialog = FromTemplate<PlayChoiceDialog>("UI/PlayChoiceDialog");
    states.playChoiceDialog = engine::Handle<PlayChoiceDialog>(dialog);
    Frame();
  }
  SlaveOutroSequence* Outro() { return Scene<SlaveOutroSequence>("Level/Story/SlaveOutroSequence", 60, 13); }
  // The scene learns of a taken pickup as the death of a character with the pickup's id. The event
  // is handled before Raise returns, so a test can look at the state at once.
  void Pickup(const char16_t* id) {
    auto* prize = Make<Character>("Prize");
    prize->id = id;
    Character::OnCharacterDied.Raise(prize, Character::DeathReason::Unknown, nullptr);
  }
  PlayChoiceDialog* dialog = nullptr;
};

TEST_F(OutroTest, EachPickupDeathMovesTheSceneOneStateOthersNone) {
  SlaveOutroSequence* outro = Outro();
  ASSERT_EQ(outro->currentState, S::Waiting);
  Pickup(u"stone_pile");
  EXPECT_EQ(outro->currentState, S::Waiting);
  Pickup(u"fissure_stone");
  EXPECT_EQ(outro->currentState, S::InitialDelay);
  // The scene moves on from whatever state it is in, not waiting for InitialDelay to run out. That
  // is why the second pickup skips the rest of the delay.
  Pickup(u"treasure_pickup");
  EXPECT_EQ(outro->currentState, S::GuardianIsUnmade1) << "a second pickup moves it one more";
}

TEST_F(OutroTest, TheCheersIgnoreTheBubbleAndLast60TicsEach) {
  SlaveOutroSequence* outro = Outro();
  outro->SetState(S::ForTheTorch1);
  // A closed bubble is no reason to go on here: only the tics end a cheer, so the scene stays put
  // after this call and for 59 tics more, and moves on the 60th.
  outro->HandleDialogDone();
  EXPECT_EQ(outro->currentState, S::ForTheTorch1);
  for (int tic = 1; tic < 60; ++tic) outro->UpdateTic();
  EXPECT_EQ(outro->currentState, S::ForTheTorch1);
  outro->UpdateTic();
  EXPECT_EQ(outro->currentState, S::ForTheTorch2);
}

TEST_F(OutroTest, TheClimbIsWipedInFromTheRightAndItsLayersComeOnTheirTics) {
  SlaveOutroSequence* outro = Outro();
  ASSERT_NE(outro->mountainClimb.get(), nullptr);
  outro->SetState(S::TransitionToMountainClimb);
  // The screen is filled with Z to stand for the mine, then the scene draws and the post effects
  // run. Draw has to come before ApplyPostEffects, because it is what adds the scene to them.
  auto stamp = [&] {
    r->Clear();
    for (int x = 0; x < r->width; ++x)
      for (int y = 0; y < r->height; ++y) r->SetCell(x, y, 'Z');
    outro->Draw(*r, 0, 0);
    r->ApplyPostEffects();
  };
  // A column counts as untouched only when it is Z from top to bottom; a single changed cell means
  // the climb has reached it.
  auto untouched = [&](int x) {
    int z = 0;
    for (int y = 0; y < r->height; ++y) z += Glyph(x, y) == 'Z';
    return z == r->height;
  };
  outro->UpdateTic();  // its first tic
  stamp();
  // The margin is the first column that shows the climb. It starts at the full width, is three
  // columns in after the first tic, and reaches the middle on the 15th.
  EXPECT_EQ(SlaveOutroSequence::WipeLeftMargin(1, r->width), r->width - 3);
  EXPECT_TRUE(untouched(r->width / 2));
  for (int tic = 2; tic <= 15; ++tic) outro->UpdateTic();
  stamp();
  EXPECT_EQ(SlaveOutroSequence::WipeLeftMargin(15, r->width), r->width / 2);
  EXPECT_TRUE(untouched(r->width / 2 - 1)) << "the left half is the mine still";
  EXPECT_FALSE(untouched(r->width / 2)) << "the right half shows the climb";
  EXPECT_FALSE(untouched(r->width - 1));
  EXPECT_EQ(SlaveOutroSequence::WipeLeftMargin(0, r->width), r->width) << "nothing of it at first";
  for (int tic = 16; tic <= 31; ++tic) outro->UpdateTic();
  ASSERT_EQ(outro->currentState, S::MountainClimb);
  // Layers are switched on through their game objects. Index 0 is not looked at; the checks cover
  // 1 to 10.
  auto& layers = outro->mountainClimb->additionalLayers;
  ASSERT_EQ(layers.size(), 11u);
  auto on = [&](int i) { return layers[i]->gameObject().activeSelf(); };
  EXPECT_FALSE(on(1));
  // Tics count from the start of the climb: layer 1 is on by the 30th with layer 2 still off, and
  // all ten are on by the 230th.
  for (int tic = 1; tic <= 30; ++tic) outro->UpdateTic();
  EXPECT_TRUE(on(1));
  EXPECT_FALSE(on(2));
  for (int tic = 31; tic <= 230; ++tic) outro->UpdateTic();
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(on(i)) << i;
  for (int tic = 231; tic <= SlaveOutroSequence::CLIMB_TICS; ++tic) outro->UpdateTic();
  ASSERT_EQ(outro->currentState, S::Outro);
  // Unlike the gate intro, this scene shows its dialog without moving the state machine to
  // PlayChoiceDialog.
  EXPECT_EQ(states.CurrentState(), GameStates::State::Playing)
      << "the dialog is the scene's, not the machine's";
  EXPECT_TRUE(dialog->IsSingle());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OutroTest, ReturnAnswersTheLastDialogAndTheFadeCountsSixFrames) {
  SlaveOutroSequence* outro = Outro();
  // The scene joins the post effects by being drawn in the transition; the later fade depends on
  // that, as nothing is drawn again before it.
  outro->SetState(S::TransitionToMountainClimb);
  r->Clear();
  outro->Draw(*r, 0, 0);  // joins the renderer's post effects
  outro->SetState(S::Outro);
  for (int i = 0; i < 10 && outro->currentState == S::Outro; ++i) {
    engine::Input::BeginFrame();
    // Return is up for three passes and goes down on the fourth, so the press is a fresh one while
    // the dialog is already open. BeginFrame comes first, as it opens the new frame's input.
    engine::Input::KeyEvent(engine::KeyCode::Return, i == 3);
    Frame();
    outro->UpdateTic();
  }
  ASSERT_EQ(outro->currentState, S::FadeToBlack);
  r->ApplyPostEffects();
  const float after1 = r->GetCell(0, 0)->GetForeground().r;
  EXPECT_GT(after1, 0.5f);
  EXPECT_LT(after1, 1.0f) << "a sixth of the way on the first frame";
  // Starts at 2 because the first fade frame was applied above. One ApplyPostEffects is one frame
  // of the fade, and after the last the cell's colour has to be the background's.
  for (int frame = 2; frame <= SlaveOutroSequence::FADE_FRAMES; ++frame) r->ApplyPostEffects();
  EXPECT_NEAR(r->GetCell(0, 0)->GetForeground().r, r->defaultBackgroundColor.r, 1e-4f);
}

}  // namespace
}  // namespace glyphrun::uitest
