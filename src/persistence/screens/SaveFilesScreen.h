// The save files panel of the main menu: the slots newest first, a new-game row below at most
// two of them, delete by right click or long press, and export and import of the whole store
// through the clipboard or the web service. It chooses a slot; the main menu loads it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "persistence/screens/SaveSlots.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;
class ExportChoiceDialog;
class ExportResultDialog;
class ImportFailedDialog;
class ImportInputDialog;
class SaveFilesDeleteConfirmationDialog;
class SaveFilesRow;
class ScrollContainer;
class TwoChoiceDialog;

class SaveFilesScreen : public DialogNineSlice {
 public:
  enum class SaveFilesScreenState : int32_t {
    Normal = 0,
    DeleteConfirmation = 1,
    FileFromFutureConfirmation = 2,
    ExportNotification = 3,
    ImportConfirmation = 4,
    ExportChoice = 5,
    Exporting = 6,
    ExportResult = 7,
    ImportChoice = 8,
    ImportInput = 9,
    Importing = 10,
    ImportFailed = 11,
    DamagedConfirmation = 12
  };
  // A store text is at least this long.
  static constexpr size_t MIN_IMPORT_LENGTH = 200;
  static constexpr float LONG_PRESS_SECONDS = 0.4f;

  AsciiString title;
  engine::Handle<ScrollContainer> scrollContainer;
  engine::Handle<SaveFilesRow> rowPrefab, tallRowPrefab;
  engine::Handle<DialogButton> closeButton;
  engine::Handle<AsciiSprite> deleteBGLeft, deleteBGRight;
  engine::Handle<DialogButton> deleteButton;
  engine::Handle<SaveFilesDeleteConfirmationDialog> deleteFileConfirmationDialog;
  engine::Handle<SaveFilesDeleteConfirmationDialog> fileFromFutureConfirmationDialog;
  // Asks before a new game goes over a slot that cannot be read.
  engine::Handle<SaveFilesDeleteConfirmationDialog> damagedFileConfirmationDialog;
  engine::Handle<DialogButton> exportButton, importButton;
  engine::Handle<TwoChoiceDialog> exportNotificationDialog;
  engine::Handle<TwoChoiceDialog> importConfirmationDialog;
  engine::Handle<ExportChoiceDialog> exportChoiceDialog;
  engine::Handle<ExportResultDialog> cloudExportResultDialog;
  engine::Handle<ExportChoiceDialog> importChoiceDialog;
  engine::Handle<AsciiSprite> loadingSpinner;
  engine::Handle<ImportFailedDialog> importFailedDialog;
  engine::Handle<ImportInputDialog> importInputDialog;
  // None: closed without a choice; a record without a name: a new game; else the slot.
  SaveSlots::SlotPtr selectedSaveFile;
  int defaultY = 0;
  int defaultHeight = 0;
  engine::Handle<SaveFilesRow> deleteTarget;
  int deleteTargetY = 0;
  bool hideDeletePending = false;
  float pressDownStartTime = 0;
  engine::Handle<DialogButton> pressDownTarget;
  std::u16string exportData;
  std::u16string importData;
  SaveFilesScreenState currentSaveFilesScreenState = SaveFilesScreenState::Normal;
  std::vector<engine::Handle<SaveFilesRow>> rows;
  std::vector<engine::Handle<SaveFilesRow>> pool, tallPool;

  // The shape of a store text: longer than 200 characters, "{" to "}" once trimmed, and
  // holding "STRING_KEYS:" once its line breaks are gone. A good text is left trimmed and
  // without line breaks.
  [[nodiscard]] static bool ImportDataValid(std::u16string& data);
  static void RemoveLineBreaks(std::u16string& data);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Subscribes the handlers, starts closed and keeps the scene's row and height.
  void Start() override;
  // Escape, once per frame.
  void LateUpdate() override;

  void Show() override;
  void Hide() override { SetState(State::Out); }
  void HideImmediatly() { SetState(State::Disabled); }
  void ShowFileFromTheFuture(const SaveSlots::SlotPtr& slot);
  void ShowFileFromTheFuture(SaveFilesRow* row);
  void ShowDamaged(const SaveSlots::SlotPtr& slot);
  void ShowDamaged(SaveFilesRow* row);
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void Setup();
  void _SetState(SaveFilesScreenState state);

  void HandleRowPressed(DialogButton* button);
  void HandleRowSecondaryPressed(DialogButton* button);
  void HandleRowDown(DialogButton* button);
  void HandleDeleteConfirmed();
  void HandleFileFromFutureConfirmed();
  // A new game in place of the damaged slots; they stay in the files kept aside.
  void HandleDamagedConfirmed();
  void HandleExportButtonPressed();
  void HandleExportClipboardSelected();
  void HandleExportUploadButtonPressed();
  void HandleExportDataSaved(bool success, const std::u16string& token);
  void HandleImportClipboardSelected();
  void HandleImportTokenSelected(const std::u16string& token);
  void HandleImportDataRetrieved(const std::u16string& response, const std::u16string& token);
  void HandleImportConfirmed();

 private:
  void RecycleAllRows();
  SaveFilesRow* AddRow(bool tall);
  void UpdatePressDownTarget();
  void ShowImportFailed(std::u16string_view message, std::u16string_view token);
  [[nodiscard]] DialogNineSlice* StateDialog() const;
  [[nodiscard]] bool ExportImportEnabled() const;

  std::vector<std::string> paths_;
  int normalRowHeight_ = 0;
  int scrollBarY_ = 0;
  int scrollBarHeight_ = 0;
  bool exportImportEnabled_ = true;
};

}  // namespace glyphrun
