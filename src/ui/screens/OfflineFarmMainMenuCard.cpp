// The offline farm card's texts, hourglass button and confirmation.
#include "ui/screens/OfflineFarmMainMenuCard.h"

#include <cmath>

#include "content/quests/CustomQuestsController.h"
#include "engine/TemplateFields.h"
#include "events/EventController.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "items/HourglassController.h"
#include "items/Inventory.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Keeps a card of texts up to date for one timed run and asks for confirmation before a special
// action. Show stores a copy of the run's summary and enables the card; from then on UpdateTic
// recomputes the texts from that copy and the clock. A press on the hourglass button opens the
// confirmation, whose OK button sets a flag. UpdateTic raises OnHourglassActivated once the dialog
// has closed with that flag set. In the Disabled state the card neither updates nor draws.
void OfflineFarmMainMenuCard::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  iconPath_ = ReadPathField(f, "ouroborosIcon");
  hourglassPath_ = ReadPathField(f, "hourglassButton");
  confirmPath_ = ReadPathField(f, "hourglassConfirm");
  ReadStringField(f, "locationName", locationName);
  ReadStringField(f, "treasureHeader", treasureHeader);
  ReadStringField(f, "treasureCounter", treasureCounter);
  ReadStringField(f, "timeRemaining", timeRemaining);
}

void OfflineFarmMainMenuCard::Awake() {
  DialogNineSlice::Awake();
  ouroborosIcon = ResolveChild<AsciiSprite>(*this, "ouroborosIcon", iconPath_);
  hourglassButton = ResolveChild<DialogButton>(*this, "hourglassButton", hourglassPath_);
  hourglassConfirm = ResolveChild<TwoChoiceDialog>(*this, "hourglassConfirm", confirmPath_);
  SetCurrentState(State::Disabled);
}

// The confirmation's buttons are its own to resolve, so they are subscribed on the first frame.
void OfflineFarmMainMenuCard::Start() {
  if (DialogButton* b = hourglassButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleHourglassPressed(); });
  }
  if (TwoChoiceDialog* confirm = hourglassConfirm.get()) {
    confirm->SetCurrentState(State::Disabled);
    if (DialogButton* ok = confirm->okButton.get()) {
      // The event is not raised here, because the dialog is still closing. Closing it without OK
      // leaves the flag unset, so UpdateTic clears the confirmation and raises nothing.
      ok->OnPressed.Subscribe(this, [this](DialogButton*) {
        if (hourglassConfirm) hourglassConfirm->Hide();
        activateHourglass = true;
      });
    }
  }
}

void OfflineFarmMainMenuCard::Show(const OfflineFarmController::OfflineRunSummary& runInfo) {
  SetState(State::Idle);
  runSummary = runInfo;
  locationName.SetValue(Te::xt(runInfo.locationName));
  // Forces the refresh below. With a value left from an earlier summary, the 0.2 second test could
  // return early and keep the old texts; at an elapsed time of 0 the difference from -1 is 1,
  // which passes.
  lastElapsedSeconds = -1;
  UpdateTimeRemaining();
}

bool OfflineFarmMainMenuCard::ShouldShowHourglassButton() const {
  if (!Inventory::HasItemById(u"hourglass") || HourglassController::WasHourglassUsed()) return false;
  OfflineFarmController* farm = OfflineFarmController::singleton();
  const OfflineFarmController::OfflineRunSummary* summary = farm ? farm->GetActiveRunSummary() : nullptr;
  // Reads the controller's live summary, not the copy behind the texts. Exactly 180 seconds left
  // already hides the button, as does having no active run.
  return summary && summary->secondsRemaining() > 180;
}

void OfflineFarmMainMenuCard::UpdateTimeRemaining() {
  if (!runSummary) return;
  const OfflineFarmController::OfflineRunSummary& s = *runSummary;
  const double elapsed = (OfflineFarmController::GetDateTimeNow() - s.startTime).TotalSeconds();
  // Limits how often the strings are rebuilt: after a refresh at 10.0 seconds, 10.1 returns and
  // 10.3 goes on. The absolute difference lets a clock that was set back refresh the texts too.
  if (std::fabs(elapsed - lastElapsedSeconds) < 0.2) return;
  lastElapsedSeconds = elapsed;
  // The full total stands unless the branch below replaces it, so a finished run shows every
  // treasure as found.
  int32_t found = s.treasureCount;
  if (elapsed < s.totalSeconds && s.secondsPerTreasure > 0) {
    timeRemaining.SetValue(Utils::FormatTimeCasual(static_cast<int32_t>(s.totalSeconds - elapsed), true));
    // Treasures arrive in whole loops. With 600 seconds per loop, 2 treasures per loop and 1500
    // seconds elapsed, floor(2.5) gives 2 loops and 4 found; a total of 3 would cap that at 3. The
    // test for a positive secondsPerTreasure keeps this division from dividing by zero.
    const double loops = std::floor(elapsed / static_cast<double>(s.secondsPerTreasure));
    found = static_cast<int32_t>(std::min<double>(s.treasureCount, loops * s.treasuresPerLoop));
  } else {
    timeRemaining.SetValue(Te::xt(u"tid_location_complete_m"));
  }
  treasureCounter.SetValue(ToText(found) + u"/" + ToText(s.treasureCount));
}

void OfflineFarmMainMenuCard::HandleHourglassPressed() {
  // The message is put together anew on every press, so its two optional lines follow the epic and
  // event state of that moment.
  std::u16string message = Te::xt(u"tid_relic_59_c");
  const CustomQuestsController* board = CustomQuestsController::singleton();
  if (board && board->IsEpicCompleted(u"epic_remnants_five")) message += u"\n" + Te::xt(u"tid_relic_59_d");
  const EventController* events = EventController::instance();
  if (events && events->GetActiveAndStartedEvent()) message += u"\n" + Te::xt(u"tid_relic_59_e");
  message += u"\n" + Te::xt(u"tid_relic_59_f");
  if (TwoChoiceDialog* confirm = hourglassConfirm.get()) {
    confirm->SetMessage(message);
    confirm->Show();
    // This flag, not the dialog's own state, decides whether UpdateTic and Draw pass calls to the
    // dialog.
    shouldDisplayHourglassConfirm = true;
  }
}

void OfflineFarmMainMenuCard::UpdateTic() {
  if (CurrentState() == State::Disabled) return;
  DialogNineSlice::UpdateTic();
  UpdateTimeRemaining();
  if (ShouldShowHourglassButton() && hourglassButton) hourglassButton->UpdateTic();
  if (shouldDisplayHourglassConfirm && hourglassConfirm) {
    hourglassConfirm->UpdateTic();
    // Tested after the dialog's own tic, so a close that completes in that tic is handled at once.
    if (hourglassConfirm->CurrentState() == State::Disabled) {
      shouldDisplayHourglassConfirm = false;
      if (activateHourglass) {
        // Cleared before the event, so one OK gives one activation even if a subscriber causes
        // another tic of this card.
        activateHourglass = false;
        OnHourglassActivated.Raise();
      }
    }
  }
}

void OfflineFarmMainMenuCard::Draw(AsciiRenderProcedural& r, int offsetX, int /*offsetY*/) {
  if (CurrentState() == State::Disabled) return;
  // The vertical offset is ignored on purpose here and for the contents below; passing it to the
  // frame alone would pull the two apart.
  DialogNineSlice::Draw(r, offsetX, 0);
  const int x = offsetX + PositionX;
  const int y = PositionY;
  if (ouroborosIcon) ouroborosIcon->Draw(r, x + locationName.PositionX, y + 2);
  DrawString(locationName, r, x, y);
  DrawString(treasureHeader, r, x, y);
  DrawString(treasureCounter, r, x, y);
  DrawString(timeRemaining, r, x, y);
  if (ShouldShowHourglassButton() && hourglassButton) hourglassButton->Draw(r, x, y);
  // Drawn last to lie over the card, and placed from the middle of the grid instead of the card's
  // position.
  if (shouldDisplayHourglassConfirm && hourglassConfirm) hourglassConfirm->Draw(r, r.width / 2, r.height / 2);
}

void OfflineFarmMainMenuCard::DrawString(AsciiString& s, AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Texts of even length move one column right: at offset 10, a text of 4 characters is drawn at
  // 11 and one of 5 at 10.
  s.Draw(r, s.Length() % 2 == 0 ? offsetX + 1 : offsetX, offsetY);
}

}  // namespace glyphrun
