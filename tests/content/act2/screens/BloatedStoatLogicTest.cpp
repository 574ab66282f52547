// The tavern from its shipped templates: the state each visit picks, the animation lengths of the
// powder scene, the sight stone's end, and bartending: the lines dealt without repetition, the
// pay, the mug in the customer's hand, and the weapons given back.
#include <set>
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/ActorRun.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/HeroCinematicController.h"
#include "actors/Neutral.h"
#include "actors/Weapon.h"
#include "content/act2/screens/BloatedStoatLogic.h"
#include "content/act2/screens/Act2Components.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/World.h"
#include "foundation/records/Quest.h"
#include "foundation/records/Resource.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/FloatingText.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using Logic = BloatedStoatLogic;
using S = Logic::State;

// Drives the tavern scene by hand through a small world that SetUp builds: registered components,
// item prototypes, a hero with its walk controller, a level, four quests and a `states` object
// installed as the singleton. A test first sets progress flags, hands and bag, then calls Visit(),
// because the scene picks its state in its first frame from exactly those. HeroArrives() and
// TicUntil() then move hero, characters and scene forward tic by tic. Flags, coins, the parent
// quest hook and the singleton outlive a test, so TearDown resets them.
class BloatedStoatLogicTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    RegisterAct2Components();
    LoadEnglish();
    ProgressFlags::ClearProgress();
    protos.Add(u"{type:SightstoneWeapon,id:sight_stone,handType:LeftOrRight,cast:2,perf:1,cooldown:2}");
    protos.Add(u"{type:Weapon,id:sword,handType:LeftOrRight}");
    protos.Add(u"{type:Weapon,id:shield,handType:LeftOrRight}");
    protos.AddPlain(u"crystal_powder");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    hero->gameObject().AddComponent<HeroAI>();
    hero->gameObject().AddComponent<HeroCinematicController>();
    // The pay is shown as floating text made from this template; ATurnPaysFourCoins looks for it
    // in the world.
    hero->floatingTextPrefab = "Level/FloatingText";
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    states.playChoiceDialog =
        engine::Handle<PlayChoiceDialog>(FromTemplate<PlayChoiceDialog>("UI/PlayChoiceDialog"));
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    Frame();
    // `hideHUD:True` on the tavern's own quest is the starting value that the first bartending
    // turn has to flip; the other quests need just an id and one empty section.
    quests->LoadQuestData(
        u"{quests:[{id:bloated_stoat,hideHUD:True,sections:[{}]},{id:gemson_shop,sections:[{}]},"
        u"{id:university_of_the_moon,sections:[{}]},{id:leuce_courtyard,sections:[{}]}]}",
        u"{quests:[]}", {});
    level->questData = quests->GetQuestById(u"bloated_stoat");
    // Drops whatever the set-up itself logged, so that a later check for no errors or for one
    // warning speaks of the scene alone.
    errors.clear();
    warnings.clear();
  }
  void TearDown() override {
    // The state test leaves a hook here that refers to its loop variable, so it must go before
    // another test can call it.
    ActorRun::Running().parentQuest = nullptr;
    // `states` is a member of the fixture; the singleton pointer has to be cleared before that
    // member dies.
    GameStates::SetSingleton(nullptr);
    ProgressFlags::ClearProgress();
    // Coins sit in a singleton that outlasts the fixture, so the pay earned in one test is taken
    // out again before the next.
    InventoryResources::singleton().RemoveResourceOfType(Data::Resource::Coin, Coins());
    UiTest::TearDown();
  }
  static int64_t Coins() { return InventoryResources::singleton().GetResourceOfType(Data::Resource::Coin); }
  // The item goes into the inventory in either case, but the result is null for one that is no
  // Weapon: Give(u"crystal_powder") adds the powder and its result is of no use.
  Weapon* Give(std::u16string_view id) {
    return dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(id), 1, false));
  }
  static void Set(std::initializer_list<std::u16string_view> flags) {
    for (std::u16string_view f : flags) ProgressFlags::SetFlag(std::u16string(f), true);
  }
  Logic* Visit() {
    scene = FromTemplate<Logic>("Level/Act2/BloatedStoatLogic");
    Frame();  // Start: the state is picked
    Frame();  // the mug's template arrives
    return scene;
  }
  // One tic of the hero's walk, standing on its next mark at once.
  void HeroStep() {
    auto* walk = hero->GetComponent<HeroCinematicController>();
    hero->PositionX = walk->destinationX;
    hero->PositionZ = walk->destinationZ;
    walk->UpdateTic();
  }
  // The hero's walk to its last mark, waits included.
  void HeroArrives() {
    for (int i = 0; i < 40; ++i) HeroStep();
  }
  // One thirtieth of a second of engine time, then the tics that the level would give: the
  // characters present, the hero, and the scene last, so that it sees where they stand in this
  // same tic. The three handles may be empty, as the customer's is between turns.
  void Tic() {
    Frame(1.0f / 30);
    for (Neutral* n : {scene->customer.get(), scene->dunbarthe.get(), scene->gemson.get()})
      if (n) n->UpdateTic();
    HeroStep();
    scene->UpdateTic();
  }
  // Tics, closing each line as soon as it is typed, until `done`; false after 3000.
  template <class F>
  bool TicUntil(F done) {
    // 3000 tics are 100 seconds of play at 30 a second, so a scene that hangs fails the test
    // instead of blocking it.
    for (int i = 1; i <= 3000; ++i) {
      NPCDialogBubble* bubble = scene->dialogBubble.get();
      if (bubble && bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::WaitingForSkip) {
        bubble->TryToSkip();
        bubble->TryToSkip();
      }
      Tic();
      // Asked after the tic, so a condition that already holds on entry still costs one tic.
      if (done()) return true;
    }
    return false;
  }
  // A visit to the bar, the hero behind it and the choice offered.
  Logic* AtTheBar() {
    // With all three flags set and no sight stone in hand the pick falls to Bartend; carrying
    // powder or a sword does not change that.
    Set({u"bloat_intro", u"dunb_intro", u"dunb_intro_done"});
    Visit();
    EXPECT_EQ(scene->currentState, S::Bartend);
    HeroArrives();
    return scene;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  // Null until Visit() sets it, and replaced by each further visit. Tic(), TicUntil() and
  // AtTheBar()'s callers use it unchecked.
  Logic* scene = nullptr;
  GameStates states;
};

// ChooseState() is static and reads global state, so no scene is built: each row sets up flags,
// left hand, bag and parent quest anew and asks for the pick.
TEST_F(BloatedStoatLogicTest, TheFirstFramePicksOneStateFirstMatchWinning) {
  auto shop = std::make_shared<Data::Quest>();
  shop->id = u"gemson_shop";
  struct Case {
    bool stone, fromShop, powder;
    std::vector<std::u16string_view> flags;
    S state;
  };
  const std::vector<std::u16string_view> met{u"bloat_intro", u"dunb_intro"};
  const std::vector<std::u16string_view> done{u"bloat_intro", u"dunb_intro", u"dunb_intro_done"};
  // Rows overlap on purpose to pin the order. Stone and finished story give Gemson's scene when
  // coming from the shop, Dunbarthe's otherwise. Without flags the intro beats the stone. In the
  // `met` rows powder beats the stone, and the stone beats the empty-handed return; once the story
  // is done, powder no longer matters.
  const Case cases[] = {
      {true, true, false, done, S::GemsonSightstone},
      {true, false, false, {}, S::BloatedStoatIntro},
      {false, true, false, {}, S::BloatedStoatIntro},
      {true, false, true, {u"bloat_intro"}, S::DunbartheIntro},
      {true, false, false, done, S::DunbartheSightstone},
      {false, false, true, done, S::Bartend},
      {true, false, true, met, S::DunbartheReturnWithKi},
      {true, false, false, met, S::DunbartheSightstone},
      {false, false, false, met, S::DunbartheReturnNoKi},
  };
  Weapon* stone = Give(u"sight_stone");
  ASSERT_NE(stone, nullptr);
  for (const Case& c : cases) {
    ProgressFlags::ClearProgress();
    for (std::u16string_view f : c.flags) Set({f});
    hero->SetLeftHand(c.stone ? stone : nullptr);
    // The bag carries over from row to row, so powder is added when absent and taken out when not
    // wanted. The sixth row adds it, the seventh finds it there, the eighth removes it.
    if (c.powder && !Inventory::HasItemById(u"crystal_powder")) Give(u"crystal_powder");
    if (!c.powder) inventory->RemoveItemById(u"crystal_powder");
    // Captures the row by reference, which holds because the hook is replaced in each round and
    // cleared in TearDown. A null quest stands for not having come from another quest.
    ActorRun::Running().parentQuest = [&c, shop] { return c.fromShop ? shop : nullptr; };
    EXPECT_EQ(Logic::ChooseState(), c.state)
        << Logic::StateName(c.state).size() << " " << static_cast<int>(c.state);
  }
}

TEST_F(BloatedStoatLogicTest, AnAnimationLastsItsFramesAtItsRateOrElseItsDuration) {
  auto* dunbarthe = FromTemplate<Neutral>("Quests/_Act2/BloatedStoat/dunbarthe");
  auto* manager = dunbarthe->GetComponent<CharacterAnimationManager>();
  ASSERT_NE(manager, nullptr);
  struct Case {
    const char* name;
    // Expected length at 30 tics a second. Three pages at 4 a second last 0.75 s, which is 22.5
    // tics and comes out as 22; four pages give 30, six give 45, and a duration of 0.6 s gives 18.
    int32_t tics;
  };
  // 3, 4 and 6 pages at 4 a second; the seal's 0.6 s.
  for (const Case& c :
       {Case{"SitToStand", 22}, Case{"PowderHandover", 30}, Case{"UsePowder", 45}, Case{"ShowSeal", 18}}) {
    const auto it = manager->myAnimations.find(c.name);
    // Stops here with the animation's name, since the next line would otherwise dereference end().
    ASSERT_NE(it, manager->myAnimations.end()) << c.name;
    EXPECT_EQ(Logic::AnimationLengthTics(it->second.get()), c.tics) << c.name;
  }
  // No animation means a length of zero, so a wait built on it passes at once.
  EXPECT_EQ(Logic::AnimationLengthTics(nullptr), 0);
}

TEST_F(BloatedStoatLogicTest, ASightStoneSceneEndsAtOnceWithoutAStoneAndTalksOnlyAfterItsScreen) {
  Set({u"bloat_intro", u"dunb_intro"});
  Weapon* stone = Give(u"sight_stone");
  hero->SetLeftHand(stone);
  Visit();
  ASSERT_EQ(scene->currentState, S::DunbartheSightstone);
  // Taken away after the state was picked: the scene has to look at the hand again when the hero
  // arrives, not rely on the choice made in its first frame.
  hero->SetLeftHand(nullptr);
  HeroArrives();
  EXPECT_TRUE(scene->frame.isCompleting) << "no stone in hand: the visit ends";

  // The first visit has ended, so the second needs a new scene. The flags still stand and the
  // stone is back in hand before Visit(), which leads to the same state.
  engine::World::Get().Destroy(&scene->gameObject());
  Frame();
  hero->SetLeftHand(stone);
  Visit();
  HeroArrives();
  ASSERT_FALSE(scene->frame.isCompleting);
  using G = GameStates::State;
  // The first argument is the state entered, the second the one left. The event is raised by hand,
  // so `states` itself stays in Playing throughout.
  states.OnStateChanged.Raise(G::PlayPaused, G::Playing);
  EXPECT_EQ(scene->dialogSequence.Count(), 0) << "only leaving the stone's screen counts";
  states.OnStateChanged.Raise(G::Playing, G::SightstoneCharacterDialog);
  ASSERT_TRUE(TicUntil([&] { return scene->frame.isCompleting; }));
  // The bubble shows that there was talk before the end, unlike the first visit, which completed
  // without it.
  EXPECT_NE(scene->dialogBubble.get(), nullptr);
}

TEST_F(BloatedStoatLogicTest, ThePowderSceneCleansTheRoomTakesOnePowderAndEndsTheStory) {
  Set({u"bloat_intro", u"dunb_intro"});
  Give(u"crystal_powder");
  // The sword gives the hand-over something to take from the hand, which the check for an empty
  // left hand below depends on.
  hero->SetLeftHand(Give(u"sword"));
  Visit();
  ASSERT_EQ(scene->currentState, S::DunbartheReturnWithKi);
  HeroArrives();
  ASSERT_TRUE(TicUntil([&] { return scene->frame.isCompleting; }));
  EXPECT_TRUE(ProgressFlags::GetFlag(u"dunb_intro_done"));
  EXPECT_FALSE(Inventory::HasItemById(u"crystal_powder")) << "the powder is used";
  EXPECT_EQ(hero->LeftHand(), nullptr) << "as it stands, the hand-over leaves the hands empty";
  ASSERT_NE(scene->root.get(), nullptr);
  ASSERT_NE(scene->rootAnimationManager.get(), nullptr);
  // Compares the sprite object itself, not its look: the room has to show the very sprite that its
  // manager holds under "Clean".
  EXPECT_EQ(scene->root->mySprite.get(), scene->rootAnimationManager->mySprites.at("Clean").get());
  // This and the next value are read after the story has ended, so they are what the scene leaves
  // on Dunbarthe, not what it uses during the powder animation.
  EXPECT_EQ(scene->dunbarthe->sortTiebreaker, 0);
  EXPECT_EQ(scene->dunbarthe->dialogOffsetX, 22);
  // front() on an empty list would be undefined, but the macro evaluates the streamed part just on
  // failure, when there is at least one error.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BloatedStoatLogicTest, TwentyTurnsDealTwentyLinesAndTheTwentyFirstStartsOver) {
  AtTheBar();
  // Four customers with five lines each make the twenty turns of the title.
  ASSERT_EQ(scene->bartendingCustomers.size(), 4U);
  // A repeated line would collapse in the set, so a size of 20 after 20 turns proves that none
  // came twice.
  std::set<std::u16string> dealt;
  for (int turn = 0; turn < 20; ++turn) {
    // The result points into scene->bartendingCustomers, so that vector must not grow or shrink
    // while the pointer is in use. Picking does not use up a line; TakeLine() does.
    BartendingCustomerDefinition* customer = scene->PickCustomer();
    ASSERT_NE(customer, nullptr) << turn;
    const auto line = Logic::TakeLine(*customer);
    ASSERT_TRUE(line) << "a customer without lines is never picked";
    EXPECT_TRUE(line->starts_with(u"tid_stoat_cust_" + customer->id + u"_")) << engine::Utf16ToUtf8(*line);
    dealt.insert(*line);
  }
  EXPECT_EQ(dealt.size(), 20U);
  // All lists are empty now, so this pick has to refill them first. No line is taken afterwards,
  // which is why the count is the full 5 and not 4.
  BartendingCustomerDefinition* again = scene->PickCustomer();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->RemainingDialogCount(), 5) << "every line back";

  // Only one customer with lines left: only it comes.
  for (BartendingCustomerDefinition& d : scene->bartendingCustomers) d.remainingDialogIds.clear();
  // One line left anywhere is enough to hold the refill back, and it leaves the pick a single
  // possible outcome.
  scene->bartendingCustomers[2].remainingDialogIds = {u"tid_stoat_cust_scout_01"};
  EXPECT_EQ(scene->PickCustomer(), &scene->bartendingCustomers[2]);
}

TEST_F(BloatedStoatLogicTest, ATurnPaysFourCoinsAndTheMugSitsInTheCustomersHand) {
  AtTheBar();
  PlayChoiceDialog* dialog = states.playChoiceDialog.get();
  ASSERT_TRUE(dialog->IsShowing());
  EXPECT_EQ(dialog->button1->label.Value(), u"Bartend");
  const int64_t before = Coins();
  // The press starts the turn within the call: HUD and customer are checked before any tic has
  // passed.
  dialog->button1->FireOnPressed();
  EXPECT_FALSE(level->questData->hideHUD) << "the HUD shows from the first turn";
  // Kept as a plain pointer because the scene's handle is empty by the end of the turn, when
  // Alive() is still asked.
  Neutral* customer = scene->customer.get();
  ASSERT_NE(customer, nullptr);
  // The mug becoming active marks the moment at which the pay has been made and its text is up.
  ASSERT_TRUE(TicUntil([&] { return scene->bartendingMugDrawData.IsActive(); }));
  EXPECT_EQ(Coins(), before + 4);
  std::vector<std::u16string> texts;
  for (FloatingText* t : engine::World::Get().FindObjectsOfType<FloatingText>())
    texts.push_back(t->Message().Value());
  // Comparing the whole list also rules out a second text, for example one per coin.
  EXPECT_EQ(texts, std::vector<std::u16string>{u"+4 Coins"});

  // At the bar it looks right (mirrored); going out it looks left and the mug turns with it.
  ASSERT_NE(scene->bartendingMugSprite.get(), nullptr);
  // The index is valid here because a customer is at the bar. The offset is copied, and belongs to
  // a customer looking right.
  const MugOffset mug =
      scene->bartendingCustomers[static_cast<size_t>(scene->currentBartendingCustomer)].mugOffset;
  struct Case {
    bool mirrored;
    int32_t dx;
  };
  // The offset's x changes sign with the customer's direction and y does not. With an offset x of
  // 3, say, the mug lands on column 43 when mirrored and on 37 when not; its own flip is the
  // opposite of the customer's.
  for (const Case& c : {Case{true, mug.x}, Case{false, -mug.x}}) {
    customer->mySprite->SetFlipX(c.mirrored);
    // DrawMug() places the mug relative to where the customer was last drawn, so that position is
    // set by hand instead of drawing the customer.
    customer->lastDrawX = 40;
    customer->lastDrawY = 12;
    r->Clear();
    scene->DrawMug(*r);
    EXPECT_EQ(scene->bartendingMugSprite->lastDrawX(), 40 + c.dx) << c.mirrored;
    EXPECT_EQ(scene->bartendingMugSprite->lastDrawY(), 12 + mug.y);
    EXPECT_EQ(scene->bartendingMugSprite->flipX(), !c.mirrored);
  }
  // Both conditions are needed for the end of the turn: the choice is back and the customer has
  // gone.
  ASSERT_TRUE(TicUntil([&] { return dialog->IsShowing() && !scene->customer; })) << "the choice again";
  EXPECT_FALSE(customer->Alive());
  EXPECT_FALSE(scene->bartendingMugDrawData.IsActive());
}

TEST_F(BloatedStoatLogicTest, LeavingOrTheSceneEndingGivesTheWeaponsBack) {
  Weapon* sword = Give(u"sword");
  Weapon* shield = Give(u"shield");
  // Two ways out with a customer present: the player's choice to leave, and the scene being
  // destroyed in the middle of a turn.
  for (bool leave : {true, false}) {
    hero->SetLeftHand(sword);
    hero->SetRightHand(shield);
    AtTheBar();
    // Hands are empty as soon as the hero is behind the bar, so from here on the scene has to
    // remember both weapons and their sides.
    EXPECT_EQ(hero->LeftHand(), nullptr);
    EXPECT_EQ(hero->RightHand(), nullptr);
    states.playChoiceDialog->button1->FireOnPressed();
    Tic();
    if (leave) {
      scene->BartendingEnd(nullptr);
      EXPECT_TRUE(scene->frame.isCompleting);
      EXPECT_EQ(scene->customer.get(), nullptr);
    }
    // Done in both rounds. After a proper leave the weapons must also survive the scene's
    // destruction, not just its end.
    engine::World::Get().Destroy(&scene->gameObject());
    Frame();
    EXPECT_EQ(hero->LeftHand(), sword) << leave;
    EXPECT_EQ(hero->RightHand(), shield) << leave;
    // The next round starts from no progress, and AtTheBar() sets the flags it needs again.
    ProgressFlags::ClearProgress();
  }
}

TEST_F(BloatedStoatLogicTest, WithNoCustomersTheChoiceComesBackWithAWarning) {
  AtTheBar();
  // An empty list differs from customers without lines: there is nothing to refill, so the turn
  // cannot start at all.
  scene->bartendingCustomers.clear();
  warnings.clear();
  states.playChoiceDialog->button1->FireOnPressed();
  EXPECT_EQ(scene->customer.get(), nullptr);
  // Exactly one warning: the scene gives up on the turn at once and does not try again by itself.
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_EQ(warnings[0], "BloatedStoatLogic: no enabled bartending customers are available.");
  const int64_t before = Coins();
  EXPECT_TRUE(states.playChoiceDialog->IsShowing());
  EXPECT_EQ(Coins(), before);
}

}  // namespace
}  // namespace glyphrun::uitest
