/*
 * Applies special cases for particular quest and item ids when quest data or progress has loaded,
 * when a quest starts or completes, when an item is added, and on tics. The functions keep no
 * state of their own: they read and change the quest, the inventory, the resources and the
 * progress flags. Completing a quest also runs the star stone check, which may open the next step
 * of its upgrade. The quest controller and the inventory may be absent, in which case the steps
 * that need them are skipped.
 */
#include "content/QuestExceptions.h"

#include <array>
#include <string>

#include "actors/ActorRun.h"
#include "content/quests/CustomQuestsController.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"

namespace glyphrun {

namespace {

// For quests that have to look new again; rocky_plateau below loses its played mark alone and so
// does not come through here.
void MarkUnseenAndUnplayed(QuestController& quests, std::u16string_view id) {
  quests.MarkAsUnseen(id);
  quests.MarkAsUnplayed(id);
}

// The belt's outro shows the belt drawn above its text.
void DrawBeltIntoOutro(Data::Quest& quest) {
  // The text is replaced, not extended, so running this both after loading and at the start still
  // draws one belt.
  if (quest.id != u"utility_belt") return;
  if (!quest.outro) quest.outro.emplace();
  quest.outro->line1 =
      std::u16string(u" ┬    <)\n=╪═[]═╪=\n Ü    ' \n\n") + Te::xt(u"tid_workstation_24b", false);
}

// At least `floor` of a resource.
void RaiseTo(Data::Resource resource, int64_t floor) {
  InventoryResources& store = InventoryResources::singleton();
  const int64_t held = store.GetResourceOfType(resource);
  // Only the shortfall is added: holding 5 with a floor of 8 adds 3, and holding 8 or more adds
  // nothing, so the player never loses any.
  if (held < floor) store.AddResourceOfType(resource, floor - held);
}

void ReplaceAndMarkSeen(Inventory& inventory, std::u16string_view from) {
  if (Item* sword = inventory.ReplaceItem(from, u"sword")) sword->SetHasInteracted(true);
}

// While any of these is available, no star stone step is opened. The upgrade itself is listed, so
// one already on offer is not offered again. Keep the size in step with the list: a larger size
// would leave empty ids at the end.
constexpr std::array<std::u16string_view, 13> STAR_STONE_BLOCKERS = {
    u"fetch_water_cyan",    u"fetch_water_yellow",  u"fetch_water_green",  u"fetch_water_blue",
    u"fetch_water_red",     u"fetch_water_rainbow", u"prepare_paint_cyan", u"prepare_paint_yellow",
    u"prepare_paint_green", u"prepare_paint_blue",  u"prepare_paint_red",  u"prepare_paint_rainbow",
    u"upgrade_star_stone"};

}  // namespace

void QuestExceptions::AfterQuestDataLoaded(Data::Quest& quest) {
  DrawBeltIntoOutro(quest);
}

void QuestExceptions::HandleQuestStarting(Data::Quest& quest) {
  DrawBeltIntoOutro(quest);
}

void QuestExceptions::AfterProgressLoaded() {
  QuestController* quests = QuestController::singleton();
  if (!quests) return;
  // Progress that has the workstation upgrade but not the belt gets the belt quest offered again.
  if (quests->HasCompleted(u"upgrade_workstation_3") && !quests->HasCompleted(u"utility_belt")) {
    quests->MakeAvailable(u"utility_belt");
  }
  // When both bridge quests are on offer, cross_bridge wins.
  if (quests->IsAvailable(u"cross_bridge") && quests->IsAvailable(u"broken_bridge")) {
    quests->MakeUnavailable(u"broken_bridge");
  }
  quests->LimitStarDifficultiesForAllQuests();
  const CustomQuestsController* board = CustomQuestsController::singleton();
  // Without a board only this step is skipped; the courtyard rules below still run.
  if (board && board->IsEpicCompleted(u"epic_a_wholesome_endeavor") &&
      !ProgressFlags::GetFlag(u"lab_unlocked")) {
    MarkUnseenAndUnplayed(*quests, u"moonblossom_library");
  }
  // Applies only between the two flags; once the reunion is done this rule leaves the courtyard
  // alone.
  if (ProgressFlags::GetFlag(u"dunb_intro_done") && !ProgressFlags::GetFlag(u"courtyard_reunion_done")) {
    MarkUnseenAndUnplayed(*quests, u"leuce_courtyard");
  }
  if (ProgressFlags::GetFlag(u"faire_unlock_pending") && !quests->IsAvailable(u"ruzavadoriz_faire")) {
    MarkUnseenAndUnplayed(*quests, u"leuce_courtyard");
  }
}

void QuestExceptions::AfterQuestCompleted(const Data::Quest& quest) {
  // Placed ahead of the branches because several of them return early, and the check has to run
  // for those quests too.
  TryMakeAvailableUpgradeStarStone();
  QuestController* quests = QuestController::singleton();
  const std::u16string id = quest.id.value_or(u"");
  const int32_t stars = quests ? quests->GetStarDifficultyForQuest(id) : 0;
  if (quests && ProgressFlags::GetFlag(u"faire_unlock_pending") &&
      !ProgressFlags::GetFlag(u"faire_unlocked")) {
    MarkUnseenAndUnplayed(*quests, u"leuce_courtyard");
  }
  Inventory* inventory = Inventory::singleton();
  if (id == u"build_workstation") {
    // Tops the stores up to 8 and does not grant 8 on top of what is held.
    RaiseTo(Data::Resource::Stone, 8);
    RaiseTo(Data::Resource::Wood, 8);
    ActorRun::UpdateNavBarForProgressFlags();
  } else if (id == u"prospect_cliff" || id == u"craft_sword" || id == u"craft_shovel") {
    ActorRun::UpdateNavBarForProgressFlags();
  } else if (id == u"clean_sword") {
    if (inventory) ReplaceAndMarkSeen(*inventory, u"dirty_sword");
  } else if (id == u"polish_sword") {
    if (inventory) ReplaceAndMarkSeen(*inventory, u"rusty_sword");
  } else if (id == u"craft_anvil") {
    if (!inventory) return;
    // Takes one of each piece, passing over a piece that is not there; the refresh comes after, so
    // it sees the inventory without them.
    for (const char16_t* piece : {u"metal_piece_1", u"metal_piece_2", u"metal_piece_3"}) {
      if (Item* item = inventory->GetFirstItemWithId(piece)) inventory->RemoveItem(item, 1);
    }
    ActorRun::RefreshItemScreen();
  } else if (id == u"rocky_plateau") {
    // Only a star difficulty of exactly 3 clears the played mark; 2 or 4 leaves it.
    if (quests && stars == 3) quests->MarkAsUnplayed(id);
  } else if (id == u"craft_foe_book") {
    if (!inventory) return;
    Item* book = inventory->MakeReward(u"foe_book", 1, false);
    // Without a book the parchments stay, so nothing the player gathered is lost.
    if (!book) {
      Utils::LogError(u"Could not make the foe book for craft_foe_book.");
      return;
    }
    // The book is in the inventory before its intro is scheduled, and the parchments go last, as a
    // whole stack. An unset hook just means no intro.
    inventory->AddItem(book, 1, true);
    if (scheduleFoeBookIntro) scheduleFoeBookIntro();
    if (Item* parchment = inventory->GetFirstItemWithId(u"parchment"))
      inventory->RemoveItem(parchment, parchment->count);
  } else if (id == u"craft_goal_book") {
    if (!inventory) return;
    Item* book = inventory->MakeReward(u"goal_book", 1, false);
    if (!book) {
      Utils::LogError(u"Could not make the goal book for craft_goal_book.");
      return;
    }
    inventory->AddItem(book, 1, true);
    if (scheduleGoalBookCover) scheduleGoalBookCover();
  } else if (id == u"waterfall") {
    // Down the falls stands in for the valley's own end, whose completion these rows require.
    if (!quests) return;
    // These tests leave an available quest untouched and keep a completed prospect_cliff from
    // being offered again.
    if (!quests->IsAvailable(u"caustic_caves")) quests->MakeAvailable(u"caustic_caves");
    if (!quests->HasCompleted(u"prospect_cliff") && !quests->IsAvailable(u"prospect_cliff")) {
      quests->MakeAvailable(u"prospect_cliff");
    }
  } else if (id == u"utility_belt") {
    // Unlike the swords, which are marked as handled, the belt is left marked as not yet
    // interacted with.
    if (Item* belt = inventory ? inventory->GetFirstItemWithId(u"utility_belt") : nullptr)
      belt->SetHasInteracted(false);
  }
}

void QuestExceptions::TryMakeAvailableUpgradeStarStone() {
  const Inventory* inventory = Inventory::singleton();
  QuestController* quests = QuestController::singleton();
  if (!inventory || !quests) return;
  const Item* star = inventory->GetFirstItemWithId(u"star_stone");
  const Item* ouroboros = inventory->GetFirstItemWithId(u"ouroboros_stone");
  // The star stone must be at level 3 or below and the ouroboros stone at level 2 or above; a
  // missing stone ends the check.
  if (!star || star->level > 3 || !ouroboros || ouroboros->level < 2) return;
  if (!quests->HasAspiringStarDifficulties()) return;
  for (std::u16string_view blocker : STAR_STONE_BLOCKERS) {
    if (quests->IsAvailable(blocker)) return;
  }
  // Level 1 needs two available quests at star difficulty 5 or more and opens the upgrade
  // directly. Levels 2 and 3 need one quest, at 10 or 15, and open a water quest instead.
  switch (star->level) {
    case 1:
      MakeAvailableUpgradeStarStoneIfQuests(2, 5, u"upgrade_star_stone");
      break;
    case 2:
      MakeAvailableUpgradeStarStoneIfQuests(1, 10, u"fetch_water_yellow");
      break;
    case 3:
      MakeAvailableUpgradeStarStoneIfQuests(1, 15, u"fetch_water_green");
      break;
    default:
      break;
  }
}

void QuestExceptions::MakeAvailableUpgradeStarStoneIfQuests(int32_t questCount, int32_t minStarDifficulty,
                                                            std::u16string_view workstationQuestId) {
  QuestController* quests = QuestController::singleton();
  if (!quests) return;
  int32_t needed = questCount;
  for (const auto& quest : quests->AvailableQuests()) {
    if (!quest || quests->GetStarDifficultyForQuest(quest->id.value_or(u"")) < minStarDifficulty) continue;
    // Asked for two at 5 or more, with difficulties 6, 3 and 5 the count goes from 2 to 1, skips
    // the 3 and reaches 0 at the last. The return must follow MakeAvailable directly, since that
    // call may change the list being walked.
    if (--needed == 0) {
      quests->MakeAvailable(workstationQuestId);
      return;
    }
  }
  // By now the count holds what is still missing: two asked and one found reports 1.
  Utils::LogWarning(u"Tried to make Star Stone available to upgrade, but needs " + ToText(needed) +
                    u" more maxed quest");
}

void QuestExceptions::AfterItemAdded(const Item& item) {
  if (item.id == u"utility_belt") ProgressFlags::SetFlag(u"utility_belt", true);
  // The star stone ends the caves' run before their completion, so what follows the caves
  // opens with the stone itself (each by its own unlock rules).
  if (item.id == u"star_stone") {
    if (QuestController* quests = QuestController::singleton()) {
      for (const std::u16string_view id : {u"fungus_forest", u"mushroom_shop", u"automate"}) {
        // An id without a quest at difficulty 0 is passed over, so the unlock is asked only for
        // quests that exist.
        if (quests->HasQuestByIdAndDifficulty(id, 0)) quests->TryToUnlock(id);
      }
    }
    return;
  }
  // The bowl may be shaped before the forest gives the stone; the paint's first step then
  // waits for the stone.
  if (item.id == u"ouroboros_stone") {
    QuestController* quests = QuestController::singleton();
    if (quests && quests->HasQuestByIdAndDifficulty(u"fetch_water", 0)) quests->TryToUnlock(u"fetch_water");
    return;
  }
  if (item.id != u"metal_piece_1" && item.id != u"metal_piece_2" && item.id != u"metal_piece_3") return;
  QuestController* quests = QuestController::singleton();
  // Once the hammer quest is completed, gaining a piece again does not reopen it.
  if (!quests || quests->HasCompleted(u"craft_anvil_hammer")) return;
  // The pieces may come in any order: each arrival checks all three, and the one that completes
  // the set opens the quest. This relies on the new piece already being in the inventory.
  if (Inventory::HasItemById(u"metal_piece_1") && Inventory::HasItemById(u"metal_piece_2") &&
      Inventory::HasItemById(u"metal_piece_3")) {
    quests->MakeAvailable(u"craft_anvil_hammer");
  }
}

void QuestExceptions::UpdateTic(Data::Quest& quest) {
  if (quest.id != u"dig_cave" || !quest.timeProgress) return;
  // Whole seconds are compared: going from 1990 to 2010 milliseconds passes from 1 to 2 and pays 2
  // stone, 2010 to 2050 pays nothing, and 1900 to 4100 still pays 2 once.
  Data::TimeProgress& time = *quest.timeProgress;
  // Once a tic whatever the seconds jumped.
  if (time.elapsedMilliseconds / 1000 > time.prevElapsedMilliseconds / 1000) {
    InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 2);
  }
  // Stored on every tic of the dig; a stale value would pay for the same second again on the next
  // tic.
  time.prevElapsedMilliseconds = time.elapsedMilliseconds;
}

}  // namespace glyphrun
