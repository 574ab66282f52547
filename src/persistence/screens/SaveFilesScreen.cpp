// The save files list, its delete overlay, and the export and import dialogs.
#include "persistence/screens/SaveFilesScreen.h"

#include <nlohmann/json.hpp>

#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/RecordText.h"
#include "foundation/Features.h"
#include "game/GameConfig.h"
#include "persistence/screens/SaveFilesDeleteConfirmationDialog.h"
#include "persistence/screens/SaveFilesRow.h"
#include "persistence/screens/SaveSlots.h"
#include "foundation/Version.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "services/screens/ExportChoiceDialog.h"
#include "services/screens/ExportResultDialog.h"
#include "services/screens/ImportFailedDialog.h"
#include "services/screens/ImportInputDialog.h"
#include "services/web/RemoteSaveDataController.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = SaveFilesScreen::SaveFilesScreenState;

// Runs the save list and the dialogs around it as one state machine. Setup rebuilds the rows from
// SaveSlots, and a choice is left in selectedSaveFile before the screen hides; a null there means
// nothing was chosen. currentSaveFilesScreenState names the single dialog on top, StateDialog maps
// it to the object, and UpdateTic returns to Normal once that dialog is closed. Uploads and
// downloads sit in waiting states that end only through their callbacks. Awake and Start record
// the original sizes, so both must run before Show.
enum Field {
  SCROLL, ROW, TALL_ROW, CLOSE, DELETE_LEFT, DELETE_RIGHT, DELETE_BUTTON, DELETE_DIALOG, FUTURE_DIALOG,
  EXPORT_BUTTON, IMPORT_BUTTON, EXPORT_NOTE, IMPORT_CONFIRM, EXPORT_CHOICE, EXPORT_RESULT, IMPORT_CHOICE,
  SPINNER, IMPORT_FAILED, IMPORT_INPUT, DAMAGED_DIALOG, FIELD_COUNT
};
// Indexed by Field, so both lists must keep the same order. A name missing at the end would leave
// a null pointer here without a compile error.
constexpr const char* FIELDS[FIELD_COUNT] = {
    "scrollContainer",         "rowPrefab",          "tallRowPrefab",       "closeButton",
    "deleteBGLeft",            "deleteBGRight",      "deleteButton",        "deleteFileConfirmationDialog",
    "fileFromFutureConfirmationDialog", "exportButton", "importButton",     "exportNotificationDialog",
    "importConfirmationDialog", "exportChoiceDialog", "cloudExportResultDialog", "importChoiceDialog",
    "loadingSpinner",          "importFailedDialog", "importInputDialog", "damagedFileConfirmationDialog"};

bool IsOpen(const DialogNineSlice* d) {
  return d && d->CurrentState() != DialogNineSlice::State::Disabled;
}

// The "message" member of a JSON reply, or empty; a reply that is no JSON has none.
std::u16string ReplyMessage(const std::u16string& response) {
  // The last two arguments mean no callback and no exceptions: text that is no JSON comes back as
  // a discarded value, tested below.
  const nlohmann::json reply = nlohmann::json::parse(engine::Utf16ToUtf8(response), nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) return {};
  const auto it = reply.find("message");
  if (it == reply.end() || !it->is_string()) return {};
  return engine::Utf8ToUtf16(it->get<std::string>());
}

// The waiting look: every cell the clip lets through at half its colours (all four channels).
void HalveColours(AsciiRenderProcedural& r) {
  for (int x = 0; x < r.width; ++x) {
    for (int y = 0; y < r.height; ++y) {
      AsciiCellProcedural* cell = r.IsClipped(x, y) ? nullptr : r.GetCell(x, y);
      if (!cell) continue;
      cell->SetForeground(cell->GetForeground() * 0.5f);
      cell->SetBackground(cell->GetBackground() * 0.5f);
    }
  }
}

}  // namespace

// Checks the shape only: long enough, wrapped in braces and holding the key marker. On success
// data is replaced by the trimmed text without line breaks; on failure it is left untouched.
// Whether the store can read it is decided later by ImportStore.
bool SaveFilesScreen::ImportDataValid(std::u16string& data) {
  if (data.size() <= MIN_IMPORT_LENGTH) return false;
  std::u16string text = Data::detail::Trim(data);
  if (text.empty() || text.front() != u'{' || text.back() != u'}') return false;
  // Breaks go before the search, so a marker split over two lines, such as "STRING_" and "KEYS:",
  // is still found.
  RemoveLineBreaks(text);
  if (text.find(u"STRING_KEYS:") == std::u16string::npos) return false;
  data = std::move(text);
  return true;
}

void SaveFilesScreen::RemoveLineBreaks(std::u16string& data) {
  std::erase_if(data, [](char16_t c) { return c == u'\r' || c == u'\n'; });
}

void SaveFilesScreen::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "title", title);
  paths_.resize(FIELD_COUNT);
  for (int i = 0; i < FIELD_COUNT; ++i) paths_[static_cast<size_t>(i)] = ReadPathField(f, FIELDS[i]);
}

void SaveFilesScreen::Awake() {
  DialogNineSlice::Awake();
  // Closed until shown.
  SetCurrentState(State::Disabled);
  // Deduces the component type from the handle, so each call below needs just the handle and its
  // Field.
  const auto child = [this]<class T>(engine::Handle<T>& h, Field i) {
    h = ResolveChild<T>(*this, FIELDS[i], paths_[static_cast<size_t>(i)]);
  };
  child(scrollContainer, SCROLL);
  child(rowPrefab, ROW);
  child(tallRowPrefab, TALL_ROW);
  child(closeButton, CLOSE);
  child(deleteBGLeft, DELETE_LEFT);
  child(deleteBGRight, DELETE_RIGHT);
  child(deleteButton, DELETE_BUTTON);
  child(deleteFileConfirmationDialog, DELETE_DIALOG);
  child(fileFromFutureConfirmationDialog, FUTURE_DIALOG);
  child(exportButton, EXPORT_BUTTON);
  child(importButton, IMPORT_BUTTON);
  child(exportNotificationDialog, EXPORT_NOTE);
  child(importConfirmationDialog, IMPORT_CONFIRM);
  child(exportChoiceDialog, EXPORT_CHOICE);
  child(cloudExportResultDialog, EXPORT_RESULT);
  child(importChoiceDialog, IMPORT_CHOICE);
  child(loadingSpinner, SPINNER);
  child(importFailedDialog, IMPORT_FAILED);
  child(importInputDialog, IMPORT_INPUT);
  child(damagedFileConfirmationDialog, DAMAGED_DIALOG);
  // Kept from the prototype: RecycleAllRows sorts rows into pools by this height and Setup
  // shortens the panel by it.
  if (const SaveFilesRow* row = rowPrefab.get()) normalRowHeight_ = row->Height;
  if (const ScrollContainer* c = scrollContainer.get()) {
    // The untouched bar values are the base for each Setup, so its adjustment does not add up over
    // repeated calls.
    scrollBarY_ = c->scrollBar.PositionY;
    scrollBarHeight_ = c->scrollBar.Height;
  }
  // UpdateTic and Draw take a dialog as open unless it is Disabled, so each one starts out closed.
  for (DialogNineSlice* d : std::initializer_list<DialogNineSlice*>{
           deleteFileConfirmationDialog.get(), fileFromFutureConfirmationDialog.get(),
           exportNotificationDialog.get(), importConfirmationDialog.get(), exportChoiceDialog.get(),
           cloudExportResultDialog.get(), importChoiceDialog.get(), importFailedDialog.get(),
           importInputDialog.get(), damagedFileConfirmationDialog.get()}) {
    if (d) d->SetCurrentState(State::Disabled);
  }
}

void SaveFilesScreen::Start() {
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  OnClickedOutside.Subscribe(this, [this] {
    switch (currentSaveFilesScreenState) {
      case S::DeleteConfirmation:
      case S::FileFromFutureConfirmation:
      case S::DamagedConfirmation:
        if (DialogNineSlice* d = StateDialog()) d->Hide();
        break;
      case S::Normal:
        if (deleteTarget) {
          // Only a flag is raised here. UpdateTic drops the target after the list has ticked and
          // before the delete button would, so the button takes no input in the tick that closes
          // the overlay.
          hideDeletePending = true;
        } else {
          Hide();
        }
        break;
      default:
        break;
    }
  });
  if (DialogButton* b = deleteButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { _SetState(S::DeleteConfirmation); });
  if (SaveFilesDeleteConfirmationDialog* d = deleteFileConfirmationDialog.get(); d && d->okButton)
    d->okButton->OnPressed.Subscribe(this, [this](DialogButton*) { HandleDeleteConfirmed(); });
  if (SaveFilesDeleteConfirmationDialog* d = fileFromFutureConfirmationDialog.get(); d && d->okButton)
    d->okButton->OnPressed.Subscribe(this, [this](DialogButton*) { HandleFileFromFutureConfirmed(); });
  if (SaveFilesDeleteConfirmationDialog* d = damagedFileConfirmationDialog.get(); d && d->okButton)
    d->okButton->OnPressed.Subscribe(this, [this](DialogButton*) { HandleDamagedConfirmed(); });
  if (TwoChoiceDialog* d = importConfirmationDialog.get()) {
    if (d->okButton) d->okButton->OnPressed.Subscribe(this, [this](DialogButton*) { HandleImportConfirmed(); });
  }
  if (TwoChoiceDialog* d = exportNotificationDialog.get(); d && d->okButton)
    d->okButton->OnPressed.Subscribe(this, [d](DialogButton*) { d->Hide(); });
  if (TwoChoiceDialog* d = importFailedDialog.get(); d && d->okButton)
    d->okButton->OnPressed.Subscribe(this, [d](DialogButton*) { d->Hide(); });
  if (ExportChoiceDialog* d = exportChoiceDialog.get()) {
    d->OnClipboardSelected.Subscribe(this, [this] { HandleExportClipboardSelected(); });
    d->OnUploadSelected.Subscribe(this, [this] { HandleExportUploadButtonPressed(); });
  }
  if (ExportChoiceDialog* d = importChoiceDialog.get()) {
    // The import choice reuses the export dialog class, so its upload signal here leads to the
    // token entry.
    d->OnUploadSelected.Subscribe(this, [this] { _SetState(S::ImportInput); });
    d->OnClipboardSelected.Subscribe(this, [this] { HandleImportClipboardSelected(); });
  }
  if (ImportInputDialog* d = importInputDialog.get())
    d->OnTokenSelected.Subscribe(this, [this](const std::u16string& token) { HandleImportTokenSelected(token); });
  if (DialogButton* b = exportButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleExportButtonPressed(); });
  if (DialogButton* b = importButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { _SetState(S::ImportChoice); });

  defaultHeight = Height;
  defaultY = PositionY;
  // The second edition moves no saves between devices.
  const GameConfig* config = GameConfig::singleton();
  // Without a config, export and import stay enabled.
  exportImportEnabled_ = !(config && config->IsTidemark());
}

bool SaveFilesScreen::ExportImportEnabled() const {
  return exportImportEnabled_;
}

void SaveFilesScreen::Show() {
  SetState(State::In);
  Setup();
}

void SaveFilesScreen::RecycleAllRows() {
  for (engine::Handle<SaveFilesRow>& row : rows) {
    if (!row) continue;
    // Taking the slot away also destroys the row's weapons, so pooled rows hold neither.
    row->SetSaveFile(nullptr);
    (row->Height == normalRowHeight_ ? pool : tallPool).push_back(row);
  }
  if (ScrollContainer* c = scrollContainer.get()) c->Clear();
  rows.clear();
}

// Takes a row from the matching pool or clones one, then appends it to both rows and the scroll
// list. Returns null when there is no prototype or the clone has no SaveFilesRow.
SaveFilesRow* SaveFilesScreen::AddRow(bool tall) {
  std::vector<engine::Handle<SaveFilesRow>>& from = tall ? tallPool : pool;
  SaveFilesRow* row = nullptr;
  // Handles in the pool may have outlived their rows; dead ones are dropped until a live one turns
  // up.
  while (!row && !from.empty()) {
    row = from.back().get();
    from.pop_back();
  }
  if (!row) {
    SaveFilesRow* prototype = tall && tallRowPrefab ? tallRowPrefab.get() : rowPrefab.get();
    if (!prototype) return nullptr;
    engine::Transform* parent =
        scrollContainer ? &scrollContainer->gameObject().transform() : &gameObject().transform();
    engine::GameObject* copy = engine::Templates::Instantiate(&prototype->gameObject(), parent);
    row = copy ? copy->GetComponent<SaveFilesRow>() : nullptr;
    if (!row) return nullptr;
    copy->SetActive(true);
    // Subscribed on creation only, since a pooled row still carries its handlers.
    row->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleRowPressed(b); });
    row->OnSecondaryPressed.Subscribe(this, [this](DialogButton* b) { HandleRowSecondaryPressed(b); });
    row->OnDown.Subscribe(this, [this](DialogButton* b) { HandleRowDown(b); });
  }
  rows.emplace_back(row);
  if (ScrollContainer* c = scrollContainer.get()) c->AddRow(row);
  return row;
}

void SaveFilesScreen::Setup() {
  // An old choice would make UpdateTic close the screen even when a version or damage question is
  // cancelled.
  selectedSaveFile.reset();
  SaveSlots* saves = SaveSlots::Get();
  const std::vector<SaveSlots::SlotPtr> slots = saves ? saves->GetSorted() : std::vector<SaveSlots::SlotPtr>{};
  RecycleAllRows();
  for (const SaveSlots::SlotPtr& slot : slots) {
    if (SaveFilesRow* row = AddRow(slot->bigHead)) row->SetSaveFile(slot);
  }
  // A new-game row is offered with up to 2 slots, so the list has 1 to 3 rows then; from 3 slots
  // on there is none.
  if (slots.size() <= 2) {
    if (SaveFilesRow* row = AddRow(false)) row->SetSaveFile(nullptr);
  }
  const size_t n = rows.size();
  if (n < 3) {
    // With one or two rows the panel is about a row shorter and moves down by half a row: a
    // default height of 30 and rows of 8 give a height of 23, placed 4 lines lower.
    Height = defaultHeight - normalRowHeight_ + 1;
    PositionY = defaultY + normalRowHeight_ / 2;
  } else {
    Height = defaultHeight;
    PositionY = defaultY;
  }
  if (ScrollContainer* c = scrollContainer.get()) {
    // Place and height change by the same 2 in opposite directions, so the far end of the bar
    // stays where it was.
    c->scrollBar.PositionY = scrollBarY_ + (n <= 3 ? 2 : 0);
    c->scrollBar.Height = scrollBarHeight_ - (n <= 3 ? 2 : 0);
  }
  deleteTarget = {};
  if (DialogButton* b = deleteButton.get()) {
    b->label.SetValue(Te::xt(u"Delete"));
    // The overlay is fitted to the translated word: "Delete" has 6 letters, giving width 10, the
    // label at 5 and a right pivot 3 less than the left one. Each further letter takes one more
    // off that pivot.
    b->Width = b->label.Length() + 4;
    b->label.PositionX = b->Width / 2;
    if (deleteBGLeft && deleteBGRight) deleteBGRight->pivotX = deleteBGLeft->pivotX - b->Width + 7;
  }
  for (DialogButton* b : {exportButton.get(), importButton.get()}) {
    if (b) b->PositionY = Height;
  }
  if (saves && !slots.empty()) {
    if (std::optional<std::u16string> text = saves->ExportStore()) exportData = std::move(*text);
  }
}

void SaveFilesScreen::HandleRowPressed(DialogButton* button) {
  auto* row = dynamic_cast<SaveFilesRow*>(button);
  if (!row) return;
  if (row->mode == SaveFilesRow::Mode::NewGame || !row->saveFile()) {
    // A fresh record stands for a new game, which keeps it apart from the null that means nothing
    // was chosen.
    selectedSaveFile = std::make_shared<SaveFileMeta>();
    Hide();
    return;
  }
  const SaveSlots::SlotPtr& slot = row->saveFile();
  // Tested before the version, so a damaged slot gets the damage question even if its version also
  // reads as newer.
  if (slot->damaged) {
    ShowDamaged(row);
    return;
  }
  // An empty version skips the question, and so does one equal to or older than the game's.
  if (!slot->version.empty() && Version::FromString(slot->version) > Features::VERSION) {
    ShowFileFromTheFuture(row);
    return;
  }
  selectedSaveFile = slot;
  Hide();
}

void SaveFilesScreen::HandleRowSecondaryPressed(DialogButton* button) {
  auto* row = dynamic_cast<SaveFilesRow*>(button);
  if (!row || !row->saveFile()) {
    deleteTarget = {};
    return;
  }
  deleteTarget = engine::Handle<SaveFilesRow>(row);
  // UpdateTic compares this with the row's later position and closes the overlay once the list has
  // scrolled.
  deleteTargetY = row->lastDrawnY();
}

void SaveFilesScreen::HandleRowDown(DialogButton* button) {
  pressDownStartTime = engine::Time::realtimeSinceStartup();
  pressDownTarget = engine::Handle<DialogButton>(button);
}

void SaveFilesScreen::UpdatePressDownTarget() {
  DialogButton* target = pressDownTarget.get();
  if (!target) return;
  // The wait is given up when the row is no longer activated or the pointer has left it.
  if (!target->activated() || !target->IsMouseInside()) {
    pressDownTarget = {};
    return;
  }
  if (engine::Time::realtimeSinceStartup() - pressDownStartTime > LONG_PRESS_SECONDS) {
    HandleRowSecondaryPressed(target);
    // The long press has been spent on the delete overlay: activation is withdrawn and the target
    // cleared, so it fires once per press.
    target->SetActivated(false);
    pressDownTarget = {};
  }
}

void SaveFilesScreen::ShowFileFromTheFuture(const SaveSlots::SlotPtr& slot) {
  if (!slot) return;
  for (const engine::Handle<SaveFilesRow>& row : rows) {
    // Matched by saveId, so another object describing the same slot also finds the row. With no
    // match nothing opens.
    if (row && row->saveFile() && row->saveFile()->saveId == slot->saveId) {
      ShowFileFromTheFuture(row.get());
      return;
    }
  }
}

void SaveFilesScreen::ShowFileFromTheFuture(SaveFilesRow* row) {
  SaveFilesDeleteConfirmationDialog* d = fileFromFutureConfirmationDialog.get();
  if (!d || !row) return;
  d->SetSaveFileRow(row);
  d->Show();
  // For this state _SetState does nothing but record it, so the dialog is filled and shown first;
  // if it were still Disabled, the next UpdateTic would drop back to Normal.
  _SetState(S::FileFromFutureConfirmation);
}

void SaveFilesScreen::HandleFileFromFutureConfirmed() {
  SaveFilesDeleteConfirmationDialog* d = fileFromFutureConfirmationDialog.get();
  if (!d) return;
  // Stored before the dialog closes: UpdateTic hides the whole screen once the dialog is gone and
  // a choice exists. Cancelling leaves the choice null and the list open.
  if (const SaveFilesRow* row = d->saveFileRow()) selectedSaveFile = row->saveFile();
  d->Hide();
}

void SaveFilesScreen::ShowDamaged(const SaveSlots::SlotPtr& slot) {
  if (!slot) return;
  for (const engine::Handle<SaveFilesRow>& row : rows) {
    // Compares the slot object itself, unlike the version question, which goes by saveId.
    if (row && row->saveFile() == slot) {
      ShowDamaged(row.get());
      return;
    }
  }
}

void SaveFilesScreen::ShowDamaged(SaveFilesRow* row) {
  SaveFilesDeleteConfirmationDialog* d = damagedFileConfirmationDialog.get();
  if (!d || !row) return;
  d->SetSaveFileRow(row);
  d->Show();
  _SetState(S::DamagedConfirmation);
}

void SaveFilesScreen::HandleDamagedConfirmed() {
  SaveFilesDeleteConfirmationDialog* d = damagedFileConfirmationDialog.get();
  if (!d) return;
  d->Hide();
  if (SaveSlots* saves = SaveSlots::Get()) saves->DiscardDamaged();
  // The active slot is static and would otherwise keep the damaged record alive after this screen
  // is done with it.
  if (SaveSlots::activeSaveFile && SaveSlots::activeSaveFile->damaged) SaveSlots::activeSaveFile.reset();
  selectedSaveFile = std::make_shared<SaveFileMeta>();
}

void SaveFilesScreen::HandleDeleteConfirmed() {
  SaveFilesDeleteConfirmationDialog* d = deleteFileConfirmationDialog.get();
  if (!d) return;
  d->Hide();
  const SaveFilesRow* row = d->saveFileRow();
  // A copy of the shared pointer, because deleting the slot and recycling the rows below can
  // release other owners while it is still compared.
  const SaveSlots::SlotPtr slot = row ? row->saveFile() : nullptr;
  if (!slot) return;
  SaveSlots* saves = SaveSlots::Get();
  if (!saves) return;
  saves->DeleteAndStore(slot->saveId);
  // This is the store's own selection, separate from the screen's selectedSaveFile, which Setup
  // clears.
  if (SaveSlots::selectedSaveFile == slot) saves->SelectTopSaveFile();
  if (SaveSlots::activeSaveFile == slot) SaveSlots::activeSaveFile.reset();
  deleteTarget = {};
  Setup();
}

void SaveFilesScreen::HandleExportButtonPressed() {
  (void)engine::Clipboard::Set(exportData);
  _SetState(S::ExportChoice);
}

void SaveFilesScreen::HandleExportClipboardSelected() {
  (void)engine::Clipboard::Set(exportData);
  _SetState(S::ExportNotification);
}

void SaveFilesScreen::HandleExportUploadButtonPressed() {
  // Nothing to send, so no request is made and the result dialog opens with an empty token.
  if (exportData.empty()) {
    if (ExportResultDialog* d = cloudExportResultDialog.get()) {
      d->SetTitle(Te::xt(u"tid_ui_export_fail_a"));
      d->SetToken(u"");
      d->SetMessage(u"You have no saved games to export.");
    }
    _SetState(S::ExportResult);
    return;
  }
  // Set before the request, since a callback that came at once would otherwise have its result
  // state overwritten by Exporting.
  _SetState(S::Exporting);
  RemoteSaveDataController::SaveData(
      exportData, [this](bool success, const std::u16string& token) { HandleExportDataSaved(success, token); });
}

void SaveFilesScreen::HandleExportDataSaved(bool success, const std::u16string& token) {
  if (ExportResultDialog* d = cloudExportResultDialog.get()) {
    if (success) {
      d->SetTitle(Te::xt(u"tid_ui_export_result_title"));
      d->SetToken(token);
      d->SetMessage(Format(Te::xt(u"tid_ui_export_result_a"), u"2"));
    } else {
      d->SetTitle(Te::xt(u"tid_ui_export_fail_a"));
      d->SetToken(u"");
      d->SetMessage(Te::xt(u"tid_ui_export_fail_b"));
    }
  }
  _SetState(S::ExportResult);
}

void SaveFilesScreen::ShowImportFailed(std::u16string_view message, std::u16string_view token) {
  if (ImportFailedDialog* d = importFailedDialog.get()) {
    d->SetMessage(message);
    d->SetToken(token);
  }
  _SetState(S::ImportFailed);
}

void SaveFilesScreen::HandleImportClipboardSelected() {
  importData = engine::Clipboard::Get();
  // A good text is also cleaned in place here, so the later confirmation imports the trimmed form.
  if (!ImportDataValid(importData)) {
    ShowImportFailed(Te::xt(u"tid_ui_import_fail_a"), u"");
    return;
  }
  if (TwoChoiceDialog* d = importConfirmationDialog.get()) d->SetMessage(Te::xt(u"tid_ui_storage_import_A"));
  _SetState(S::ImportConfirmation);
}

void SaveFilesScreen::HandleImportTokenSelected(const std::u16string& token) {
  _SetState(S::Importing);
  RemoteSaveDataController::RetrieveData(token, [this](const std::u16string& response, const std::u16string& code) {
    HandleImportDataRetrieved(response, code);
  });
}

void SaveFilesScreen::HandleImportDataRetrieved(const std::u16string& response, const std::u16string& token) {
  importData = response;
  if (ImportDataValid(importData)) {
    if (TwoChoiceDialog* d = importConfirmationDialog.get()) d->SetMessage(Te::xt(u"tid_ui_storage_import_B"));
    _SetState(S::ImportConfirmation);
    return;
  }
  // A reply that is no save may carry its reason: {"message":"Expired"} shows Expired, while a
  // reply without a message text shows the general failure.
  const std::u16string message = ReplyMessage(response);
  ShowImportFailed(message.empty() ? Te::xt(u"tid_ui_import_fail_c") : message, token);
}

// A text of the right shape that the store still cannot read changes nothing. The slot that
// was active belongs to the store that is gone: forgetting it keeps the next save from
// deleting the imported slot that happens to share its id.
void SaveFilesScreen::HandleImportConfirmed() {
  if (TwoChoiceDialog* d = importConfirmationDialog.get()) d->Hide();
  SaveSlots* saves = SaveSlots::Get();
  if (!saves || !saves->ImportStore(importData)) {
    Utils::LogError(u"[SaveFilesScreen] The import text is no store text the game can read; nothing was imported.");
    ShowImportFailed(Te::xt(u"tid_ui_import_fail_a"), u"");
    return;
  }
  SaveSlots::activeSaveFile.reset();
  saves->SelectTopSaveFile();
  Setup();
}

// Gives the dialog of the current state, used alike for ticking, drawing, Escape and clicks
// outside. A waiting state keeps the dialog it was started from, so that one stays visible under
// the spinner.
DialogNineSlice* SaveFilesScreen::StateDialog() const {
  switch (currentSaveFilesScreenState) {
    case S::DeleteConfirmation: return deleteFileConfirmationDialog.get();
    case S::FileFromFutureConfirmation: return fileFromFutureConfirmationDialog.get();
    case S::DamagedConfirmation: return damagedFileConfirmationDialog.get();
    case S::ExportNotification: return exportNotificationDialog.get();
    case S::ImportConfirmation: return importConfirmationDialog.get();
    case S::ExportChoice:
    case S::Exporting: return exportChoiceDialog.get();
    case S::ExportResult: return cloudExportResultDialog.get();
    case S::ImportChoice: return importChoiceDialog.get();
    case S::ImportInput:
    case S::Importing: return importInputDialog.get();
    case S::ImportFailed: return importFailedDialog.get();
    case S::Normal: return nullptr;
  }
  return nullptr;
}

// Enters a state and, for those listed, shows its dialog. The version, damage, waiting and Normal
// states fall to the default and are merely recorded, so a dialog they need must be shown by the
// caller.
void SaveFilesScreen::_SetState(SaveFilesScreenState state) {
  switch (state) {
    case S::DeleteConfirmation:
      if (SaveFilesDeleteConfirmationDialog* d = deleteFileConfirmationDialog.get()) {
        // The dialog takes over the row here, which is why deleteTarget can be cleared afterwards;
        // HandleDeleteConfirmed asks the dialog for it.
        d->SetSaveFileRow(deleteTarget.get());
        d->Show();
      }
      deleteTarget = {};
      break;
    case S::ExportNotification:
    case S::ImportConfirmation:
    case S::ExportChoice:
    case S::ExportResult:
    case S::ImportChoice:
    case S::ImportInput:
    case S::ImportFailed: {
      // The panel grows again from nothing; its dialog shows once it stands still.
      SetState(State::In);
      DialogNineSlice::UpdateTic();
      // StateDialog reads this member, so it must change before the next line; otherwise the
      // previous state's dialog would be shown.
      currentSaveFilesScreenState = state;
      if (DialogNineSlice* d = StateDialog()) d->Show();
      break;
    }
    default:
      break;
  }
  currentSaveFilesScreenState = state;
}

void SaveFilesScreen::LateUpdate() {
  if (CurrentState() != State::Idle || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // Escape closes the screen from the plain list and only the dialog from the other states; while
  // waiting it does nothing, because the callback is what ends that state.
  if (currentSaveFilesScreenState == S::Normal) {
    Hide();
  } else if (currentSaveFilesScreenState != S::Exporting && currentSaveFilesScreenState != S::Importing) {
    if (DialogNineSlice* d = StateDialog()) d->Hide();
  }
}

void SaveFilesScreen::UpdateTic() {
  DialogNineSlice::UpdateTic();
  // A copy, as the member is set to Normal below and the last test still needs the state this tick
  // began with.
  const S state = currentSaveFilesScreenState;
  if (state == S::Normal) {
    if (CurrentState() == State::Idle) {
      if (ScrollContainer* c = scrollContainer.get()) c->UpdateTic();
      UpdatePressDownTarget();
    }
    if (DialogButton* b = closeButton.get()) b->UpdateTic();
    if (hideDeletePending) {
      hideDeletePending = false;
      deleteTarget = {};
    }
    if (const SaveFilesRow* target = deleteTarget.get(); target && target->lastDrawnY() != deleteTargetY)
      deleteTarget = {};
    if (deleteTarget && deleteButton) deleteButton->UpdateTic();
    if (ExportImportEnabled()) {
      if (DialogButton* b = exportButton.get()) b->UpdateTic();
      if (DialogButton* b = importButton.get()) b->UpdateTic();
    }
    return;
  }
  // While waiting, not even the visible dialog gets a tick, so its buttons cannot start a second
  // request.
  if (state == S::Exporting || state == S::Importing) return;
  DialogNineSlice* d = StateDialog();
  if (d) d->UpdateTic();
  // A missing dialog falls through to Normal, so a state without its object cannot lock the
  // screen.
  if (d && d->CurrentState() != State::Disabled) return;
  currentSaveFilesScreenState = S::Normal;
  if ((state == S::FileFromFutureConfirmation || state == S::DamagedConfirmation) && selectedSaveFile) Hide();
}

void SaveFilesScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (CurrentState() == State::Idle) {
    title.Draw(r, x, y);
    if (DialogButton* b = closeButton.get()) b->Draw(r, x, y);
    if (ScrollContainer* c = scrollContainer.get()) c->Draw(r, x, y);
    // Under a dialog the two buttons, which reach below the panel, would show cut by its
    // frame without taking presses.
    if (ExportImportEnabled() && currentSaveFilesScreenState == S::Normal) {
      if (DialogButton* b = exportButton.get()) b->Draw(r, x, y);
      if (DialogButton* b = importButton.get()) b->Draw(r, x, y);
    }
    // Drawn after the list and at the row's last drawn place, so the overlay lies over the row.
    if (SaveFilesRow* target = deleteTarget.get()) {
      const int tx = target->lastDrawnX();
      const int ty = target->lastDrawnY();
      if (deleteBGLeft) deleteBGLeft->Draw(r, tx, ty);
      if (deleteBGRight) deleteBGRight->Draw(r, tx, ty);
      if (deleteButton) deleteButton->Draw(r, tx, ty);
    }
  }
  const int cx = r.width / 2;
  const int cy = r.height / 2;
  const S state = currentSaveFilesScreenState;
  if (state == S::Exporting || state == S::Importing) {
    if (DialogNineSlice* d = StateDialog()) d->Draw(r, cx, cy);
    HalveColours(r);
    // Drawn after the halving, so the spinner keeps its full colours.
    if (AsciiSprite* spinner = loadingSpinner.get()) spinner->Draw(r, cx, cy);
    return;
  }
  if (DialogNineSlice* d = StateDialog(); IsOpen(d)) d->Draw(r, cx, cy);
}

}  // namespace glyphrun
