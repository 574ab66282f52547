// The shipped road to the anvil and a fusion on it from the menus: the workstation built, its
// three metal parts make the anvil, the cliff's cleaned sword is a second sword, and the two
// swords fused in the anvil make the improved sword, kept by the next start; and an enchanted
// sword rerolled there. The road once more, saved, to the game binary in headless runs of
// seed 3: a sword equipped from the Items tab, the valley won with it, then the anvil.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/ShippedGameHarness.h"
#include "engine/BuildPaths.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/records/Quest.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "render/grid/GlyphMap.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/MoneyUI.h"
#include "ui/PlusMinusButtons.h"
#include "ui/screens/QuestRow.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/AnvilMakeAnotherDialog.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/workstations/LostBoostIngredientsDialog.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {
namespace {

using AS = AnvilScreen::State;

class ShippedAnvilTest : public ShippedGameHarness {
 protected:
  void SetUp() override {
    options.seed = 3;
    ShippedGameHarness::SetUp();
  }
  std::string Rows(int from, int to, int fromColumn = 0) {
    std::string out;
    for (int y = from; y <= to; ++y) {
      std::u16string row;
      for (int x = fromColumn; x < grid().width; ++x) {
        const AsciiCellProcedural& c = *grid().GetCell(x, y);
        row += c.unicodeValue != 0 ? c.unicodeValue : SpecialSymbols::ReverseMap(c.GetValue());
      }
      std::string line = engine::Utf16ToUtf8(row);
      line.erase(line.find_last_not_of(' ') + 1);
      out += line + "\n";
    }
    return out;
  }
  // Compares with tests/app/golden/<name>.txt; GLYPHRUN_UPDATE_GOLDEN=1 writes it instead.
  void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string file =
        std::string(engine::build_paths::ASSET_DIR) + "/../tests/app/golden/" + name + ".txt";
    if (const char* update = std::getenv("GLYPHRUN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      std::ofstream(file, std::ios::binary) << text;
      return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << file;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(text, expected.str()) << name;
  }
  // Over, down, held, up, as a player's tap.
  void Tap(int x, int y) {
    Pointer(x, y, -1);
    Pointer(x, y, 1);
    for (int i = 0; i < 12; ++i) Pointer(x, y, -1);
    Pointer(x, y, 0);
    Pointer(x, y, -1);
    Pointer(x, y, -1);
  }
  WorkstationScreen& list() { return *machine().workstationScreen; }
  AnvilScreen& anvil() { return *list().anvilScreen; }
};

TEST_F(ShippedAnvilTest, TwoSwordsFusedOnTheAnvilFromTheMenus) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  QuestController* quests = QuestController::singleton();
  // The road's tasks end as their timers do.
  const auto finish = [&](std::u16string_view id) {
    ASSERT_TRUE(quests->IsAvailable(id)) << engine::Utf16ToUtf8(id);
    machine().CompleteQuest(quests->GetQuestById(id), false);
    ASSERT_TRUE(RunUntil(
        [this] {
          return !machine().isTransitioning && (BackOnATab() || state() == State::WorkstationScreen);
        },
        600));
  };
  GiveAndEquip(u"sword");
  ASSERT_EQ(Play(u"virovova_valley"), "completed");
  EXPECT_FALSE(ProgressFlags::GetFlag(u"show_workstation")) << "the valley leaves the tab to the workstation";
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 3);
  finish(u"build_workstation");
  EXPECT_TRUE(ProgressFlags::GetFlag(u"show_workstation"));
  finish(u"dig_cave");
  EXPECT_FALSE(quests->IsAvailableWorkstation(u"anvil")) << "the anvil is made first";
  // The two other parts, as the plateau's boulder and the caves' end give them.
  for (const char16_t* id : {u"metal_piece_2", u"metal_piece_3"})
    Inventory::singleton()->AddItem(ItemFactory::MakeItem(id), 1, false);
  finish(u"craft_anvil_hammer");
  finish(u"craft_anvil");
  EXPECT_TRUE(quests->IsAvailableWorkstation(u"anvil"));
  // The cliff's dirty sword, cleaned, is the second sword.
  finish(u"prospect_cliff");
  quests->MakeAvailable(u"clean_sword");
  finish(u"clean_sword");
  Item* swords = Inventory::singleton()->GetFirstItemWithId(u"sword");
  ASSERT_NE(swords, nullptr);
  ASSERT_GE(swords->count, 2) << "the cleaned sword is a second sword";

  machine().navBar->SetScreen(machine().workstationScreen.get());
  ASSERT_TRUE(RunUntil(
      [this] {
        return state() == State::WorkstationScreen && !machine().isTransitioning &&
               !machine().navBar->nextScreen;
      },
      600));
  for (int i = 0; i < 10; ++i) Frame();
  QuestRow* anvilRow = nullptr;
  for (QuestRow* row : list().QuestRows()) {
    if (row->data && row->data->id == u"anvil") anvilRow = row;
  }
  ASSERT_NE(anvilRow, nullptr);
  // The list itself, right of the tab bar (whose sweep still moves).
  ExpectGolden("workstation_list", Rows(1, grid().height - 1, anvilRow->lastDrawnX() - 1));
  Tap(anvilRow->GetCenterX(), anvilRow->GetCenterY());
  ASSERT_EQ(list().currentState, WorkstationScreen::State::Anvil);
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::Idle; }, 300));
  EXPECT_EQ(list().GetStateNumericRepresentation(), 103);
  for (int i = 0; i < 5; ++i) Frame();

  for (int i = 0; i < 2; ++i) {
    ItemSlot* slot = anvil().itemScreen->FindSlotOf(u"sword");
    ASSERT_NE(slot, nullptr) << i;
    Tap(slot->GetCenterX(), slot->GetCenterY());
  }
  ASSERT_EQ(anvil().FirstSlot(), swords);
  ASSERT_EQ(anvil().SecondSlot(), swords);
  ASSERT_EQ(anvil().CurrentStep(), AnvilScreen::Step::BothSlotsFilled);

  // Fuse, then 7 + 45 + 12 tics of hammering before the two dialogs.
  Frame(engine::KeyCode::F);
  int ticsIn[7] = {};
  ASSERT_TRUE(RunUntil(
      [&] {
        const AS s = anvil().CurrentState();
        if (s >= AS::Fuse1 && s <= AS::Fuse3) {
          int& seen = ticsIn[static_cast<int>(s)];
          seen = std::max(seen, anvil().StateElapsedTics());
        }
        return s == AS::ImprovedItemDialog1;
      },
      600));
  // Each state is left on its last tic, so its count is seen one short of it.
  EXPECT_EQ(ticsIn[4] + 1 + ticsIn[5] + 1 + ticsIn[6] + 1, 64)
      << ticsIn[4] << " " << ticsIn[5] << " " << ticsIn[6];
  ItemDetailsDialog* oldDialog = anvil().itemScreen->itemDetailsDialog.get();
  ItemDetailsDialog* newDialog = anvil().improvedItemDetailsDialog.get();
  ASSERT_TRUE(oldDialog && newDialog);
  EXPECT_TRUE(oldDialog->IsShowing());
  EXPECT_TRUE(newDialog->IsShowing());
  Item* made = anvil().FirstSlot();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->id, u"sword");
  EXPECT_NE(Rows(0, grid().height - 1).find("\u2606 Plain Sword \u2606"), std::string::npos)
      << "the rolling message";
  EXPECT_EQ(anvil().SecondSlot(), nullptr) << "both copies used";
  EXPECT_EQ(made->level, 2);

  // Left alone, the old item's details give way to the new one's under a wipe.
  ASSERT_TRUE(RunUntil(
      [this] {
        return anvil().CurrentState() == AS::ImprovedItemDialog2 && anvil().StateElapsedTics() >= 12;
      },
      200));
  // The new sword's details above the wipe's row, the old sword's below it.
  ExpectGolden("anvil_wipe", Rows(1, grid().height - 1, oldDialog->lastDrawX()));
  const int x = grid().width / 2, y = grid().height / 2;
  Tap(x, y);
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::ImprovedItemDialog3; }, 200));
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::Idle; }, 200));
  EXPECT_EQ(anvil().FirstSlot(), made);

  ASSERT_TRUE(
      RunUntil([this] { return anvil().itemScreen->currentState == ItemScreen::State::Normal; }, 200));
  // The shipped gems enter the anvil too; a pair of rubies costs 5 crystal powder.
  Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"ruby_gem"), 2, false);
  anvil().SetFirstSlot(nullptr);
  anvil().itemScreen->UpdateContents();
  for (int i = 0; i < 3; ++i) Frame();
  for (int i = 0; i < 2; ++i) {
    ItemSlot* slot = anvil().itemScreen->FindSlotOf(u"ruby_gem");
    ASSERT_NE(slot, nullptr) << i << "\n" << Rows(0, grid().height - 1);
    Tap(slot->GetCenterX(), slot->GetCenterY());
  }
  ASSERT_NE(anvil().FirstSlot(), nullptr);
  EXPECT_EQ(anvil().FirstSlot()->id, u"ruby_gem");
  EXPECT_EQ(anvil().SecondSlot(), anvil().FirstSlot());
  EXPECT_EQ(anvil().GetAdditionalFuseCost(), 5);
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([this] { return list().currentState == WorkstationScreen::State::Normal; }, 300))
      << static_cast<int>(anvil().CurrentState()) << " " << static_cast<int>(anvil().itemScreen->currentState)
      << "\n"
      << Rows(0, grid().height - 1);
  EXPECT_EQ(state(), State::WorkstationScreen);
  for (const std::string& e : errors) ADD_FAILURE() << e;

  errors.clear();
  Start();
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return BackOnATab() || state() == State::WorkstationScreen; }, 3000))
      << engine::Utf16ToUtf8(GameStates::StateName(state()));
  bool kept = false;
  for (const auto& item : Inventory::singleton()->GetAllItems())
    kept = kept || (item && item->id == u"sword" && item->level == 2);
  EXPECT_TRUE(kept) << "saved when the anvil closed";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The make-another dialog's count is raised by taps on its own plus. Its dimming clears the
// click claims of what lies under it: on a larger grid the item list's slots do.
TEST_F(ShippedAnvilTest, MakeAnotherCountsUpByTapsOverTheItemList) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"sword"), 9, false);
  machine().navBar->SetScreen(machine().workstationScreen.get());
  ASSERT_TRUE(RunUntil(
      [this] {
        return state() == State::WorkstationScreen && !machine().isTransitioning &&
               !machine().navBar->nextScreen;
      },
      600));
  list().SetState(WorkstationScreen::State::Anvil);
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::Idle; }, 300));
  for (int i = 0; i < 3; ++i) Frame();
  for (int i = 0; i < 2; ++i) {
    ItemSlot* slot = anvil().itemScreen->FindSlotOf(u"sword");
    ASSERT_NE(slot, nullptr);
    Tap(slot->GetCenterX(), slot->GetCenterY());
  }
  Frame(engine::KeyCode::F);
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::ImprovedItemDialog1; }, 600));
  ASSERT_TRUE(RunUntil(
      [this] {
        if (anvil().CurrentState() != AS::Idle) Frame(engine::KeyCode::Escape);
        return anvil().CurrentState() == AS::Idle;
      },
      600));
  for (int i = 0; i < 3; ++i) Frame();
  Frame(engine::KeyCode::M);
  AnvilMakeAnotherDialog& dialog = *anvil().makeAnotherDialog;
  ASSERT_TRUE(RunUntil([&] { return dialog.CurrentState() == DialogNineSlice::State::Idle; }, 120));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(dialog.maxAmount, 3) << "seven plain swords left, two a craft";
  EXPECT_TRUE(dialog.modalFade);
  ASSERT_TRUE(anvil().lostItemBoostDialog && anvil().lostItemBoostDialog->ingredientCountDialog);
  EXPECT_TRUE(anvil().lostItemBoostDialog->ingredientCountDialog->modalFade);
  DialogButton& plus = *dialog.plusMinusButtons->plusButton;
  for (int i = 0; i < 2; ++i) Tap(plus.GetCenterX(), plus.GetCenterY());
  EXPECT_EQ(dialog.amountToMake, 3);
  DialogButton& minus = *dialog.plusMinusButtons->minusButton;
  Tap(minus.GetCenterX(), minus.GetCenterY());
  EXPECT_EQ(dialog.amountToMake, 2);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// One event running, as the event calendar would have it.
class OneEvent : public EventController {
 public:
  std::u16string running;
  [[nodiscard]] bool IsEventActive(std::u16string_view id) const override { return id == running; }
};

TEST_F(ShippedAnvilTest, AnEnchantedSwordInTheHandIsRerolledFromItsDetails) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  Inventory* inventory = Inventory::singleton();
  Item* fire = ItemFactory::MakeItemWithLevelAndAbilities(u"sword", 3, ItemData::Element::Fire, 7,
                                                          std::nullopt, std::nullopt, std::nullopt, true);
  ASSERT_NE(fire, nullptr);
  fire->SetRarity(ItemData::Rarity(5));
  auto* held = dynamic_cast<Weapon*>(inventory->AddItem(fire, 1, false));
  ASSERT_NE(held, nullptr);
  machine().hero->EquipRight(held);
  inventory->AddItem(ItemFactory::MakeItem(u"shield"), 1, false);
  InventoryResources& store = InventoryResources::singleton();
  const Data::Resource resource = GameStates::GetResourceByGameScene();
  store.RemoveResourceOfType(resource, store.GetResourceOfType(resource));
  store.AddResourceOfType(resource, 1499);
  ASSERT_EQ(held->ComputeRerollCost(), 1500);

  machine().navBar->SetScreen(machine().workstationScreen.get());
  ASSERT_TRUE(RunUntil(
      [this] {
        return state() == State::WorkstationScreen && !machine().isTransitioning &&
               !machine().navBar->nextScreen;
      },
      600));
  list().SetState(WorkstationScreen::State::Anvil);
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::Idle; }, 300));
  for (int i = 0; i < 3; ++i) Frame();
  ItemScreen& items = *anvil().itemScreen;
  ItemDetailsDialog& details = *items.itemDetailsDialog;
  auto detailsOf = [&](ItemSlot* slot) {
    ASSERT_NE(slot, nullptr) << Rows(0, grid().height - 1);
    slot->OnSecondaryPressed.Raise(slot);
    ASSERT_TRUE(RunUntil([&] { return details.CurrentState() == DialogNineSlice::State::Idle; }, 60));
    Frame();
  };

  // A common shield's details offer no reroll; Escape closes them, not the anvil.
  detailsOf(items.FindSlotOf(u"shield"));
  EXPECT_FALSE(details.HasReroll());
  EXPECT_EQ(Rows(0, grid().height - 1).find("Re-roll"), std::string::npos);
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return items.currentState == ItemScreen::State::Normal; }, 60));
  EXPECT_EQ(anvil().CurrentState(), AS::Idle);

  // The held fire sword tapped into the first slot, its details from a right press there.
  ItemSlot* swordSlot = items.FindSlotOf(u"sword");
  ASSERT_NE(swordSlot, nullptr);
  Tap(swordSlot->GetCenterX(), swordSlot->GetCenterY());
  ASSERT_EQ(anvil().FirstSlot(), held);
  detailsOf(items.leftEquippedFrame.get());
  ASSERT_TRUE(details.HasReroll());
  EXPECT_EQ(details.rerollCost.Value(), MoneyUI::BuildResourceString(1500, resource));
  EXPECT_NE(Rows(0, grid().height - 1).find("Re-roll"), std::string::npos);
  DialogButton& reroll = *details.rerollEnchantmentButton;

  // One short: the cost blinks and nothing changes.
  Tap(reroll.GetCenterX(), reroll.GetCenterY());
  EXPECT_GT(details.insufficientKiForReroll, 0);
  EXPECT_EQ(anvil().CurrentState(), AS::Idle);
  EXPECT_EQ(store.GetResourceOfType(resource), 1499);
  EXPECT_EQ(anvil().FirstSlot(), held);

  // Paid: the new sword takes the old one's slot and hand; the old one's details lose the
  // button and the new one's are presented beside them, as after a fusion.
  store.AddResourceOfType(resource, 1);
  Tap(reroll.GetCenterX(), reroll.GetCenterY());
  EXPECT_EQ(store.GetResourceOfType(resource), 0);
  ASSERT_EQ(anvil().CurrentState(), AS::ImprovedItemDialog1);
  Item* made = anvil().FirstSlot();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, held);
  EXPECT_EQ(made->GetRarityType(), held->GetRarityType());
  EXPECT_EQ(machine().hero->RightHand(), made);
  EXPECT_EQ(inventory->GetFirstItemWithId(u"sword"), made) << "the old sword left the inventory";
  EXPECT_EQ(details.item(), held);
  EXPECT_FALSE(details.hasReroll);
  ItemDetailsDialog& shown = *anvil().improvedItemDetailsDialog;
  EXPECT_EQ(shown.item(), made);

  // The new sword's dialog offers it again: its price, "FREE" during free rerolls, and its
  // price still while a staff or wand event makes only the moondial's mutations free.
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::ImprovedItemDialog3; }, 200));
  ASSERT_TRUE(shown.HasReroll());
  const int64_t price = made->ComputeRerollCost();
  engine::GameObject* calendar = engine::World::Get().CreateGameObject("Events");
  auto* events = calendar->AddComponent<OneEvent>();
  for (const auto& [event, cost] : std::vector<std::pair<std::u16string, std::u16string>>{
           {u"wand_abilities", MoneyUI::BuildResourceString(price, resource)},
           {u"staff_abilities", MoneyUI::BuildResourceString(price, resource)},
           {u"free_rerolls", u"FREE"}}) {
    events->running = event;
    shown.SetItem(made);
    EXPECT_EQ(shown.rerollCost.Value(), cost) << engine::Utf16ToUtf8(event);
  }
  Frame();
  DialogButton& again = *shown.rerollEnchantmentButton;
  Tap(again.GetCenterX(), again.GetCenterY());
  ASSERT_EQ(anvil().CurrentState(), AS::ImprovedItemDialog1);
  Item* remade = anvil().FirstSlot();
  EXPECT_NE(remade, made);
  EXPECT_EQ(shown.item(), remade);
  EXPECT_EQ(details.item(), made);
  EXPECT_EQ(machine().hero->RightHand(), remade);
  EXPECT_EQ(store.GetResourceOfType(resource), 0) << "free";
  engine::World::Get().Destroy(calendar);

  // Closing the new item's dialog ends the presentation; Escape, the list.
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::ImprovedItemDialog3; }, 200));
  shown.closeButton->OnPressed.Raise(shown.closeButton.get());
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::Idle; }, 60));
  ASSERT_TRUE(RunUntil([&] { return items.currentState == ItemScreen::State::Normal; }, 60));
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([this] { return list().currentState == WorkstationScreen::State::Normal; }, 300));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun

namespace glyphrun {
namespace {

using namespace gamerun;

struct Played {
  std::string out, log;
  std::vector<std::u16string> grid;
};

// One headless run of seed 3 on the data folder: a location with --quest, else the menus with
// an input script.
Played Headless(const fs::path& data, const std::string& quest, int frames, const std::string& script = "") {
  const fs::path scratch = data.parent_path() / "scratch";
  fs::create_directories(scratch);
  std::string args = " --headless --seed 3 --trace-states --frames " + std::to_string(frames);
  if (!quest.empty()) args += " --quest " + quest;
  if (!script.empty()) {
    std::ofstream(scratch / "input.txt") << script;
    args += " --input " + Quote(scratch / "input.txt");
  }
  Shell(Quote(GameBinary()) + args + " --data-dir " + Quote(data) + " --dump-grid " +
        Quote(scratch / "grid.txt") + " >" + Quote(scratch / "out.txt") + " 2>" + Quote(scratch / "log.txt"));
  Played r{ReadFile(scratch / "out.txt"), ReadFile(scratch / "log.txt"), Lines(scratch / "grid.txt")};
  fs::remove_all(scratch);
  return r;
}

// The same run on a copy of the folder, which is left as it was.
Played Probe(const fs::path& data, int frames, const std::string& script) {
  const fs::path copy = data.parent_path() / "probe";
  fs::remove_all(copy);
  fs::copy(data, copy, fs::copy_options::recursive);
  Played r = Headless(copy, "", frames, script);
  fs::remove_all(copy);
  return r;
}

struct Cell {
  int x = -1, y = -1;
};

// The first cell where the text starts, from row `from` down.
Cell Find(const std::vector<std::u16string>& grid, const std::u16string& text, size_t from = 0) {
  for (size_t y = from; y < grid.size(); ++y) {
    const size_t x = grid[y].find(text);
    if (x != std::u16string::npos) return {static_cast<int>(x), static_cast<int>(y)};
  }
  return {};
}

std::string Dump(const std::vector<std::u16string>& grid) {
  std::string s;
  for (const auto& line : grid) s += engine::Utf16ToUtf8(line) + "\n";
  return s;
}

std::string Key(int frame, const char* key) {
  return std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 2) + " key up " + key +
         "\n";
}

std::string Tap(int frame, Cell c) {
  const std::string at = " pointer " + std::to_string(c.x) + " " + std::to_string(c.y);
  return std::to_string(frame) + at + "\n" + std::to_string(frame + 2) + at + " 1\n" +
         std::to_string(frame + 8) + at + " 0\n";
}

// Return through the language screen, the logo and the main menu's Play onto the locations.
std::string ToTheMenus() {
  std::string s;
  for (int frame = 30; frame <= 510; frame += 30) s += Key(frame, "Return");
  return s;
}

// A scripted tap, by a name the fixture's own Tap does not hide.
std::string TapAt(int frame, Cell c) {
  return Tap(frame, c);
}

// The road to the anvil made in the shipped game in process, saved in its data folder, which
// the binary then plays on.
class AnvilRunTest : public ShippedAnvilTest {
 protected:
  void Finish(std::u16string_view id) {
    QuestController* quests = QuestController::singleton();
    ASSERT_TRUE(quests->IsAvailable(id)) << engine::Utf16ToUtf8(id);
    machine().CompleteQuest(quests->GetQuestById(id), false);
    ASSERT_TRUE(RunUntil([this] { return !machine().isTransitioning && state() != State::Soulstone; }, 600));
  }
};

TEST_F(AnvilRunTest, TwoSwordsFusedFromTheMenusAndKept) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  QuestController* quests = QuestController::singleton();
  // The valley as its win ends it, the workstation's tasks as their timers do, the other two
  // metal parts as the plateau and the caves give them, and the dirty sword in a hand.
  machine().CompleteQuest(quests->GetQuestById(u"virovova_valley"), false);
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 600));
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 3);
  for (const char16_t* id : {u"build_workstation", u"dig_cave", u"prospect_cliff"}) Finish(id);
  for (const char16_t* id : {u"metal_piece_2", u"metal_piece_3"})
    Inventory::singleton()->AddItem(ItemFactory::MakeItem(id), 1, false);
  for (const char16_t* id : {u"craft_anvil_hammer", u"craft_anvil"}) Finish(id);
  ProgressFlags::SetFlag(u"ftue_equip_sword", true);
  quests->MakeAvailable(u"clean_sword");
  Finish(u"clean_sword");
  ASSERT_EQ(Inventory::singleton()->GetFirstItemWithId(u"sword")->count, 2);
  ASSERT_FALSE(machine().hero->HasItemEquipped(u"sword"));
  machine().TryToSaveProgress();
  for (int i = 0; i < 120; ++i) Frame();
  for (const std::string& e : errors) ADD_FAILURE() << e;
  const fs::path data = engine::DataFolder::Path();
  ASSERT_TRUE(fs::exists(data / "primary_save.txt")) << data;

  // One of the swords goes into a hand through the Items tab: the valley kills a bare hand.
  std::string road = ToTheMenus();
  const Played tabs = Probe(data, 560, road);
  const Cell itemsTab = Find(tabs.grid, u"Items");
  ASSERT_GE(itemsTab.y, 0) << Dump(tabs.grid);
  road += TapAt(600, {itemsTab.x + 2, itemsTab.y});
  const Played items = Probe(data, 700, road);
  // Only the separator under the hero is this long; the sword sorts first below it, and the
  // left frame is the first empty one above.
  const Cell separator = Find(items.grid, std::u16string(20, u'\u2500'));
  const Cell left = Find(items.grid, u"\u250C\u2500\u2500\u2500\u2500\u2500\u2510");
  ASSERT_GE(separator.y, 0) << Dump(items.grid);
  ASSERT_GE(left.y, 0) << Dump(items.grid);
  const Cell blade = Find(items.grid, u"/", static_cast<size_t>(separator.y) + 1);
  ASSERT_GE(blade.y, 0) << Dump(items.grid);
  road += TapAt(720, blade);
  const Played tapped = Probe(data, 760, road);
  const Cell use = Find(tapped.grid, u"Use");
  ASSERT_GE(use.y, 0) << "the sword's buttons\n" << Dump(tapped.grid);
  road += TapAt(780, {use.x + 1, use.y}) + TapAt(800, {left.x + 3, left.y + 2});
  const Played equipped = Probe(data, 840, road);
  const std::u16string& frameRow = equipped.grid[static_cast<size_t>(left.y) + 1];
  EXPECT_LT(frameRow.find(u'/', left.x), static_cast<size_t>(left.x) + 7) << "the sword in the left frame\n"
                                                                          << Dump(equipped.grid);
  const Cell locations = Find(equipped.grid, u"Locations");
  ASSERT_GE(locations.y, 0) << Dump(equipped.grid);
  road += TapAt(860, {locations.x + 2, locations.y});
  const Played offered = Probe(data, 920, road);
  const Cell valley = Find(offered.grid, u"Virovova Valley");
  ASSERT_GE(valley.y, 0) << Dump(offered.grid);
  road += TapAt(940, {valley.x + 2, valley.y});
  // In the valley: each item found taken (Return) and, once won, Leave (L), as a player does.
  for (int frame = 1200; frame < 5000; frame += 200) road += Key(frame, "L") + Key(frame + 100, "Return");
  const Played won = Headless(data, "", 5000, road);
  EXPECT_NE(won.out.find("state Playing (39) <- QuestScreen (19)"), std::string::npos) << won.out;
  EXPECT_EQ(won.out.find("HeadDroppingDeath"), std::string::npos) << "the sword in the hand wins\n"
                                                                  << won.out;
  ASSERT_NE(won.out.find("state QuestScreen (19) <- PlayPaused (46)"), std::string::npos)
      << "the valley won and left, with the save\n"
      << won.out;

  std::string script = ToTheMenus();
  const Played menus = Probe(data, 560, script);
  const Cell tab = Find(menus.grid, u"Workstation");
  ASSERT_GE(tab.y, 0) << "the workstation built shows its tab\n" << Dump(menus.grid);
  script += TapAt(600, {tab.x + 4, tab.y});
  const Played list = Probe(data, 700, script);
  EXPECT_NE(list.out.find("state WorkstationScreen (31)"), std::string::npos) << list.out;
  const Cell anvilRow = Find(list.grid, u"Anvil");
  ASSERT_GE(anvilRow.y, 0) << Dump(list.grid);
  script += TapAt(700, {anvilRow.x + 2, anvilRow.y});
  const Played anvil = Probe(data, 800, script);
  const Cell hint = Find(anvil.grid, u"Choose an item to improve");
  ASSERT_GE(hint.y, 0) << Dump(anvil.grid);
  // The sword stack is the only slot below: its blade is the first '/' there.
  const Cell sword = Find(anvil.grid, u"/", static_cast<size_t>(hint.y) + 1);
  ASSERT_GE(sword.y, 0) << Dump(anvil.grid);
  script += TapAt(800, sword) + TapAt(840, sword);
  const Played filled = Probe(data, 900, script);
  const Cell fuse = Find(filled.grid, u"Fuse");
  ASSERT_GE(fuse.y, 0) << "both slots hold a sword\n" << Dump(filled.grid);
  EXPECT_LT(Find(filled.grid, u"/", static_cast<size_t>(fuse.y)).y, 0) << "no sword left below\n"
                                                                       << Dump(filled.grid);

  // Fuse; 64 tics of hammering later the old sword's details give way to the new one's.
  script += TapAt(900, {fuse.x + 1, fuse.y});
  const Played shown = Probe(data, 1160, script);
  const Cell title = Find(shown.grid, u"\u2606 Plain Sword \u2606");
  ASSERT_GE(title.y, 0) << Dump(shown.grid);
  const Cell close = Find(shown.grid, u"\u2502x\u2502");
  ASSERT_GE(close.y, 0) << Dump(shown.grid);
  script += TapAt(1200, {close.x + 1, close.y});
  const Played closed = Probe(data, 1290, script);
  const Cell firstSlot = Find(closed.grid, u"\u250C\u2606");
  EXPECT_GE(firstSlot.y, 0) << "the improved sword in the first slot\n" << Dump(closed.grid);

  // Escape: the list; the anvil saved on closing.
  script += Key(1300, "Escape");
  const Played back = Headless(data, "", 1420, script);
  EXPECT_GE(Find(back.grid, u"Anvil").y, 0) << Dump(back.grid);
  EXPECT_LT(Find(back.grid, u"\u250C\u2606").y, 0) << "the anvil is closed\n" << Dump(back.grid);

  const std::string reopen =
      ToTheMenus() + TapAt(600, {tab.x + 4, tab.y}) + TapAt(700, {anvilRow.x + 2, anvilRow.y});
  const Played again = Headless(data, "", 800, reopen);
  EXPECT_GE(Find(again.grid, u"\u250C\u2500\u2606").y, 0) << "the level-2 sword is kept\n"
                                                          << Dump(again.grid);
  for (const Played* r : {&equipped, &won, &menus, &shown, &back, &again})
    EXPECT_EQ(r->log.find("[error]"), std::string::npos) << r->log;
}

}  // namespace
}  // namespace glyphrun
