// The final boss's last forms from their shipped templates: the epilogue's states and their
// tics through the Moondial's drop, the wait for the credits, the hero's empty hands and big
// head, its hold on the level and its off-white flash; the devolved return's treasures by
// level, the summer's second one, its ki and its release of the level.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/DysangelosDevolvedReturning.h"
#include "content/screens/DysangelosEpilogue.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "events/EventController.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/ColorConstants.h"
#include "foundation/HeroSettings.h"
#include "foundation/records/Quest.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemComponents.h"
#include "items/ItemTestSupport.h"
#include "items/Pickup.h"
#include "items/TreasureFactory.h"
#include "render/grid/AsciiCellProcedural.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = DysangelosEpilogue::State;
using D = DysangelosDevolvedReturning::State;
using BubbleState = NPCDialogBubble::NPCDialogState;

// Both queries read the same set, so an event put into it counts as active and as started.
class FakeEvents : public EventController {
 public:
  // The transparent comparison lets a string view be looked up without building a string for it.
  std::set<std::u16string, std::less<>> active;
  [[nodiscard]] bool IsEventActive(std::u16string_view id) const override { return active.contains(id); }
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override {
    return active.contains(id);
  }
};

class FinalBossEndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterItemComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    LoadEnglish();
    // The stone must be known as an item before the epilogue can drop it or a test can put one
    // into the inventory.
    protos.AddPlain(u"moon_stone");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    events = Make<FakeEvents>("Events");
    hero = Make<Hero>("Hero");
    hero->MaxHitpoints = 1000;
    hero->SetHitpoints(1000);
    states.hero = engine::Handle<Hero>(hero);
    states.asciiRenderer = engine::Handle<AsciiRenderProcedural>(r);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    Frame();
    quests->LoadQuestData(
        u"{quests:[{id:rocky_plateau,sections:[{}]},{id:rocky_plateau,sequel:rocky_plateau,"
        u"level:1,procGenLevel:12}]}",
        u"{quests:[]}", {});
    // Needs the quest data loaded just above. The level gets the same quest, so completing the run
    // is recorded for the plateau at 5 stars.
    states.parentQuest = quests->GetQuestByIdAndDifficulty(u"rocky_plateau", 5);
    level->questData = states.parentQuest;
    HeroSettings::name = u"Ada";
    StoryScene::sceneTrace = [this](const std::string& line) { trace.push_back(line); };
    errors.clear();
  }
  void TearDown() override {
    // The name, the big head, the trace hook and the singleton are static and outlive the fixture.
    // They are reset so that the next test doesn't inherit them or call into a destroyed object.
    StoryScene::sceneTrace = nullptr;
    GameStates::SetSingleton(nullptr);
    HeroSettings::name = std::u16string(HeroSettings::DEFAULT_NAME);
    HeroSettings::bigHeadEnabled = false;
    UiTest::TearDown();
  }
  // The stage the perfected form leaves: at its place, added to the level, the hero walked in.
  template <class T>
  T* Place(const std::string& path, int32_t stageLevel = 0) {
    T* stage = FromTemplate<T>(path);
    stage->PositionX = 60;
    stage->PositionZ = 10;
    hero->PositionX = 42;
    hero->PositionZ = 10;
    // Level and position are set before the stage joins the level, and the trace is emptied before
    // that too, so the very first state change is kept.
    stage->SetLevel(stageLevel);
    trace.clear();
    level->AddCharacter(stage);
    Frame();
    return stage;
  }
  // One frame and one tic of the stage, tapping a typed line away.
  template <class T>
  void Tic(T* stage) {
    Frame();
    const NPCDialogBubble* bubble = nullptr;
    // Only the epilogue is asked for a bubble. With a plain if, the member would have to exist on
    // every stage type passed in.
    if constexpr (std::is_same_v<T, DysangelosEpilogue>) bubble = stage->dialogBubble.get();
    Pointer(0, 0,
            bubble && bubble->npcDialogState() == BubbleState::WaitingForSkip ? Phase::Down : Phase::None);
    stage->UpdateTic();
    ++states.stateElapsedTics;
  }
  int TicsUntil(DysangelosEpilogue* e, S s) {
    for (int i = 1; i <= 5000; ++i) {
      Tic(e);
      // Checked after the tic, so on return the stage has just entered the state and no further
      // tic has run in it. The exact tic counts in the tests build on this.
      if (e->currentState == s) return i;
    }
    return -1;
  }
  // "Name after N" of each change, as the trace gives it.
  std::vector<std::string> Changes(const std::string& scene) const {
    std::vector<std::string> out;
    for (const std::string& line : trace) {
      const std::string prefix = "scene " + scene + " ";
      // Searching backwards from position 0 can match only at the start, so this skips lines of
      // other scenes.
      if (line.rfind(prefix, 0) != 0) continue;
      const std::string rest = line.substr(prefix.size());
      // Joins the first word to the text from the last " after" on, dropping whatever stands
      // between. A line of this scene without " after" would throw, so each one must carry its tic
      // count.
      out.push_back(rest.substr(0, rest.find(' ')) + rest.substr(rest.rfind(" after")));
    }
    return out;
  }
  Pickup* TheDrop() const {
    // Empty handles in the list are skipped, and null means that no such pickup lies in the level.
    for (const auto& p : level->pickups)
      if (p && p->grantItemId == u"moon_stone") return p.get();
    return nullptr;
  }
  Weapon* MakeWeapon(const char* name) {
    auto* w = Make<Weapon>(name);
    w->id = engine::Utf8ToUtf16(name);
    return w;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  FakeEvents* events = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  GameStates states;
  std::vector<std::string> trace;
};

TEST_F(FinalBossEndTest, TheEpilogueGoesFromTheStonesReturnThroughTheCreditsToTheCompletedRun) {
  Weapon* sword = MakeWeapon("sword");
  // One hand is filled and the other left empty, so the test can later tell a restored weapon from
  // an empty hand that stays empty.
  hero->SetRightHand(sword);
  auto* epilogue = Place<DysangelosEpilogue>("Level/Story/DysangelosEpilogue");
  EXPECT_EQ(level->preventLevelComplete, 1);
  ASSERT_NE(TicsUntil(epilogue, S::DroppingMoondial), -1);
  // Runs 16 tics and expects nothing, so the single tic after it must be the one that drops the
  // stone.
  for (int i = 0; i < DysangelosEpilogue::DROP_TIC - 1; ++i) Tic(epilogue);
  EXPECT_EQ(TheDrop(), nullptr) << "not before its 17th tic";
  Tic(epilogue);
  Pickup* drop = TheDrop();
  ASSERT_NE(drop, nullptr);
  // Four columns to the right of the stage, which stands at 60.
  EXPECT_EQ(drop->PositionX, 64);
  // It drifts 0.48 columns a tic for 30 tics (and one): 14 columns left.
  for (int i = 0; i < 40; ++i) drop->UpdateTic();
  // 31 tics of 0.48 make 14.88, of which 14 whole columns count. The 40 tics run above would make
  // 19.2, so this also shows that the drift stops.
  EXPECT_EQ(drop->PositionX, 64 - 14);

  // He waits for the pick-up's screens: play coming back from elsewhere moves nothing.
  ASSERT_NE(TicsUntil(epilogue, S::WaitingForCredits), -1);
  states.previousState = GameStates::State::PlayXpGained;
  for (int i = 0; i < 50; ++i) Tic(epilogue);
  EXPECT_EQ(epilogue->currentState, S::WaitingForCredits);
  // Only the return from the credits moves him on. The 50 tics waited before and this one make the
  // 51 in the list below.
  states.previousState = GameStates::State::EpilogueCredits;
  Tic(epilogue);
  EXPECT_EQ(epilogue->currentState, S::TalkExpectingYouToEvolve);

  ASSERT_NE(TicsUntil(epilogue, S::HeroEvolves), -1);
  EXPECT_EQ(hero->LeftHand(), nullptr);
  EXPECT_EQ(hero->RightHand(), nullptr);
  // Starting at 1, the loop runs 94 tics, so the next one is the 95th.
  for (int i = 1; i < DysangelosEpilogue::BIG_HEAD_TIC; ++i) Tic(epilogue);
  EXPECT_FALSE(HeroSettings::bigHeadEnabled);
  Tic(epilogue);
  EXPECT_TRUE(HeroSettings::bigHeadEnabled) << "on the 95th tic";
  ASSERT_NE(TicsUntil(epilogue, S::TalkReally), -1);
  EXPECT_EQ(hero->RightHand(), sword);
  EXPECT_EQ(hero->LeftHand(), nullptr) << "an empty hand stays empty";
  ASSERT_NE(TicsUntil(epilogue, S::TalkDisturbance), -1);
  ASSERT_NE(TicsUntil(epilogue, S::Completed), -1);

  // The number tells how long the state before it lasted: "TalkReally after 135" means that
  // HeroEvolves took 135 tics. Entries without a number follow a talk or another stage whose
  // length isn't fixed here, and only the start of each line is compared.
  const std::vector<std::string> expected = {
      "Waiting after 0",
      "WhiteFadeBack after 1",
      "FallingToGround after 80",
      "ExperienceDialog after 45",
      "TalkDenial after 5",
      "TalkAnger",
      "ShowingMoondial",
      "TalkBargain after 30",
      "DroppingMoondial",
      "Devolving after 60",
      "TalkDepression after 70",
      "TalkAcceptance",
      "TalkVisitMe",
      "WaitingForCredits",
      "TalkExpectingYouToEvolve after 51",
      "HeroEvolves",
      "TalkReally after 135",
      "TalkWow",
      "TalkNoFlying",
      "TalkDisturbance",
      "Completed",
  };
  const std::vector<std::string> changes = Changes("DysangelosEpilogue");
  // Stops the test here if the counts differ, so the loop below can't read past the end of the
  // shorter list.
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(changes[i].substr(0, expected[i].size()), expected[i]) << i;
  EXPECT_TRUE(quests->HasCompletedAtDifficulty(u"rocky_plateau", 5));
  EXPECT_TRUE(states.xpDialogScheduled);
  EXPECT_EQ(level->preventLevelComplete, 1) << "his hold is never lowered";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FinalBossEndTest, TheEpiloguesFlashStaysOffWhiteWithFlashesSwitchedOff) {
  // The setting is static, so it is switched back on at the end of the test.
  AdditionalSettings::SetIsScreenFlash(false);
  auto* epilogue = Place<DysangelosEpilogue>("Level/Story/DysangelosEpilogue");
  Tic(epilogue);
  ASSERT_EQ(epilogue->currentState, S::WhiteFadeBack);
  EXPECT_TRUE(epilogue->IsFlashing());
  // The grid is cleared first, so the colour read below comes from the flash alone.
  r->Clear();
  epilogue->ApplyPostEffect(*r);
  const engine::Color cell = r->GetCell(3, 3)->GetBackground();
  EXPECT_FLOAT_EQ(cell.r, ColorConstants::offWhite.r);
  // It fades 1 a second: a second of frames later it is gone.
  for (int i = 0; i < 61; ++i) {
    // The fade follows frame time and not the stage's tics, so no tic is run here. The 61st frame
    // leaves a margin over one full second.
    Frame();
    epilogue->ApplyPostEffect(*r);
  }
  EXPECT_FALSE(epilogue->IsFlashing());
  AdditionalSettings::SetIsScreenFlash(true);
}

TEST_F(FinalBossEndTest, AReturnDropsTheTreasureOfItsLevelAndASecondInSummer) {
  ASSERT_NE(FromTemplate<TreasureFactory>("Items/TreasureFactory"), nullptr);
  ASSERT_NE(inventory->AddItem(ItemFactory::MakeItem(u"moon_stone"), 1, false), nullptr);
  struct Case {
    int32_t level;
    bool summer;
    const char* treasure;
  } cases[] = {{0, false, "dysangelos_5"}, {3, false, "dysangelos_cyan"}, {6, true, "dysangelos_yellow"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    events->active.clear();
    // The event must be active before the stage is placed, because the second treasure is already
    // decided by the time Place returns.
    if (c.summer) events->active.insert(u"summer");
    EXPECT_EQ(DysangelosDevolvedReturning::TreasureIdForLevel(c.level), engine::Utf8ToUtf16(c.treasure));
    // The level and the resources are shared by the three cases, so the checks compare with the
    // values from before each one.
    const int32_t heldBefore = level->preventLevelComplete;
    const int64_t kiBefore = InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi);
    const size_t dropsBefore = level->decorations.size();
    auto* back = Place<DysangelosDevolvedReturning>("Level/Story/DysangelosDevolvedReturning", c.level);
    EXPECT_EQ(back->doubleTreasure, c.summer);
    EXPECT_EQ(level->preventLevelComplete, heldBefore + 1);
    std::vector<std::pair<int, int32_t>> drops;  // (tic of the fall, column)
    for (int tic = 1; back->currentState != D::Completed && tic < 400; ++tic) {
      // State and tic are read before the tic runs, since the tic may change the state and restart
      // its count. Adding 1 names the tic about to run.
      const bool falling = back->currentState == D::FallingToGround;
      const int fallTic = back->elapsedStateTics + 1;
      const size_t n = level->decorations.size();
      Tic(back);
      // Looks only at decorations added during this tic, and leaves out empty handles and the
      // stage itself.
      for (size_t i = n; i < level->decorations.size(); ++i)
        if (level->decorations[i] && level->decorations[i].get() != back && falling)
          drops.emplace_back(fallTic, level->decorations[i]->PositionX);
    }
    ASSERT_EQ(back->currentState, D::Completed);
    // The stage stands at 60, so the first treasure falls 3 columns to its right on tic 40 and the
    // summer's second one 5 columns to its right on tic 45.
    std::vector<std::pair<int, int32_t>> expected = {{40, 63}};
    if (c.summer) expected.emplace_back(45, 65);
    EXPECT_EQ(drops, expected);
    EXPECT_GE(level->decorations.size(), dropsBefore + expected.size());
    // The gain is 20 in all three cases, whatever the level, and the summer doesn't double it.
    EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), kiBefore + 20);
    EXPECT_EQ(level->preventLevelComplete, heldBefore) << "the level is let go";
  }
  // Place empties the trace, so these four changes belong to the last case alone.
  const std::vector<std::string> changes = Changes("DysangelosDevolvedReturning");
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[1], "FallingToGround after 30");
  EXPECT_EQ(changes[2], "ExperienceDialog after 75");
  EXPECT_EQ(changes[3], "Completed after 5");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FinalBossEndTest, AReturnWhoseTreasureHasNoRecordDropsNothingAndStillLetsTheLevelGo) {
  // A factory that knows no treasure at all.
  Make<TreasureFactory>("Treasure");
  auto* back = Place<DysangelosDevolvedReturning>("Level/Story/DysangelosDevolvedReturning", 2);
  // Counted after Place, so the stage's own arrival isn't taken for a drop.
  const size_t before = level->decorations.size();
  // The limit of 400 tics makes a stage that never completes fail on the next line instead of
  // hanging the run.
  for (int tic = 0; back->currentState != D::Completed && tic < 400; ++tic) Tic(back);
  EXPECT_EQ(back->currentState, D::Completed);
  EXPECT_EQ(level->decorations.size(), before);
  EXPECT_EQ(level->preventLevelComplete, 0);
  // Checked first, because the loop below would pass on an empty list. Level 2 asks for the same
  // treasure as level 3, so each message must name dysangelos_cyan.
  ASSERT_FALSE(errors.empty());
  for (const std::string& e : errors) EXPECT_NE(e.find("dysangelos_cyan"), std::string::npos) << e;
}

}  // namespace
}  // namespace glyphrun::uitest
