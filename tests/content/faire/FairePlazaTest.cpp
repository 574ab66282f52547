// The fair from its shipped templates: a walker's line timed to fit its walk, the plaza kept at
// its limit with both directions, one speaker at a time, a unique walker alone, a scene's lower
// limit trimming the newest; a game's goal paying its book once and its coins each time; the
// welcome only for a new visitor; and with all three books, any reported score ends in the end
// scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "content/faire/screens/FairePlazaPedestrian.h"
#include "content/faire/screens/RuzavadorizFaireLogic.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/Random.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/ColorConstants.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemComponents.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using Look = Character::LookDirection;
using Walker = FairePlazaPedestrian;
using Fair = RuzavadorizFaireLogic;

// Tests the plaza walkers and the fair in two layers. The first two tests call the walkers' timing
// and depth functions directly; the others use a fixture that sets up hero, level, quests and
// inventory, and mostly open the fair from its template. Scores, spawns and area changes are then
// pushed in by direct calls, and play advances when a test calls Tic. Results are read back from
// the fair's fields, the inventory and the logged errors and warnings.
constexpr const char* LOGIC = "Quests/_Act2/RuzavadorizFaire/RuzavadorizFaireLogic";
constexpr const char* TOWNSFOLK = "Quests/_Act2/RuzavadorizFaire/Pedestrians/Townsfolk";
constexpr const char* HERALD = "Quests/_Act2/RuzavadorizFaire/Pedestrians/Herald";

// A source that always gives the same draw: the timing's range ends are pinned by it.
class FixedRandom : public engine::IRandom {
 public:
  // The value belongs in [0, 1): at 1 the ranged draws would return their exclusive end.
  explicit FixedRandom(double at) : at_(at) {}
  int Next() override { return 0; }
  int Next(int maxExclusive) override { return static_cast<int>(at_ * maxExclusive); }
  // The product is cut toward zero, so 0.999 reaches the last value of a short range: from 14 to
  // 54 it gives 14 + int(39.96) = 53.
  int Next(int minInclusive, int maxExclusive) override {
    return minInclusive + static_cast<int>(at_ * (maxExclusive - minInclusive));
  }
  double NextDouble() override { return at_; }
  void NextBytes(std::span<std::uint8_t>) override {}

 private:
  double at_;
};

TEST(FairePlazaPedestrianTiming, ALineStartsLateEnoughToBeReadBeforeTheExit) {
  // Lines of 0 and 10 letters both get 70 tics, so short lines share a floor; longer ones get more
  // time.
  EXPECT_EQ(Walker::ComputeAutoHideTime(u""), 70);
  EXPECT_EQ(Walker::ComputeAutoHideTime(std::u16string(10, u'a')), 70);
  EXPECT_EQ(Walker::ComputeAutoHideTime(std::u16string(30, u'a')), 85);
  EXPECT_EQ(Walker::ComputeAutoHideTime(std::u16string(100, u'a')), 130);
  // 30 letters: 85 + 30 + 55 tics at 4 a cell is 43 cells; on a 96-cell walk 14 to 53.
  const std::u16string line(30, u'a');
  // The latest distance does not depend on the draw: 170 tics make 42.5 cells, rounded up to 43,
  // and 96 - 43 = 53.
  for (const double at : {0.0, 0.5, 0.999}) {
    FixedRandom rng(at);
    const Walker::DialogTiming t = Walker::ComputeDialogTiming(-48, 48, line, &rng);
    EXPECT_EQ(t.latestSafeDistance, 53);
    EXPECT_GE(t.triggerDistance, 14);
    EXPECT_LE(t.triggerDistance, 53);
  }
  FixedRandom last(0.999);
  // With 53 as an exclusive bound this draw would give 14 + int(38.96) = 52, so 53 shows that the
  // latest cell itself can be drawn.
  EXPECT_EQ(Walker::ComputeDialogTiming(-48, 48, line, &last).triggerDistance, 53) << "both ends included";
  // Too long to fit: the latest falls below the earliest, so the line waits at 14 and is skipped.
  FixedRandom rng(0.5);
  const Walker::DialogTiming tooLong = Walker::ComputeDialogTiming(0, 60, std::u16string(120, u'a'), &rng);
  EXPECT_EQ(tooLong.triggerDistance, 14);
  EXPECT_EQ(tooLong.latestSafeDistance, 0);
  EXPECT_EQ(Walker::ComputeDialogTiming(0, 0, line, &rng).latestSafeDistance, 0);
}

TEST(FairePlazaPedestrianTiming, ThePathsDepthAtADistanceRoundsHalvesToEven) {
  struct Case {
    // The depth runs in two straight legs, spawnZ to midZ over the first mid cells, then midZ to
    // exitZ. At 72 of 96 cells the second leg is half done: 17 + 2 * 24 / 48 = 18.
    int d, total, mid, spawnZ, midZ, exitZ, z;
  };
  // Both 15.5 and 16.5 must become 16; rounding halves up would turn the second into 17. The last
  // row has legs without length: a total of 0 stays at spawnZ, and a mid at 0 or at the total
  // gives midZ, with no division by zero.
  const Case cases[] = {
      {0, 96, 48, 15, 17, 19, 15},  {24, 96, 48, 15, 17, 19, 16}, {12, 96, 48, 15, 17, 19, 16},  // 15.5
      {36, 96, 48, 15, 17, 19, 16},                                                              // 16.5
      {48, 96, 48, 15, 17, 19, 17}, {72, 96, 48, 15, 17, 19, 18}, {95, 96, 48, 15, 17, 19, 19},
      {5, 0, 0, 18, 15, 15, 18},    {0, 96, 0, 15, 17, 19, 17},   {96, 96, 96, 15, 17, 19, 17},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Walker::GetPathZAtDistance(c.d, c.total, c.mid, c.spawnZ, c.midZ, c.exitZ), c.z)
        << "d " << c.d << " total " << c.total << " mid " << c.mid;
  }
}

class FairePlazaTest : public UiTest {
 protected:
  // Component types are registered before a template is built from them, and the hero, level and
  // quest are in place before Open makes the fair.
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterItemComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    LoadEnglish();
    // craft_book is not among these: one test needs its prototype missing, and another adds it
    // itself.
    for (const char16_t* id : {u"goal_book", u"foe_book", u"coin"}) protos.AddPlain(id);
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    Frame();
    quests->LoadQuestData(u"{quests:[{id:ruzavadoriz_faire,sections:[{}]},{id:craft_goal_book}]}",
                          u"{quests:[]}", {});
    level->questData = quests->GetQuestById(u"ruzavadoriz_faire");
    // A fixed seed makes the draws from the level's random source repeat from run to run.
    Level::SetRNG(std::make_unique<engine::SubtractiveRandom>(7));
  }
  void TearDown() override {
    // The states object is a member of the fixture, so the singleton must let go of it before the
    // fixture is destroyed, or it would point at dead memory.
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // The fair as its encounter makes it, past its first frame; `welcomed` skips the welcome.
  Fair* Open(bool welcomed = true) {
    // Set before the fair is made, so that its first frame already finds the answer.
    ProgressFlags::SetFlag(Fair::FaireIntroFlag, welcomed);
    fair = FromTemplate<Fair>(LOGIC);
    Frame();
    // What the bare state machine reports of itself is not the fair's business.
    errors.erase(
        std::remove_if(errors.begin(), errors.end(),
                       [](const std::string& e) { return e.find("state machine") != std::string::npos; }),
        errors.end());
    return fair;
  }
  // One tic of play: the walkers as the level ticks them, then the fair.
  void Tic() {
    // Indexing and rereading the size keep the loop valid if a walker's tic changes the list.
    for (size_t i = 0; i < fair->plazaPedestrians.size(); ++i) {
      if (Walker* w = fair->plazaPedestrians[i].get()) w->UpdateTic();
    }
    fair->UpdateTic();
  }
  // Keeps the list's order, which tests use to tell older walkers from newer ones. The pointers do
  // not keep their walkers alive, so fetch the list again after a step that may remove some.
  std::vector<Walker*> Walkers() const {
    std::vector<Walker*> out;
    for (const auto& h : fair->plazaPedestrians) {
      if (h && h->Alive()) out.push_back(h.get());
    }
    return out;
  }
  int32_t Owned(std::u16string_view id) const {
    // The fair's coins are a resource of the inventory, not a stack.
    if (id == u"coin")
      return static_cast<int32_t>(InventoryResources::singleton().GetResourceOfType(Data::Resource::Coin));
    int32_t n = 0;
    // The whole && test is the condition of the ?:, so an empty slot adds 0. Counts are summed
    // because one id may fill several stacks.
    for (const auto& item : inventory->items) n += item && item->id == id ? item->count : 0;
    return n;
  }

  itemtest::Prototypes protos;
  GameStates states;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  // Null until Open runs; Tic and Walkers use it without a check.
  Fair* fair = nullptr;
};

TEST_F(FairePlazaTest, ThePlazaOpensWithFourSilentWalkersTwoEachWay) {
  Open();
  const std::vector<Walker*> walkers = Walkers();
  ASSERT_EQ(walkers.size(), 4u);
  int right = 0;
  for (size_t i = 0; i < walkers.size(); ++i) {
    const Walker* w = walkers[i];
    EXPECT_EQ(w->TravelDirection(), i % 2 == 0 ? Look::Right : Look::Left) << i;
    right += w->TravelDirection() == Look::Right ? 1 : 0;
    EXPECT_EQ(w->dialogTriggerDistance, Fair::InitialPlazaPedestrianDialogTriggerDistance);
    // Spread over the path, not lined up at the edges.
    EXPECT_GT(std::abs(w->PositionX - w->spawnX), 0);
    EXPECT_GE(w->PositionZ, Fair::PlazaPedestrianMinZ);
    EXPECT_LE(w->PositionZ, Fair::PlazaPedestrianMaxZ);
  }
  EXPECT_EQ(right, 2);
  for (int i = 0; i < 400; ++i) Tic();
  EXPECT_FALSE(fair->HasActivePedestrianDialog()) << "walkers already on the plaza say nothing";
  // The streamed front() is evaluated on failure alone, so a passing run does not read from the
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(FairePlazaTest, TwoWalkersDueAtOnceTheEarlierSpeaksAndTheOtherLater) {
  Open();
  // The opening walkers go first, so that entries 0 and 1 are the two spawned here. Equal
  // arguments make them due together.
  fair->CleanupPlazaPedestrians();
  fair->plazaPedestrianPrefabs = {TOWNSFOLK};
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(fair->SpawnPlazaPedestrian(Look::Right, 0, 14, 0));
  std::vector<Walker*> walkers = Walkers();
  for (Walker* w : walkers) {
    w->activeDialogLine = u"Mind the frog.";
    // A limit of 80 cells leaves the second walker room to wait out the first bubble; with a small
    // one its chance could pass in the meantime.
    w->latestSafeDialogDistance = 80;
  }
  // -1 means not spoken yet. If the second walker stays silent for all 1200 tics, its -1 fails the
  // comparison with firstAt below.
  int firstAt = -1, secondAt = -1;
  for (int tic = 0; tic < 1200 && secondAt < 0; ++tic) {
    Tic();
    if (firstAt < 0 && walkers[0]->HasActiveDialog()) firstAt = tic;
    if (secondAt < 0 && walkers[1]->HasActiveDialog()) secondAt = tic;
    EXPECT_FALSE(walkers[0]->HasActiveDialog() && walkers[1]->HasActiveDialog()) << "tic " << tic;
  }
  ASSERT_GE(firstAt, 0);
  EXPECT_GT(secondAt, firstAt) << "the second waits for the first bubble to close";
  EXPECT_LE(std::abs(walkers[1]->PositionX - walkers[1]->spawnX), 80);
}

TEST_F(FairePlazaTest, AUniqueWalkerIsNeverOnThePlazaTwice) {
  Open();
  fair->CleanupPlazaPedestrians();
  fair->plazaPedestrianPrefabs = {HERALD};
  fair->RefillPlazaPedestrians();
  EXPECT_EQ(Walkers().size(), 1u) << "the other spawns fail and end the refill";
  EXPECT_FALSE(fair->SpawnPlazaPedestrian(std::nullopt, 0, -1, 0));
  fair->plazaPedestrianPrefabs = {HERALD, TOWNSFOLK};
  // The herald of the first refill is still there, so three places are open and a draw of HERALD
  // must not fill one. The single herald counted below is that one.
  fair->RefillPlazaPedestrians();
  int heralds = 0;
  for (const Walker* w : Walkers()) heralds += w->id == u"faire_herald" ? 1 : 0;
  EXPECT_EQ(Walkers().size(), 4u);
  EXPECT_EQ(heralds, 1);
}

TEST_F(FairePlazaTest, AScenesLowerLimitRemovesTheNewestAndRestoringRefillsInPairs) {
  Open();
  // Used for their addresses: the trim may destroy the last two, so the pointers are compared and
  // not followed.
  std::vector<Walker*> before = Walkers();
  ASSERT_EQ(before.size(), 4u);
  fair->SetReducedStoryTraffic();
  EXPECT_EQ(fair->GetActivePlazaPedestrianLimit(), 2);
  const std::vector<Walker*> kept = Walkers();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], before[0]);
  EXPECT_EQ(kept[1], before[1]);
  EXPECT_TRUE(fair->suppressPlazaPedestrianDialogs);
  // On an empty plaza the refill places four new walkers, whose spawn columns show the order they
  // came in.
  fair->CleanupPlazaPedestrians();
  fair->RestorePlazaTraffic();
  const std::vector<Walker*> back = Walkers();
  ASSERT_EQ(back.size(), 4u);
  // Each pair comes from opposite sides, and the second starts 8 cells farther out, at 56 instead
  // of 48.
  const int32_t spawns[] = {-48, 48, -56, 56};
  for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i]->spawnX, spawns[i]) << i;
}

TEST_F(FairePlazaTest, AGamesGoalPaysItsBookOnceAndItsCoinsEachTime) {
  Open();
  fair->currentArea = FairArea::Games;
  struct Play {
    int32_t score;
    // Running totals, not the pay of one play: the third row still has 1 book while the coins go
    // from 15 to 30.
    int32_t books, coins;
  };
  // Made available first, so that the check after the plays shows the reward withdrew it.
  quests->MakeAvailable(u"craft_goal_book");
  const Play plays[] = {{299, 0, 0}, {300, 1, 15}, {300, 1, 30}};
  for (const Play& p : plays) {
    // A score is reported first and its reward paid when the game finishes, so the two calls keep
    // this order.
    fair->HandleRuneweaveGameNewScore(Fair::Game1_Script, p.score);
    fair->HandleRuneweaveGameFinished();
    EXPECT_EQ(Owned(u"goal_book"), p.books) << p.score;
    EXPECT_EQ(Owned(u"coin"), p.coins) << p.score;
    // Also called after the 299 play, which earned nothing, so it has to cope with no reward
    // waiting.
    fair->HandleGameRewardPopupDone();
    fair->HandleGameRewardPopupDone();
  }
  EXPECT_TRUE(fair->game1ScoreGoalReached);
  EXPECT_FALSE(quests->IsAvailable(u"craft_goal_book")) << "the book can no longer be crafted";
  // Two goal scores in one play pay the coins once.
  fair->HandleRuneweaveGameNewScore(Fair::Game1_Script, 300);
  fair->HandleRuneweaveGameNewScore(Fair::Game1_Script, 400);
  fair->HandleRuneweaveGameFinished();
  // The 30 from before plus a single 15; paying for both scores would make 60.
  EXPECT_EQ(Owned(u"coin"), 45);
  // Outside the games the play's rewards are dropped.
  fair->currentArea = FairArea::Plaza;
  fair->HandleRuneweaveGameNewScore(Fair::Game3_Script, 7);
  fair->HandleRuneweaveGameFinished();
  // foe_book has a prototype, so 0 here does not come from a failed item lookup.
  EXPECT_EQ(Owned(u"foe_book"), 0);
  EXPECT_EQ(Owned(u"coin"), 45);
}

TEST_F(FairePlazaTest, ABookWithoutAPrototypeIsLoggedAndTheCoinsStillPaid) {
  Open();
  fair->currentArea = FairArea::Games;
  errors.clear();
  fair->HandleRuneweaveGameNewScore(Fair::Game2_Script, 200);
  fair->HandleRuneweaveGameFinished();
  EXPECT_EQ(Owned(u"craft_book"), 0);
  // The missing item must not break off the payout: the coins for the same score still arrive.
  EXPECT_EQ(Owned(u"coin"), 15);
  EXPECT_EQ(
      std::count_if(errors.begin(), errors.end(),
                    [](const std::string& e) {
                      return e.find("RuzavadorizFaireLogic: no item prototype for the book 'craft_book'") !=
                             std::string::npos;
                    }),
      1);
}

TEST_F(FairePlazaTest, TheWelcomeIsForANewVisitorOnly) {
  struct Case {
    bool intro, end, due;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                       Case{true, true, false}}) {
    // Both flags are written in each round, since they are kept in ProgressFlags and outlast the
    // probe.
    ProgressFlags::SetFlag(Fair::FaireIntroFlag, c.intro);
    ProgressFlags::SetFlag(Fair::FaireEndFlag, c.end);
    Fair probe;
    EXPECT_EQ(probe.ShouldStartIntroScene(), c.due) << c.intro << c.end;
  }
}

TEST_F(FairePlazaTest, WithAllThreeBooksAnyReportedScoreEndsInTheEndScene) {
  for (const char16_t* id : {u"goal_book", u"foe_book"})
    inventory->AddItem(ItemFactory::MakeItem(id), 1, false);
  protos.AddPlain(u"craft_book");
  inventory->AddItem(ItemFactory::MakeItem(u"craft_book"), 1, false);
  // The books are in the inventory before the fair opens, and owning them counts as having reached
  // the goals, though no score was reported.
  Open();
  EXPECT_TRUE(fair->AllGameScoreGoalsReached());
  fair->ApplyArea(FairArea::Games);
  fair->HandleRuneweaveGameNewScore(Fair::Game2_Script, 3);
  EXPECT_TRUE(fair->pendingEndSceneAfterGame) << "any score, below its goal too";
  fair->HandleRuneweaveGameFinished();
  // Finishing the game turns the pending mark into a running scene, so the mark must be gone.
  EXPECT_FALSE(fair->pendingEndSceneAfterGame);
  EXPECT_TRUE(fair->isStorySceneRunning) << "the hero walks out toward the end scene";
  EXPECT_TRUE(fair->isTransitioning);
  // With the end seen, a score changes nothing.
  ProgressFlags::SetFlag(Fair::FaireEndFlag, true);
  fair->HandleRuneweaveGameNewScore(Fair::Game2_Script, 3);
  EXPECT_FALSE(fair->pendingEndSceneAfterGame);
}

TEST_F(FairePlazaTest, EachAreaOffersItsWaysOnAndLeaveAnswersItsKey) {
  states.playChoiceDialog =
      engine::Handle<PlayChoiceDialog>(FromTemplate<PlayChoiceDialog>("UI/PlayChoiceDialog"));
  Open();
  using A = Binding::Action;
  using P = DialogNineSlice::State;
  struct Case {
    FairArea area;
    const char16_t *first, *second;
    A firstAction, secondAction;
    P stalls;
  };
  // Leave comes first in Games and second in Shops, and its key must move with it. The Plaza has
  // no Leave, so neither button has a key, and its stall buttons are off.
  const Case cases[] = {
      {FairArea::Plaza, u"Games", u"Shops", A::None, A::None, P::Disabled},
      {FairArea::Games, u"Leave", u"Plaza", A::Leave, A::None, P::In},
      {FairArea::Shops, u"Plaza", u"Leave", A::None, A::Leave, P::In},
  };
  PlayChoiceDialog* dialog = states.playChoiceDialog.get();
  for (const Case& c : cases) {
    fair->ApplyArea(c.area);
    fair->ShowAreaUi();
    EXPECT_EQ(dialog->button1->label.Value(), c.first);
    EXPECT_EQ(dialog->button2->label.Value(), c.second);
    EXPECT_EQ(dialog->button1->action(), c.firstAction);
    EXPECT_EQ(dialog->button2->action(), c.secondAction);
    EXPECT_EQ(dialog->CurrentState(), P::In);
    EXPECT_EQ(fair->choiceButton1->CurrentState(), c.stalls) << static_cast<int>(c.area);
  }
  EXPECT_EQ(fair->choiceButton3->label.Value(), u"- closed -");
  fair->choiceButton3->FireOnPressed();
  EXPECT_FALSE(fair->isTransitioning) << "a closed stall does nothing";
  // On the way the buttons are off and no second travel starts.
  fair->TravelToArea(FairArea::Plaza, -1);
  EXPECT_TRUE(fair->isTransitioning);
  EXPECT_EQ(fair->choiceButton1->CurrentState(), P::Disabled);
  EXPECT_EQ(dialog->button1->action(), A::None);
  auto second = std::make_shared<FaireAreaEntrySetup>();
  bool began = false;
  // This would run if a second trip began, so the flag staying false shows the request was dropped
  // while the first is under way.
  second->BeforeTravel = [&began] { began = true; };
  fair->TravelToArea(FairArea::Games, +1, second);
  EXPECT_FALSE(began);
}

TEST_F(FairePlazaTest, AStallWhoseGameIsNotCompiledSaysItIsLoading) {
  Open();
  fair->ApplyArea(FairArea::Games);
  ActionMessageLine::Clear();
  fair->StartRuneweaveGame("Games/NoSuchGame");
  EXPECT_EQ(ActionMessageLine::lastMessage, u" Loading game... ");
  EXPECT_EQ(ActionMessageLine::lastColor.g, ColorConstants::yellow.g);
  EXPECT_EQ(ActionMessageLine::lastColor.b, ColorConstants::yellow.b);
  EXPECT_FLOAT_EQ(ActionMessageLine::lastDuration, 1.5f);
  EXPECT_FALSE(fair->IsRuneweaveGameRunning());
}

TEST_F(FairePlazaTest, AMissingCharacterIsReportedAndItsArrivalStillCounts) {
  Open();
  warnings.clear();
  EXPECT_EQ(fair->SpawnStoryNeutral("Quests/_Act2/RuzavadorizFaire/Characters/Nobody", 0, 16,
                                    Character::LookDirection::Left, true),
            nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("RuzavadorizFaireLogic: missing story prefab "
                             "'Quests/_Act2/RuzavadorizFaire/Characters/Nobody'"),
            std::string::npos)
      << warnings[0];
  int arrived = 0;
  // The callback waits for two arrivals. Moving a null character reports its arrival within the
  // call, as no tic runs here, so a scene does not wait forever for someone who could not be
  // spawned.
  fair->WaitForStoryArrivals(2, [&arrived] { ++arrived; });
  fair->MoveNeutralTo(nullptr, 0, 0, Character::LookDirection::Left, [this] { fair->StoryArrivalReached(); });
  EXPECT_EQ(arrived, 0);
  fair->MoveNeutralTo(nullptr, 0, 0, Character::LookDirection::Left, [this] { fair->StoryArrivalReached(); });
  // A third arrival is past the awaited two and must not run the callback again.
  fair->StoryArrivalReached();
  EXPECT_EQ(arrived, 1) << "once";
}

}  // namespace
}  // namespace glyphrun::uitest
