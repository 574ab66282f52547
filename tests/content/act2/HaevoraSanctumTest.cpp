// The sanctum's guardian from its shipped template: its waking lines, the hint when it falls
// before the courtyard reunion, and Haevora's scene after it: the loot waited for (or, with no
// loot at all, a short wait), her place by the guardian's side, and how the run ends.
#include <limits>
#include <string>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "actors/Neutral.h"
#include "actors/WayPoint.h"
#include "content/act2/bosses/LunaGuardian.h"
#include "content/act2/screens/HaevoraSanctumDeathScene.h"
#include "content/act2/screens/HaevoraSanctumGuardianSequence.h"
#include "content/act2/screens/Act2Components.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/Templates.h"
#include "foundation/Te.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemComponents.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/Pickup.h"
#include "persistence/progress/XPController.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using EState = Enemy::State;
using BubbleState = NPCDialogBubble::NPCDialogState;

// Plays the guardian's waking, its death and the scene that follows by moving states and tics by
// hand on a small level. The guardian carries a sequence component that speaks its lines and, on
// its death, either shows a hint or adds the death scene to the level, depending on the reunion
// flag. The scene then holds the level open until the loot is dealt with and it finishes. The
// tests tick the guardian or the scene directly, so the level's own tic plays no part in the
// timing. Game states and the dialogue switch are shared beyond a test and are put back in
// TearDown.
class SanctumTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterItemComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    RegisterAct2Components();
    LoadEnglish();
    protos.AddPlain(u"xp_stone");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    xp = Make<XPController>("XP");
    hero = Make<Hero>("Hero");
    hero->MaxHitpoints = 1000;
    hero->SetHitpoints(1000);
    hero->PositionX = -30;
    hero->PositionZ = 20;
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    Frame();
    quests->LoadQuestData(
        u"{quests:[{id:moon_sanctum,sections:[{},{}]},{id:moonblossom_library,sections:[{}]}]}",
        u"{quests:[]}", {});
    level->questData = quests->GetQuestById(u"moon_sanctum");
    states.parentQuest = level->questData;
    // What the setup itself logged is dropped, so tests that expect no errors judge their own
    // steps.
    errors.clear();
  }
  void TearDown() override {
    NPCDialogBubble::dialogEnabled = true;
    // The singleton points at a member of this fixture, so it must be detached before the fixture
    // goes away.
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // Overwrites sequence, so Bubble and Said speak of the guardian spawned last. The frame at the
  // end gives the new objects a turn before a test moves the guardian's state.
  LunaGuardian* Guardian(int x = -11) {
    auto* g = FromTemplate<LunaGuardian>("Enemies/Bosses/luna_guardian");
    g->PositionX = x;
    g->PositionZ = 20;
    level->AddCharacter(g);
    sequence = g->gameObject().GetComponent<HaevoraSanctumGuardianSequence>();
    Frame();
    return g;
  }
  [[nodiscard]] NPCDialogBubble* Bubble() const { return sequence->dialogBubble.get(); }
  [[nodiscard]] std::u16string Said() const {
    const NPCDialogBubble* b = Bubble();
    // A bubble counts as up until its dialogue is done and its box is disabled as well, so one
    // that is still closing is reported with its text. No bubble reads as empty text.
    const bool up = b && (b->npcDialogState() != BubbleState::Done ||
                          b->CurrentState() != DialogNineSlice::State::Disabled);
    return up ? b->textBox.Text() : u"";
  }
  // One frame and the guardian's tic.
  void Tic(LunaGuardian* g) {
    Frame();
    g->UpdateTic();
  }
  [[nodiscard]] HaevoraSanctumDeathScene* Scene() const {
    // Gives the first scene in the list, or null when there is none. A test that makes several
    // must get rid of the old one first.
    for (const auto& d : level->decorations)
      if (auto* scene = dynamic_cast<HaevoraSanctumDeathScene*>(d.get())) return scene;
    return nullptr;
  }
  void Kill(LunaGuardian* g) { g->Die(Character::DeathReason::DamageTaken); }
  // The scene's tics until its wait for the loot is over (or the limit).
  int WaitTics(HaevoraSanctumDeathScene* scene, int limit = 400) {
    // The count includes the tic that ended the wait, so 1 means the very next one. If the wait
    // outlasts the limit the result is -1.
    for (int i = 1; i <= limit; ++i) {
      Frame();
      scene->UpdateTic();
      if (!scene->isWaitingForPickupClear) return i;
    }
    return -1;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  XPController* xp = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  GameStates states;
  HaevoraSanctumGuardianSequence* sequence = nullptr;
};

TEST_F(SanctumTest, TheGuardianSaysItsFirstLineBeforeItWakesAndItsSecondOnceAsItEngages) {
  LunaGuardian* g = Guardian();
  ASSERT_NE(sequence, nullptr);
  EXPECT_TRUE(level->questData->customCompletionLogic) << "the scene ends the sanctum, not the level";
  g->SetState(EState::WakingUp);
  // The first line is timed to last until the wake ends. With a wake of 100 tics and a line of 60,
  // for example, it would appear at 40 and be read here at 41.
  const int lineAt = g->wakeupTics - sequence->awakeLine1DurationTics;
  int firstSaid = -1;
  for (int i = 0; i < g->wakeupTics && g->CurrentState() == EState::WakingUp; ++i) {
    Tic(g);
    // The flag stays set once the line was shown, so the check for a negative value keeps the
    // first tic and not the latest.
    if (firstSaid < 0 && sequence->hasShownAwakeLine1) firstSaid = g->stateElapsedTics;
  }
  // Read after the tic, which counts on past the post-tic that showed it.
  EXPECT_EQ(firstSaid, lineAt + 1);
  // Entering the state shows the line at once; no tic runs between this and the checks.
  g->SetState(EState::Engaging);
  EXPECT_TRUE(sequence->hasShownAwakeLine2);
  EXPECT_EQ(sequence->line2TicsRemaining, sequence->awakeLine2DurationTics);
  g->SetState(EState::Attacking);
  g->SetState(EState::Engaging);
  EXPECT_EQ(sequence->line2TicsRemaining, sequence->awakeLine2DurationTics - 0) << "no second showing";
  // The extra 40 tics leave the bubble time to close, since Said still reports a closing one.
  for (int i = 0; i < sequence->awakeLine2DurationTics + 40; ++i) Tic(g);
  EXPECT_EQ(Said(), u"") << "the second line went after its time";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SanctumTest, LeavingTheWakeBeforeTheFirstLineStillShowsTheSecondOnce) {
  LunaGuardian* g = Guardian();
  g->SetState(EState::WakingUp);
  // No tic ran in the wake, so the moment for the first line never came. The second does not
  // depend on it.
  g->SetState(EState::Engaging);
  EXPECT_FALSE(sequence->hasShownAwakeLine1);
  EXPECT_TRUE(sequence->hasShownAwakeLine2);
  EXPECT_NE(Said(), u"");
}

TEST_F(SanctumTest, WithDialogueOffTheWakeIsSkippedAndTheWayPointsAtOrLeftOfTheGuardianGo) {
  // Switched off before the guardian is spawned, so its whole life passes without dialogue.
  NPCDialogBubble::dialogEnabled = false;
  LunaGuardian* g = Guardian(-11);
  WayPoint* points[3];
  // One point to the left, one on the guardian's own column and one to the right: the comparison
  // includes the equal column.
  const int xs[3] = {-20, -11, 5};
  for (int i = 0; i < 3; ++i) {
    points[i] = Make<WayPoint>("Way");
    points[i]->PositionX = xs[i];
    level->AddCharacter(points[i]);
  }
  g->SetState(EState::WakingUp);
  for (int i = 0; i < g->wakeupTics && g->CurrentState() == EState::WakingUp; ++i) Tic(g);
  EXPECT_EQ(g->CurrentState(), EState::Engaging);
  EXPECT_FALSE(points[0]->Alive());
  EXPECT_FALSE(points[1]->Alive());
  EXPECT_TRUE(points[2]->Alive());
  EXPECT_EQ(Said(), u"");
}

TEST_F(SanctumTest, BeatenBeforeTheReunionTheGuardianHintsAndLiesAtLeast180TicsWithoutAScene) {
  LunaGuardian* g = Guardian();
  g->SetState(EState::Engaging);
  // Set to false by hand so that its return to true, once the hint has closed, can be seen. The
  // reunion flag is not set in this test, which is what selects the hint.
  states.userCanLeaveQuest = false;
  Kill(g);
  EXPECT_EQ(Scene(), nullptr);
  EXPECT_GE(g->deathDurationTics, 180);
  EXPECT_EQ(Said(), Te::xt(u"tid_guardian_haevora_00"));
  EXPECT_TRUE(Bubble()->playerCanClose);
  g->Die(Character::DeathReason::DamageTaken);  // a second death changes nothing
  EXPECT_EQ(Scene(), nullptr);
  int closedAt = -1;
  // Stops one tic short of the 180 the guardian lies at least, so the hint has to close while the
  // body is still there. If it never closes, closedAt stays -1 and the check fails.
  for (int i = 1; i <= 179 && closedAt < 0; ++i) {
    Tic(g);
    if (!sequence->isShowingBlockedHint) closedAt = i;
  }
  EXPECT_GE(closedAt, sequence->blockedHintAutoHideTics) << "it closes itself, then the pause returns";
  EXPECT_TRUE(states.userCanLeaveQuest);
  EXPECT_FALSE(quests->HasCompleted(u"moon_sanctum"));
}

TEST_F(SanctumTest, HaevoraStandsBesideTheGuardianAndTheShellIsMirroredOnlyLeftOfTheMark) {
  // The flag must be set before the guardian dies, because the death is when the choice between
  // hint and scene is made.
  ProgressFlags::SetFlag(HaevoraSanctumGuardianSequence::CourtyardReunionDoneFlag, true);
  struct Case {
    int guardianX, haevoraX;
    bool mirrored;
  };
  // She stands seven columns further out than the guardian, on whichever side it fell: -11 gives
  // -18 and 11 gives 18.
  for (const Case c : {Case{-11, -18, true}, Case{11, 18, false}}) {
    LunaGuardian* g = Guardian(c.guardianX);
    Kill(g);
    HaevoraSanctumDeathScene* scene = Scene();
    ASSERT_NE(scene, nullptr) << c.guardianX;
    EXPECT_EQ(scene->haevoraX, c.haevoraX);
    ASSERT_TRUE(scene->haevora);
    EXPECT_EQ(scene->haevora->PositionX, c.haevoraX);
    EXPECT_EQ(scene->faceRevealRight, c.mirrored);
    ASSERT_TRUE(scene->guardianDeathDeco);
    EXPECT_EQ(scene->guardianDeathDeco->mySprite->flipX(), c.mirrored);
    // The smallest int is a limit that no distance can fall below.
    EXPECT_EQ(scene->distanceToCleanup, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(level->preventLevelComplete, 1);
    // The finished scene must be gone before the next guardian dies, or Scene would find the old
    // one. The counter goes back to 0 so that the next case can expect exactly 1.
    scene->FinishScene();
    Frame();
    level->preventLevelComplete = 0;
  }
}

TEST_F(SanctumTest, TheSceneWaitsWhileLootLiesAndEndsItsWaitWhenTheGuardianDroppedNothing) {
  ProgressFlags::SetFlag(HaevoraSanctumGuardianSequence::CourtyardReunionDoneFlag, true);
  LunaGuardian* g = Guardian();
  Kill(g);
  HaevoraSanctumDeathScene* scene = Scene();
  ASSERT_NE(scene, nullptr);
  // The shipped guardian's cache falls on its death; while it lies the scene does not go on.
  ASSERT_FALSE(level->pickups.empty());
  Pickup* cache = level->pickups.front().get();
  // 200 tics is well past the 90 that end the wait when nothing was dropped, so it is the lying
  // cache that holds the scene.
  EXPECT_EQ(WaitTics(scene, 200), -1);
  cache->Die(Character::DeathReason::DecorationCleanup);
  Frame();
  // The entry is taken out of the list by hand, as the level itself is not ticked here.
  level->pickups.clear();
  EXPECT_EQ(WaitTics(scene, 5), 1) << "the loot gone, on the next tic";
  EXPECT_TRUE(scene->isMovingHeroToCinematicPosition);

  // A guardian that drops nothing: the wait ends 90 tics after its death.
  scene->FinishScene();
  Frame();
  level->preventLevelComplete = 0;
  auto* bare = Make<HaevoraSanctumDeathScene>("Bare");
  bare->Setup("UI/NPCDialogBubble", "Quests/_Act2/MoonblossomLibrary/Haevora", "", "", -11, 20, -18, 20, {});
  level->AddCharacter(bare);
  EXPECT_EQ(WaitTics(bare), HaevoraSanctumDeathScene::NO_PICKUP_WAIT_TICS);
  states.SetState(GameStates::State::PlayPaused);
  // The wait had already ended above, so it is switched on again. The 100 tics then exceed the 90
  // that would end it in a running game.
  bare->isWaitingForPickupClear = true;
  EXPECT_EQ(WaitTics(bare, 100), -1) << "not while the game is paused";
}

TEST_F(SanctumTest, FinishingUnlocksTheLibraryOrLeavesItToTheExperienceDialog) {
  NPCDialogBubble::dialogEnabled = false;  // the scene spawns nothing
  // The dialog needs experience earned, the stone held and a player level that can still rise. The
  // first three cases lack one of these each and open the library directly; the fourth has all
  // three.
  struct Case {
    int xpEarned;
    bool stone;
    int playerLevel;
    bool xpDialog;
  };
  // The stone is added by the second case and stays.
  for (const Case c : {Case{10, false, 5, false}, Case{0, true, 5, false}, Case{10, true, 60, false},
                       Case{10, true, 5, true}}) {
    SCOPED_TRACE(testing::Message() << c.xpEarned << " " << c.stone << " " << c.playerLevel);
    level->XpEarned = c.xpEarned;
    level->levelComplete = false;
    states.xpDialogScheduled = false;
    xp->currentLevel = c.playerLevel;
    if (c.stone && !Inventory::HasItemById(u"xp_stone"))
      inventory->AddItem(ItemFactory::MakeItem(u"xp_stone"), 1, false);
    states.SetState(GameStates::State::Playing);
    auto* scene = Make<HaevoraSanctumDeathScene>("Scene");
    level->AddCharacter(scene);
    level->preventLevelComplete = 0;  // a counter at 0 stays 0
    scene->FinishScene();
    // A second finish must change nothing, neither the counter nor what was decided by the first.
    scene->FinishScene();
    EXPECT_EQ(level->preventLevelComplete, 0);
    // Exactly one of the two ways is taken: with the dialog the level is complete and the library
    // stays shut for now, without it the library opens here.
    EXPECT_EQ(states.xpDialogScheduled, c.xpDialog);
    EXPECT_EQ(level->levelComplete, c.xpDialog);
    EXPECT_EQ(quests->IsAvailable(u"moonblossom_library"), !c.xpDialog);
    EXPECT_FALSE(scene->Alive());
    Frame();
    // Shut again, or an opening in one case would still show in the next.
    quests->MakeUnavailable(u"moonblossom_library");
  }
}

TEST_F(SanctumTest, WithoutHaevorasTemplateTheSceneSaysSoAndFinishes) {
  auto* scene = Make<HaevoraSanctumDeathScene>("Scene");
  scene->Setup("UI/NPCDialogBubble", "Quests/_Act2/NoSuchHaevora", "", "", -11, 20, -18, 20, {});
  level->AddCharacter(scene);
  EXPECT_EQ(level->preventLevelComplete, 1);
  Frame();
  scene->UpdateTic();
  EXPECT_TRUE(scene->isCompleting);
  // Adding the scene raised the counter to 1. A scene that cannot be played still has to give it
  // back, or the level would stay blocked.
  EXPECT_EQ(level->preventLevelComplete, 0);
  // Other errors may be logged along with this one, so the whole list is searched and not just the
  // last entry.
  bool named = false;
  for (const std::string& e : errors)
    named = named || e.find("no Haevora at \"Quests/_Act2/NoSuchHaevora\"") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace glyphrun::uitest
