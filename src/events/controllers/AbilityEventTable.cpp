// The staff and wand tables, built from their one layout.
#include "events/controllers/AbilityEventTable.h"

#include <memory>

#include "events/BaseEventController2.h"
#include "events/controllers/ObjectiveTableTexts.h"
#include "events/objectives/AbilityObjectives.h"
#include "events/objectives/BoardObjectives.h"
#include "events/objectives/CraftingObjectives.h"
#include "events/objectives/DamageObjectives.h"
#include "events/objectives/DefeatObjectives.h"
#include "events/objectives/LocationRunObjectives.h"
#include "events/objectives/VisitObjectives.h"
#include "script/InvariantCase.h"

namespace glyphrun {

namespace {

using E = ItemData::Element;

// One element's share of the table. Build goes through the blocks by index, and that index also
// picks the extra row.
struct Block {
  E element;
  E foeType;  // the element of the foes the block's kill row asks for
};

// Fire, AEther, Ice, Poison, Vigor; each kill row asks for the foes its element counters.
constexpr Block BLOCKS[] = {{E::Fire, E::Ice}, {E::AEther, E::Fire}, {E::Ice, E::Poison}, {E::Poison, E::Vigor},
                            {E::Vigor, E::AEther}};

// Gives the lower-case form used inside item, ability and text ids, such as "fire" for Fire.
std::u16string Lower(E element) { return Runeweave::ToLowerInvariant(EnumToName(element)); }

}  // namespace

// Adds 35 objectives in a fixed order: the rune mutation row, then six rows for each of the five
// blocks, with one extra row after each of the first four. Staffs and wands share this layout and
// differ only in the ids and cosmetics their tables hold.
void AbilityEventTable::Build(BaseEventController2& c) const {
  c.AddObjective(std::make_unique<EventObjectiveMutateRunes>(64));
  // Does not depend on the element, so it is made once and shared by the five craft rows.
  const std::u16string craftTitle = ObjectiveTableTexts::WithElement(titlePatternId, u"tid_ui_max_stars");
  for (size_t b = 0; b < std::size(BLOCKS); ++b) {
    const std::u16string element = Lower(BLOCKS[b].element);
    // The parts are joined with no separator, so each prefix must bring its own trailing
    // underscore.
    const std::u16string itemId = itemPrefix + element;
    const std::u16string abilityId = abilityPrefix + element;
    const std::u16string itemName = namePrefix + element + u"_name";
    const std::u16string elementName = u"tid_element_" + element;
    // Keeps the enum's own spelling, unlike the text id below, which needs the lower-case form.
    const std::u16string foeType = EnumToName(BLOCKS[b].foeType);
    const std::u16string foeTypeName = u"tid_element_" + Lower(BLOCKS[b].foeType);

    c.AddObjective(std::make_unique<EventObjectiveCraftType>(10, itemId, itemName))
        .SetMaxPlays(1)
        .SetTitle(craftTitle)
        .SetInfo(dropsInfoId);
    c.AddObjective(std::make_unique<EventObjectiveElementDamage>(15000, BLOCKS[b].element, elementName)).SetPoints(2);
    c.AddObjective(std::make_unique<EventObjectiveAbilityActivate>(5, itemId, abilityId, itemName, true))
        .SkipCheckConditions()
        .SetTitle(u"tid_q_basic_wand_activate_title")
        .SetInfo(u"tid_q_basic_wand_activate_desc");
    c.AddObjective(std::make_unique<EventObjectiveRuneweaveAbility>(8, itemId, abilityId, itemName))
        .SetMaxPlays(1)
        .SkipCheckConditions();
    // This row uses the countered element, not the block's own: the Fire block asks for 90 Ice
    // foes, while its damage row above asks for Fire damage.
    c.AddObjective(std::make_unique<EventObjectiveDefeatFoeType>(90, foeType, foeTypeName, 1));
    c.AddObjective(std::make_unique<EventObjectiveItemClearLocation>(10, itemId, itemName)).SkipCheckConditions();

    // The extra row hangs on the block's position, not its element, so reordering BLOCKS would
    // move these rows to other elements. As it stands, Fire and Poison get the cosmetic boss rows,
    // AEther the daily, Ice the quest and Vigor none.
    switch (b) {
      case 0:
        c.AddObjective(std::make_unique<EventObjectiveDefeatBossWithCosmetic>(30, firstCosmetic)).SetMaxPlays(1);
        break;
      case 1:
        c.AddObjective(std::make_unique<EventObjectiveCompleteDaily>(1));
        break;
      case 2:
        c.AddObjective(std::make_unique<EventObjectiveCompleteQuest>(1, std::nullopt, std::nullopt));
        break;
      case 3:
        c.AddObjective(std::make_unique<EventObjectiveDefeatBossWithCosmetic>(30, secondCosmetic)).SetMaxPlays(1);
        break;
      default:
        break;
    }
  }
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The values are matched to the fields by position, so their order must follow the
// struct's declaration.
const AbilityEventTable& AbilityEventTable::Staffs() {
  static const AbilityEventTable table{u"socketed_staff_hidden_",       u"staff_",
                                       u"tid_item_staff_hidden_",       u"tid_item_12",
                                       u"tid_q_basic_staff_drops_desc", u"import Pets/CatBalloon",
                                       u"import Cosmetics/SillyGoose"};
  return table;
}

// Needs the same set of ids as the staff table, since Build reads both in the same way.
const AbilityEventTable& AbilityEventTable::Wands() {
  static const AbilityEventTable table{u"wand_hidden_",       u"wand_",
                                       u"tid_item_wand_hidden_",       u"tid_item_20",
                                       u"tid_q_basic_wand_drops_desc", u"import Hats/WitchHat",
                                       u"import Cosmetics/CultGroup"};
  return table;
}

}  // namespace glyphrun
