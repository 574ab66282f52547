// A weapon's pictures: the hand's pictures and their fallbacks, the sets chosen by distance,
// the frame of a timed phase, the arm flags, the element's character and the shield swing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ActorFixture.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;
using S = Weapon::State;

// The weapons here use unnamed picture contents unless a test loads some, because most tests only
// compare which child sprite was chosen.
class WeaponSpritesTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    WriteAsset("Bullets/Poke", "{type:Bullet,id:poke,velocity:0}");
    // The left hand has an arm of its own but no idle, cast or performing pictures, which is the
    // case the fallback test needs.
    WriteAsset("Weapons/Pictured",
               "{type:Weapon,id:pictured,bulletPrefab:Bullets/Poke,idleSprite:Idle,castSprite:Cast,perfSprite:Perf,"
               "heroRightHand:Arm,heroLeftHand:LeftArm,"
               "children:[{type:AsciiSprite,name:Idle},{type:AsciiSprite,name:Cast},{type:AsciiSprite,name:Perf},"
               "{type:AsciiSprite,name:Arm},{type:AsciiSprite,name:LeftArm}]}");
    // Three sets cover distances up to 3 and one starts at 10, leaving a gap from 4 to 9 where no
    // set applies. The arm also differs: A names a hand, B a full body and C neither.
    WriteAsset("Weapons/Sets",
               "{type:Weapon,id:sets,bulletPrefab:Bullets/Poke,idleSprite:Idle,castSprite:Cast,perfSprite:Perf,"
               "heroRightHand:Arm,rightHandSprites:["
               "{castSprite:A,heroHand:HandA,maxDistance:3},{castSprite:B,heroFullBody:BodyB,maxDistance:3},"
               "{castSprite:C,maxDistance:3},{castSprite:Far,minDistance:10}],"
               "children:[{type:AsciiSprite,name:Idle},{type:AsciiSprite,name:Cast},{type:AsciiSprite,name:Perf},"
               "{type:AsciiSprite,name:Arm},{type:AsciiSprite,name:A},{type:AsciiSprite,name:B},"
               "{type:AsciiSprite,name:C},{type:AsciiSprite,name:Far},{type:AsciiSprite,name:HandA},"
               "{type:AsciiSprite,name:BodyB}]}");
    WriteAsset("Sprites/Blade", "-o-");
    WriteAsset("Weapons/Blade",
               "{type:Weapon,id:blade,idleSprite:Idle,children:[{type:AsciiSprite,name:Idle,source:Sprites/Blade}]}");
    WriteAsset("Weapons/Shield",
               "{type:Weapon,id:shield,shieldRotationSprite:Swing,"
               "children:[{type:AsciiSprite,name:Swing}]}");
    StartRun(MakeQuest("{id:t,seconds:60}"));
    // Owner and target stand two columns apart, inside the near band of the sets. Tests that need
    // another band move the target.
    owner = Spawn("Actors/Dummy", 10);
    target = Spawn("Actors/Foe", 12);
  }
  // The owner must be set before an attack, because the distance that selects a set is measured
  // from it.
  Weapon* Make(const std::string& path) {
    engine::GameObject* o = engine::Templates::Instantiate(path);
    auto* w = o->GetComponent<Weapon>();
    w->Owner = engine::Handle<Character>(owner);
    return w;
  }
  // Finds a picture by the child name used in the template. The name has to exist, since the
  // result is used without a check.
  static AsciiSprite* Child(Weapon& w, const std::string& name) {
    return w.gameObject().Find(name)->GetComponent<AsciiSprite>();
  }

  Character* owner = nullptr;
  Character* target = nullptr;
};

// Each picture falls back separately: idle and cast come from the right hand, while the arm stays
// the left hand's own.
TEST_F(WeaponSpritesTest, ALeftHandWithoutPicturesOfItsOwnUsesTheRightHandsOnes) {
  Weapon* w = Make("Weapons/Pictured");
  w->IsOnRightHand = false;
  // The state is passed in directly, so the pictures can be checked without running an attack.
  w->UpdateSelectedSprite(S::Waiting);
  EXPECT_EQ(w->GetCurrentSprite(), Child(*w, "Idle"));
  EXPECT_EQ(w->GetCurrentHeroBodySprite(), Child(*w, "LeftArm"));
  w->UpdateSelectedSprite(S::Casting);
  EXPECT_EQ(w->GetCurrentSprite(), Child(*w, "Cast"));
  EXPECT_FALSE(Child(*w, "Idle")->gameObject().activeSelf()) << "the previous picture is hidden";
  EXPECT_TRUE(Child(*w, "Cast")->gameObject().activeSelf());
}

TEST_F(WeaponSpritesTest, SetsInTheDistanceBandAreNeverChosenTwiceInARow) {
  Weapon* w = Make("Weapons/Sets");
  std::set<const AsciiSprite*> seen;
  // Null at first, so the first choice has nothing it must differ from.
  const AsciiSprite* last = nullptr;
  for (int i = 0; i < 30; ++i) {
    w->Attack(target, true);
    const AsciiSprite* chosen = w->GetCurrentSprite();
    EXPECT_NE(chosen, last);
    EXPECT_NE(chosen, Child(*w, "Far"));
    seen.insert(chosen);
    last = chosen;
    // The interrupt ends the attack in progress, so the next round starts a new one and chooses
    // again.
    w->Interrupt();
  }
  // All three near sets turn up within the 30 attacks, so the choice does not merely swing between
  // two of them.
  EXPECT_EQ(seen.size(), 3u);

  // At 12 columns only the far set qualifies. The rule against repeats has to give way here, or
  // the weapon would have no set at all on the second attack.
  target->PositionX = owner->PositionX + 12;
  for (int i = 0; i < 3; ++i) {
    w->Attack(target, true);
    EXPECT_EQ(w->GetCurrentSprite(), Child(*w, "Far")) << "one candidate: always the same";
    w->Interrupt();
  }
}

TEST_F(WeaponSpritesTest, OutsideEverySetTheHandsOwnPicturesAndArmAreUsed) {
  Weapon* w = Make("Weapons/Sets");
  // Six columns fall into the gap between the bands.
  target->PositionX = owner->PositionX + 6;
  w->Attack(target, true);
  EXPECT_EQ(w->CurrentAttackSprites(), nullptr);
  EXPECT_EQ(w->GetCurrentSprite(), Child(*w, "Cast"));
  EXPECT_EQ(w->GetCurrentHeroBodySprite(), Child(*w, "Arm"));
  EXPECT_FALSE(w->IsDrawingFullBody());

  target->PositionX = owner->PositionX + 2;
  // The choice among the near sets varies, so the weapon attacks again until B comes up, at most
  // six times. The running attack is interrupted first so that a new choice is made.
  for (int i = 0; i < 6 && w->GetCurrentSprite() != Child(*w, "B"); ++i) {
    w->Interrupt();
    w->Attack(target, true);
  }
  ASSERT_EQ(w->GetCurrentSprite(), Child(*w, "B"));
  // A set with a full body replaces the arm picture and reports it, so that the owner's body is
  // not drawn as well.
  EXPECT_EQ(w->GetCurrentHeroBodySprite(), Child(*w, "BodyB"));
  EXPECT_TRUE(w->IsDrawingFullBody());
}

// The frame is elapsed * frames / length, rounded down and held at the last one. Tic 7 of 10 with
// five frames gives 3, and tic 10 would give 5, which does not exist, so it stays at 4.
TEST_F(WeaponSpritesTest, ATimedPhaseSpreadsItsFramesAndHoldsTheLastOne) {
  auto* sprite = engine::World::Get().CreateGameObject("S")->AddComponent<AsciiSprite>();
  sprite->Load(u"0\n%%\n1\n%%\n2\n%%\n3\n%%\n4");
  const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
  for (int elapsed = 0; elapsed <= 10; ++elapsed) {
    Weapon::SetSpriteFrame(sprite, 10, elapsed);
    EXPECT_EQ(sprite->GetFrameIndex(), expected[elapsed]) << elapsed;
  }
  // A phase of length 0 shows the first frame, whatever the elapsed tics, instead of dividing by
  // zero.
  Weapon::SetSpriteFrame(sprite, 0, 7);
  EXPECT_EQ(sprite->GetFrameIndex(), 0);
}

TEST_F(WeaponSpritesTest, TheArmFlagsChooseTheArmButOnlyTheStateFlagSaysWhoDrawsIt) {
  Weapon* w = Make("Weapons/Pictured");
  w->drawsArmDuring.cast = false;
  w->UpdateSelectedSprite(S::Casting);
  EXPECT_EQ(w->GetCurrentHeroBodySprite(), Child(*w, "Arm")) << "idle is set, so the arm is still chosen";
  // IsDrawingArm looks at the flag of the state the weapon is really in: casting after Attack,
  // where it is off, and idle after Interrupt, where it is still on.
  w->Attack(target, true);
  EXPECT_FALSE(w->IsDrawingArm());
  w->Interrupt();
  EXPECT_TRUE(w->IsDrawingArm());
  // With the idle flag off as well, a casting weapon has no arm picture left.
  w->drawsArmDuring.idle = false;
  w->UpdateSelectedSprite(S::Casting);
  EXPECT_EQ(w->GetCurrentHeroBodySprite(), nullptr);
}

TEST_F(WeaponSpritesTest, AnElementalWeaponDrawsItsElementsCharacterForO) {
  AsciiRenderProcedural* r = MakeGrid();
  struct Case {
    ItemData::Element element;
    char16_t middle;
  };
  // Fire replaces the letter in the middle of the blade, while Stone leaves it as an o.
  for (const Case c : {Case{ItemData::Element::Fire, ItemData::CharForElement(ItemData::Element::Fire)},
                       Case{ItemData::Element::Stone, u'o'}}) {
    Weapon* w = Make("Weapons/Blade");
    w->element = c.element;
    w->UpdateSelectedSprite(S::Waiting);
    // Both weapons draw on the same cells, so the grid is cleared to keep the first result out of
    // the second check.
    r->Clear();
    w->Draw(*r, 5, 5);
    // The three characters start at column 5, which puts the o at column 6.
    const AsciiCellProcedural* cell = r->GetCell(6, 5);
    ASSERT_NE(cell, nullptr);
    // A cell stores either a Unicode value or a glyph index. Zero means the former is unset, and
    // the index is then mapped back to its character.
    const char16_t drawn = cell->GetUnicodeValue() != 0 ? cell->GetUnicodeValue()
                                                        : SpecialSymbols::ReverseMap(cell->GetValue());
    EXPECT_EQ(drawn, c.middle);
  }
}

TEST_F(WeaponSpritesTest, OnTheItemScreensAShieldBesideACoolingWeaponShowsItsLastSwingStep) {
  AsciiRenderProcedural* r = MakeGrid();
  Weapon* shield = Make("Weapons/Shield");
  Weapon* left = Make("Weapons/Pictured");
  AsciiSprite* swing = Child(*shield, "Swing");
  // Ten frames are loaded, so the last swing step is frame 9.
  swing->Load(u"0\n%%\n1\n%%\n2\n%%\n3\n%%\n4\n%%\n5\n%%\n6\n%%\n7\n%%\n8\n%%\n9");
  // Setting the state directly puts the weapon into its cooldown without an attack.
  left->SetState(S::Cooldown);
  shield->DrawShieldRotation(*r, 5, 5, left, engine::Color(1, 1, 1, 1));
  // With a cast of 15 and a performance of 5 the step is 22 of 26, and 22 * 10 / 26 rounds down to
  // frame 8.
  EXPECT_EQ(swing->GetFrameIndex(), 8) << "step c + p + 2 of c + p + 6: 22 of 26";
  // Nothing but the game state changes between the two drawings, so the step to the last frame is
  // due to the item screen alone.
  states.SetState(GameStates::State::ItemScreen);
  shield->DrawShieldRotation(*r, 5, 5, left, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(swing->GetFrameIndex(), 9);
}

}  // namespace
}  // namespace glyphrun
