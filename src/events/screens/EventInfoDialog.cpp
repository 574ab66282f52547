// The carousel's pages, paging, slide, sheen and drawing.
#include "events/screens/EventInfoDialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "events/EventData.h"
#include "events/EventSchedules.h"
#include "events/screens/EnchantBonusEventRewardSprite.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "render/audio/Music.h"
#include "render/audio/MusicController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/CountdownClockUI.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Fills event pages from the registry's records, then slides between them and draws them.
// UpdateContents clamps the page indices and fills the containers through FillPage; UpdateTic
// calls it when the day, the language or the countdown requires, and the paging handlers call it
// after moving pageIndex. Two indices carry the slide: while pageIndex differs from lastPageIndex,
// FrameStep advances transitionTimer and eases the box, and at the end it makes them equal. Draw
// shows what those steps left behind and stays idle until hasPage says that a page has been
// filled.
bool IsPre(const std::u16string& id) { return id.rfind(u"pre_", 0) == 0; }

// The visible height of a page is its content's length up to the cap. With a cap of 16, content of
// 10 rows gives 10 and content of 24 gives 16.
int MinHeight(int content, int cap) { return std::min(content, cap); }

}  // namespace

// Forwards each parser call to the dialog with the container being filled.
class EventInfoDialog::ContentAdapter : public IInfoContentAdapter {
 public:
  // Holds references only, so it must not outlive the dialog, the container or the pool. FillPage
  // makes one on its stack for each page.
  ContentAdapter(EventInfoDialog& dialog, ScrollContainer& container, InfoContentRows& rows)
      : dialog_(dialog), container_(container), rows_(rows) {}
  void AddText(const std::u16string& text, const engine::Color& color) override {
    rows_.AddText(dialog_.gameObject(), container_, text, color, container_.Width);
  }
  void AddSprite(const std::u16string& path, const std::optional<std::u16string>& eventId) override {
    AsciiSprite* sprite = rows_.AddSprite(dialog_.gameObject(), container_, path);
    // Only the live reward sprite takes the event id. For another kind of sprite, or a null one,
    // dynamic_cast yields null and the id is dropped.
    if (auto* live = dynamic_cast<EnchantBonusEventRewardSprite*>(sprite)) live->eventId = eventId;
  }
  void AddTitle(const std::u16string& textId) override {
    rows_.AddTitle(dialog_.gameObject(), container_, textId, container_.Width);
  }
  void AddCustom(const std::u16string& path) override { rows_.AddCustom(dialog_.gameObject(), container_, path); }
  void AddHyperlink(const std::u16string& url, const std::u16string& message) override {
    rows_.AddHyperlink(dialog_.gameObject(), container_, url, message);
  }
  void AddAvailableDate(const EventData* eventData, const MonthTids& monthTids) override {
    rows_.AddAvailableDate(dialog_.gameObject(), container_, eventData, monthTids, container_.Width);
  }

 private:
  EventInfoDialog& dialog_;
  ScrollContainer& container_;
  InfoContentRows& rows_;
};

// Child paths are only stored here; Awake turns them into handles and saves PositionY as the
// resting row, so it needs these values in place.
void EventInfoDialog::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  maxPages = f.Int("maxPages", maxPages);
  transitionDuration = f.Float("transitionDuration", transitionDuration);
  automaticTransitionActiveEvent = f.Float("automaticTransitionActiveEvent", automaticTransitionActiveEvent);
  automaticTransitionInterval = f.Float("automaticTransitionInterval", automaticTransitionInterval);
  currentRows_.ReadFields(f);
  lastRows_.ReadFields(f);
  bgTopPath_ = ReadPathField(f, "bgTop");
  bgBottomPath_ = ReadPathField(f, "bgBottom");
  currentPath_ = ReadPathField(f, "currentContainer");
  lastPath_ = ReadPathField(f, "lastContainer");
  currentClockPath_ = ReadPathField(f, "currentClock");
  lastClockPath_ = ReadPathField(f, "lastClock");
  nextPath_ = ReadPathField(f, "nextButton");
  nextFtuePath_ = ReadPathField(f, "nextButtonFTUE");
  prevPath_ = ReadPathField(f, "prevButton");
  dotsPath_ = ReadPathField(f, "pageIndexIndicator");
}

void EventInfoDialog::Awake() {
  bgTop = ResolveChild<AsciiSprite>(*this, "bgTop", bgTopPath_);
  bgBottom = ResolveChild<AsciiSprite>(*this, "bgBottom", bgBottomPath_);
  currentContainer = ResolveChild<ScrollContainer>(*this, "currentContainer", currentPath_);
  lastContainer = ResolveChild<ScrollContainer>(*this, "lastContainer", lastPath_);
  currentClock = ResolveChild<CountdownClockUI>(*this, "currentClock", currentClockPath_);
  lastClock = ResolveChild<CountdownClockUI>(*this, "lastClock", lastClockPath_);
  nextButton = ResolveChild<DialogButton>(*this, "nextButton", nextPath_);
  nextButtonFTUE = ResolveChild<DialogButton>(*this, "nextButtonFTUE", nextFtuePath_);
  prevButton = ResolveChild<DialogButton>(*this, "prevButton", prevPath_);
  pageIndexIndicator = ResolveChild<DialogNineSlice>(*this, "pageIndexIndicator", dotsPath_);
  if (AsciiSprite* s = bgTop.get()) s->Load();
  if (AsciiSprite* s = bgBottom.get()) s->Load();
  // Saved before FrameStep starts to change Height and PositionY: these two stay the fixed cap and
  // resting row that the page sizes are worked out from.
  initialContainerHeight = currentContainer ? currentContainer->Height : 0;
  initialDialogPosY = PositionY;
  // The key reads 0 until HandlePageNextFTUE stores 1, so the choice between the two next buttons
  // comes from the saved preferences.
  showNextButtonFTUE = engine::PreferenceStore::Instance().GetInt(NEXT_PRESSED_KEY, 0) == 0;
  // Starting below zero delays the sheen: SheenStrength returns 0 until FrameStep has added up
  // sheenDelay seconds.
  sheenElapsedTime = -sheenDelay;
  if (DialogButton* b = prevButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { HandlePagePrev(); });
  if (DialogButton* b = nextButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { HandlePageNext(); });
  if (DialogButton* b = nextButtonFTUE.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandlePageNextFTUE(); });
  }
}

// ---- Pages.

int EventInfoDialog::PositionFor(int contentLength) const {
  // A short page moves down by the rows it lacks, which keeps its bottom edge in place. With a
  // full height of 16 and a resting row of 4, content of 10 rows gives 4 + 6 = 10, and the page
  // still ends at row 20.
  return contentLength < initialContainerHeight ? initialDialogPosY + (initialContainerHeight - contentLength)
                                                : initialDialogPosY;
}

// Whole seconds to the event's end, with the fraction cut off. 0 also stands for a null record, a
// record without a countdown and absent schedules, so UpdateTic checks currentShowsTime_ before it
// reads 0 as expired.
int64_t EventInfoDialog::GetTimeRemaining(const EventData* eventData) const {
  if (!eventData || !eventData->showTimeRemaining) return 0;
  const EventSchedules* schedules = EventSchedules::instance();
  if (!schedules) return 0;
  const engine::TimeSpan left = schedules->GetDateTimeEnd(eventData->id) - engine::Clock::Get().LocalNow();
  return static_cast<int64_t>(left.TotalSeconds());
}

void EventInfoDialog::PlayMusic(const EventData& eventData) {
  if (eventData.music.empty()) return;
  MusicController* music = MusicController::singleton();
  if (!music) return;
  const Music* playing = music->currentMusic();
  // UpdateContents comes here on every rebuild with a record, so a track that is already playing
  // is left alone instead of being started again.
  if (!playing || playing->id != eventData.music) music->Play(eventData.music);
}

// The record must not be null; UpdateContents checks that before both calls. The pool has to be
// recycled from the container first, or the new entries would join the old ones.
void EventInfoDialog::FillPage(ScrollContainer& container, CountdownClockUI* clockUi,
                               const EventController::DataPtr& record, InfoContentRows& pool) {
  ContentAdapter adapter(*this, container, pool);
  for (const std::u16string& entry : record->info) InfoContentParser::ParseAndAddEntry(adapter, record.get(), entry);
  // Runs after the last entry, since the caller measures the content length as soon as this
  // returns.
  container.RefreshPrecompute();
  container.UpdatePrecompute();
  if (!clockUi) return;
  const EventSchedules* schedules = EventSchedules::instance();
  if (!record->showTimeRemaining || !schedules) return;
  const engine::DateTime now = engine::Clock::Get().LocalNow();
  const engine::DateTime start = schedules->GetDateTimeStart(record->id);
  // An event still to come counts down to its start, a running one to its end. A record with the
  // pre_ prefix counts to its own end even before its start.
  clockUi->Setup(!IsPre(record->id) && now < start ? start : schedules->GetDateTimeEnd(record->id));
}

// Rebuilds the shown page and, during a slide, the outgoing one. It may be called at any time: the
// indices are clamped to the new list, and hasPage stays false unless a record with entries and a
// container for it are found.
void EventInfoDialog::UpdateContents() {
  EventController* registry = EventController::instance();
  static const std::vector<EventController::DataPtr> none;
  eventList = registry ? registry->GetEventList(maxPages) : none;
  totalPages = static_cast<int>(eventList.size());
  // An empty list gives a top of 0 instead of -1, which keeps the clamp bounds in order. If the
  // list shrinks so far that both indices clamp to the same page, the slide simply ends.
  const int top = std::max(0, totalPages - 1);
  pageIndex = std::clamp(pageIndex, 0, top);
  lastPageIndex = std::clamp(lastPageIndex, 0, top);
  currentEvent = eventList.empty() ? nullptr : eventList[static_cast<size_t>(pageIndex)];
  lastEvent = eventList.empty() ? nullptr : eventList[static_cast<size_t>(lastPageIndex)];
  // Cleared before the early returns, so Draw shows nothing when there is no record or no entry to
  // show.
  hasPage = false;
  if (!currentEvent) return;
  PlayMusic(*currentEvent);
  if (currentEvent->info.empty()) return;
  ScrollContainer* current = currentContainer.get();
  ScrollContainer* last = lastContainer.get();
  if (!current) return;
  // Both pools are emptied before either page is filled, even when no slide follows, so the
  // outgoing container keeps no rows from an earlier slide.
  currentRows_.Recycle(*current);
  if (last) lastRows_.Recycle(*last);
  lastLanguage = Te::id;
  const EventSchedules* schedules = EventSchedules::instance();
  isActiveEvent = !IsPre(currentEvent->id) && schedules && schedules->IsEventActive(currentEvent->id);
  // One column per dot and one for the frame on each side: 5 pages make a width of 7.
  if (DialogNineSlice* dots = pageIndexIndicator.get()) dots->Width = totalPages + 2;
  FillPage(*current, currentClock.get(), currentEvent, currentRows_);
  currentShowsTime_ = currentEvent->showTimeRemaining;
  currentContentLength_ = InfoContentRows::ContentLength(*current);
  currentPositionY = PositionFor(currentContentLength_);
  hasPage = true;
  // Taken from the indices, so an automatic wrap from the last page to page 0 slides backwards.
  movingForward_ = pageIndex >= lastPageIndex;
  // The outgoing page is needed only while the indices differ; a plain refresh leaves its
  // container empty.
  if (lastEvent && last && IsTransitioning()) {
    FillPage(*last, lastClock.get(), lastEvent, lastRows_);
    lastShowsTime_ = lastEvent->showTimeRemaining;
    lastContentLength_ = InfoContentRows::ContentLength(*last);
    last->Height = MinHeight(lastContentLength_, initialContainerHeight);
    lastPositionY = PositionFor(lastContentLength_);
  }
}

void EventInfoDialog::HandlePagePrev() {
  // A press during a slide is ignored. Moving pageIndex then would swap the incoming page halfway
  // through.
  if (transitionTimer > 0 || IsTransitioning() || totalPages <= 1) return;
  // Paging by hand stops automatic paging, and no code here turns it on again.
  automaticTransitionEnabled = false;
  pageIndex = std::clamp(pageIndex - 1, 0, totalPages - 1);
  UpdateContents();
}

void EventInfoDialog::HandlePageNext() {
  if (transitionTimer > 0 || IsTransitioning() || totalPages <= 1) return;
  automaticTransitionEnabled = false;
  pageIndex = std::clamp(pageIndex + 1, 0, totalPages - 1);
  UpdateContents();
}

// The preference is saved before HandlePageNext, which may return early during a slide. With the
// flag cleared, UpdateTic and Draw switch to the ordinary next button.
void EventInfoDialog::HandlePageNextFTUE() {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  prefs.SetInt(NEXT_PRESSED_KEY, 1);
  prefs.Save();
  showNextButtonFTUE = false;
  if (DialogButton* b = nextButtonFTUE.get()) b->ClearOnPressed();
  HandlePageNext();
}

// ---- Tic and frame.

void EventInfoDialog::UpdateTic() {
  for (ScrollContainer* c : {currentContainer.get(), lastContainer.get()}) {
    if (c) c->UpdateTic();
  }
  for (CountdownClockUI* c : {currentClock.get(), lastClock.get()}) {
    if (c) c->UpdateTic();
  }
  const bool several = hasPage && totalPages > 1;
  if (several) {
    // The buttons get tics under the same conditions as Draw shows them, so a hidden button at the
    // first or last page takes no part.
    if (DialogButton* b = prevButton.get(); b && pageIndex > 0) b->UpdateTic();
    DialogButton* next = showNextButtonFTUE ? nextButtonFTUE.get() : nextButton.get();
    if (next && pageIndex < totalPages - 1) next->UpdateTic();
    if (DialogNineSlice* dots = pageIndexIndicator.get()) dots->UpdateTic();
  }
  const int today = engine::Clock::Get().LocalNow().Day();
  // The page stands while the day is the same and its countdown, if it has one, still runs; then
  // only a language change rebuilds it. Without a page this test fails on each tic, so the
  // registry is asked again until it has something to show.
  if (today == lastDay && hasPage && (!currentShowsTime_ || GetTimeRemaining(currentEvent.get()) > 0)) {
    if (Te::id != lastLanguage) UpdateContents();
    return;
  }
  lastDay = today;
  UpdateContents();
}

void EventInfoDialog::Update() {
  const GameStates* game = GameStates::Singleton();
  // Outside the main menu the slide, the sheen and the paging timer all stand still and later
  // resume from where they were. Without a GameStates object they run.
  if (game && game->CurrentState() != GameStateId::MainMenu) return;
  FrameStep(Utils::deltaTime());
}

void EventInfoDialog::FrameStep(float deltaTime) {
  sheenElapsedTime += deltaTime;
  ScrollContainer* current = currentContainer.get();
  if (!current) return;
  // Kept to tell at the end whether the height changed, as only then is the container's precompute
  // refreshed.
  const int before = current->Height;
  if (!IsTransitioning()) {
    transitionTimer = 0;
    current->Height = MinHeight(currentContentLength_, initialContainerHeight);
    PositionY = currentPositionY;
  } else {
    // The timer runs from 0 to 1 whatever the duration: with 0.5 seconds, a frame of 0.05 adds
    // 0.1. The lower bound avoids a division by zero when the duration is 0.
    transitionTimer += deltaTime / std::max(0.0001f, transitionDuration);
    if (transitionTimer >= 1) {
      // Equal indices end the slide. The exact final height and position are set by the branch
      // above on the next frame.
      lastPageIndex = pageIndex;
      transitionTimer = 0;
    } else {
      // Cubic ease-out, fast at first and slow at the end. At half time e is 1 - 0.125 = 0.875, so
      // a move from row 4 to row 10 stands at 9.25, drawn at 9.
      const float e = std::clamp(1 - std::pow(1 - transitionTimer, 3.0f), 0.0f, 1.0f);
      PositionY = static_cast<int>(
          std::nearbyint(static_cast<float>(lastPositionY) + static_cast<float>(currentPositionY - lastPositionY) * e));
      const float from = static_cast<float>(MinHeight(lastContentLength_, initialContainerHeight));
      const float to = static_cast<float>(MinHeight(currentContentLength_, initialContainerHeight));
      current->Height = static_cast<int>(std::nearbyint(from + (to - from) * e));
    }
  }
  if (current->Height != before) current->RefreshPrecompute();
  if (!automaticTransitionEnabled || IsTransitioning() || totalPages < 2) return;
  const float limit = isActiveEvent ? automaticTransitionActiveEvent : automaticTransitionInterval;
  // The timer grows only while the pages are at rest, so a slide does not use up reading time. The
  // modulo leads from the last page back to the first.
  if (automaticTransitionTimer >= limit) {
    automaticTransitionTimer = 0;
    pageIndex = (pageIndex + 1) % totalPages;
    UpdateContents();
  } else {
    automaticTransitionTimer += deltaTime;
  }
}

// ---- Drawing.

float EventInfoDialog::SheenStrength(int column, int row) const {
  // A bright band that crosses the grid once. Higher columns have a larger angle and light up
  // first, so it travels from right to left. With the default values, column 40 of row 0 peaks at
  // 1.2 after about 1.21 seconds, where the angle is pi / 2. The power of 15 keeps the band
  // narrow.
  if (sheenElapsedTime < 0 || sheenElapsedTime > sheenDuration) return 0;
  const double angle = sheenElapsedTime * velocity + timeOffset + xCoefficient * column + yCoefficient * row -
                       2 * std::numbers::pi;
  if (angle < 0 || angle > std::numbers::pi) return 0;
  return static_cast<float>(1.2 * std::pow(std::sin(angle), 15.0));
}

// Columns and rows are those of the grid, not of the rectangle, so the band runs on unbroken from
// one call to the next. Blank and clipped cells are skipped. A given base colour replaces the
// cell's own as the starting point.
void EventInfoDialog::DrawSheen(AsciiRenderProcedural& r, int x, int y, int w, int h, const engine::Color* base) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) {
      const float k = SheenStrength(xx, yy);
      if (k <= 0 || r.IsClipped(xx, yy)) continue;
      AsciiCellProcedural* cell = r.GetCell(xx, yy);
      if (!cell || cell->GetValue() == 32) continue;
      const engine::Color b = base ? *base : cell->foregroundColor;
      const auto mix = [k](float c) {
        // Brightens the channel, pulls it most of the way to 1, then blends by k. For c = 0.5 and
        // k = 0.5: scaled is 0.75, target 0.95 and the result 0.725.
        const float scaled = c * (1 + k);
        const float target = scaled + (1 - scaled) * 0.8f;
        return c + (target - c) * std::min(1.0f, k);
      };
      cell->foregroundColor = engine::Color(mix(b.r), mix(b.g), mix(b.b), b.a);
    }
  }
}

// Confines the clock to one row and to the columns from x + 11 up to, but not including, x + width
// - 9. A clock that slides with its page thus stays clear of the next button at x + width - 8.
void EventInfoDialog::DrawPageClock(AsciiRenderProcedural& r, CountdownClockUI* c, int x, int y, int width) {
  if (!c) return;
  AsciiRenderProcedural::Clip clip;
  clip.top = y;
  clip.bottom = std::max(0, r.height - (y + 1));
  clip.left = x + 11;
  clip.right = std::max(0, r.width - (x + width - 9));
  r.PushClip(clip, true);
  c->Draw(r, x, y);
  r.PopClip();
}

void EventInfoDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  ScrollContainer* current = currentContainer.get();
  if (!hasPage || !current || current->Height <= 0) return;
  AsciiSprite* top = bgTop.get();
  AsciiSprite* bottom = bgBottom.get();
  const int topWidth = top ? top->width : current->Width + 2;
  int x = offsetX + PositionX;
  // Shifts the box left when it would pass the grid's right edge. On a grid of 80 columns with a
  // top sprite of 42, x = 40 becomes 37.
  if (x + topWidth > r.width - 1) x = r.width - 1 - topWidth;
  const int topHeight = top ? top->height : 0;
  const int boxTop = offsetY + PositionY;
  const int pageTop = boxTop + topHeight;
  const int width = current->Width;
  const int height = current->Height;
  const int under = pageTop + height;
  const bool several = totalPages > 1;
  // Under the page: the row of the buttons and the clock, then the page dots' frame.
  const int bottomY = under + 1 + (several ? 3 : 0);
  // Blanks the page area and the rows under it first, as the pages and buttons drawn later need
  // not cover each cell.
  for (int yy = pageTop; yy < bottomY; ++yy) {
    for (int xx = x - 1; xx <= x + width + 1; ++xx) r.SetCell(xx, yy, u' ');
  }
  if (top) top->Draw(r, x - 1, boxTop);
  if (bottom) bottom->Draw(r, x - 1, bottomY);
  DialogButton* next = showNextButtonFTUE ? nextButtonFTUE.get() : nextButton.get();
  if (several) {
    if (DialogButton* prev = prevButton.get(); prev && pageIndex > 0) prev->Draw(r, x + 3, under);
    if (next && pageIndex < totalPages - 1) next->Draw(r, x + width - 8, under);
    if (DialogNineSlice* dots = pageIndexIndicator.get()) {
      const int left = x + width / 2 - totalPages / 2;
      dots->Draw(r, left, under + 1);
      for (int i = 0; i < totalPages; ++i) {
        const bool shown = i == pageIndex;
        r.SetCell(left + 1 + i, under + 2, shown ? u'\u2022' : u'\u00B7',
                  shown ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1));
      }
    }
  }
  // The sheen comes after the frame, buttons and dots but before the pages and clocks, so it
  // leaves their text untouched. The last call covers the button row and the three rows of the
  // dots, each cell keeping its own colour as base.
  if (top) DrawSheen(r, x - 1, boxTop, top->width, top->height, &top->colorOverride);
  if (bottom) DrawSheen(r, x - 1, bottomY, bottom->width, bottom->height, &bottom->colorOverride);
  if (several) DrawSheen(r, x, under, width, 4, nullptr);
  if (!IsTransitioning()) {
    current->ShowScrollbar();
    // Subtracting the container's position cancels the offset it has in its template, so the page
    // starts at x and pageTop.
    current->Draw(r, x - current->PositionX, pageTop - current->PositionY);
    if (currentShowsTime_) DrawPageClock(r, currentClock.get(), x, under, width);
    return;
  }
  current->HideScrollbar();
  ScrollContainer* last = lastContainer.get();
  // The sideways move is linear, unlike the eased height. With a width of 40 and the timer at
  // 0.25, c is 10: going forward the old page stands at -10 and the new one at 30, edge to edge.
  const int c = static_cast<int>(std::nearbyint(transitionTimer * static_cast<float>(width)));
  AsciiRenderProcedural::Clip clip;
  clip.top = pageTop;
  clip.bottom = std::max(0, r.height - under);
  clip.left = x;
  clip.right = std::max(0, r.width - (x + width + 2));
  r.PushClip(clip, true);
  const int oldX = movingForward_ ? -c : c;
  const int newX = movingForward_ ? width - c : c - width;
  if (last) {
    last->HideScrollbar();
    // The outgoing page stays at its own resting row while the box eases towards the new one; the
    // clip cuts off what lies outside the box.
    last->Draw(r, x + oldX - last->PositionX, PositionFor(lastContentLength_) + topHeight + offsetY - last->PositionY);
  }
  current->Draw(r, x + newX - current->PositionX, pageTop - current->PositionY);
  r.PopClip();
  // Drawn after PopClip, because the clock row lies just below the rows that the slide's clip
  // leaves visible.
  if (lastShowsTime_) DrawPageClock(r, lastClock.get(), x + oldX, under, width);
  if (currentShowsTime_) DrawPageClock(r, currentClock.get(), x + newX, under, width);
}

}  // namespace glyphrun
