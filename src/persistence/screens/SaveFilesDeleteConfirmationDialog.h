// The question about one slot (deleting it, or playing a slot of a newer version), with the
// slot's hero drawn under the message.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "ui/TwoChoiceDialog.h"

namespace glyphrun {

class SaveFilesRow;

class SaveFilesDeleteConfirmationDialog : public TwoChoiceDialog {
 public:
  std::u16string tid;
  int heroOffsetY = 0;

  void ReadFields(const engine::TemplateFields& fields) override;

  [[nodiscard]] SaveFilesRow* saveFileRow() const { return saveFileRow_.get(); }
  void SetSaveFileRow(SaveFilesRow* row);
  // The message of tid with the hero name, level, stars, the slot's and the game's version.
  void UpdateContents();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  engine::Handle<SaveFilesRow> saveFileRow_;
};

}  // namespace glyphrun
