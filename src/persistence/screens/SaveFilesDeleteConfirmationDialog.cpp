// The slot question's message and picture.
#include "persistence/screens/SaveFilesDeleteConfirmationDialog.h"

#include "actors/Hero.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "foundation/Features.h"
#include "persistence/screens/SaveFilesRow.h"

namespace glyphrun {

// Fills a two-choice question with the details of one save slot and draws that slot's hero with
// it. SetSaveFileRow has to run before the dialog is shown, since it builds the message and gives
// Draw its hero.
void SaveFilesDeleteConfirmationDialog::ReadFields(const engine::TemplateFields& f) {
  TwoChoiceDialog::ReadFields(f);
  tid = f.String("tid", tid);
  heroOffsetY = f.Int("heroOffsetY", heroOffsetY);
}

void SaveFilesDeleteConfirmationDialog::SetSaveFileRow(SaveFilesRow* row) {
  saveFileRow_ = engine::Handle<SaveFilesRow>(row);
  UpdateContents();
}

void SaveFilesDeleteConfirmationDialog::UpdateContents() {
  const SaveFilesRow* row = saveFileRow_.get();
  // A missing row or slot leaves the previous message standing.
  if (!row || !row->saveFile()) return;
  const SaveFileMeta& s = *row->saveFile();
  // The default name is a text key and gets translated; any other name is shown as it is.
  const std::u16string name = s.playerName == u"New Story" ? Te::xt(s.playerName) : s.playerName;
  SetMessage(Format(Te::xt(tid), name, s.playerLevel, s.totalStars, s.version, Features::VERSION.ToString()));
}

void SaveFilesDeleteConfirmationDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  TwoChoiceDialog::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  SaveFilesRow* row = saveFileRow_.get();
  Hero* hero = row ? row->hero() : nullptr;
  if (!hero) return;
  // A hero with the big head is drawn one line lower.
  const bool bigHead = row->saveFile() && row->saveFile()->bigHead;
  SaveFilesRow::DrawHero(r, *hero, offsetX, offsetY + heroOffsetY + (bigHead ? 1 : 0));
}

}  // namespace glyphrun
