// The save files panel: the rows for none, two and three slots, the newer-version warning, and
// export and import of the whole store with the check that keeps a bad text out.
#include <gtest/gtest.h>

#include "engine/Clipboard.h"
#include "engine/Templates.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"
#include "persistence/screens/SaveFilesDeleteConfirmationDialog.h"
#include "persistence/screens/SaveFilesRow.h"
#include "persistence/screens/SaveFilesScreen.h"
#include "persistence/SaveTestSupport.h"
#include "services/screens/ExportChoiceDialog.h"
#include "services/screens/ImportInputDialog.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/text/AsciiTextInputField.h"
#include "ScreensFixture.h"

namespace glyphrun::screentest {
namespace {

using S = SaveFilesScreen::SaveFilesScreenState;

// Each test works on its own temporary folder, with the item prefabs loaded and an inventory
// present. Open has to come before Step, Steps and NewGameRows, since they all use screen, which
// is null until then.
class SaveFilesScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    auto* factory = engine::Templates::Instantiate("Items/ItemFactory")->GetComponent<ItemFactory>();
    // Prefabs may need several frames to load, so the tests wait here before a row looks up an
    // item by its id.
    FramesUntil([&] { return factory->HasLoadedAllPrefabs(); });
    Make<Inventory>("Inventory");
    files().storage = std::make_shared<DesktopFileStorage>(dir.path);
  }
  static SaveFiles& files() { return SaveFiles::singleton(); }
  // A registered and stored slot of that hero, saved at that hour.
  static SaveFiles::SlotPtr Slot(int id, std::u16string name, int hour, std::u16string version = u"4.33.0") {
    // The slot goes into the registry, its record into the store and its number into the last id
    // key. That last write takes whatever id is passed, so a test must call this with rising ids
    // or the stored last id would drop.
    auto s = std::make_shared<SaveFiles::SaveFileMeta>();
    s->saveId = ToText(id);
    s->uniqueId = u"U" + ToText(id);
    s->displayName = u"Primary Game";
    s->playerName = std::move(name);
    s->playerLevel = 3 + id;
    s->totalStars = 10 * id;
    s->version = std::move(version);
    s->rightItemId = u"sword";
    // Only slot 2 names an item that has no prefab, which gives the drawing test its failed item;
    // the left hand of the others stays empty.
    s->leftItemId = id == 2 ? u"no_such_item" : u"";
    s->timestamp = engine::DateTime::FromParts(2020, 1, 1, hour, 0, 0);
    files().AddSaveFile(s);
    files().WriteFile(*s);
    files().storage->SetInt(SaveFiles::LAST_ID_KEY, id);
    return s;
  }
  SaveFilesScreen* Open() {
    screen = FromTemplate<SaveFilesScreen>("UI/SaveFilesScreen");
    Frame();
    screen->Show();
    // Step serves as the condition, so the panel is updated and drawn on each pass of the wait
    // until it reports Idle.
    EXPECT_TRUE(FramesUntil([&] { return Step(); }));
    return screen;
  }
  bool Step() {
    screen->UpdateTic();
    // Clearing before the draw leaves only this step's picture in the buffer. Without it, text
    // from an earlier step could pass for something the panel still shows.
    r->Clear();
    screen->Draw(*r, r->width / 2, r->height / 2);
    Frame();
    return screen->CurrentState() == DialogNineSlice::State::Idle;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  [[nodiscard]] size_t NewGameRows() const {
    size_t n = 0;
    for (const auto& row : screen->rows) n += row->mode == SaveFilesRow::Mode::NewGame ? 1 : 0;
    return n;
  }

  savetest::TempFolder dir;
  SaveFilesScreen* screen = nullptr;
};

TEST_F(SaveFilesScreenTest, AStoreTextIsAcceptedByItsShapeAlone) {
  const std::u16string keys = u"STRING_KEYS:[]";
  const auto text = [&](size_t length, std::u16string_view tail = u"}") {
    std::u16string t = u"{" + keys;
    // Pads with x up to exactly the wanted length. For 200, the brace takes 1, the key list 14 and
    // the tail 1, which leaves 184. A length under 16 would make the unsigned subtraction wrap
    // round.
    t += std::u16string(length - t.size() - tail.size(), u'x');
    return t + std::u16string(tail);
  };
  // The length limit lies between 200 and 201 characters. The two cases after that are long
  // enough, so they fail only for the part they lack, and the last shows that blanks around the
  // text do not spoil its shape.
  struct Case {
    const char* name;
    std::u16string data;
    bool valid;
  } cases[] = {
      {"200 characters", text(200), false},
      {"201 characters", text(201), true},
      {"no closing brace", text(201, u"x"), false},
      {"no key list", u"{" + std::u16string(250, u'x') + u"}", false},
      {"blank around it", u"  \n" + text(201) + u"\n ", true},
  };
  for (Case& c : cases) EXPECT_EQ(SaveFilesScreen::ImportDataValid(c.data), c.valid) << c.name;

  // The text has 224 characters with its three line break characters and 221 without them, so it
  // is over the limit either way. It must be a variable because the check rewrites the text it is
  // given.
  std::u16string lines = u"{a:1,\r\n" + keys + u",\n" + std::u16string(200, u'y') + u"}";
  ASSERT_TRUE(SaveFilesScreen::ImportDataValid(lines));
  EXPECT_EQ(lines.find_first_of(u"\r\n"), std::u16string::npos) << "stored without its line breaks";
}

TEST_F(SaveFilesScreenTest, RowsFollowTheSlotsAndANewGameRowBelowAtMostTwo) {
  Open();
  EXPECT_EQ(screen->rows.size(), 1u);
  EXPECT_EQ(NewGameRows(), 1u);
  const int shortHeight = screen->Height;
  Slot(1, u"Ada", 1);
  Slot(2, u"Bo", 2);
  // Showing the same panel again must rebuild its rows from the registry: two slots and the new
  // game row make three, with the single row of the first opening gone.
  screen->Show();
  EXPECT_EQ(screen->rows.size(), 3u);
  EXPECT_EQ(NewGameRows(), 1u);
  EXPECT_EQ(screen->rows[0]->saveFile()->playerName, u"Bo") << "newest first";
  EXPECT_GT(screen->Height, shortHeight);
  Slot(3, u"Cy", 3);
  screen->Show();
  EXPECT_EQ(screen->rows.size(), 3u);
  // The row count is three as before, so only the row modes tell that the third slot has taken the
  // place of the new game row.
  EXPECT_EQ(NewGameRows(), 0u);
}

TEST_F(SaveFilesScreenTest, TwoSlotsAndTheNewGameRowAsDrawn) {
  // Has to exist before the panel opens, so that the error about slot 2's item is collected
  // whenever the row asks for it.
  savetest::LogLines log;
  Slot(1, u"Ada", 1);
  Slot(2, u"Bo", 2);
  Open();
  Steps(5);
  ExpectGolden("save_files_two_slots", Dump());
  EXPECT_TRUE(savetest::LogLines::Has(log.errors, "[SaveFilesRow] Item no_such_item failed to load."));
  EXPECT_EQ(screen->rows.size(), 3u) << "the row with the bad item is still listed";
}

TEST_F(SaveFilesScreenTest, TheImportDialogLeavesNoPieceOfTheButtonsBelowIt) {
  Open();
  Steps(5);
  ASSERT_NE(Dump().find("Import"), std::string::npos) << Dump();
  // Below the dialog's frame: where the two buttons stand under the list.
  const auto below = [&](const DialogNineSlice& dialog) {
    std::string rows;
    // The last drawn top plus the height is the first screen row under the frame. The newline
    // after each row is why the emptiness check further down skips newlines as well as spaces.
    for (int y = dialog.lastDrawY() + dialog.Height; y < r->height; ++y) rows += Cells(0, y, r->width) + "\n";
    return rows;
  };
  // Proves that the button text does stand in this area first; otherwise finding nothing there
  // under a dialog would show nothing.
  ASSERT_NE(below(*screen).find("Import"), std::string::npos) << Dump();
  for (S state : {S::ImportChoice, S::ExportChoice}) {
    DialogNineSlice& dialog = state == S::ImportChoice ? *screen->importChoiceDialog : *screen->exportChoiceDialog;
    screen->_SetState(state);
    Steps(30);
    ASSERT_EQ(dialog.CurrentState(), DialogNineSlice::State::Idle);
    EXPECT_EQ(below(dialog).find_first_not_of(" \n"), std::string::npos) << Dump();
    // Hiding the dialog must bring the panel back to Normal within these steps, so the second
    // dialog starts from the same state as the first.
    dialog.Hide();
    Steps(30);
    ASSERT_EQ(screen->currentSaveFilesScreenState, S::Normal);
  }
  EXPECT_NE(below(*screen).find("Import"), std::string::npos) << "back with the list";
}

TEST_F(SaveFilesScreenTest, ASlotOfANewerVersionAsksFirstAndConfirmingChoosesIt) {
  const SaveFiles::SlotPtr newer = Slot(1, u"Ada", 1, u"99.0.0");
  Open();
  screen->HandleRowPressed(screen->rows[0].get());
  EXPECT_EQ(screen->currentSaveFilesScreenState, S::FileFromFutureConfirmation);
  // Pressing the row only asks; the slot is not chosen until the question is confirmed.
  EXPECT_EQ(screen->selectedSaveFile, nullptr);
  screen->HandleFileFromFutureConfirmed();
  // The result of Step is ignored because the wait is for the panel to close. Both Out and
  // Disabled count, so the wait also succeeds if the panel is already past its closing movement.
  ASSERT_TRUE(FramesUntil([&] {
    Step();
    return screen->CurrentState() == DialogNineSlice::State::Out ||
           screen->CurrentState() == DialogNineSlice::State::Disabled;
  }));
  EXPECT_EQ(screen->selectedSaveFile, newer);
}

TEST_F(SaveFilesScreenTest, ExportThenImportReplacesTheStoreAndForgetsTheActiveSlot) {
  Slot(1, u"Ada", 1);
  Open();
  screen->HandleExportButtonPressed();
  const std::u16string exported = engine::Clipboard::Get();
  ASSERT_FALSE(exported.empty());

  // Added after the export, so the clipboard holds slot 1 alone while the store holds both. Making
  // slot 2 the active one means the import removes the very slot that is in play.
  Slot(2, u"Bo", 2);
  GameSave::activeSaveFile = files().GetSaveFileWithId(u"2");
  // Set by hand so that the import starts from the plain list, whatever state the export left
  // behind.
  screen->currentSaveFilesScreenState = S::Normal;
  screen->HandleImportClipboardSelected();
  ASSERT_EQ(screen->currentSaveFilesScreenState, S::ImportConfirmation);
  screen->HandleImportConfirmed();
  EXPECT_EQ(files().GetSorted().size(), 1u);
  EXPECT_EQ(files().GetSorted()[0]->playerName, u"Ada");
  EXPECT_EQ(GameSave::activeSaveFile, nullptr);
  // Compares pointers: the selection must be the slot object registered by the import, not one
  // kept from before it.
  EXPECT_EQ(GameSave::selectedSaveFile, files().GetSorted()[0]);
}

TEST_F(SaveFilesScreenTest, ABadImportTextChangesNothing) {
  Slot(1, u"Ada", 1);
  Open();
  struct Case {
    const char* name;
    std::u16string clipboard;
  } cases[] = {
      {"too short", u"{STRING_KEYS:[]}"},
      {"right shape but unreadable", u"{a:\"" + std::u16string(250, u'x') + u",STRING_KEYS:[a]}"},
  };
  for (const Case& c : cases) {
    screen->currentSaveFilesScreenState = S::Normal;
    (void)engine::Clipboard::Set(c.clipboard);
    screen->HandleImportClipboardSelected();
    // A text that fails the shape check never reaches the question, while one that passes has to
    // be confirmed before it is read. Both paths must end in ImportFailed with the old slot in
    // place.
    if (screen->currentSaveFilesScreenState == S::ImportConfirmation) screen->HandleImportConfirmed();
    EXPECT_EQ(screen->currentSaveFilesScreenState, S::ImportFailed) << c.name;
    ASSERT_EQ(files().GetSorted().size(), 1u) << c.name;
    EXPECT_EQ(files().GetSorted()[0]->playerName, u"Ada") << c.name;
  }
}

TEST_F(SaveFilesScreenTest, AnExchangeCodeIsRaisedTrimmedInCapitalsAndABlankOneIsRefused) {
  Open();
  ImportInputDialog& input = *screen->importInputDialog;
  std::vector<std::u16string> raised;
  input.OnTokenSelected.Subscribe([&](const std::u16string& t) { raised.push_back(t); });
  screen->_SetState(S::ImportInput);
  const auto type = [&](std::u16string_view typed) {
    input.tokenInputField->SetText(typed);
    Frame();
    input.HandleContinuePressed();
  };
  type(u"   ");
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(input.tokenErrorLabel.Value(), Te::xt(u"tid_ui_import_fail_b"));
  EXPECT_TRUE(input.tokenInputField->IsActive()) << "the field keeps the keys";
  type(u" ab1 ");
  // Comparing the whole list also shows that the blank entry raised nothing, even late.
  EXPECT_EQ(raised, std::vector<std::u16string>{u"AB1"});
}

}  // namespace
}  // namespace glyphrun::screentest
