// The dialogs' additions to the two-choice question.
#include "services/leaderboards/screens/LeaderboardDialogs.h"

#include "engine/TemplateFields.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "services/leaderboards/LeaderboardController.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Adds to the plain two-choice dialog what the boards need: a title line for the submit dialog,
// and for the moderation dialog a summary of one entry and an action on OK. The moderation dialog
// works in two steps, as Setup stores the board and the entry and HandleOkPressed uses them later.
void LeaderboardSubmitDialog::ReadFields(const engine::TemplateFields& f) {
  TwoChoiceDialog::ReadFields(f);
  ReadStringField(f, "title", title);
}

void LeaderboardSubmitDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  TwoChoiceDialog::Draw(r, offsetX, offsetY);
  // The title appears only once the dialog stands open, not while its frame is opening or closing.
  if (CurrentState() == State::Idle) title.Draw(r, offsetX + PositionX, offsetY + PositionY);
}

void LeaderboardAdminDialog::Start() {
  if (DialogButton* ok = okButton.get())
    ok->OnPressed.Subscribe(this, [this](DialogButton*) { HandleOkPressed(); });
}

void LeaderboardAdminDialog::Setup(std::u16string_view id, std::u16string_view type,
                                   const LeaderboardEntry& e) {
  // Id, type and entry are copied, so OK acts on the entry shown even if the board has loaded
  // another page since.
  leaderboardId = id;
  leaderboardType = type;
  entry = e;
  const std::u16string text =
      Format(u"{0}\n{1}\n{2:00}/{3:00}/{4:0000} {5:00}:{6:00}:{7:00}\n", e.name.value_or(u""),
             e.playerId.value_or(u""), e.timestamp.Month(), e.timestamp.Day(), e.timestamp.Year(),
             e.timestamp.Hour(), e.timestamp.Minute(), e.timestamp.Second()) +
      Format(u"Rank:   {0}\nScore:  {1}\nTime:   {2}\nDamage: {3}\nHealth: {4}", e.rank, e.score, e.time,
             e.damage, e.health);
  Utils::Log(text);
  SetMessage(text);
}

void LeaderboardAdminDialog::HandleOkPressed() {
  ActionMessageLine::SetMessage(entry.name.value_or(u"") + u" has been marked as cheater in " + leaderboardId,
                                MESSAGE_COLOR, 8);
  if (ILeaderboardService* service = LeaderboardController::singleton) {
    service->MarkAsCheater(leaderboardId, leaderboardType, entry);
  }
}

}  // namespace glyphrun
