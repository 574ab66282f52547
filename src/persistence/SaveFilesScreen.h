// The save files panel of the main menu. Until the panel is built it lists nothing, chooses
// no slot and closes as soon as it is shown.
#pragma once

#include "persistence/SaveFiles.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class SaveFilesScreen : public DialogNineSlice {
 public:
  // The slot chosen on this opening; none when closed without a choice.
  SaveFiles::SlotPtr selectedSaveFile;
  // The slot whose newer-version warning the player confirmed last.
  SaveFiles::SlotPtr confirmedFileFromTheFuture;

  SaveFilesScreen() { SetCurrentState(State::Disabled); }
  void Show() override { SetState(State::Disabled); }
  void Hide() override { SetState(State::Disabled); }
  void ShowFileFromTheFuture(const SaveFiles::SlotPtr& /*slot*/) {}
};

}  // namespace glyphrun
