// A replacement item taking the hero's equipment slot of the item it replaces, as the anvil,
// the stones and the name tag dialog ask for it.
#include <gtest/gtest.h>

#include <string>

#include "actors/Faerie.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "game/GameStates.h"
#include "items/Item.h"
#include "ui/UiFixture.h"
#include "ui/screens/workstations/AnvilScreen.h"

namespace glyphrun::uitest {
namespace {

// GoogleTest builds a new fixture for each test, so nothing is equipped at the start. The
// singleton points at the states member of the fixture itself, so it must not outlive the test.
class AnvilScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    hero = Make<Hero>("Hero");
    faerie = Make<Faerie>("Faerie");
    hero->faerie = engine::Handle<Faerie>(faerie);
    states.hero = engine::Handle<Hero>(hero);
    GameStates::SetSingleton(&states);
  }
  void TearDown() override {
    // Taken back while the fixture still exists; otherwise the singleton would point at a
    // destroyed member once the test is over.
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  Weapon* MakeWeapon(const char16_t* id, Weapon::HandType hand) {
    auto* w = Make<Weapon>("Weapon");
    w->id = id;
    w->handType = hand;
    return w;
  }

  Hero* hero = nullptr;
  Faerie* faerie = nullptr;
  GameStates states;
};

enum class Place { Left, Right, Faerie, Nowhere };

TEST_F(AnvilScreenTest, TheNewWeaponGoesWhereTheOldOneWas) {
  using HT = Weapon::HandType;
  struct Case {
    const char* name;
    Place held;
    HT hand;
  };
  const Case cases[] = {
      {"left", Place::Left, HT::LeftOrRight},
      {"right", Place::Right, HT::LeftOrRight},
      {"both hands", Place::Right, HT::DoubleHanded},
      {"faerie", Place::Faerie, HT::LeftOrRight},
      {"not held", Place::Nowhere, HT::LeftOrRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Weapon* old = MakeWeapon(u"blade", c.hand);
    // Has the same id and hand type as the old weapon, so the checks below can tell the two apart
    // only by pointer.
    Weapon* tagged = MakeWeapon(u"blade", c.hand);
    Weapon* other = MakeWeapon(u"club", HT::LeftOrRight);
    if (c.held == Place::Left) hero->EquipLeft(old);
    if (c.held == Place::Right) hero->EquipRight(old);
    if (c.held == Place::Faerie) faerie->weapon = engine::Handle<Weapon>(old);
    // The club goes into the left hand where that is free: in the right, faerie and not held
    // cases. The blade has that hand in the left case and needs both in the double-handed one. The
    // swap must leave the club where it is.
    const bool otherHand = c.held != Place::Left && c.hand != HT::DoubleHanded;
    if (otherHand) hero->EquipLeft(other);

    AnvilScreen::UnequipAndReequip(old, tagged);
    EXPECT_FALSE(hero->IsEquipped(old));
    EXPECT_EQ(faerie->weapon.get(), c.held == Place::Faerie ? tagged : nullptr);
    EXPECT_EQ(hero->LeftHand(), c.held == Place::Left ? tagged : otherHand ? other : nullptr);
    EXPECT_EQ(hero->RightHand(), c.held == Place::Right ? tagged : nullptr);

    // All cases share one hero and one faerie, so everything comes off before the next case. A
    // hand can be empty here, as the right one is after the left case, and Unequip then gets null.
    hero->Unequip(hero->LeftHand());
    hero->Unequip(hero->RightHand());
    hero->UnequipIfDoublehanded();
    faerie->weapon = {};
  }
}

TEST_F(AnvilScreenTest, AnItemThatIsNoWeaponIsOnlyTakenOff) {
  Weapon* old = MakeWeapon(u"blade", Weapon::HandType::LeftOrRight);
  hero->EquipLeft(old);
  AnvilScreen::UnequipAndReequip(old, Make<Item>("Item"));
  EXPECT_EQ(hero->LeftHand(), nullptr);
  // The blade is already off, so a null on either side must leave the hand empty: nothing to
  // replace does not equip the blade, and no replacement does not bring it back.
  AnvilScreen::UnequipAndReequip(nullptr, old);
  AnvilScreen::UnequipAndReequip(old, nullptr);
  EXPECT_EQ(hero->LeftHand(), nullptr);
}

}  // namespace
}  // namespace glyphrun::uitest
