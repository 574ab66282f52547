// The double boss, epic-quest, equipment and high-difficulty events on the shipped assets through
// the shipped start-up: their tables read in English, every foe, item, chest, location, quest
// and cosmetic module they name is shipped, the blade's epilogue and the anniversary's book.
#include <string>
#include <utility>
#include <vector>

#include "actors/Enemy.h"
#include "app/ShippedGameHarness.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "events/EventHooks.h"
#include "events/controllers/Anniversary2024EventController.h"
#include "events/controllers/BladeOfGodReheatController.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {
namespace {

// These tests start the shipped game and hold the event controllers' tables against its texts and
// assets. Boot has to come first in a test, since Controller reads the registry that the start-up
// makes. The first test walks the objectives of the events listed here, the second looks up ids
// written out in its own lists, and the third drives two controllers by hand. Errors gathered by
// the harness are checked last, so a problem that was merely logged fails the test as well.
const char16_t* const EVENTS[] = {u"bolesh_2x",   u"guardian_2x",     u"nagaraja_2x", u"xyloalgia_2x",
                                  u"BFG_reheat",  u"mask_reheat",     u"hoh",         u"anniversary2024",
                                  u"burnout",     u"crossbonanza",    u"crusader",    u"towering",
                                  u"green_part1", u"green_part2"};

class ShippedEventTablesTest : public ShippedGameHarness {
 protected:
  // Absent text passes. Present text is translated first and then searched, so an id left inside a
  // longer sentence is caught too. Empty text also passes, so callers that need a text check for
  // emptiness themselves.
  static bool ShowsNoId(const std::optional<std::u16string>& text) {
    return !text || EventObjectiveBase::TranslateIfTID(*text).find(u"tid_") == std::u16string::npos;
  }
  // Returns nothing because ASSERT_TRUE can stand only in a void function.
  void Boot() {
    ASSERT_TRUE(RunUntil(
        [] {
          // The item factory may not exist yet in the first frames, so its pointer is tested
          // before it is asked about the prefabs.
          const ItemFactory* items = ItemFactory::singleton();
          return EventController::instance() != nullptr && items && items->HasLoadedAllPrefabs();
        },
        900));
  }
  // Throws rather than asserts because it returns a reference; googletest reports the exception as
  // a failure of the running test. Call Boot first, as the registry is dereferenced unchecked.
  BaseEventController2& Controller(std::u16string_view id) {
    BaseEventController2* c = EventController::instance()->GetEventController(id);
    if (!c) throw std::logic_error("no controller");
    return *c;
  }
};

TEST_F(ShippedEventTablesTest, TheTablesReadInEnglishWithTheirNotesAndRestrictions) {
  Boot();
  for (const char16_t* event : EVENTS) {
    for (const auto& o : Controller(event).objectives.allObjectives) {
      const std::string name = engine::Utf16ToUtf8(event) + " " + engine::Utf16ToUtf8(o->id);
      // ShowsNoId accepts an empty string, so a missing description has to be caught here.
      EXPECT_FALSE(o->description.empty()) << name;
      EXPECT_TRUE(ShowsNoId(o->description)) << name << ": " << engine::Utf16ToUtf8(o->description);
      EXPECT_TRUE(ShowsNoId(o->titleTid)) << name;
      EXPECT_TRUE(ShowsNoId(o->extraInfo)) << name << ": " << engine::Utf16ToUtf8(o->extraInfo.value_or(u""));
    }
  }
  // Keyed by objective id. Looking up with at() throws on a missing row instead of adding an empty
  // one.
  const auto& towering = Controller(u"towering").objectives.dictObjectives;
  // The row names its invader one way and its note another.
  EXPECT_EQ(towering.at(u"kill_invading_foe")->description, u"Defeat Big Slave Master");
  // The whole note is compared, colour markup included, so a change of wording in the shared
  // sentence shows up here.
  EXPECT_EQ(*towering.at(u"kill_invading_foe")->extraInfo,
            u"While this is active, [color=#00ffff]Invading Foe[/color]: Slave Driver invades sections that hold "
            u"foes. (No run times are recorded meanwhile.)");
  const auto& cross = Controller(u"crossbonanza").objectives.dictObjectives;
  EXPECT_NE(cross.at(u"pierce_foes")->description.find(u"Stone Crossbow"), std::u16string::npos)
      << engine::Utf16ToUtf8(cross.at(u"pierce_foes")->description);
  // The plus signs are part of the row's key.
  EXPECT_NE(cross.at(u"element_dmg_specific_weapon+++")->description.find(u"Crossbow"), std::u16string::npos);

  EXPECT_EQ(Controller(u"mask_reheat").GetRestrictionText(), u"To get started, finish The Initiate on the quest board.");
  EXPECT_EQ(Controller(u"hoh").GetRestrictionText(), u"To get started, finish Head Over Heels on the quest board.");
  EXPECT_EQ(Controller(u"green_part1").GetRestrictionText(),
            u"A high-difficulty event.\nNeeds a Star Stone of level 4 or more.");
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedEventTablesTest, EveryIdTheTablesNameIsShipped) {
  Boot();
  // Each foe by a template that makes it; the invaders at the paths their rows give.
  const std::vector<std::pair<const char16_t*, const char*>> foes = {
      {u"spider_boss", "Enemies/Bosses/spider_boss"},
      {u"scorpion", "Quests/CausticCaves/Enemies/Scorpion"},
      {u"cool_bat", "Quests/CausticCaves/Boss/CoolBat"},
      {u"small_spider", "Quests/CausticCaves/Enemies/SmallSpider"},
      {u"spider_eggs", "Enemies/Events/spider_eggs"},
      {u"bronze_guardian", "Enemies/Bosses/bronze_guardian"},
      {u"big_slave_master", "Quests/BronzeMine/Enemies/BigSlaveMaster"},
      {u"bomb_cart", "Enemies/Events/bomb_cart"},
      {u"nagaraja", "Enemies/Bosses/nagaraja"},
      {u"flying_serpent", "Quests/Temple/Enemies/FlyingSerpent"},
      {u"ground_serpent", "Quests/Temple/Enemies/GroundSerpent"},
      {u"acronian_cultist", "Enemies/acronian_cultist"},
      {u"acronian_scout", "Enemies/acronian_scout"},
      {u"tree_boss", "Enemies/Events/tree_boss"},
      {u"flesh_scarab", "Enemies/Events/flesh_scarab"},
      {u"wasp_nest", "Enemies/Events/wasp_nest"},
      {u"huge_mosquito", "Quests/VirovovaValley/Enemies/HugeMosquito"},
      {u"snail", "Enemies/Events/snail"},
      {u"large_ghost", "Quests/UndeadCrypt/Enemies/LargeGhost"},
      {u"ghost_tomb", "Quests/UndeadCrypt/Enemies/GhostTomb"},
      {u"big_tomb", "Quests/UndeadCrypt/Boss/YellowBigTomb"},
      {u"skeleton_boss", "Enemies/Bosses/skeleton_boss"},
      {u"ice_elemental", "Quests/IcyRidge/Enemies/CyanIceElemental"},
      {u"ice_pillar", "Quests/IcyRidge/Enemies/CyanIcePillar"},
      {u"giant_ice_elemental", "Enemies/Bosses/giant_ice_elemental"},
      {u"yeti", "Enemies/Bosses/yeti"},
      {u"mushroom_boss", "Enemies/Bosses/mushroom_boss"},
      {u"fluff", "Enemies/Events/fluff"},
      {u"dysangelos", "Enemies/Bosses/dysangelos_bearer"},
  };
  // Each foe is really made from its template, since its id, name and tags can be read only from
  // the component.
  for (const auto& [id, path] : foes) {
    engine::GameObject* made = Utils::InstantiatePrefab(path);
    ASSERT_NE(made, nullptr) << path;
    const Enemy* foe = made->GetComponent<Enemy>();
    ASSERT_NE(foe, nullptr) << path;
    // A substring is enough: the template YellowBigTomb passes with any id that contains big_tomb.
    EXPECT_NE(foe->id.find(id), std::u16string::npos) << path;
    EXPECT_TRUE(ShowsNoId(foe->displayName)) << path;
    // Templates under Quests/ must not carry the boss tag, even those from a Boss folder such as
    // Quests/CausticCaves/Boss/CoolBat. Those under Enemies/ are not held to this.
    if (std::string_view(path).starts_with("Quests/")) {
      EXPECT_FALSE(foe->HasTag(u"boss")) << path;
    }
    // Removed at once, so that no foe made here is still in the world when the new game starts
    // below.
    engine::World::Get().Destroy(made);
  }
  for (const char16_t* item :
       {u"quarterstaff", u"skeleton_arm", u"heavy_hammer", u"hammer", u"compound_shield", u"cult_mask", u"blade_of_god",
        u"grappling_hook", u"fire_talisman", u"crossbow", u"heavy_crossbow", u"repeating_crossbow",
        u"socketed_crossbow", u"shield", u"crusader_shield", u"tower_shield", u"dashing_shield", u"bashing_shield",
        u"hatchet_lv1", u"bardiche", u"xp_stone", u"xi_stone", u"fissure_stone", u"ouroboros_stone", u"foe_book",
        u"skullnata", u"treasure_3", u"treasure_4"}) {
    EXPECT_TRUE(ItemFactory::HasPrefab(item)) << engine::Utf16ToUtf8(item);
  }
  // Checks that the file is there without reading it: temple becomes Quests/Locations/temple.txt.
  for (const char* location : {"caustic_caves", "bronze_mine", "temple", "virovova_valley", "cross_bridge", "waterfall",
                               "fungus_forest", "icy_ridge", "undead_crypt"}) {
    EXPECT_TRUE(engine::Assets::Exists(std::string("Quests/Locations/") + location + ".txt")) << location;
  }
  for (const char* module :
       {"Pets/Spider", "Hats/Helmet", "Pets/TarPusher", "Cosmetics/Knight", "Pets/Dragon", "Pets/Skully", "Hats/Skully",
        "Pets/Cranius", "Cosmetics/CultGroup", "Games/WhackaMole", "Cosmetics/ConfettiHead", "Cosmetics/CaveParty",
        "Pets/Fly", "Weapons/AR", "Cosmetics/PetSun", "Hats/IroncladMask"}) {
    EXPECT_TRUE(engine::Assets::Exists(std::string("Runeweave/") + module + ".txt")) << module;
  }
  // The quest board is fetched after the new game has started, and the definitions are asked of
  // that board.
  StartANewGame();
  const CustomQuestsController* board = CustomQuestsController::singleton();
  ASSERT_NE(board, nullptr);
  for (const char16_t* quest : {u"epic_initiate", u"epic_burnout", u"epic_tidemark", u"epic_cauldron_collective",
                                u"epic_titanic_accord", u"epic_titanic_accord_event_end", u"epic_roof_overhead",
                                u"epic_croaked", u"epic_wild_ride", u"epic_head_over_heels"}) {
    EXPECT_NE(board->GetQuestDefinitionById(quest), nullptr) << engine::Utf16ToUtf8(quest);
  }
  // A few more frames let errors logged by later updates reach the list before it is checked.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedEventTablesTest, TheEpilogueQuestIsBuiltOnceAndTheFoeBookGivenOnce) {
  Boot();
  StartANewGame();
  CustomQuestsController* board = CustomQuestsController::singleton();
  ASSERT_NE(board, nullptr);
  auto& blade = static_cast<BladeOfGodReheatController&>(Controller(u"BFG_reheat"));
  // Compared as a difference, so quests already counted do not matter: from 7, the two calls must
  // lead to 8, not 9.
  const int32_t before = board->questCounter;
  // Called twice with no frame between, so the second call comes before the test has waited for
  // the quest to load.
  blade.ShowEpilogue();
  blade.ShowEpilogue();
  EXPECT_EQ(board->questCounter, before + 1);
  ASSERT_TRUE(RunUntil([&] { return !board->IsQuestLoading(blade.epilogueQuestDef); }, 600));
  EXPECT_TRUE(blade.IsEpilogueReady()) << "built, and still ready";

  // The hook is replaced by a counter, which shows how often the controller asks for the present.
  int presents = 0;
  EventHooks::scheduleFoeBookPresent = [&] { ++presents; };
  // Without this precondition, finding the book after Activated would prove nothing.
  ASSERT_FALSE(Inventory::HasItemById(u"foe_book"));
  BaseEventController2& anniversary = Controller(u"anniversary2024");
  anniversary.Activated();
  EXPECT_TRUE(Inventory::HasItemById(u"foe_book"));
  // The second activation must add neither a present nor a book: the counter and the item's count
  // both stay at 1.
  anniversary.Activated();
  EXPECT_EQ(presents, 1);
  const Item* book = Inventory::singleton()->GetFirstItemWithId(u"foe_book");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->count, 1);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
