// The shared panel of the two leaderboard screens.
#include "services/leaderboards/screens/LeaderboardScreenBase.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "render/input/Binding.h"
#include "render/sprites/AsciiSprite.h"
#include "services/leaderboards/screens/LeaderboardDialogs.h"
#include "services/leaderboards/screens/LeaderboardRow.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Runs the panel both boards share: its rows, paging, dialogs and drawing. Two states work
// together: the dialog state tells whether the panel is open, and the screen state whether it is
// idle, loading or showing one of its dialogs. Awake finds the children, Build wires them and
// makes the rows, and the derived screen sends the requests through RequestPage. Its replies pass
// through TakePage into entries, which UpdateContents then copies to the rows. Paging goes by key:
// the last entry of each loaded page is kept to ask for the one after it.
bool SameId(const EntryPtr& a, const EntryPtr& b) {
  return a && b && HasId(a->playerId) && HasId(b->playerId) && *a->playerId == *b->playerId;
}

}  // namespace

// Only the children's paths are read here; Awake resolves them, as they need not exist yet.
void LeaderboardScreenBase::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  // The value sets both the rows to build and the size of a requested page. The clamp turns 250
  // into 100 and -5 into 0.
  entriesPerPage = std::clamp(f.Int("entriesPerPage", entriesPerPage), 0, 100);
  ReadStringField(f, "title", title);
  spinnerPath_ = ReadPathField(f, "loadingSpinner");
  closePath_ = ReadPathField(f, "closeButton");
  nextPath_ = ReadPathField(f, "nextButton");
  prevPath_ = ReadPathField(f, "prevButton");
  defaultRowPath_ = ReadPathField(f, "defaultRow");
  headerRowPath_ = ReadPathField(f, "headerRow");
  emptyRowPath_ = ReadPathField(f, "emptyRow");
  retryPath_ = ReadPathField(f, "retryDialog");
  submitPath_ = ReadPathField(f, "submitDialog");
  adminPath_ = ReadPathField(f, "adminDialog");
}

void LeaderboardScreenBase::Awake() {
  DialogNineSlice::Awake();
  loadingSpinner = ResolveChild<AsciiSprite>(*this, "loadingSpinner", spinnerPath_);
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  nextButton = ResolveChild<DialogButton>(*this, "nextButton", nextPath_);
  prevButton = ResolveChild<DialogButton>(*this, "prevButton", prevPath_);
  defaultRow = ResolveChild<LeaderboardRow>(*this, "defaultRow", defaultRowPath_);
  headerRow = ResolveChild<LeaderboardRow>(*this, "headerRow", headerRowPath_);
  emptyRow = ResolveChild<LeaderboardRow>(*this, "emptyRow", emptyRowPath_);
  retryDialog = ResolveChild<LeaderboardRetryDialog>(*this, "retryDialog", retryPath_);
  submitDialog = ResolveChild<LeaderboardSubmitDialog>(*this, "submitDialog", submitPath_);
  adminDialog = ResolveChild<LeaderboardAdminDialog>(*this, "adminDialog", adminPath_);
}

// Show builds the panel itself if it is opened before its first Start, so the flag is checked
// here.
void LeaderboardScreenBase::Start() {
  if (!built_) Build();
}

void LeaderboardScreenBase::Build() {
  // The flag is set first so that the buttons are not subscribed twice, which would turn two pages
  // at one press.
  built_ = true;
  if (DialogButton* b = closeButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleClosePressed(); });
  if (DialogButton* b = nextButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandlePageNext(); });
  if (DialogButton* b = prevButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandlePagePrev(); });
  const auto copyRow = [this]() -> LeaderboardRow* {
    LeaderboardRow* prototype = defaultRow.get();
    if (!prototype) return nullptr;
    // The template's default row is only a prototype: the copies hang under this object and the
    // original stays as it is.
    engine::GameObject* copy = engine::Templates::Instantiate(&prototype->gameObject(), &transform());
    return copy ? copy->GetComponent<LeaderboardRow>() : nullptr;
  };
  // The own entry has a row of its own outside the list, as it is drawn below the page.
  playerRow = engine::Handle<LeaderboardRow>(copyRow());
  while (static_cast<int32_t>(rows.size()) < entriesPerPage) {
    LeaderboardRow* row = copyRow();
    if (!row) {
      Utils::LogError(u"Leaderboard screen: its row template is missing; the board shows no rows.");
      // Without the break the loop would not end, because the list does not grow when no row can
      // be made.
      break;
    }
    const int32_t i = static_cast<int32_t>(rows.size());
    row->SetBackgroundColor(i % 2 == 0 ? ColorConstants::darkGrey : ColorConstants::darkGrey * 0.5f);
    // Until the first page arrives the rows show their ranks with dashes.
    SetupRow(*row, startRank + i, nullptr);
    rows.emplace_back(row);
  }
  // Return and Escape work as OK and Cancel in both dialogs. Update therefore leaves Escape alone
  // while a dialog is up.
  const auto keys = [](TwoChoiceDialog* dialog) {
    if (!dialog) return;
    if (DialogButton* ok = dialog->okButton.get()) ok->SetKeyCode(engine::KeyCode::Return);
    if (DialogButton* cancel = dialog->cancelButton.get()) cancel->SetKeyCode(engine::KeyCode::Escape);
  };
  // Cancel has no handler here for the retry dialog: once it has closed, UpdateTic returns the
  // board to Idle.
  if (LeaderboardRetryDialog* retry = retryDialog.get()) {
    if (DialogButton* ok = retry->okButton.get())
      ok->OnPressed.Subscribe(this, [this](DialogButton*) { HandleRetryOkPressed(); });
    keys(retry);
  }
  if (LeaderboardSubmitDialog* submit = submitDialog.get()) {
    if (DialogButton* ok = submit->okButton.get())
      ok->OnPressed.Subscribe(this, [this](DialogButton*) { HandleSubmitOkPressed(); });
    if (DialogButton* cancel = submit->cancelButton.get()) {
      cancel->OnPressed.Subscribe(this, [this](DialogButton*) { HandleSubmitCancelPressed(); });
    }
    keys(submit);
  }
}

void LeaderboardScreenBase::OnDestroy() {
  // The subscriptions are this object's and end with it.
  rows.clear();
}

// Affects the buttons themselves only; whether they are drawn depends on isLastPage and
// currentPage.
void LeaderboardScreenBase::SetPageButtonsEnabled(bool value) {
  if (DialogButton* b = nextButton.get()) b->SetEnabled(value);
  if (DialogButton* b = prevButton.get()) b->SetEnabled(value);
}

// Null for Idle and Loading and also for a dialog the template lacks, so callers check the result.
TwoChoiceDialog* LeaderboardScreenBase::DialogOf(LeaderboardScreenState state) const {
  switch (state) {
    case LeaderboardScreenState::Submit:
      return submitDialog.get();
    case LeaderboardScreenState::Retry:
      return retryDialog.get();
    case LeaderboardScreenState::Admin:
      return adminDialog.get();
    default:
      return nullptr;
  }
}

void LeaderboardScreenBase::SetLeaderboardScreenState(LeaderboardScreenState state) {
  currentLeaderboardScreenState = state;
  switch (state) {
    case LeaderboardScreenState::Submit:
    case LeaderboardScreenState::Retry:
    case LeaderboardScreenState::Admin:
      if (TwoChoiceDialog* dialog = DialogOf(state)) dialog->Show();
      break;
    case LeaderboardScreenState::Idle:
    case LeaderboardScreenState::Loading:
      // Their own key handling stops; this screen's tic still drives their pointer.
      SetPageButtonsEnabled(false);
      break;
  }
}

void LeaderboardScreenBase::Hide() {
  // Idle comes first, so that neither a dialog nor the dimming is drawn while the panel closes.
  SetLeaderboardScreenState(LeaderboardScreenState::Idle);
  SetState(State::Out);
}

// Skips the closing phase that Hide goes through.
void LeaderboardScreenBase::HideImmediatly() {
  SetLeaderboardScreenState(LeaderboardScreenState::Idle);
  SetState(State::Disabled);
}

bool LeaderboardScreenBase::CheckBoardId() const {
  if (leaderboardId) return true;
  Utils::LogWarning(u"leaderboardId is null");
  return false;
}

// Page 2 needs the last entry of page 1: its score and player id tell the service where to go on.
// Page 0 has an empty key. If the entry before is not known, currentPage falls back to 0, so
// callers must read it after this call.
LeaderboardScreenBase::PageKey LeaderboardScreenBase::TakePageKey() {
  if (currentPage <= 0) return {};
  const auto kept = lastEntries.find(currentPage - 1);
  if (kept != lastEntries.end() && kept->second) return {kept->second->score, kept->second->playerId};
  Utils::LogIfEditor(u"Unable to get next page");
  currentPage = 0;
  return {};
}

bool LeaderboardScreenBase::TakePage(const std::shared_ptr<LeaderboardEventGetResponseData>& page) {
  // Nothing is stored on failure, so the page loaded before stays in place behind the retry
  // dialog.
  if (!page || !InState(LeaderboardScreenState::Loading) || !page->entries) {
    EnterRetry();
    return false;
  }
  entries = page->entries;
  loadingEntries = false;
  // Both paging handlers refuse to act while Loading, so currentPage is still the page asked for.
  // With 10 entries a page, page 2 gives 21.
  startRank = entriesPerPage * currentPage + 1;
  // An empty page has no last entry and leaves no new key.
  if (!entries->empty()) lastEntries[currentPage] = entries->back();
  isLastPage = page->isLastPage;
  return true;
}

// Sets the flag on the entry itself, which the rows share, and so has to run before they are set
// up. With no own entry SameId is false throughout and nothing is marked.
void LeaderboardScreenBase::MarkOwnEntryOnPage() {
  if (!entries) return;
  for (const EntryPtr& e : *entries) {
    if (SameId(e, playerEntry)) {
      e->isLocalPlayer = true;
      return;
    }
  }
}

void LeaderboardScreenBase::UpdateContents(bool markOwn) {
  if (!entries) return;
  // All rows are set, not just those with entries: a page of 3 in a board of 10 leaves seven rows
  // with dashes, which clears what an earlier page left there. The row count is checked too, since
  // Build may have made fewer.
  for (int32_t i = 0; i < entriesPerPage && i < static_cast<int32_t>(rows.size()); ++i) {
    EntryPtr e = i < static_cast<int32_t>(entries->size()) ? (*entries)[static_cast<size_t>(i)] : nullptr;
    if (markOwn && SameId(e, playerEntry)) e->isLocalPlayer = true;
    if (LeaderboardRow* row = rows[static_cast<size_t>(i)].get()) SetupRow(*row, startRank + i, e);
  }
  if (playerEntry) {
    // The own row shows the rank stored in the entry, as it has no position on the page.
    if (LeaderboardRow* own = playerRow.get()) SetupRow(*own, playerEntry->rank, playerEntry);
  }
}

void LeaderboardScreenBase::HandlePageNext() {
  // A page turn during a request would move currentPage away from the page being loaded.
  if (!InState(LeaderboardScreenState::Idle)) return;
  // The last index is totalPages - 1, so with 5 pages a step from page 4 stays on 4 and loads it
  // again.
  currentPage = std::min(currentPage + 1, totalPages - 1);
  RequestPage();
}

void LeaderboardScreenBase::HandlePagePrev() {
  if (!InState(LeaderboardScreenState::Idle)) return;
  currentPage = std::max(currentPage - 1, 0);
  RequestPage();
}

// Passes the tic to the parts in use only. The close button gets it in every screen state, so the
// player can leave even while loading.
void LeaderboardScreenBase::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() != State::Idle) return;
  if (DialogButton* b = closeButton.get()) b->UpdateTic();
  switch (currentLeaderboardScreenState) {
    case LeaderboardScreenState::Idle:
      for (DialogButton* b : {prevButton.get(), nextButton.get()}) {
        if (b) b->UpdateTic();
      }
      for (LeaderboardRow* row : {emptyRow.get(), headerRow.get(), defaultRow.get()}) {
        if (row) row->UpdateTic();
      }
      for (size_t i = 0; i < rows.size(); ++i) {
        if (LeaderboardRow* row = rows[i].get()) row->UpdateTic();
      }
      break;
    case LeaderboardScreenState::Submit:
    case LeaderboardScreenState::Retry:
    case LeaderboardScreenState::Admin:
      if (TwoChoiceDialog* dialog = DialogOf(currentLeaderboardScreenState)) {
        dialog->UpdateTic();
        // A dialog closes over several tics; the board returns to Idle only when it has finished,
        // and the page controls work again from then on.
        if (dialog->CurrentState() == State::Disabled)
          SetLeaderboardScreenState(LeaderboardScreenState::Idle);
      }
      break;
    case LeaderboardScreenState::Loading:
      break;
  }
}

void LeaderboardScreenBase::Update() {
  if (CurrentState() != State::Idle) return;
  const bool idle = InState(LeaderboardScreenState::Idle);
  // While a dialog is up, Escape belongs to its Cancel button and must not close the board as
  // well.
  if (engine::Input::GetKey(engine::KeyCode::Escape) && (idle || InState(LeaderboardScreenState::Loading))) {
    HandleClosePressed();
    return;
  }
  if (!idle) return;
  // The keys page while the matching button shows (the buttons' own key handling is off
  // after the first request).
  if (Binding::IsDown(Binding::Action::Down) && !isLastPage) {
    HandlePageNext();
  } else if (Binding::IsUp(Binding::Action::Up) && currentPage > 0) {
    HandlePagePrev();
  }
}

// Works on the cells already drawn, so it has to come after the panel's contents. Skipping clipped
// cells keeps the scene around the panel at full brightness.
void LeaderboardScreenBase::DimUnclippedCells(AsciiRenderProcedural& r) const {
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      if (r.IsClipped(x, y)) continue;
      if (AsciiCellProcedural* cell = r.GetCell(x, y, true)) {
        cell->foregroundColor = cell->foregroundColor * LOADING_DIM;
        cell->backgroundColor = cell->backgroundColor * LOADING_DIM;
      }
    }
  }
}

void LeaderboardScreenBase::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // The scaled size makes the clip grow and shrink with the frame, so the contents do not stick
  // out of a half-open panel.
  const int w = static_cast<int>(static_cast<float>(Width) * scaleX);
  const int h = static_cast<int>(static_cast<float>(Height) * scaleY);
  AsciiRenderProcedural::Clip clip;
  // Equal margins centre the clip: a grid 80 wide and a panel 60 wide leave 10 on each side.
  clip.left = clip.right = (r.width - w) >> 1;
  clip.top = clip.bottom = (r.height - h) >> 1;
  r.PushClip(clip, true);
  myClip = r.clip();
  title.Draw(r, offsetX, offsetY);
  DrawTitleDecorations(r, offsetX, offsetY);
  const int x = offsetX - ROWS_LEFT;
  if (LeaderboardRow* header = headerRow.get()) header->Draw(r, x, offsetY - ROWS_UP);
  for (size_t i = 0; i < rows.size(); ++i) {
    // The header takes the first line and row i follows i + 1 lines below it.
    if (LeaderboardRow* row = rows[i].get()) row->Draw(r, x, offsetY - ROWS_UP + 1 + static_cast<int>(i));
  }
  // The own row only when the player ranks below this page, one blank line under it.
  if (LeaderboardRow* own = playerRow.get();
      own && playerEntry && own->rank() >= startRank + entriesPerPage) {
    own->Draw(r, x, offsetY + entriesPerPage - ROWS_UP + 2);
  }
  if (DialogButton* b = nextButton.get(); b && !isLastPage) b->Draw(r, offsetX, offsetY);
  if (DialogButton* b = prevButton.get(); b && currentPage > 0) b->Draw(r, offsetX, offsetY);
  if (DialogButton* b = closeButton.get()) b->Draw(r, offsetX, offsetY);
  // Dialogs come last so that they cover the rows and buttons.
  switch (currentLeaderboardScreenState) {
    case LeaderboardScreenState::Submit:
    case LeaderboardScreenState::Retry:
    case LeaderboardScreenState::Admin:
      if (TwoChoiceDialog* dialog = DialogOf(currentLeaderboardScreenState))
        dialog->Draw(r, offsetX, offsetY);
      break;
    case LeaderboardScreenState::Loading:
      // The spinner is drawn after the dimming and so keeps its full colours.
      DimUnclippedCells(r);
      if (AsciiSprite* spinner = loadingSpinner.get()) spinner->Draw(r, offsetX, offsetY);
      break;
    case LeaderboardScreenState::Idle:
      break;
  }
  // Matches the PushClip above; without it the clip would also cut whatever is drawn next.
  r.PopClip();
}

}  // namespace glyphrun
