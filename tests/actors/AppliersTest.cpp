// Modifiers that apply modifiers: the shared ApplyTo with its four logged faults, duration and
// copied stats, which hits each member answers, and armour once per engaged foe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModifierFixture.h"
#include "actors/ApplyBuffWhenHitStatMod.h"
#include "actors/ApplyDebuffOnHitStatMod.h"
#include "actors/ApplyDebuffWhenHitStatMod.h"
#include "actors/Enemy.h"
#include "actors/GainArmorOnEnemyStatMod.h"
#include "items/Item.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using StatType = ItemData::Stat::Type;

// The three templates differ in the one thing each test needs: weaken brings its own replacement
// stat, timed brings none and asks for a computed duration, and plain is a bare StatModifier, so
// it is no debuff.
class AppliersTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    // The template's -9 and 3 differ from the values Instigator supplies, so a copied stat can be
    // told from an untouched one.
    WriteAsset("Weapons/StatModifiers/weaken",
               "{type:DebuffStatMod,id:weaken,ticDuration:60,replacementStat:{type:Damage,baseValue:-9,"
               "levelMult:3}}");
    WriteAsset("Weapons/StatModifiers/timed",
               "{type:DebuffStatMod,id:timed,howToApplyParent:ComputeAsDuration}");
    WriteAsset("Weapons/StatModifiers/plain", "{type:StatModifier,id:plain}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    bearer = Spawn("Actors/Dummy", 5);
    target = Spawn("Actors/Dummy", 8);
  }

  // Builds the modifier that does the applying. The first entry of params names the template to
  // apply, as the file name under Weapons/StatModifiers. The fixed levelMult of 1 is there to be
  // told apart from weaken's 3.
  static StatModifier* Instigator(std::vector<std::u16string> params, float base = 2) {
    auto* m = Make<StatModifier>(u"applier", StatType::Damage, base);
    m->statData->customParams = std::move(params);
    m->statData->levelMult = 1;
    return m;
  }

  // Looks a modifier up by template id and gives the first one in its list. Null means the
  // character has no controller yet or nothing under that id. It does not check that the list
  // holds a single entry.
  const StatModifier* Only(const Character& c, const std::u16string& id) const {
    const StatModController* controller = c.statModController.get();
    if (!controller || !controller->statModifierDict.contains(id)) return nullptr;
    return controller->statModifierDict.at(id)->front().get();
  }

  Character* bearer = nullptr;
  Character* target = nullptr;
};

TEST_F(AppliersTest, TheSharedApplyCopiesStatsOrComputesADuration) {
  StatModifier* copier = Instigator({u"weaken"}, 4);
  ApplyDebuffOnHitStatMod::ApplyTo(copier, *target);
  const StatModifier* weaken = Only(*target, u"weaken");
  ASSERT_NE(weaken, nullptr);
  ASSERT_TRUE(weaken->statData);
  EXPECT_EQ(weaken->statData->type, StatType::Damage) << "the template's type stays";
  EXPECT_FLOAT_EQ(weaken->statData->baseValue, 4);
  EXPECT_FLOAT_EQ(weaken->statData->levelMult, 1);
  EXPECT_EQ(weaken->character.get(), target);

  // An ability stat of 2.5 seconds gives 75 tics.
  StatModifier* timer = Instigator({u"timed"});
  // The ability's 2.5 seconds at 30 tics a second make 75. The instigator's own base of 2 would
  // make 60, so the result also shows which of the two stats is read.
  ItemData::Ability ability;
  ItemData::Stat seconds;
  seconds.baseValue = 2.5f;
  ability.stat = seconds;
  timer->abilityData = ability;
  ApplyDebuffOnHitStatMod::ApplyTo(timer, *target);
  const StatModifier* timed = Only(*target, u"timed");
  ASSERT_NE(timed, nullptr);
  EXPECT_EQ(timed->ticDuration, 75);
  EXPECT_TRUE(timed->abilityData);

  // A dead target gets nothing, silently.
  Character* dead = Spawn("Actors/Dummy", 9);
  dead->Die(Character::DeathReason::Custom);
  // Cleared after Die, so that what is counted below can come from ApplyTo alone.
  errors.clear();
  ApplyDebuffOnHitStatMod::ApplyTo(Instigator({u"weaken"}), *dead);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Listed(*dead), 0u);
}

TEST_F(AppliersTest, FaultsOfTheInstigatorAreLoggedAndTheTargetGetsNothing) {
  // Made without a stat type, unlike the two from Instigator. These three stay in the world
  // throughout, which is why the count at the end is 3: an instance of plain left behind would be
  // a fourth.
  StatModifier* noStat = Make<StatModifier>(u"applier");
  StatModifier* noParams = Instigator({});
  StatModifier* noDebuff = Instigator({u"plain"});
  struct Case {
    StatModifier* instigator;
    std::string message;
  };
  // Each message is searched for as a substring, so the logged text may carry more detail after
  // it. The cases run from no instigator at all to one that is complete but names the wrong kind
  // of template.
  for (const Case& c : {Case{nullptr, "[1] Something is wrong with ApplyDebuffOnHitStatMod"},
                        Case{noStat, "[2] Something is wrong with ApplyDebuffOnHitStatMod, Modifier ("},
                        Case{noParams, "Missing custom params to specify which debuff to apply."},
                        Case{noDebuff, "applier could not apply debuff Weapons/StatModifiers/plain"}}) {
    errors.clear();
    ApplyDebuffOnHitStatMod::ApplyTo(c.instigator, *target);
    // Must stop the test on failure, because the next line indexes errors[0].
    ASSERT_EQ(errors.size(), 1u) << c.message;
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }
  EXPECT_EQ(Listed(*target), 0u);
  // The instantiated template without its debuff is not left behind.
  EXPECT_EQ(engine::World::Get().FindObjectsOfType<StatModifier>().size(), 3u);
}

TEST_F(AppliersTest, AHitOnTheBearerPutsTheModifierOnTheAttackerOrTheBearer) {
  // Both modifiers sit on the same bearer and react to the same hits. Different templates, weaken
  // and timed, let each effect be recognised by its id.
  auto* onAttacker = Make<ApplyDebuffWhenHitStatMod>(u"thorns", StatType::Damage, 1);
  onAttacker->statData->customParams = std::vector<std::u16string>{u"weaken"};
  Attach(*bearer, onAttacker);
  auto* onSelf = Make<ApplyBuffWhenHitStatMod>(u"rally", StatType::Damage, 1);
  onSelf->statData->customParams = std::vector<std::u16string>{u"timed"};
  Attach(*bearer, onSelf);

  // The bearer is its own attacker here, so thorns would have to put weaken on the bearer itself.
  // This runs before the foreign hit, while neither template has been applied to anyone.
  Damage own = Hit(bearer, 1);
  bearer->InflictDamage(own);
  EXPECT_EQ(Only(*bearer, u"weaken"), nullptr) << "damage the bearer dealt itself is ignored";
  EXPECT_NE(Only(*bearer, u"timed"), nullptr) << "but it rallies";

  Damage struck = Hit(target, 1);
  bearer->InflictDamage(struck);
  EXPECT_NE(Only(*target, u"weaken"), nullptr);
}

TEST_F(AppliersTest, ArmourForAnEngagedFoeComesOncePerFoeWhileItStays) {
  WriteAsset("Foes/Frosty", "{type:Enemy,id:frosty,hitpoints:10,tags:[enemy]}");
  // A maximum of 5 leaves room above the expected 2. A second gain would show as 4 instead of
  // being hidden by the cap.
  hero->MaxArmor = 5;
  hero->MaxHitpoints = 100;
  auto* shield = engine::World::Get().CreateGameObject("Shield")->AddComponent<Item>();
  shield->element = ItemData::Element::Fire;
  shield->Owner = engine::Handle<Character>(hero);
  auto* gain = Make<GainArmorOnEnemyStatMod>(u"gain", StatType::Damage, 2);
  // The source item is set before attaching, so the modifier already has the shield, with its
  // element and owner, when it joins the hero.
  gain->SetSourceItem(shield);
  Attach(*hero, gain);
  Enemy* countered = Spawn<Enemy>("Actors/Foe", 20);
  // The tag is worked out from the element table rather than written out, so the test keeps
  // working if the element countered by Fire changes.
  countered->tags.push_back(
      std::u16string(ItemData::NameForElement(ItemData::Counters(ItemData::Element::Fire))));
  Enemy* plain = Spawn<Enemy>("Actors/Foe", 22);
  // Six events in all, three per foe. Of these, just the first for the countered foe may add
  // armour.
  for (int i = 0; i < 3; ++i) {
    Enemy::OnEnemyEngaged.Raise(countered);
    Enemy::OnEnemyEngaged.Raise(plain);
  }
  EXPECT_FLOAT_EQ(hero->Armor, 2) << "once, for the countered foe";
  EXPECT_EQ(gain->enemiesEngaged.size(), 1u);
  // Cleaning up the countered foe empties the set, which also proves that the one entry was that
  // foe and not the plain one.
  countered->Cleanup();
  EXPECT_EQ(gain->enemiesEngaged.size(), 0u);
}

}  // namespace
}  // namespace glyphrun
