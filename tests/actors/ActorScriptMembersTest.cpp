// The script members of actors, damage records, foes, neutrals and the hero, reached by small
// programs through their binding objects on a fixture run: values, setters, quoted errors, the
// walks with their callbacks, and the hero's hands, items and resources.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/HeroCinematicController.h"
#include "actors/Neutral.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "items/Inventory.h"
#include "items/ItemTestSupport.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/MultilayerSprite.h"
#include "script/bindings/ProgramHarness.h"
#include "script/expose/RWNativeObject.h"
#include "script/expose/RWScriptableObject.h"

namespace glyphrun::testing_support {
namespace {

using Strings = std::vector<std::string>;
using LD = Character::LookDirection;

// Registers the hero, a foe and a neutral as script globals, so that a test can run a short
// program and compare what it printed or which errors it raised, then check the C++ objects behind
// it. The foe is called grunt in the programs.
class ActorScriptMembersTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    protos.emplace();
    WriteAsset("Actors/Npc", "{type:Neutral,id:npc,hitpoints:10}");
    WriteAsset("Weapons/StatModifiers/slow", "{type:DebuffStatMod,id:slow}");
    protos->Add(u"{type:Weapon,id:sword,handType:LeftOrRight}");
    protos->Add(u"{type:Weapon,id:shield,handType:LeftOnly}");
    protos->Add(u"{type:Weapon,id:bow,handType:RightOnly}");
    protos->Add(u"{type:Item,id:apple}");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    cinematic = hero->gameObject().AddComponent<HeroCinematicController>();
    // Off at the start, so a test can see a scripted walk switch it on.
    cinematic->SetEnabled(false);
    StartRun(MakeQuest("{id:t,seconds:60}"));
    // Run before the positions are set, so nothing done in the first frame can move the hero away
    // from 10.
    engine::World::Get().Frame(1.0f / 60);  // the hero's first frame
    hero->PositionX = 10;
    foe = Spawn<Enemy>("Actors/Foe", 14, 2);
    npc = Spawn<Neutral>("Actors/Npc", 12, 0);
    // A fatal failure in SetUp keeps the test body from running with null actors.
    ASSERT_TRUE(foe && npc);
    for (const auto& [name, value] :
         {std::pair{u"hero", hero->rwObject()}, {u"grunt", foe->rwObject()}, {u"npc", npc->rwObject()}})
      h.machine.RegisterGlobal(name, value);
  }

  // Runs the program once; its results ("Print ...", "Error Zidarader.main line N: ...").
  Strings Run(const std::string& program) {
    // A compile failure prints the whole program, since the tests build their programs from
    // strings.
    EXPECT_TRUE(h.Compile(program)) << program;
    return h.Run();
  }
  // The item goes through the inventory, and the cast gives null for an item that is not a weapon,
  // so callers assert on the result.
  Weapon* Give(std::u16string_view id, int32_t count = 1) {
    return dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(id), count, false));
  }
  // The line counts from 1 within the program text of a single Run, so adding a line to a program
  // shifts the numbers expected after it.
  static std::string Error(int line, const std::string& text) {
    return "Error Zidarader.main line " + std::to_string(line) + ": " + text;
  }

  // Made after the engine reset of the fixture.
  std::optional<itemtest::Prototypes> protos;
  Inventory* inventory = nullptr;
  HeroCinematicController* cinematic = nullptr;
  Enemy* foe = nullptr;
  Neutral* npc = nullptr;
  // Declared last, so it is destroyed before the other members.
  testing_bindings::ProgramHarness h;
};

// A script's positionY is the lane, PositionZ in C++, and the C++ PositionY is a height that
// scripts can't reach. An error ends just its own statement: SetHidden still runs after three
// failures.
TEST_F(ActorScriptMembersTest, CharacterValuesAndSetters) {
  // A height that differs from the 12 the program sets, so a mix-up of the two axes would show.
  foe->PositionY = 3;
  foe->tags = {u"boss"};
  const Strings out = Run(
      "grunt.positionY = 12\ngrunt.positionX = 20\ngrunt.mouthOffsetX = 2\ngrunt.sortTiebreaker = 7\n"
      ">@grunt.id@ @grunt.positionX@ @grunt.positionY@ @grunt.isEnemy@ @grunt.isHero@ @hero.isHero@ @grunt.element@\n"
      ">@grunt.HasTag(\"boss\")@ @grunt.HasTag(\"elite\")@ @grunt.hitpoints@ @grunt.maxHitpoints@\n"
      "grunt.HasTag()\ngrunt.HasTag(5)\ngrunt.positionX = 1.5\ngrunt.SetHidden(true)\n");
  EXPECT_EQ(out, (Strings{"Print foe 20 12 True False True Stone", "Print True False 100 100",
                          Error(7, "HasTag requires a string parameter"),
                          Error(8, "HasTag requires a string parameter"), Error(9, "Specified cast is not valid.")}));
  EXPECT_EQ(foe->PositionZ, 12);
  EXPECT_EQ(foe->PositionY, 3) << "the height is out of reach";
  EXPECT_EQ(foe->mouthOffsetX, 2);
  EXPECT_EQ(foe->sortTiebreaker, 7);
  EXPECT_TRUE(foe->hidden);
}

// A name is accepted as written or with a capital first letter and the rest in lower case, so
// RIGHT becomes Right. There is no trimming and no shortening, and a number is refused.
TEST_F(ActorScriptMembersTest, LookDirectionTakesANameAsItIsOrCapitalised) {
  struct Case {
    const char* value;
    const char* shown;  // what it reads back; the old Right when refused
    const char* error;
  };
  const Case cases[] = {{"\"left\"", "Left", nullptr},
                        {"\"RIGHT\"", "Right", nullptr},
                        {"\"None\"", "None", nullptr},
                        {"\"l\"", "Right", "\"l\" is not a valid look direction."},
                        {"\"rIGHT \"", "Right", "\"rIGHT \" is not a valid look direction."},
                        {"1", "Right", "\"1\" is not a valid look direction."}};
  for (const Case& c : cases) {
    // Set back for each case, so a refused value is seen to leave the old direction.
    foe->lookDirection = LD::Right;
    Strings expected;
    // The error belongs to the first statement, so it comes before the printed value.
    if (c.error) expected.push_back(Error(1, c.error));
    expected.push_back(std::string("Print ") + c.shown);
    EXPECT_EQ(Run(std::string("grunt.lookDirection = ") + c.value + "\n>@grunt.lookDirection@\n"), expected) << c.value;
  }
  // A setter that succeeds leaves no output at all.
  EXPECT_EQ(Run("grunt.lookDirection = \"left\"\n").size(), 0u);
  EXPECT_EQ(foe->lookDirection, LD::Left);
}

// A value that is not text clears the id silently: after the 5 it is absent, neither "5" nor still
// "a".
TEST_F(ActorScriptMembersTest, AnInstanceIdIsATextOrNone) {
  EXPECT_EQ(Run("grunt.instanceId = \"a\"\n>@grunt.instanceId@\ngrunt.instanceId = 5\n>@grunt.instanceId@|\n"),
            (Strings{"Print a", "Print |"}));
  EXPECT_FALSE(foe->instanceId.has_value());
}

// A name that no child has reads as nothing, while a child of the wrong kind is an error that
// quotes its name. An empty or absent name is refused before any search.
TEST_F(ActorScriptMembersTest, ChildSpritesAndAnimations) {
  // A child without a sprite component, to reach the error for the wrong kind.
  engine::GameObject* bare = engine::World::Get().CreateGameObject("bare");
  bare->transform().SetParent(&foe->transform());
  // The escaped break in the hat's text splits it into two rows of two characters, hence 2x2. The
  // hat is a still sprite, so asking for it as an animation fails.
  const Strings out = Run(
      "var s = grunt.AddSprite(\"hat\", \"ab\\\\ncd\")\n>@s.width@x@s.height@ @grunt.GetSprite(\"hat\").width@\n"
      ">@grunt.GetSprite(\"nothing\")@|\ngrunt.GetSprite(\"\")\ngrunt.GetSprite(\"bare\")\ngrunt.AddSprite(\"\")\n"
      "grunt.AddSprite()\ngrunt.GetAnimation(\"\")\ngrunt.GetAnimation(\"hat\")\n>@grunt.GetAnimation(\"none\")@|\n"
      "var a = grunt.AddAnimation(\"blink\", \"x\")\n>@grunt.GetAnimation(\"blink\").playing@\ngrunt.AddAnimation(\"z\")\n"
      "var l = grunt.AddLineSprite(\"line\")\nl.endX = 4\ngrunt.AddLineSprite(5)\n");
  EXPECT_EQ(out, (Strings{"Print 2x2 2", "Print |", Error(4, "Invalid sprite name"),
                          Error(5, "\"bare\" is not a sprite."), Error(6, "Invalid sprite name"),
                          Error(7, "Invalid sprite name"), Error(8, "Invalid animation name"),
                          Error(9, "\"hat\" is not an animation."), "Print |", "Print False",
                          Error(13, "Index was outside the bounds of the array."), Error(16, "Invalid sprite name")}));
  // An animated child that never got a binding component is refused by name.
  engine::GameObject* plain = engine::World::Get().CreateGameObject("plain");
  plain->transform().SetParent(&foe->transform());
  // Built directly in C++ and not through AddAnimation, which is what leaves it without a binding.
  plain->AddComponent<AsciiSprite>();
  plain->AddComponent<AsciiAnimation>();
  EXPECT_EQ(Run("grunt.GetAnimation(\"plain\")\n"), (Strings{Error(1, "Animation \"plain\" is not scriptable.")}));
}

// The first animation fills the empty list of extra layers. By the time the second is added the
// body is no longer bare, so it stays out of the layers.
TEST_F(ActorScriptMembersTest, AnAnimationBecomesTheFirstExtraLayerOfABareLayeredBody) {
  auto* body = engine::World::Get().CreateGameObject("body")->AddComponent<MultilayerSprite>();
  foe->mySprite = body->handle();
  EXPECT_TRUE(Run("grunt.AddAnimation(\"a\", \"x\")\ngrunt.AddAnimation(\"b\", \"y\")\n").empty());
  ASSERT_EQ(body->additionalLayers.size(), 1u);
  EXPECT_EQ(body->additionalLayers[0]->gameObject().name, "a");
}

// The second argument may be a damage type or an owner, and an owner alone makes the type Ranged.
// The hitpoints run on through the program: 100, 95, 90, 88, then 78 after the ready-made record,
// and 82 after healing 4.
TEST_F(ActorScriptMembersTest, DealDamageBuildsOrTakesARecord) {
  // The record made by damage.New is filled in by the hit, so n.endHitpoints reads 78 afterwards.
  const Strings out = Run(
      "var d = grunt.DealDamage(5, \"Melee\")\n>@d.type@ @d.amount@ @d.owner@| @d.hitpointsLost@ @d.startHitpoints@\n"
      "var e = grunt.DealDamage(5, hero)\n>@e.type@ @e.owner.id@ @grunt.hitpoints@\n"
      "var f = grunt.DealDamage(2, \"Dot\", hero)\n>@f.type@ @f.owner.isHero@\n"
      "grunt.DealDamage(5, \"Fire\")\ngrunt.DealDamage(\"5\")\ngrunt.DealDamage()\n"
      "var n = damage.New()\nn.amount = 10\nn.isCritical = true\nvar back = grunt.DealDamage(n)\n"
      ">@back.amount@ @n.endHitpoints@ @n.isCritical@ @n.weapon@| @n.tags@|\n"
      "grunt.Heal(4)\n>@grunt.hitpoints@\ngrunt.Heal(\"4\")\ngrunt.Heal()\ngrunt.Cleanse()\nn.amount = \"x\"\n");
  const std::string dealt = "DealDamage expects first parameter to be an int or damage object.";
  EXPECT_EQ(out, (Strings{"Print Melee 5 | 5 100", "Print Ranged " + engine::U8(hero->id) + " 90",
                          "Print Dot True", Error(7, "\"Fire\" is not a valid damage type."), Error(8, dealt),
                          Error(9, dealt), "Print 10 78 True | |", "Print 82",
                          Error(17, "Heal expects parameter int."), Error(18, "Heal expects parameter int."),
                          Error(20, "Specified cast is not valid.")}));
}

// Tags keep their order and their duplicates, and whole floats print without a decimal part.
// armorLost is a stored value: it prints 0, not the 3.5 between the two armour figures.
TEST_F(ActorScriptMembersTest, ADamageJoinsItsTagsAndFloatsItsArmour) {
  auto record = std::make_shared<Damage>();
  record->tags = {u"pierce", u"melee", u"pierce"};
  record->startArmor = 2.5f;
  record->endArmor = -1;
  // The script object shares ownership of the record, so both sides see the same Damage.
  h.machine.RegisterGlobal(u"hit", Runeweave::Value(Runeweave::MakeRef<RWNativeObject<Damage>>(record)));
  EXPECT_EQ(Run(">@hit.tags@ @hit.startArmor@ @hit.endArmor@ @hit.armorLost@\nhit.type = \"Melee\"\n"),
            (Strings{"Print pierce,melee,pierce 2.5 -1 0",
                     Error(2, "Variable \"type\" is read only.")}));
}

// Only templates of the game's own folders resolve; anything else names the path it refused.
TEST_F(ActorScriptMembersTest, ApplyDebuffResolvesOnlyShippedDebuffTemplates) {
  // The first three paths resolve to nothing. Actors/Dummy does exist but is a character, so it
  // gets a different error. The parameter count and types are checked in the two calls after that,
  // and just the last call succeeds.
  const Strings out = Run(
      "grunt.ApplyDebuff(\"../x\", 5)\ngrunt.ApplyDebuff(\"/etc/passwd\", 5)\ngrunt.ApplyDebuff(\"Weapons/none\", 5)\n"
      "grunt.ApplyDebuff(\"Actors/Dummy\", 5)\ngrunt.ApplyDebuff(\"Weapons/StatModifiers/slow\")\n"
      "grunt.ApplyDebuff(5, 5)\ngrunt.ApplyDebuff(\"Weapons/StatModifiers/slow\", 45)\n");
  const std::string params = "ApplyDebuff expects parameters (string, int).";
  EXPECT_EQ(out, (Strings{Error(1, "Did not find object at ../x"), Error(2, "Did not find object at /etc/passwd"),
                          Error(3, "Did not find object at Weapons/none"),
                          Error(4, "Did not find debuff at Actors/Dummy"), Error(5, params), Error(6, params)}));
  // Lets the world finish removing destroyed objects before they are counted.
  engine::World::Get().Frame(1.0f / 60);
  int dummies = 0;
  for (const auto& object : engine::World::Get().Objects()) dummies += object && object->name == "Dummy";
  EXPECT_EQ(dummies, 0) << "a template that is no debuff does not stay in the world";
  StatModController* controller = foe->statModController.get();
  ASSERT_NE(controller, nullptr);
  // One group with one modifier: none of the refused calls left anything behind.
  ASSERT_EQ(controller->debuffs.size(), 1u);
  ASSERT_EQ(controller->debuffs[0].get().size(), 1u);
  // The second argument is the duration in tics.
  EXPECT_EQ(controller->debuffs[0].get()[0]->ticDuration, 45);
  foe->deathDurationTics = 30;  // it stays in the world while it dies
  foe->Die(Character::DeathReason::DamageTaken);
  // The argument is wrong too, so this shows that death is checked before the parameters.
  EXPECT_EQ(Run("grunt.ApplyDebuff(5)\n"), (Strings{Error(1, "Cannot ApplyDebuff to dead characters")}));
}

// SetDestination puts on the walk sprite at once; arrival puts back the idle sprite, calls the
// function and forgets it.
TEST_F(ActorScriptMembersTest, AFoeWalksAndCallsBackOnceOnArrival) {
  auto* idle = engine::World::Get().CreateGameObject("idle")->AddComponent<AsciiSprite>();
  foe->idleSprite = idle->handle();
  // The list is spread over the callback's parameters, so a is x and b is 7. Nothing from Arrived
  // is printed yet, because the walk needs tics.
  const Strings out = Run(
      "func Arrived(a, b)\n  >@a@@b@\n"
      "grunt.walkSprite = grunt.AddSprite(\"walk\", \"w\")\n>@grunt.walkSprite.width@ @grunt.ticsPerMove@\n"
      "grunt.ticsPerMove = 2\ngrunt.SetDestination(16, 2, Arrived, [\"x\", 7])\n");
  EXPECT_EQ(out, (Strings{"Print 1 4"}));
  ASSERT_NE(foe->mySprite.get(), nullptr);
  EXPECT_EQ(foe->mySprite->gameObject().name, "walk");
  // Two cells at two tics per move take four tics; the rest would expose a second call.
  for (int i = 0; i < 10; ++i) foe->UpdateTic();
  EXPECT_EQ(foe->PositionX, 16);
  EXPECT_EQ(foe->mySprite.get(), idle);
  // Take collects what was printed after Run returned, which is where the output of callbacks ends
  // up.
  EXPECT_EQ(h.Take(), (Strings{"Print x7"})) << "once, with both values";
  EXPECT_FALSE(foe->destinationReachedCallbackMethod);
}

// The cell is taken before the callback is checked, so a bad callback raises an error but does not
// stop the walk. The position still prints as 14 because no tic has run.
TEST_F(ActorScriptMembersTest, AFoeRefusesABadCallbackAfterItsWalkHasBegun) {
  const Strings out = Run(
      "grunt.SetDestination(20, 2, 5)\n>@grunt.positionX@\nfunc F()\n  return 1\n"
      "grunt.SetDestination(3, 1, F, 5)\ngrunt.SetDestination(\"3\", 1)\ngrunt.SetDestination(3)\n"
      "grunt.SetState(\"Engaging\")\ngrunt.SetState(\"engaging\")\ngrunt.SetState(\"9\")\ngrunt.SetState(\"3\")\n"
      "grunt.SetHostile(false)\ngrunt.ClearDestination()\n");
  EXPECT_EQ(out,
            (Strings{Error(1, "SetDestination expects parameter 2 to be a function but it received something else."),
                     "Print 14", Error(5, "Invalid parameter list for SetDestination callback."),
                     Error(6, "Specified cast is not valid."), Error(7, "Index was outside the bounds of the array."),
                     Error(9, "\"engaging\" is not a valid enemy state."), Error(10, "\"9\" is not a valid enemy state.")}));
  // State names need their exact case. Digits in a text are accepted when they match a state, so
  // "3" works and "9" is refused.
  EXPECT_EQ(foe->CurrentState(), Enemy::State::Attacking) << "\"3\" names the attack";
  EXPECT_FALSE(foe->hostile);
  EXPECT_FALSE(foe->destination.has_value());
  EXPECT_FALSE(foe->destinationReachedCallbackMethod);
}

// A null list is not the same as leaving the argument out: it is refused, although the function
// itself is valid.
TEST_F(ActorScriptMembersTest, ABadFourthArgumentKeepsTheWalkButNoHandler) {
  EXPECT_EQ(Run("func F()\n  return 1\ngrunt.SetDestination(15, 2, F, null)\n"),
            (Strings{Error(3, "Invalid parameter list for SetDestination callback.")}));
  ASSERT_TRUE(foe->destination.has_value());
  EXPECT_EQ(foe->destination->first, 15);
  // Checked on the event itself: the refused callback must not stay subscribed without its
  // arguments.
  EXPECT_EQ(foe->OnDestinationReached.Count(), 0u);
}

// Both axes move in the same step, so three cells across and two lanes take three moves, not five.
TEST_F(ActorScriptMembersTest, ANeutralWalksDiagonallyAndCallsOnlyWhenToldTo) {
  auto* walk = engine::World::Get().CreateGameObject("walk")->AddComponent<AsciiSprite>();
  auto* idle = engine::World::Get().CreateGameObject("idle")->AddComponent<AsciiSprite>();
  npc->walkSprite = walk->handle();
  npc->idleSprite = idle->handle();
  EXPECT_EQ(Run(">@npc.walkSprite@| @npc.ticsPerMove@\nnpc.SetDestination(15, 2)\n"),
            (Strings{"Print | 4"})) << "a sprite without binding component reads as nothing";
  EXPECT_EQ(npc->mySprite.get(), walk);
  std::vector<int> stepTics;
  // Sixteen tics run past the arrival at tic 12, so an extra step at tic 16 would be recorded.
  for (int tic = 1; tic <= 16; ++tic) {
    const int32_t x = npc->PositionX;
    npc->UpdateTic();
    if (npc->PositionX != x) stepTics.push_back(tic);
  }
  // One move every four tics, the first after a full interval and not at once.
  EXPECT_EQ(stepTics, (std::vector<int>{4, 8, 12}));
  EXPECT_EQ(npc->PositionZ, 2);
  EXPECT_EQ(npc->mySprite.get(), walk) << "no callback, no switch";

  // The second call is refused for its callback, yet it replaces the destination of the first.
  const Strings out = Run(
      "func Back(a, b)\n  >@a + b@\nnpc.ticsPerMove = 1\n"
      "npc.SetDestination(17, 2, Back, [1, 2])\nnpc.SetDestination(16, 2, 5)\n");
  EXPECT_EQ(out, (Strings{Error(5, "SetDestination expects parameter 2 to be a function but it received something else.")}));
  ASSERT_EQ(npc->destination->first, 16) << "the refused call still set its cell";
  // Sent again with a valid callback, from 15 to 17 at one tic per move, so six tics are more than
  // enough.
  EXPECT_TRUE(Run("func Back(a, b)\n  >@a + b@\nnpc.SetDestination(17, 2, Back, [1, 2])\n").empty());
  for (int i = 0; i < 6; ++i) npc->UpdateTic();
  // A single 3, from 1 + 2: the callback of the earlier call to 17 no longer answers.
  EXPECT_EQ(h.Take(), (Strings{"Print 3"}));
  EXPECT_EQ(npc->mySprite.get(), idle);
  // Put back by hand, so the check below can tell that clearing does not switch to the idle sprite
  // the way arriving does.
  npc->mySprite = walk->handle();
  EXPECT_TRUE(Run("npc.ClearDestination()\n").empty());
  EXPECT_FALSE(npc->destination.has_value());
  EXPECT_EQ(npc->mySprite.get(), walk) << "the body stays";
}

// The automatic controller keeps moves per second and the cinematic one tics per move. At 30 tics
// a second, 3 becomes 10 and 7 becomes 4, since 30 / 7 is cut to a whole number. 0 gives 0 and
// avoids the division; a negative pace goes through as it is, -2 becoming -15.
TEST_F(ActorScriptMembersTest, TheHerosPaceSetsBothControllers) {
  struct Case {
    int tics;
    int movesPerSecond;
    int readBack;
  };
  for (const Case c : {Case{3, 10, 3}, Case{0, 0, 0}, Case{7, 4, 7}, Case{-2, -15, -2}}) {
    EXPECT_EQ(Run("hero.ticsPerMove = " + std::to_string(c.tics) + "\n>@hero.ticsPerMove@\n"),
              (Strings{"Print " + std::to_string(c.readBack)}))
        << c.tics;
    EXPECT_EQ(heroAI->baseMovesPerSecondX, c.movesPerSecond) << c.tics;
    EXPECT_EQ(cinematic->ticsPerMoveH, c.tics) << c.tics;
  }
  EXPECT_EQ(Run("hero.ticsPerMove = \"3\"\n"), (Strings{Error(1, "Specified cast is not valid.")}));
}

// The shield fits the left hand, the bow the right, and the sword either, which is why the sword
// is the one that changes hands.
TEST_F(ActorScriptMembersTest, TheHerosHandsAndEquipment) {
  Weapon* sword = Give(u"sword");
  Weapon* shield = Give(u"shield");
  Weapon* bow = Give(u"bow");
  ASSERT_TRUE(sword && shield && bow);
  // Neither an id that is not in the inventory nor a number raises an error; the hand keeps what
  // it held.
  EXPECT_EQ(Run("hero.leftHand = \"shield\"\nhero.rightHand = \"bow\"\n>@hero.leftHand.id@ @hero.rightHand.id@\n"
                "hero.rightHand = \"nothing\"\nhero.leftHand = 5\n>@hero.IsEquipped(\"bow\")@ @hero.IsEquipped(\"sword\")@\n"),
            (Strings{"Print shield bow", "Print True False"}));
  hero->canChangeEquipment = false;
  // The lock stops Equip but not assignment to a hand: null empties the right hand, while Equip
  // returns the sword and equips nothing.
  EXPECT_EQ(Run("hero.rightHand = null\n>@hero.rightHand@|\nvar w = hero.Equip(\"sword\")\n>@w.id@ @hero.leftHand.id@\n"),
            (Strings{"Print |", "Print sword shield"}))
      << "the hand setter passes the lock, the equip keeps the hands and still answers";
  hero->canChangeEquipment = true;
  // EquipRight returns the weapon, so the nested call moves the sword from right to left and
  // leaves the right hand empty. An object that is no weapon is an error, but a number or an
  // unknown id gives nothing without one.
  const Strings out = Run(
      "hero.EquipRight(\"bow\")\nhero.EquipLeft(null)\n>@hero.leftHand@|@hero.rightHand.id@\n"
      "hero.EquipLeft(hero.EquipRight(\"sword\"))\n>@hero.leftHand.id@ @hero.rightHand@|\n"
      "hero.Equip(null)\n>@hero.leftHand@|@hero.rightHand@|\n"
      "hero.Equip()\nhero.EquipLeft()\nhero.Equip(grunt)\nhero.EquipRight(grunt)\nhero.EquipLeft(grunt)\n"
      "hero.leftHand = grunt\nhero.rightHand = npc\n>@hero.Equip(5)@|@hero.Equip(\"axe\")@|\n"
      "hero.rightHand = \"sword\"\nhero.UnequipAll()\n>@hero.rightHand@|\n");
  const std::string needs = "Equip requires a weapon item or description.";
  EXPECT_EQ(out, (Strings{"Print |bow", "Print sword |", "Print ||", Error(8, needs), Error(9, needs),
                          Error(10, "The object passed to Equip is not a weapon."),
                          Error(11, "The object passed to Equip is not a weapon."),
                          Error(12, "The object passed to EquipLeft is not a weapon."),
                          Error(13, "The object assigned to leftHand is not a weapon."),
                          Error(14, "The object assigned to rightHand is not a weapon."), "Print ||",
                          "Print |"}));
}

// Item counts run on through the program. Of five apples, the first removal takes 2. The amount
// given as text is not read and takes the default of one, which leaves 2.
TEST_F(ActorScriptMembersTest, TheHerosItemsAndResources) {
  Item* apple = inventory->AddItem(ItemFactory::MakeItem(u"apple"), 5, false);
  Weapon* sword = Give(u"sword", 3);
  ASSERT_TRUE(apple && sword);
  hero->EquipRight(sword);
  const std::string appleGroup = engine::U8(apple->GetGroupId());
  const std::string swordGroup = engine::U8(sword->GetGroupId());
  // Group ids are known just at run time, so the program carries the placeholders APPLE and SWORD
  // and this fills them in.
  auto groups = [&](std::string text) {
    for (auto [from, to] : {std::pair{std::string("APPLE"), appleGroup}, {std::string("SWORD"), swordGroup}}) {
      // The search starts from the beginning after each replacement, so a group id must not
      // contain its own placeholder, or the loop would not end.
      for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from)) text.replace(at, from.size(), to);
    }
    return text;
  };
  // Removing an item the hero lacks still answers True, while looking it up by group is an error
  // and counting it gives 0. Resource names ignore case: 7 Wood less 2 wood reads as 5 WOOD.
  const Strings out = Run(groups(
      ">@hero.HasItem(\"apple\")@ @hero.HasItem(5)@ @hero.HasItemByGroupId(\"APPLE\")@ @hero.GetItemCountByGroupId(\"APPLE\")@\n"
      "hero.RemoveItem(\"apple\", 2)\nhero.RemoveItem(\"apple\", \"2\")\n>@hero.GetItemCountByGroupId(\"APPLE\")@\n"
      ">@hero.RemoveItem(\"pear\")@ @hero.GetItemByGroupId(\"SWORD\").count@\nhero.GetItemByGroupId(\"pear\")\n"
      ">@hero.RemoveItem(hero.rightHand)@ @hero.rightHand@|\nhero.RemoveItem()\nhero.RemoveItem(grunt)\n"
      "hero.AddResource(\"Wood\", 7)\nhero.RemoveResource(\"wood\", 2)\n>@hero.GetResource(\"WOOD\")@\n"
      "hero.GetResource()\nhero.AddResource(\"Wood\")\nhero.RemoveResource(\"Wood\")\nhero.AddResource(\"Wood\", \"1\")\n"
      "hero.GetResource(\"gold bars\")\n>@hero.GetItemCountByGroupId(\"pear\")@\n"));
  EXPECT_EQ(out, (Strings{"Print True False True 5", "Print 2", "Print True 3",
                          Error(6, "Inventory does not contain item pear"), "Print True |",
                          Error(8, "RemoveItem requires at least 1 parameter"),
                          Error(9, "RemoveItem parameter 0 is not an item."), "Print 5",
                          Error(13, "GetResource expects a resource."),
                          Error(14, "AddResource expects a resource and an amount."),
                          Error(15, "RemoveResource expects a resource and an amount."),
                          Error(16, "Specified cast is not valid."),
                          Error(17, "\"gold bars\" is not a valid resource."), "Print 0"}));
  // Removing by object takes the default of one and also empties the hand, even though two swords
  // remain in the stack.
  EXPECT_EQ(sword->count, 2) << "one of three taken; unequipped all the same";
}

TEST_F(ActorScriptMembersTest, TheHerosWalkCallsBackOnceOrIsDroppedAtTheRunsEnd) {
  // Three calls to the same cell. The second replaces the first callback, and the third is refused
  // for its argument list after the second has already been dropped.
  const Strings out = Run(
      "func Arrived(a, b)\n  >@a@@b@\nfunc Other()\n  >other\n"
      "hero.SetDestination(12, 0, Other)\nhero.SetDestination(12, 0, Arrived, [\"a\", 1])\n"
      "hero.SetDestination(12, 0, Arrived, 5)\n");
  EXPECT_EQ(out, (Strings{Error(7, "Invalid parameter list for SetDestination callback.")}));
  EXPECT_FALSE(hero->destinationReachedCallbackMethod) << "the refused call dropped the earlier callback";
  EXPECT_TRUE(Run("func Arrived(a, b)\n  >@a@@b@\nhero.SetDestination(12, 0, Arrived, [\"a\", 1])\n").empty());
  // A scripted walk hands the hero from the automatic controller to the cinematic one.
  EXPECT_FALSE(heroAI->enabled());
  EXPECT_TRUE(cinematic->enabled());
  for (int i = 0; i < 10; ++i) cinematic->UpdateTic();
  EXPECT_EQ(hero->PositionX, 12);
  // One line, so neither Other nor the callback dropped earlier has answered.
  EXPECT_EQ(h.Take(), (Strings{"Print a1"}));
  // A walk whose run ends first never calls.
  EXPECT_TRUE(Run("func Other()\n  >other\nhero.SetDestination(20, 0, Other, [])\n").empty());
  // The end of the run drops the callback but not the walk: the hero still reaches 20 and nothing
  // is printed.
  states.OnEndQuest.Raise();
  for (int i = 0; i < 30; ++i) cinematic->UpdateTic();
  EXPECT_EQ(hero->PositionX, 20);
  EXPECT_TRUE(h.Take().empty());
  // Clearing gives play back to the automatic controller and leaves the cinematic one alone.
  EXPECT_TRUE(Run("hero.SetDestination(25, 0)\nhero.ClearDestination()\n").empty());
  // The two controllers can be enabled together after ClearDestination; Stop then turns both off,
  // and Resume brings back the automatic one.
  EXPECT_TRUE(heroAI->enabled());
  EXPECT_TRUE(cinematic->enabled());
  EXPECT_TRUE(Run("hero.Stop()\n").empty());
  EXPECT_FALSE(heroAI->enabled());
  EXPECT_FALSE(cinematic->enabled());
  EXPECT_TRUE(Run("hero.Resume()\n").empty());
  EXPECT_TRUE(heroAI->enabled());
  // Resume leaves a short pause, which the next tic uses up.
  EXPECT_GT(heroAI->remainingPause, 0.0f);
  heroAI->UpdateTic();
  EXPECT_LE(heroAI->remainingPause, 0.0f) << "one tic skipped";
}

// The first three calls give neither output nor error, even the attack with a number for its
// target. Just the sight stone insists on being given one.
TEST_F(ActorScriptMembersTest, TheHeroAttacksAndTheSightStoneNeedsATarget) {
  EXPECT_EQ(Run("hero.TryToAttack(5)\nhero.TryToAttack(grunt)\nhero.ActivateSightStone(grunt)\nhero.ActivateSightStone()\n"),
            (Strings{Error(4, "ActivateSightStone expects a target character.")}));
}

}  // namespace
}  // namespace glyphrun::testing_support
