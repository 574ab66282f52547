// The announcement dialog's content, layout, language refetch and closing.
#include "events/screens/InterstitialDialog.h"

#include "engine/TemplateFields.h"
#include "events/screens/InterstitialController.h"
#include "foundation/Te.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Holds one announcement at a time. Data raised by the controller reaches HandleData, which stores
// it, has Rebuild make the rows and shows the frame. Rebuild hands the entries to
// InfoContentParser with the dialog as its adapter, so the rows are added through the Add methods,
// and Layout then fits the frame around them. Awake resolves the container and the close button
// before Start uses them; either may be absent, so their uses check for null. UpdateTic also
// watches the language and asks for the announcement again when it changes.
void InterstitialDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  content.ReadFields(f);
  clickOutsideHides = f.Bool("clickOutsideHides", clickOutsideHides);
  clickOutsideDelay = f.Int("clickOutsideDelay", clickOutsideDelay);
  closePath_ = ReadPathField(f, "closeButton");
  containerPath_ = ReadPathField(f, "container");
}

void InterstitialDialog::Awake() {
  DialogNineSlice::Awake();
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  container = ResolveChild<ScrollContainer>(*this, "container", containerPath_);
  SetCurrentState(State::Disabled);
}

void InterstitialDialog::Start() {
  OnClickedOutside.Subscribe(this, [this] {
    // The comparison is strict: with a delay of 15, a click outside first counts at 16 tics in
    // Idle, so a click made just as the dialog settles does not dismiss it.
    if (clickOutsideHides && CurrentState() == State::Idle && ElapsedStateTics() > clickOutsideDelay) Hide();
  });
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  if (InterstitialController* controller = InterstitialController::singleton()) {
    // Subscribed before FetchInitial, so data raised within that call is not missed.
    controller->OnDataUpdated.Subscribe(this, [this](const InterstitialDataModel& data) { HandleData(data); });
    controller->FetchInitial();
  }
}

void InterstitialDialog::HandleData(const InterstitialDataModel& data) {
  // Stored even when it has no entries: such data neither rebuilds nor shows the dialog, but its
  // id is the one cleared on a language change.
  currentData = data;
  if (data.info.empty()) return;
  Rebuild();
  Show();
}

void InterstitialDialog::Rebuild() {
  ScrollContainer* c = container.get();
  if (!c || !currentData) return;
  c->Width = currentData->width;
  content.Recycle(*c);
  // The callback keeps its own copy of the number. If build 2 starts while build 1 still loads,
  // build 1's callback finds 2 here and adds nothing, so rows of two announcements never mix in
  // the container.
  const int generation = ++buildGeneration_;
  const engine::Handle<InterstitialDialog> self(this);
  InfoContentParser::PreloadSprites(currentData->info, [self, generation] {
    InterstitialDialog* dialog = self.get();
    // A newer announcement replaced this one while its sprites loaded.
    if (!dialog || generation != dialog->buildGeneration_ || !dialog->currentData) return;
    for (const std::u16string& entry : dialog->currentData->info) {
      InfoContentParser::ParseAndAddEntry(*dialog, nullptr, entry);
    }
    dialog->Layout();
  });
}

void InterstitialDialog::Layout() {
  ScrollContainer* c = container.get();
  if (!c || !currentData) return;
  const int length = InfoContentRows::ContentLength(*c);
  c->Height = length;
  c->RefreshPrecompute();
  c->UpdatePrecompute();
  // A width of 40 and 10 rows of content give a frame of 44 by 12, placed at -22, -6 and so
  // centred on the drawing offset.
  Width = currentData->width + 4;
  Height = length + 2;
  PositionX = -(Width / 2);
  PositionY = -(Height / 2);
  if (DialogButton* b = closeButton.get()) b->PositionX = currentData->width;
}

void InterstitialDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (DialogButton* b = closeButton.get()) b->UpdateTic();
  if (ScrollContainer* c = container.get()) c->UpdateTic();
  if (Te::id != _lastLanguage) {
    // Empty on the first tic, which therefore records the language without fetching anything.
    const std::u16string previous = _lastLanguage;
    _lastLanguage = Te::id;
    if (!previous.empty() && currentData) {
      // Hidden before the fetch, so that a Show raised during FetchInitial is not undone; the seen
      // mark is also cleared first, as the same id is wanted again.
      Hide();
      InterstitialController::ClearSeen(currentData->id);
      if (InterstitialController* controller = InterstitialController::singleton()) controller->FetchInitial();
    }
  }
}

void InterstitialDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // Outside Idle the rows and the button are left out, and what appears is up to the base class.
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (ScrollContainer* c = container.get()) c->Draw(r, x, y);
  if (DialogButton* b = closeButton.get()) b->Draw(r, x, y);
}

void InterstitialDialog::AddText(const std::u16string& text, const engine::Color& color) {
  // The announcement's width sets the wrapping; the container's own serves when no data has
  // arrived.
  if (ScrollContainer* c = container.get()) content.AddText(gameObject(), *c, text, color, currentData ? currentData->width : c->Width);
}

void InterstitialDialog::AddSprite(const std::u16string& path, const std::optional<std::u16string>& /*eventId*/) {
  if (ScrollContainer* c = container.get()) content.AddSprite(gameObject(), *c, path);
}

void InterstitialDialog::AddTitle(const std::u16string& textId) {
  if (ScrollContainer* c = container.get()) content.AddTitle(gameObject(), *c, textId, currentData ? currentData->width : c->Width);
}

void InterstitialDialog::AddCustom(const std::u16string& path) {
  if (ScrollContainer* c = container.get()) content.AddCustom(gameObject(), *c, path);
}

void InterstitialDialog::AddHyperlink(const std::u16string& url, const std::u16string& message) {
  if (ScrollContainer* c = container.get()) content.AddHyperlink(gameObject(), *c, url, message);
}

}  // namespace glyphrun
