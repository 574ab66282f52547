// The travelling merchants from their shipped templates: Zorid's one dialogue at tic 35 (the
// first moonbloom once, doubled crystals once a run, winter every visit), then his shop; the
// thanks for the daily crystal; the mock shop's gift; the script calls' argument errors; where
// the shop's location lands in the list; and Gemson's sight-stone path.
#include <set>
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/GemsonShopCaller.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "content/screens/Zorid.h"
#include "events/EventController.h"
#include "foundation/HeroSettings.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "script/runtime/NativeFunction.h"
#include "script/runtime/RuntimeException.h"
#include "shop/screens/GemsonShopScreen.h"
#include "shop/screens/ShopComponents.h"
#include "shop/screens/ZoridFakeShopFTUE.h"
#include "shop/screens/ZoridShopScreen.h"
#include "shop/screens/ZoridShopSlot.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = Zorid::ZoridState;
using BubbleState = NPCDialogBubble::NPCDialogState;
using ShopState = ZoridShopScreen::State;

// Answers the two event queries from plain sets that a test fills. Being started is not enough by
// itself: the second query needs the id in both sets, so a test can have winter active but not yet
// begun.
class FakeEvents : public EventController {
 public:
  // std::less<> allows a lookup by string_view without building a string for it.
  std::set<std::u16string, std::less<>> active, started;
  [[nodiscard]] bool IsEventActive(std::u16string_view id) const override { return active.contains(id); }
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override {
    return active.contains(id) && started.contains(id);
  }
};

// The fixture plays the part of the location: Visit() makes a merchant, Tic() steps him, and the
// shop is reached through its singleton. Progress flags, the quest list and Zorid's static flags
// last from one visit to the next within a test, which is what the once-only dialogues depend on.
class MerchantTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterContentComponents();
    RegisterShopComponents();
    LoadEnglish();
    quests = Make<QuestController>("Quests");
    Frame();
    // The sort numbers matter to the test of the list's order, where higher ones come first. The
    // other tests need the ids alone.
    quests->LoadQuestData(
        u"{quests:[{id:zorid_shop,sort:48},{id:mushroom_shop,sort:30},{id:rocky_plateau,sort:90},"
        u"{id:virovova_valley,sort:40},{id:gemson_shop},{id:bloated_stoat}]}",
        u"{quests:[]}", {});
    events = Make<FakeEvents>("Events");
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    // A name that is not the default, so that finding it in the first moonbloom line proves it was
    // filled in. TearDown restores the default because the setting is static.
    HeroSettings::name = u"Ada";
    EnterLocation(u"zorid_shop");
    Zorid::hasSeen2xKiUpsell = Zorid::queueMoonbloomFTUE = false;
    StoryScene::sceneTrace = [this](const std::string& line) { trace.push_back(line); };
    // What the bare state machine and hero report of themselves is not the merchants' business.
    errors.clear();
  }
  // The two Zorid flags are static and would carry a seen or queued dialogue into the next test,
  // so they are cleared here as well as in SetUp.
  void TearDown() override {
    Zorid::hasSeen2xKiUpsell = Zorid::queueMoonbloomFTUE = false;
    StoryScene::sceneTrace = nullptr;
    GameStates::SetSingleton(nullptr);
    HeroSettings::name = std::u16string(HeroSettings::DEFAULT_NAME);
    UiTest::TearDown();
  }
  // Makes the level on the first call and afterwards swaps its quest. The quest is a fresh record
  // with nothing but an id, separate from the entry of that id in the quest list.
  void EnterLocation(const char16_t* id) {
    if (!level) {
      level = Make<Level>("Level");
      states.level = engine::Handle<Level>(level);
    }
    auto quest = std::make_shared<Data::Quest>();
    quest->id = std::u16string(id);
    level->questData = quest;
  }
  // A visit: a new merchant, as the location's section makes one.
  Zorid* Visit() {
    // The last merchant goes before the new one is made, so that two never share the location. His
    // shop stays, and the first test checks that a new visit hides it.
    if (zorid) engine::World::Get().Destroy(&zorid->gameObject());
    Frame();
    // Leaves the trace with this visit's state changes alone.
    trace.clear();
    zorid = FromTemplate<Zorid>("Level/Story/Zorid");
    Frame();
    return zorid;
  }
  // The pointer is set for each tic, so a tap lasts one tic and does not carry over to the next.
  // The game state's own tic count is advanced by hand, as nothing else here moves it.
  void Tic(bool tap = false) {
    Pointer(0, 0, tap ? Phase::Down : Phase::None);
    zorid->UpdateTic();
    ++states.stateElapsedTics;
  }
  void Tics(int n) {
    for (int i = 0; i < n; ++i) Tic();
  }
  // Closes each line once it waits; the lines' texts as they were shown, until Chillin.
  std::vector<std::u16string> PlayThrough() {
    std::vector<std::u16string> lines;
    bool wasWaiting = false;
    // Returns an empty list at once if no dialogue is running. The limit of 5000 tics ends the
    // loop should a dialogue never finish, and the state check after the call then fails.
    for (int i = 0; i < 5000 && zorid->currentZoridState == S::GenericQueuedDialog; ++i) {
      const bool waiting = zorid->dialogBubble->npcDialogState() == BubbleState::WaitingForSkip;
      // The text is taken on the first tic of waiting, so a line that waits longer is not recorded
      // twice.
      if (waiting && !wasWaiting) {
        std::u16string text;
        for (const std::u16string& l : zorid->dialogBubble->textBox.lines()) text += l + u" ";
        lines.push_back(text);
      }
      wasWaiting = waiting;
      // Taps only while the bubble waits, so a line still being written is left to finish.
      Tic(waiting);
    }
    return lines;
  }
  // Needs a merchant to have been made first, since the shop comes into being with him.
  [[nodiscard]] static ZoridShopScreen& Shop() { return *ZoridShopScreen::singleton(); }

  QuestController* quests = nullptr;
  FakeEvents* events = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  Zorid* zorid = nullptr;
  GameStates states;
  std::vector<std::string> trace;
};

TEST_F(MerchantTest, WithNothingDueTheShopOpensAtTicThirtyFiveAndOnlyInItsLocation) {
  Visit();
  ASSERT_NE(ZoridShopScreen::singleton(), nullptr) << "the merchant makes his shop";
  // Thirty-four tics change nothing; the single one after them is the thirty-fifth, which opens
  // the shop.
  Tics(34);
  EXPECT_EQ(zorid->currentZoridState, S::Startup);
  EXPECT_EQ(Shop().currentState, ShopState::Hidden);
  Tic();
  EXPECT_EQ(zorid->currentZoridState, S::Chillin);
  EXPECT_EQ(Shop().currentState, ShopState::SlideIn);
  EXPECT_EQ(trace, std::vector<std::string>{"scene Zorid Chillin (2) <- Startup (0) after 35"});

  EnterLocation(u"rocky_plateau");
  Visit();
  EXPECT_EQ(Shop().currentState, ShopState::Hidden) << "a new visit hides the shop the last one left";
  // Far beyond tic 35, so it is the location that keeps the merchant in Startup and not the time.
  Tics(200);
  EXPECT_EQ(zorid->currentZoridState, S::Startup);
  EXPECT_EQ(Shop().currentState, ShopState::Hidden);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MerchantTest, TheFirstMoonbloomIsTalkedOverInThirteenStepsOnceThenTheShop) {
  ProgressFlags::SetFlag(u"first_moonbloom_acquired", true);
  Visit();
  Tic();
  EXPECT_TRUE(Zorid::queueMoonbloomFTUE) << "queued as soon as the flag is seen";
  // Read before the dialogue begins, because its start moves the bubble up by one row.
  const int bubbleY = zorid->dialogBubble->PositionY;
  // With the tic above these make 35.
  Tics(34);
  ASSERT_EQ(zorid->currentZoridState, S::GenericQueuedDialog);
  EXPECT_EQ(zorid->dialogBubble->PositionY, bubbleY - 1);
  // The flag is set when the dialogue begins, not when it ends, and the queue is emptied at the
  // same moment.
  EXPECT_TRUE(ProgressFlags::GetFlag(u"seen_moonbloom_ftue"));
  EXPECT_FALSE(Zorid::queueMoonbloomFTUE);
  EXPECT_EQ(zorid->mySprite.get(), zorid->waveAnim->Sprite.get()) << "the first step waves";
  const std::vector<std::u16string> lines = PlayThrough();
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_NE(lines[0].find(u"Ada"), std::u16string::npos) << "the hero's name in the first line";
  // PlayThrough adds a space after each row of text, hence the one after the dots.
  EXPECT_EQ(lines[3], u"... ");
  EXPECT_EQ(zorid->currentZoridState, S::Chillin);
  EXPECT_EQ(Shop().currentState, ShopState::SlideIn);
  EXPECT_EQ(zorid->mySprite.get(), zorid->defaultSprite.get()) << "idle again";

  // first_moonbloom_acquired is still set; it is seen_moonbloom_ftue that now keeps the dialogue
  // from being queued again.
  Visit();
  Tics(35);
  EXPECT_EQ(zorid->currentZoridState, S::Chillin) << "a later visit goes straight to the shop";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MerchantTest, DoubledCrystalsOnceARunOnlyWhileTheEventRunsAndWinterEveryVisit) {
  struct Case {
    const char* what;
    std::set<std::u16string, std::less<>> active, started;
    // One number per visit: how many lines are spoken before the shop opens, with 0 for none.
    std::vector<size_t> linesPerVisit;
  };
  // At most one dialogue is played in a visit. With both events on, the first visit gives the five
  // crystal lines and leaves winter out; the second finds the crystals already seen and gives
  // winter's single line.
  const std::vector<Case> cases = {
      {"no event", {}, {}, {0, 0}},
      {"2xKi", {u"2xKi"}, {}, {5, 0, 0}},
      {"winter started", {u"winter"}, {u"winter"}, {1, 1}},
      {"winter not started", {u"winter"}, {}, {0}},
      {"2xKi before winter", {u"2xKi", u"winter"}, {u"winter"}, {5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run begins with this flag down. It is reset per row and not per visit, so the second
    // 2xKi visit can show it still up.
    Zorid::hasSeen2xKiUpsell = false;
    events->active = c.active;
    events->started = c.started;
    for (size_t visit = 0; visit < c.linesPerVisit.size(); ++visit) {
      SCOPED_TRACE(visit);
      Visit();
      Tics(35);
      EXPECT_EQ(PlayThrough().size(), c.linesPerVisit[visit]);
      EXPECT_EQ(zorid->currentZoridState, S::Chillin);
      EXPECT_EQ(Shop().currentState, ShopState::SlideIn);
    }
  }
}

TEST_F(MerchantTest, TheDailyCrystalIsThankedForHiddenAtEightyFiveIdleAtNinety) {
  Visit();
  Tics(35);
  ASSERT_EQ(zorid->currentZoridState, S::Chillin);
  // Raised directly on the shop, which stands in for taking the crystal there.
  Shop().OnDailyCrystal.Raise();
  ASSERT_EQ(zorid->currentZoridState, S::ThanksForInfo);
  EXPECT_EQ(zorid->mySprite.get(), zorid->waveAnim->Sprite.get());
  // The checks go on from here without a reset: 84, then 85, then 89 and 90, each counted from the
  // moment the crystal was taken.
  Tics(84);
  EXPECT_NE(zorid->dialogBubble->CurrentState(), DialogNineSlice::State::Out) << "still speaking at 84";
  EXPECT_NE(zorid->dialogBubble->npcDialogState(), BubbleState::Done);
  Tic();
  EXPECT_EQ(zorid->dialogBubble->CurrentState(), DialogNineSlice::State::Out) << "hidden at 85";
  Tics(4);
  EXPECT_EQ(zorid->currentZoridState, S::ThanksForInfo) << "89";
  Tic();
  EXPECT_EQ(zorid->currentZoridState, S::Chillin) << "90";
  EXPECT_EQ(zorid->mySprite.get(), zorid->defaultSprite.get());
}

// The script calls check that their argument is a function, and this is the least that passes. The
// tests do not look at whether it is ever invoked.
Runeweave::Value AFunction() {
  return Runeweave::Value(Runeweave::Ref<Runeweave::IFunction>(
      Runeweave::MakeRef<Runeweave::NativeFunction>(nullptr, u"done", nullptr)));
}

TEST_F(MerchantTest, TheScriptCallsTakeAFunctionOrFailWithAnErrorAndChangeNothing) {
  Visit();
  RuneweaveMembers members;
  zorid->CollectRuneweaveMembers(members);
  auto call = [&](const char16_t* name, Runeweave::ValueList args) {
    for (auto& f : members.functions) {
      if (f.name == name) {
        Runeweave::InvocationContext ctx;
        return f.call(args, ctx);
      }
    }
    ADD_FAILURE() << "no member";
    return Runeweave::Value();
  };
  // Each call is tried with no argument, a number and a string. The error text begins with the
  // name of the call itself, so the two cannot share one fixed message.
  for (const char16_t* name : {u"ShowCrystalFTUE", u"ShowShop"}) {
    const std::u16string expected = std::u16string(name) + u" expected a function as parameter.";
    for (const Runeweave::ValueList& args :
         {Runeweave::ValueList{}, Runeweave::ValueList{Runeweave::Value(int32_t{3})},
          Runeweave::ValueList{Runeweave::Value(std::u16string(u"f"))}}) {
      try {
        (void)call(name, args);
        ADD_FAILURE() << "no error";
      } catch (const Runeweave::Runtime::RuntimeException& e) {
        EXPECT_EQ(e.Text(), expected);
        EXPECT_EQ(e.GetLevel(), Runeweave::RuneweaveException::Level::Error);
      }
      // The argument is refused before anything happens: neither the merchant nor the shop has
      // left its first state.
      EXPECT_EQ(zorid->currentZoridState, S::Startup);
      EXPECT_EQ(Shop().currentState, ShopState::Hidden);
    }
  }
  (void)call(u"ShowShop", {AFunction()});
  EXPECT_EQ(Shop().currentState, ShopState::SlideIn);
  EXPECT_EQ(zorid->currentZoridState, S::Startup) << "the real shop leaves the merchant be";
  // The two calls lead to different shops: ShowShop opens the real one without touching the
  // merchant's state, while ShowCrystalFTUE moves him to the mock. The real one is put away first.
  Shop().Hide();
  (void)call(u"ShowCrystalFTUE", {AFunction()});
  EXPECT_EQ(zorid->currentZoridState, S::FakeShopFTUE);
}

TEST_F(MerchantTest, TheMockShopOffersCrystalsUntilTheLocationIsOpenThenAGiantTreasure) {
  Visit();
  RuneweaveMembers members;
  zorid->CollectRuneweaveMembers(members);
  Runeweave::InvocationContext ctx;
  Runeweave::ValueList args{AFunction()};
  // The slot belongs to the mock shop and is the same object in both passes, so the second pass
  // also shows that its entry is filled anew.
  ZoridShopSlot& slot = *zorid->fakeShopFTUE->crystalSlot;
  // Closed has to come before open, as the location is not made unavailable again in between.
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open);
    if (open) quests->MakeAvailable(u"zorid_shop");
    // The first pass leaves the merchant in FakeShopFTUE; he is put back so that the second call
    // has a change to make.
    zorid->SetZoridState(S::Startup);
    for (auto& f : members.functions) {
      if (f.name == u"ShowCrystalFTUE") (void)f.call(args, ctx);
    }
    ASSERT_EQ(zorid->currentZoridState, S::FakeShopFTUE);
    EXPECT_EQ(slot.entry->copies, 1);
    EXPECT_TRUE(slot.entry->id.empty());
    EXPECT_EQ(slot.entry->title, open ? u"tid_treasure_GT" : u"tid_zorid_shop_crystals");
    EXPECT_EQ(slot.entry->TreasureIds(),
              open ? std::vector<std::u16string>{u"treasure_2"} : std::vector<std::u16string>{});
    // An entry with no icon is compared as an empty string. The crystals have an icon and no
    // treasure, the giant treasure the reverse.
    EXPECT_EQ(slot.entry->iconId.value_or(u""), open ? u"" : u"Sprites/Icons/ki_crystal");
    EXPECT_EQ(slot.nameLabel2.Value(), open ? u"Giant Treasure" : u"Ki Crystals");
    // Long enough to outlast the 35 tics of Startup and the 90 of the thanks, so no such timer
    // ends the mock.
    Tics(100);
    EXPECT_EQ(zorid->currentZoridState, S::FakeShopFTUE) << "the mock waits for its slot";
    EXPECT_TRUE(zorid->fakeShopFTUE->isActive);
  }
}

TEST_F(MerchantTest, LeavingTheShopOfAScriptOpensItsLocationJustBeforeTheMushroomShop) {
  struct Case {
    const char* what;
    int32_t mushroomSort;
    std::vector<const char16_t*> open;  // available before, in this order
    std::vector<std::u16string> expected;
  };
  // Higher sort first: rocky_plateau 90, zorid_shop 48, virovova_valley 40.
  const std::vector<Case> cases = {
      {"no mushroom shop", 30, {u"rocky_plateau"}, {u"rocky_plateau", u"zorid_shop"}},
      {"mushroom shop first", 95, {u"mushroom_shop"}, {u"mushroom_shop", u"zorid_shop"}},
      {"mushroom shop further down",
       30,
       {u"rocky_plateau", u"virovova_valley", u"mushroom_shop"},
       {u"rocky_plateau", u"virovova_valley", u"zorid_shop", u"mushroom_shop"}},
  };
  // By sort alone zorid_shop (48) would come ahead of virovova_valley (40) in the third row, yet
  // it lands behind it, directly before mushroom_shop. When mushroom_shop heads the list, as with
  // sort 95, zorid_shop follows it instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This changes the record in the shared quest list, so each row writes its own value, even
    // when that is the loaded 30.
    quests->GetQuestById(u"mushroom_shop")->sort = c.mushroomSort;
    quests->ClearProgress();
    for (const char16_t* id : c.open) quests->MakeAvailable(id);
    Visit();
    RuneweaveMembers members;
    zorid->CollectRuneweaveMembers(members);
    Runeweave::InvocationContext ctx;
    Runeweave::ValueList args{AFunction()};
    for (auto& f : members.functions) {
      if (f.name == u"ShowShop") (void)f.call(args, ctx);
    }
    // Stands for the player leaving the shop. It is this event, after a ShowShop call, that adds
    // zorid_shop to the available quests.
    Shop().OnShopDone.Raise();
    std::vector<std::u16string> actual;
    for (const auto& quest : quests->AvailableQuests()) actual.push_back(quest->id.value_or(u""));
    EXPECT_EQ(actual, c.expected);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MerchantTest, GemsonWithTheSightStoneStartsTheStoatOnHisFirstTicAndNeverOpensHisShop) {
  EnterLocation(u"gemson_shop");
  auto* stone = Make<Weapon>("SightStone");
  // The weapon is made bare and given its id by hand; no item data is loaded in this fixture.
  stone->id = u"sight_stone";
  hero->SetLeftHand(stone);
  auto* gemson = FromTemplate<GemsonShopCaller>("Level/Story/Gemson");
  ASSERT_NE(GemsonShopScreen::singleton(), nullptr);
  EXPECT_EQ(GemsonShopScreen::singleton()->currentState, GemsonShopScreen::State::Hidden);
  std::vector<std::u16string> started;
  // The callback writes to the vector above. The subscription is declared after it and so is
  // destroyed first.
  auto sub = GameStates::OnQuestStarting.SubscribeScoped(
      [&](const GameStates::QuestPtr& q) { started.push_back(q ? q->id.value_or(u"") : u""); });
  gemson->UpdateTic();
  EXPECT_EQ(started, std::vector<std::u16string>{u"bloated_stoat"});
  EXPECT_EQ(states.parentQuest ? states.parentQuest->id.value_or(u"") : u"", u"gemson_shop") << "a sub-quest";
  // Sixty more tics with the stone still held must not start the quest a second time.
  for (int i = 0; i < 60; ++i) gemson->UpdateTic();
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(GemsonShopScreen::singleton()->currentState, GemsonShopScreen::State::Hidden);
}

TEST_F(MerchantTest, GemsonWithoutTheStoneShowsHisShopAndTicksItInHisLocation) {
  EnterLocation(u"gemson_shop");
  auto* gemson = FromTemplate<GemsonShopCaller>("Level/Story/Gemson");
  GemsonShopScreen& shop = *GemsonShopScreen::singleton();
  EXPECT_EQ(shop.currentState, GemsonShopScreen::State::SlideIn) << "shown when made";
  // Hidden by hand to separate the showing at creation from the one by tic: the first tic leaves
  // the shop hidden and the second brings it back.
  shop.Hide();
  gemson->UpdateTic();
  EXPECT_EQ(shop.currentState, GemsonShopScreen::State::Hidden);
  gemson->UpdateTic();
  EXPECT_EQ(shop.currentState, GemsonShopScreen::State::SlideIn) << "shown again on the second tic";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun::uitest
