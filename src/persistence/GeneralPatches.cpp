// The progress patches, in release order.
#include "persistence/GeneralPatches.h"

#include <system_error>

#include "content/quests/CustomQuestsController.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/DateWrapper.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/Features.h"
#include "game/GameConfig.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveFolderMigration.h"
#include "persistence/progress/GoalController.h"
#include "render/sprites/IconLoader.h"
#include "render/sprites/MultilayerSprite.h"
#include "shop/LimitedTimeBundlesController.h"
#include "ui/SequentialPopupManager.h"
#include "ui/screens/books/FoeBookScreen.h"

namespace glyphrun {

namespace fs = std::filesystem;

namespace {

// Brings progress from an older release up to the present rules, and tidies the save folder around
// it. AfterProgressLoaded goes through the patches in release order; Older compares the release of
// the loaded progress with that of the patch, and further conditions look at the inventory,
// quests, bundles and events. The quest controller and the inventory must exist by then, or just
// the renaming of old copies is done. PreStorageLoad belongs before the load, since it can change
// which files the load finds. The two file passes log standard exceptions instead of passing them
// on, so a file error does not stop the game.
constexpr int32_t WINTER_MUGS = 12000;

// The comparison is strict: progress from 3.1.9 gets the 3.2.0 patch, progress from 3.2.0 itself
// does not.
bool Older(const Version& version) {
  return Features::PREV_VERSION < version;
}

bool Available(const QuestController& quests, std::u16string_view id) {
  return quests.IsAvailable(id);
}

void ClearFarmStats(std::u16string_view questId) {
  if (OfflineFarmController* farm = OfflineFarmController::singleton()) farm->ClearStatsForQuest(questId);
}

// Patch 16: the winter bundle for 12000 mugs, once its icon has arrived.
void GrantWinterBundle(Inventory& inventory) {
  // Looks at the first mug stack alone and does not add stacks up: 11999 mugs there grant nothing,
  // 12000 do.
  Item* mug = inventory.GetFirstItemWithId(u"mug");
  if (!mug || mug->count < WINTER_MUGS) return;
  LimitedTimeBundlesController& bundles = LimitedTimeBundlesController::singleton();
  const std::shared_ptr<ShopData::LimitedTimeBundle> bundle =
      bundles.GetSpecificBundle(u"winter_shop", u"bundle_exotic_winter");
  if (!bundle) return;
  const std::string iconPath = engine::Utf16ToUtf8(bundle->iconId.value_or(u""));
  // The callback may run after this function has returned. It therefore holds the bundle by shared
  // pointer and the path by copy, and asks for the inventory again instead of capturing the
  // reference.
  Utils::PreloadAsyncPrefab(iconPath, [bundle, iconPath](const engine::Template*) {
    Inventory* owner = Inventory::singleton();
    if (!owner) return;
    const std::u16string title =
        Te::xt(bundle->title) + u"\n[color=#565656]σ█ -" + ToText(WINTER_MUGS) + u"[/color]";
    AsciiSprite* icon = IconLoader::Singleton() ? IconLoader::Singleton()->GetSharedIcon(iconPath) : nullptr;
    if (icon) {
      icon->pivotX = 0;
      icon->pivotY = 0;
      // The extra layers of a layered icon carry their own vertical pivot, so they are reset along
      // with the icon; otherwise they would sit at a different height from it.
      if (auto* layered = dynamic_cast<MultilayerSprite*>(icon)) {
        for (const engine::Handle<AsciiSprite>& layer : layered->additionalLayers) {
          if (layer) layer->pivotY = 0;
        }
      }
    }
    if (SequentialPopupManager* popups = SequentialPopupManager::singleton())
      popups->ScheduleEventReward(title, icon);
    for (Item* item : bundle->GetItems().value_or(std::vector<Item*>{})) {
      if (item) owner->AddItem(item, item->count, true);
    }
    if (Item* mugs = owner->GetFirstItemWithId(u"mug")) owner->RemoveItem(mugs, WINTER_MUGS);
    // Marking the bundle complete makes the HasCompletedBundle test in AfterProgressLoaded fail
    // from now on, so the exchange is not offered again.
    LimitedTimeBundlesController::singleton().Complete(u"winter_shop", u"bundle_exotic_winter");
  });
}

// Patch 19: signed shiny stacks keep one each; the rest joins the unsigned stack.
void MergeSignedShinies(Inventory& inventory) {
  // Summed in 64 bits because several large stacks can exceed a 32-bit count. Signed stacks of 5
  // and 3 both drop to 1 and give 4 + 2 = 6, so an unsigned stack of 10 becomes 16.
  int64_t sum = 0;
  for (const engine::Handle<Item>& handle : inventory.GetAllItems()) {
    Item* item = handle.get();
    if (!item || item->id != u"shiny" || !item->isSigned() || item->count <= 1) continue;
    sum += item->count - 1;
    item->count = 1;
  }
  if (sum <= 0) return;
  // Whatever exceeds the largest 32-bit count is cut off here, and again where the amount is added
  // to an existing stack.
  const auto amount = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
  for (const engine::Handle<Item>& handle : inventory.GetAllItems()) {
    Item* item = handle.get();
    if (!item || item->id != u"shiny" || item->isSigned()) continue;
    item->count = static_cast<int32_t>(std::min<int64_t>(int64_t{item->count} + amount, INT32_MAX));
    return;
  }
  // Reached when no unsigned stack exists: a new level 1 item takes the whole amount.
  if (Item* shiny = ItemFactory::MakeItemWithLevel(u"shiny", 1)) inventory.AddItem(shiny, amount, true);
}

// Patch 21: items saved under the old id "throwing_blades" come back as "throwing_axe".
void RenameThrowingBlades(Inventory& inventory) {
  std::vector<std::u16string>& failed = inventory.itemDataWhichFailedToLoad;
  // Walks from the back, so erasing entry i does not move the entries still to be visited.
  for (size_t i = failed.size(); i-- > 0;) {
    // A copy, because the entry is erased from the list before its text is parsed.
    std::u16string entry = failed[i];
    constexpr std::u16string_view oldId = u"throwing_blades";
    if (entry.find(oldId) == std::u16string::npos) continue;
    // Searching on from the same position ends, because the new id does not contain the old one.
    for (size_t at = entry.find(oldId); at != std::u16string::npos; at = entry.find(oldId, at))
      entry.replace(at, oldId.size(), u"throwing_axe");
    failed.erase(failed.begin() + static_cast<std::ptrdiff_t>(i));
    Item* item = ItemFactory::MakeItem(u"throwing_axe");
    if (!item) continue;
    item->ParseData(entry);
    item->LoadAbilities();
    inventory.AddItem(item, item->count, false);
    Utils::LogWarning(u"Replaced unloaded item 'throwing_blades' with 'throwing_axe' due to item ID change.");
  }
}

// Matches anywhere in the id, so "sword_lv16" and "sword_lv160" are both stale while "sword_lv8"
// stays. A colon alone is enough to make an id stale.
bool IsStaleSeenGroupId(std::u16string_view id) {
  static constexpr std::u16string_view levels[] = {u"_lv16",  u"_lv32",   u"_lv64",   u"_lv128",  u"_lv256",
                                                   u"_lv512", u"_lv1024", u"_lv2048", u"_lv4096", u"_lv8192"};
  if (id.find(u':') != std::u16string_view::npos) return true;
  for (std::u16string_view level : levels) {
    if (id.find(level) != std::u16string_view::npos) return true;
  }
  return false;
}

}  // namespace

void GeneralPatches::AfterProgressLoaded() {
  QuestController* questsPtr = QuestController::singleton();
  Inventory* inventoryPtr = Inventory::singleton();
  // Without the two controllers (a bare test scene) only the file pass applies.
  if (questsPtr && inventoryPtr && Older({1, 6, 0}) && Inventory::HasItemById(u"moon_stone"))
    questsPtr->MakeAvailable(u"mutate");
  // Tests the previous app version, not the progress version the other patches use, and stands
  // before the null check because renaming files needs neither controller.
  if (Features::PREV_APP_VERSION < Version(2, 19, 2)) MigrateHistoricalBackupExtension();
  if (!questsPtr || !inventoryPtr) return;
  QuestController& quests = *questsPtr;
  Inventory& inventory = *inventoryPtr;
  const GameConfig* config = GameConfig::singleton();

  Item* ouroboros = inventory.GetFirstItemWithId(u"ouroboros_stone");
  // Reopens the water quest for progress that has the first stone but none of the three later
  // quests, which would otherwise have no way forward from "mutate".
  if (ouroboros && ouroboros->level <= 1 && Older({2, 17, 0}) && Available(quests, u"mutate") &&
      !Available(quests, u"prepare_paint") && !Available(quests, u"make_paintbrush") &&
      !Available(quests, u"upgrade_ouroboros")) {
    quests.MakeAvailable(u"fetch_water");
    quests.MarkAsUnseen(u"fetch_water");
    quests.MarkAsUnplayed(u"fetch_water");
  }
  if (ouroboros && ouroboros->level >= 3 && Older({2, 17, 3})) ouroboros->level = 2;
  if (Older({2, 21, 0})) ClearFarmStats(u"fungus_forest");
  if (Older({2, 22, 0})) ClearFarmStats(u"temple");
  if (Older({2, 23, 0})) ClearFarmStats(u"caustic_caves");
  if (Older({2, 24, 0})) ClearFarmStats(u"rocky_plateau");
  if (Older({3, 2, 0})) {
    // Multiplied in 64 bits and then capped: 500000000 crystals would give 2500000000, which is
    // stored as 2147483647.
    if (Item* crystals = inventory.GetFirstItemWithId(u"ki_crystal"))
      crystals->count = static_cast<int32_t>(std::min<int64_t>(int64_t{crystals->count} * 5, INT32_MAX));
  }
  if (Older({3, 8, 0})) ClearFarmStats(u"virovova_valley");
  if (Older({3, 11, 0})) GoalController::TryToUnlockWorkstationTask();
  if (Older({3, 16, 1})) {
    std::vector<std::u16string>& seen = inventory.groupIdsWeHaveSeen;
    // Backwards for the same reason as in RenameThrowingBlades: erasing shifts the later elements
    // down.
    for (size_t i = seen.size(); i-- > 0;) {
      if (IsStaleSeenGroupId(seen[i])) seen.erase(seen.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (Older({3, 32, 0})) {
    if (Item* belt = inventory.GetFirstItemWithId(u"utility_belt")) belt->SetHasInteracted(false);
  }
  CustomQuestsController* board = CustomQuestsController::singleton();
  if (Older({3, 67, 5}) && board) {
    board->RemoveQuest(u"epic_titanic_accord_event_end");
    board->GenerateEpic(nullptr);
  }
  if (Older({3, 68, 1}) && quests.GetStarDifficultyForQuest(u"rocky_plateau") > 1 &&
      quests.GetStarDifficultyForQuest(u"virovova_valley") > 2 &&
      quests.GetStarDifficultyForQuest(u"caustic_caves") > 2 && !Inventory::HasItemById(u"foe_book")) {
    if (Item* book = inventory.MakeReward(u"foe_book", 1, false)) inventory.AddItem(book, 1, true);
    FoeBookScreen::ScheduleShowPresentIntro();
  }
  LimitedTimeBundlesController& bundles = LimitedTimeBundlesController::singleton();
  if (Older({4, 9, 0}) && bundles.HasCompletedBundle(u"bundle_secret_stash") &&
      !bundles.HasCompletedBundle(u"bundle_exotic_winter")) {
    GrantWinterBundle(inventory);
  }
  if (Older({4, 14, 4}) && bundles.HasCompletedBundle(u"bundle_nature_grace"))
    bundles.PatchReplaceCompletedBundle(u"bundle_party", u"bundle_party_spring");
  const EventController* events = EventController::instance();
  // The year is part of the test, so old progress first loaded in another year does not have its
  // Halloween bundles reset.
  if (DateWrapper::Now().Year() == 2025 && Older({4, 24, 0}) && events &&
      events->IsEventActiveAndStarted(u"halloween") && !Inventory::HasItemById(u"lollipop_wand")) {
    bundles.ResetEventBundles(u"halloween_shop");
    bundles.canUnlockNextSuperBundle = true;
  }
  if (Older({4, 25, 1})) MergeSignedShinies(inventory);
  // GameSave::Save refuses to save a Tidemark game without this flag. Older progress that already
  // has quests must get it here, or its saves would be turned down as too early.
  if (Older({4, 28, 0}) && !quests.AvailableQuests().empty()) ProgressFlags::SetFlag(u"show_locations", true);
  if (Older({4, 29, 0})) RenameThrowingBlades(inventory);
  if (Older({4, 29, 5})) {
    if (Inventory::HasItemById(u"utility_belt") && !ProgressFlags::GetFlag(u"utility_belt")) {
      ProgressFlags::SetFlag(u"utility_belt", true);
      Utils::LogWarning(u"Set progress flag for Utility Belt");
    }
    if (config && config->IsTidemark() && quests.IsAvailable(u"craft_goal_book")) {
      quests.MakeUnavailable(u"craft_goal_book");
      Utils::LogWarning(u"Purged 'craft_goal_book' quest task");
    }
  }
  if (Older({4, 31, 3}) && board) {
    for (const CustomQuestsController::InstancePtr& quest : board->activeQuests) {
      if (!quest || quest->customQuestId != u"quest_tidem_rnd_1") continue;
      board->AbandonQuest(quest);
      board->CreateQuest(board->GetQuestDefinitionById(u"quest_tidem_rnd_1"), true);
      // Leaves the loop at once: abandoning and creating a quest can change the list being walked,
      // so its iterators must not be used again.
      break;
    }
  }
  if (Older({4, 32, 4})) {
    if (Inventory::HasItemById(u"fissure_stone") && !quests.IsAvailable(u"break_apart_items") &&
        !quests.IsAvailable(u"upgrade_fissure_stone")) {
      quests.TryToUnlock(u"break_apart_items");
    }
    if (quests.HasCompletedAtDifficulty(u"laboratory", 3) && !quests.IsAvailable(u"ruzavadoriz_faire"))
      ProgressFlags::SetFlag(u"faire_unlock_pending", true);
  }
}

void GeneralPatches::MigrateHistoricalBackupExtension() {
  // The cast also gives null when no storage has been made or when it is the cloud one, and the
  // pass then does nothing.
  auto* store = dynamic_cast<DesktopFileStorage*>(SaveFiles::singleton().storage.get());
  if (!store) return;
  try {
    const fs::path folder = engine::Utf16ToUtf8(store->GetStoragePath());
    // The names are collected before a file is touched, because changing a folder during its
    // iteration leaves it unspecified which entries the iterator still reports.
    std::vector<fs::path> old;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("historical_") && entry.path().extension() == ".txt") old.push_back(entry.path());
    }
    for (const fs::path& file : old) {
      // "historical_3.txt" becomes "historical_3.txt.backup". The extension is then ".backup", so
      // a later pass does not pick the file up again.
      const fs::path renamed = file.string() + ".backup";
      if (fs::exists(renamed)) {
        Utils::Log("Deleting \"" + file.string() + "\"");
        fs::remove(file);
      } else {
        Utils::Log("Moving \"" + file.string() + "\" to \"" + renamed.string() + "\"");
        fs::rename(file, renamed);
      }
    }
  } catch (const std::exception& e) {
    Utils::LogError(std::string("Renaming the historical save copies failed: ") + e.what());
  }
}

void GeneralPatches::PreStorageLoad(AStorage& storage) {
  if (dynamic_cast<DesktopFileStorage*>(&storage) == nullptr) return;
  try {
    SaveFolderMigration migration;
    if (migration.IsMigrationRequired()) migration.Perform();
  } catch (const std::exception& e) {
    // Loading goes on after a failure, with whatever the folder holds at that point.
    Utils::LogError(std::string("The save folder migration failed: ") + e.what());
  }
}

}  // namespace glyphrun
