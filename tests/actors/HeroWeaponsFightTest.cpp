// The hero fights a whole run with each shipped weapon: the item is made by the item factory,
// added to the inventory and equipped, and the hero's own play walks the section, kills its
// stand-in foes with that weapon alone and completes the quest.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameStatesFixture.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"

namespace glyphrun::testing_states {
namespace {

// One section of three sleeping stand-ins on three rows; each takes several hits.
constexpr std::string_view WEAPON_FIELD = R"({quests:[
{id:weapon_field,name:tid_weapon_field,level:0,walkLimitTop:10,walkLimitBot:16,
 sections:[{fixed:[{id:dummy,prefab:Foes/Dummy,x:30,y:12},{id:dummy,prefab:Foes/Dummy,x:42,y:15},
                   {id:dummy,prefab:Foes/Dummy,x:55,y:13}]}]}
]})";

// Plays one quest from the main menu to its completion for each weapon id and counts who struck
// and what killed. SetUp writes the foe template that the quest text names, so it must run before
// the quest starts. The test then boots the game machine, waits for the item factory, equips the
// weapon and only steps world frames while event listeners keep the counts.
class HeroWeaponsFightTest : public GameStatesTest, public ::testing::WithParamInterface<const char*> {
 public:
  void SetUp() override {
    GameStatesTest::SetUp();
    WriteAsset("Foes/Dummy", "{type:Enemy,id:dummy,glyph:d,hitpoints:12}");
  }
};

TEST_P(HeroWeaponsFightTest, TheHeroKillsTheSectionWithTheWeaponAlone) {
  const std::u16string weaponId = engine::Utf8ToUtf16(GetParam());
  engine::World& world = engine::World::Get();
  MakeQuests(WEAPON_FIELD);
  MakeMachine();
  world.Frame(1.0f / 60);  // the boot's first frame
  machine->SetState(State::MainMenu);

  ItemFactory* factory = ItemFactory::singleton();
  // Whichever of the two the boot has already made is used, so there is no second factory or
  // inventory. The factory loads its prefabs over several frames, and making an item has to wait
  // until it is done.
  if (!factory) factory = engine::Templates::Instantiate("Items/ItemFactory")->GetComponent<ItemFactory>();
  for (int frame = 0; frame < 1000 && !factory->HasLoadedAllPrefabs(); ++frame) world.Frame(1.0f / 60);
  ASSERT_TRUE(factory->HasLoadedAllPrefabs());
  Inventory* inventory = Inventory::singleton();
  if (!inventory) inventory = engine::Templates::Instantiate("Items/Inventory")->GetComponent<Inventory>();
  ASSERT_NE(inventory, nullptr);
  // A large stock of stones keeps the counter from running out. With no stones left the hero would
  // strike with its fists, and a second id would appear in attacksBy.
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 200);

  Hero& hero = *machine->hero;
  // The weapon used from here on is the one AddItem returns, as the kills are later matched by
  // this pointer. The cast gives null for an item that is not a weapon.
  auto* weapon = dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(weaponId), 1, false));
  ASSERT_NE(weapon, nullptr);
  hero.Equip(weapon);
  ASSERT_TRUE(hero.IsEquipped(weapon));

  std::map<std::u16string, int> attacksBy;
  int killsByWeapon = 0;
  int deaths = 0;
  auto attacks = Character::OnCharacterAttackEnded.SubscribeScoped([&](Character* a, Character*, Weapon* w) {
    if (a == &hero && w) ++attacksBy[w->id];
  });
  auto died =
      Character::OnCharacterDied.SubscribeScoped([&](Character* c, Character::DeathReason, const Damage* d) {
        if (!dynamic_cast<Enemy*>(c)) return;
        ++deaths;
        // A death may come without damage, and damage without a bullet, so both are checked. Such
        // a death still counts in deaths, which makes the two totals differ.
        const Bullet* bullet = d ? d->bullet.get() : nullptr;
        if (bullet && bullet->weapon() == weapon) ++killsByWeapon;
      });

  machine->HandleOnQuestSelected(Quest(u"weapon_field"));
  int frame = 0;
  // At 60 frames a second, 6000 frames are 100 seconds of game time. The loop ends early only when
  // the quest is complete and the quest screen has finished its transition, so the checks do not
  // look at a half-changed state.
  for (; frame < 6000; ++frame) {
    world.Frame(1.0f / 60);
    if (quests->HasCompleted(u"weapon_field") && machine->CurrentState() == State::QuestScreen &&
        !machine->isTransitioning) {
      break;
    }
  }
  EXPECT_EQ(ExceptionHandlingUI::errorCount, 0) << engine::Utf16ToUtf8(ExceptionHandlingUI::fullMessage);
  EXPECT_TRUE(quests->HasCompleted(u"weapon_field")) << "after " << frame << " frames";
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(killsByWeapon, 3);
  // The index operator adds a missing id with 0, which fails here; the size check below then shows
  // that no other weapon, punch or kick struck.
  EXPECT_GE(attacksBy[weaponId], 3);
  EXPECT_EQ(attacksBy.size(), 1u) << "no blow by hand";
  EXPECT_TRUE(hero.IsEquipped(weapon)) << "the weapon stays in hand after the run";
}

// The weapon id becomes the end of the test name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ShippedWeapons, HeroWeaponsFightTest,
                         ::testing::Values("sword", "shield", "bow", "great_axe", "stones"),
                         [](const ::testing::TestParamInfo<const char*>& weaponParam) {
                           return std::string(weaponParam.param);
                         });

}  // namespace
}  // namespace glyphrun::testing_states
