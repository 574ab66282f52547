// The special stones and the spark wand on a fixture run: the sight stone examines each kind
// once, the spark wand's counter, the star stone's reach, the ouroboros period and the gain
// components.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/OuroborosWeapon.h"
#include "actors/SightstoneWeapon.h"
#include "actors/GunMod.h"
#include "actors/GunRenderer.h"
#include "actors/SparkWand.h"
#include "actors/StarStoneWeapon.h"
#include "actors/StoneWeapons.h"
#include "actors/XpStoneIcon.h"
#include "items/InventoryResources.h"
#include "items/Pickup.h"
#include "persistence/progress/XPController.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun::testing_support {
namespace {

// Builds weapons from short template texts, gives them to the fixture's hero and advances them tic
// by tic, then checks the events raised, the resources gained or the healing done. The last two
// tests draw sprites into a character grid and read the cells back. Weapons that attack go through
// Attack and are then ticked until they wait again. OuroborosWeapon keeps static state that
// outlives a test, so whatever is switched on there must be switched off again.
class StonesTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    StartRun(MakeQuest("{id:t,seconds:60}"));
    hero->PositionX = 10;
  }
  // T has to match the type in the text, since the component found is used without a check. The
  // same asset path is rewritten on each call, and the owner is set directly, without raising an
  // equip event.
  template <class T>
  T* Held(const std::string& text) {
    WriteAsset("Weapons/Held", text);
    T* weapon = engine::Templates::Instantiate("Weapons/Held")->GetComponent<T>();
    weapon->Owner = engine::Handle<Character>(hero);
    return weapon;
  }
  // Finishes an attack that has been started. The limit of 100 tics turns a weapon that never
  // comes to rest into a failed expectation instead of an endless loop.
  template <class T>
  static void RunUntilWaiting(T* weapon) {
    for (int i = 0; i < 100 && !weapon->IsWaiting(); ++i) weapon->UpdateTic();
  }
};

TEST_F(StonesTest, TheSightStoneExaminesOneFoeOfAKindAndNotTheNext) {
  auto* stone = Held<SightstoneWeapon>("{type:SightstoneWeapon,id:sight_stone,cast:2,perf:1,cooldown:2}");
  Enemy* first = Spawn<Enemy>("Actors/Foe", 14);
  Enemy* second = Spawn<Enemy>("Actors/Foe", 16);
  std::vector<Character*> examined;
  auto sub = SightstoneWeapon::OnSightstoneActivated.SubscribeScoped([&](Character* c) { examined.push_back(c); });
  ASSERT_TRUE(stone->CanAttack(first));
  stone->Attack(first, true);
  RunUntilWaiting(stone);
  EXPECT_EQ(examined, std::vector<Character*>{first});
  // The second foe is a different object, so the refusal comes from the id the two share.
  EXPECT_FALSE(stone->CanAttack(second)) << "the same id is not examined twice";
  EXPECT_EQ(first->Hitpoints(), 100) << "the stone does not hurt";
  // Unequipping forgets the kinds; a target killed before the cooldown is not remembered.
  Character::OnCharacterUnequippedWeapon.Raise(hero, stone);
  EXPECT_TRUE(stone->CanAttack(second));
  stone->Attack(second, true);
  // The target dies before the first tic of the attack, so the stone never activates on it: the
  // list of examined foes keeps its one entry and the kind is not recorded.
  second->Die(Character::DeathReason::Custom);
  RunUntilWaiting(stone);
  EXPECT_EQ(examined.size(), 1u);
  EXPECT_TRUE(stone->charactersExamined.empty());
}

TEST_F(StonesTest, ASparkWandFiresItsShotsInOneAttackThenOneAnAttack) {
  auto* wand = Held<SparkWand>(
      "{type:SparkWand,id:spark,cast:2,perf:1,cooldown:2,shotsRemaining:3,baseRange:10,bulletPrefab:Actors/Shot}");
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 14);
  int shots = 0;
  auto sub = wand->OnExecute.SubscribeScoped([&](Item&) { ++shots; });
  std::vector<int> perAttack;
  for (int attack = 0; attack < 3; ++attack) {
    shots = 0;
    wand->Attack(foe, true);
    RunUntilWaiting(wand);
    perAttack.push_back(shots);
  }
  // The first attack spends all three remaining shots. With the counter used up, each later attack
  // still fires one.
  EXPECT_EQ(perAttack, (std::vector<int>{3, 1, 1}));
}

TEST_F(StonesTest, ASparkWandPerformingUnderATicIsRefused) {
  auto* wand = Held<SparkWand>("{type:SparkWand,id:spark,cast:2,perf:0,cooldown:2,shotsRemaining:3}");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("spark"), std::string::npos) << errors[0];
  // The refused 0 is replaced by 1, and the wand is still created.
  EXPECT_EQ(wand->perf, 1);
  errors.clear();
}

TEST_F(StonesTest, TheStarStoneDrawsInPickupsWithinTwentyColumnsAhead) {
  auto* stone = Held<StarStoneWeapon>("{type:StarStoneWeapon,id:star_stone}");
  // With the hero at column 10, column 30 is exactly twenty away and still within reach, while 31
  // is one too far.
  auto* near = Spawn<Pickup>("Pickups/Coin", 30);
  auto* far = Spawn<Pickup>("Pickups/Coin", 31);
  stone->UpdateTic();
  EXPECT_TRUE(stone->activePickupsDict.contains(near));
  EXPECT_FALSE(stone->activePickupsDict.contains(far));
  // Nothing new is searched for while the holder stands still.
  far->PositionX = 25;
  // At 25 the pickup is well within reach, yet the hero has not moved since the last tic, so it is
  // not found. The single step below is enough to start a new search.
  stone->UpdateTic();
  EXPECT_FALSE(stone->activePickupsDict.contains(far));
  ++hero->PositionX;
  stone->UpdateTic();
  EXPECT_TRUE(stone->activePickupsDict.contains(far));
}

// A pickup destroyed without its clean-up notice leaves no record: a new pickup at the same
// address would find it and never be drawn in.
TEST_F(StonesTest, TheStarStoneForgetsAPickupDestroyedUnnoticed) {
  auto* stone = Held<StarStoneWeapon>("{type:StarStoneWeapon,id:star_stone}");
  auto* coin = Spawn<Pickup>("Pickups/Coin", 30);
  stone->UpdateTic();
  ASSERT_TRUE(stone->activePickupsDict.contains(coin));
  // The object is gone at once and the coin pointer dangles, so the checks below ask whether the
  // records are empty and do not look the coin up.
  engine::World::Get().DestroyImmediate(&coin->gameObject());
  stone->UpdateTic();
  EXPECT_TRUE(stone->activePickups.empty());
  EXPECT_TRUE(stone->activePickupsDict.empty());
}

TEST_F(StonesTest, TheOuroborosHealsAfter189TicsThenEvery188Or189) {
  auto* stone = Held<OuroborosWeapon>("{type:OuroborosWeapon,id:ouroboros_stone}");
  hero->MaxHitpoints = 100;
  // The hero starts far below the maximum, because a heal is recognised by the hitpoints rising
  // and would not show at full health.
  hero->SetHitpoints(10);
  std::vector<int> heals;
  for (int tic = 1; tic <= 1200; ++tic) {
    const int32_t before = hero->Hitpoints();
    stone->UpdateTic();
    if (hero->Hitpoints() > before) heals.push_back(tic);
  }
  // After the first heal at 189, five more gaps of 188 or 189 end between tics 1129 and 1134, so
  // 1200 tics leave room for the five heals asked for.
  ASSERT_GE(heals.size(), 5u);
  EXPECT_EQ(heals[0], 189);
  for (size_t i = 1; i < heals.size(); ++i) {
    const int gap = heals[i] - heals[i - 1];
    // Both neighbouring values are accepted, so a period that is not a whole number of tics can
    // pass.
    EXPECT_TRUE(gap == 188 || gap == 189) << gap;
  }
  OuroborosWeapon::healingBlocked = true;
  const float held = stone->elapsedTime;
  stone->UpdateTic();
  EXPECT_EQ(stone->elapsedTime, held) << "the period stands still while blocked";
  // The flag is static and would stop the healing in tests that run later.
  OuroborosWeapon::healingBlocked = false;
}

TEST_F(StonesTest, TheOuroborosSectionKeepsTheTapAndLoadingClearsTheReplay) {
  OuroborosWeapon::hasBeenTapped = true;
  const std::u16string saved = OuroborosWeapon::Serialize();
  // Set after the state was saved, so that it is Parse that has to clear it.
  OuroborosWeapon::questToReplay = MakeQuest("{id:t}");
  OuroborosWeapon::Parse(saved);
  EXPECT_TRUE(OuroborosWeapon::hasBeenTapped);
  EXPECT_EQ(OuroborosWeapon::questToReplay, nullptr);
  // A missing section and an empty one both reset the tap. It is turned on before each load, as
  // otherwise the reset could not be seen.
  for (const std::optional<std::u16string>& section : {std::optional<std::u16string>{}, std::optional<std::u16string>{u"{}"}}) {
    OuroborosWeapon::hasBeenTapped = true;
    OuroborosWeapon::Parse(section);
    EXPECT_FALSE(OuroborosWeapon::hasBeenTapped);
  }
}

TEST_F(StonesTest, GainStonesGiveOnEveryPassIntoPerformingWhileEnabled) {
  auto* xi = Held<Weapon>("{type:Weapon,id:xi_stone,cast:1,perf:1,cooldown:1,bulletPrefab:Actors/Shot,"
                          "components:[{type:XiGainWeapon},{type:XpGainWeapon}]}");
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 12);
  for (int i = 0; i < 2; ++i) {
    xi->Attack(foe, true);
    RunUntilWaiting(xi);
  }
  // Each attack passes into performing once and each component gives 1, so two attacks give 2 Xi
  // and 2 experience.
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), 2);
  EXPECT_EQ(level->XpEarned, 2);
  // Only the Xi component is switched off: the third attack leaves Xi at 2 and takes experience to
  // 3, so the two work independently.
  xi->GetComponent<XiGainWeapon>()->SetEnabled(false);
  xi->Attack(foe, true);
  RunUntilWaiting(xi);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), 2);
  EXPECT_EQ(level->XpEarned, 3);
}

TEST_F(StonesTest, TheGunPicksItsPageByLevelAndShowsTheStoredGunOnlyWhenStowed) {
  AsciiRenderProcedural* r = MakeGrid();
  auto* gun = engine::World::Get().CreateGameObject("Gun")->AddComponent<GunRenderer>();
  gun->Load(std::u16string_view(u"a\n%%\nb\n%%\nc"));
  auto* store = engine::World::Get().CreateGameObject("Store")->AddComponent<AsciiSprite>();
  store->Load(std::u16string_view(u"1\n%%\n2\n%%\n3"));
  gun->storeSprite = engine::Handle<AsciiSprite>(store);
  struct Case {
    int level;
    Hero::State state;
    int page;     // the gun's page after the draw
    char drawn;   // what the stored gun left at the offset
  };
  // Level 0 shows no stored gun even when stowed. Levels 2 and 9 pick pages 1 and 2, and the
  // stored gun follows with '2' and '3'. While walking, level 2 still picks page 1 but leaves the
  // cell blank.
  for (const Case c : {Case{0, Hero::State::Store, 0, ' '}, Case{2, Hero::State::Store, 1, '2'},
                       Case{9, Hero::State::Store, 2, '3'}, Case{2, Hero::State::Walking, 1, ' '}}) {
    SCOPED_TRACE(c.level);
    // Back to the first page, so the index read below was chosen by this draw and not by the case
    // before.
    gun->SetFrameIndex(0);
    r->Clear();
    gun->Draw(*r, 3, 1, c.level, c.state);
    EXPECT_EQ(gun->GetFrameIndex(), c.page);
    EXPECT_EQ(static_cast<char>(r->GetCell(3, 1)->GetValue()), c.drawn);
  }
  EXPECT_EQ(GunMod{}.Symbol(), 232);
}

TEST_F(StonesTest, TheXpStoneShowsThePlayersLevelWithABackdropBehindTwoDigits) {
  AsciiRenderProcedural* r = MakeGrid();
  auto* xp = engine::World::Get().CreateGameObject("XP")->AddComponent<XPController>();
  engine::GameObject* iconObject = engine::World::Get().CreateGameObject("Icon");
  auto* stone = iconObject->AddComponent<AsciiSprite>();
  stone->Load(std::u16string_view(u"#"));
  // The icon sits on the same object as the stone's sprite. Only the stone is drawn below, and the
  // level must appear through that draw.
  auto* icon = iconObject->AddComponent<XpStoneIcon>();
  auto* wide = engine::World::Get().CreateGameObject("Wide")->AddComponent<AsciiSprite>();
  wide->Load(std::u16string_view(u"====="));
  icon->wideSprite = engine::Handle<AsciiSprite>(wide);
  // Called by hand, as no world frame runs here, and only after the wide sprite has been assigned.
  icon->Start();
  struct Case {
    int level;
    std::string shown;
  };
  // Level 0 is shown as the letter O. At 10 the digits cover the first two cells of the five-wide
  // backdrop, leaving "===" to the right; one and three digits get no backdrop. In each case the
  // stone's own '#' is covered.
  for (const Case& c : {Case{0, "O    "}, {9, "9    "}, {10, "10==="}, {100, "100  "}}) {
    xp->currentLevel = c.level;
    r->Clear();
    stone->Draw(*r, 5, 1);
    std::string row;
    for (int x = 5; x < 10; ++x) row += static_cast<char>(r->GetCell(x, 1)->GetValue());
    EXPECT_EQ(row, c.shown) << c.level;
  }
}

}  // namespace
}  // namespace glyphrun::testing_support
