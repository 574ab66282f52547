// The booklet's states, motion, turning, input and drawing.
#include "ui/screens/books/BaseBookScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/ModalFade.h"
#include "ui/SwipeDetection.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Runs a booklet that slides in, swings its cover open, turns its pages as sprite animations and
// slides out again. Its pages are objects in allPages, made as the reader reaches them and kept
// for later openings; each counts its own tics, and that count picks its sprite frame. Show leads
// through In and Opening to Idle, and Hide through Out to Disabled, with UpdateTic making the
// timed steps. The player can turn pages in Idle only. Drawing in Idle also records the book's
// edges, which the mouse tests read in later tics.
constexpr int PAGE_W = 30;
constexpr int PAGE_H = 23;

// With 8 frames, tic 3 gives frame 3 forwards and 4 backwards. Tic 12 is held at the end, giving 7
// forwards and 0 backwards.
int FrameOf(int elapsed, int frames, bool backwards) {
  const int f = std::clamp(elapsed, 0, std::max(0, frames - 1));
  return backwards ? frames - 1 - f : f;
}

}  // namespace

// ---- Pages.

void BaseBookScreen::APage::Show(bool showBackwards) {
  // The count runs up from zero in both directions; FrameOf does the mirroring. The initialized
  // flag lets IsPageDrawn skip pages that were made but never shown.
  elapsedTics = 0;
  backwards = showBackwards;
  initialized = true;
}

void BaseBookScreen::APage::FillArea(AsciiRenderProcedural& r, int x, int y, int w, int h, int glyph) {
  for (int cx = x; cx < x + w; ++cx) {
    for (int cy = y; cy < y + h; ++cy) {
      AsciiCellProcedural* c = r.GetCell(cx, cy);
      if (!c) continue;
      c->SetValue(glyph);
      // The Unicode fields belong to whatever was drawn in the cell before, so they are cleared
      // along with the glyph to leave a true blank.
      c->unicodeValue = 0;
      c->unicodeText.clear();
      c->SetBackground(engine::Color{0, 0, 0, 1});
    }
  }
}

bool BaseBookScreen::Cover::IsDone() {
  // A missing sprite counts 0 frames, so the cover is done at once and the book still gets from
  // Opening to Idle.
  return elapsedTics >= screen->FrameCountOf(screen->bookOpen);
}

bool BaseBookScreen::Cover::IsPastHalfWayAnimation() {
  return elapsedTics >= screen->FrameCountOf(screen->bookOpen) / 2;
}

void BaseBookScreen::Cover::Draw(AsciiRenderProcedural& r, int x, int y) {
  // The left half is blanked only from the seventh tic on, so the start of the opening leaves what
  // lies behind it visible. The right half is blanked from the start.
  if (elapsedTics > 6) FillArea(r, x - 31, y - 9, PAGE_W, PAGE_H, 32);
  FillArea(r, x + 1, y - 10, PAGE_W, PAGE_H, 32);
  // The title page slides a little as the cover swings off it.
  int textX = x + 15;
  // The text stands 2 columns to the right up to tic 7, 1 column at tic 8 and then at rest. It
  // follows the book's state and not the page's count, so turning back to the cover in Idle does
  // not move it.
  if (screen->currentState == State::Opening && screen->elapsedStateTics < 8) {
    textX = x + 17;
  } else if (screen->currentState == State::Opening && screen->elapsedStateTics == 8) {
    textX = x + 16;
  }
  screen->DrawIntroText(r, textX, y);
  AsciiSprite* sprite = screen->bookOpen.get();
  if (!sprite) return;
  // The sprite goes on last so that the swinging cover hides the title text beneath it.
  sprite->SetFrameIndex(FrameOf(elapsedTics, sprite->FrameCount(), backwards));
  sprite->Draw(r, x, y);
}

BaseBookScreen::Page1::Page1(BaseBookScreen& owner, const engine::Handle<AsciiSprite>& sprite)
    : APage(owner), mySprite_(sprite) {
  // The same offset is mirrored, so a larger pageNumberOffsetX moves both numbers outwards; at 0
  // they stand at -28 and 28.
  pageNumberLeft.PositionX = -owner.pageNumberOffsetX - 28;
  pageNumberLeft.PositionY = owner.pageNumberOffsetY + 11;
  pageNumberRight.PositionX = owner.pageNumberOffsetX + 28;
  pageNumberRight.PositionY = owner.pageNumberOffsetY + 11;
  pageNumberRight.alignment = AsciiString::Alignment::Right;
  // The colour comes from bookPage1 whichever sprite this page turns with, so the numbers match
  // from page to page.
  if (const AsciiSprite* s = owner.bookPage1.get()) {
    pageNumberLeft.color = s->colorOverride;
    pageNumberRight.color = s->colorOverride;
  }
}

void BaseBookScreen::Page1::Show(bool showBackwards) {
  APage::Show(showBackwards);
  // The numbers are written again only after the book's Show has marked the page. pageIndex must
  // be set before this call, as NextPage does.
  if (!needsRefresh) return;
  needsRefresh = false;
  // Each sheet carries two numbers: index 1 shows 2 and 3, and index 4 shows 8 and 9.
  pageNumberLeft.SetValue(engine::Utf8ToUtf16(std::to_string(2 * pageIndex)));
  pageNumberRight.SetValue(engine::Utf8ToUtf16(std::to_string(2 * pageIndex + 1)));
}

bool BaseBookScreen::Page1::IsDone() {
  return elapsedTics >= screen->FrameCountOf(mySprite_);
}

bool BaseBookScreen::Page1::IsPastHalfWayAnimation() {
  return elapsedTics >= screen->FrameCountOf(mySprite_) / 2;
}

void BaseBookScreen::Page1::Draw(AsciiRenderProcedural& r, int x, int y) {
  AsciiSprite* sprite = mySprite_.get();
  const int frames = sprite ? sprite->FrameCount() : 1;
  const int f = FrameOf(elapsedTics, frames, backwards);
  // A sprite longer than the table keeps the last entry (its load logged the error).
  const int clipAt =
      clipValues[static_cast<size_t>(std::clamp(f, 0, static_cast<int>(clipValues.size()) - 1))];
  // The third value is an inset from the right edge, so contents stop at the turning sheet. At
  // width 80, a clipAt of -30 gives an inset of 10 and shows columns up to 69, while 10 gives 50
  // and stops at column 29. It counts from the grid's middle, not from x.
  r.PushClip(AsciiRenderProcedural::Clip{0, 0, r.width / 2 + clipAt, 0}, true);
  // FillArea writes straight to the cells and applies no clip itself, so the blank areas are cut
  // by hand to the clip now in force.
  const int clipLeft = r.clip().left;
  const int clipRight = r.width - r.clip().right;
  for (const int from : {x - 31, x + 1}) {
    const int start = std::max(from, clipLeft);
    const int end = std::min(from + PAGE_W, clipRight);
    // A page lying wholly beyond the clip leaves end at or before start and is skipped.
    if (end > start) FillArea(r, start, y - 10, end - start, PAGE_H, 32);
  }
  pageNumberLeft.Draw(r, x, y);
  pageNumberRight.Draw(r, x, y);
  screen->DrawPageContents(r, x, y, pageIndex);
  // The clip ends before the sprite is drawn, since the turning sheet reaches past the column
  // where the contents are cut.
  r.PopClip();
  if (!sprite) return;
  sprite->SetFrameIndex(f);
  sprite->Draw(r, x, y);
}

// ---- The book.

void BaseBookScreen::ReadFields(const engine::TemplateFields& f) {
  offsetPosY = f.Int("offsetPosY", offsetPosY);
  pageNumberOffsetX = f.Int("pageNumberOffsetX", pageNumberOffsetX);
  pageNumberOffsetY = f.Int("pageNumberOffsetY", pageNumberOffsetY);
  closePath_ = ReadPathField(f, "closeButton");
  openPath_ = ReadPathField(f, "bookOpen");
  page1Path_ = ReadPathField(f, "bookPage1");
  page2Path_ = ReadPathField(f, "bookPage2");
  pageLastPath_ = ReadPathField(f, "bookPageLast");
  backCoverPath_ = ReadPathField(f, "bookPageBackCover");
  ReadTextBoxField(f, "titleBox", titleBox);
  ReadTextBoxField(f, "subtitleBox", subtitleBox);
  ReadTextBoxField(f, "amountFoundBox", amountFoundBox);
  ReadStringField(f, "authorIntro", authorIntro);
  ReadStringField(f, "authorName", authorName);
  ReadStringField(f, "leftArrow", leftArrow);
  ReadStringField(f, "rightArrow", rightArrow);
  includeBackCover = f.Bool("includeBackCover", includeBackCover);
  inVel = f.Float("inVel", inVel);
  breakVel = f.Float("breakVel", breakVel);
  deceleration = f.Float("deceleration", deceleration);
  inTics = f.Int("inTics", inTics);
  outAcc = f.Float("outAcc", outAcc);
  clickMargin = f.Int("clickMargin", clickMargin);
}

void BaseBookScreen::Awake() {
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  bookOpen = ResolveChild<AsciiSprite>(*this, "bookOpen", openPath_);
  bookPage1 = ResolveChild<AsciiSprite>(*this, "bookPage1", page1Path_);
  bookPage2 = ResolveChild<AsciiSprite>(*this, "bookPage2", page2Path_);
  bookPageLast = ResolveChild<AsciiSprite>(*this, "bookPageLast", pageLastPath_);
  bookPageBackCover = ResolveChild<AsciiSprite>(*this, "bookPageBackCover", backCoverPath_);
  // The fade is looked up on the book's own object and may be absent; its users test the handle.
  modalFade = engine::Handle<ModalFade>(gameObject().GetComponent<ModalFade>());
  leftArrow.Init();
  rightArrow.Init();
  authorIntro.Init();
  authorName.Init();
}

// The book's own sprites (a few thousand cells a frame for its opening and page turns) load when
// it first opens: most runs never open a book, and three books held them from the start.
void BaseBookScreen::LoadSprites() {
  if (spritesLoaded_) return;
  spritesLoaded_ = true;
  for (const engine::Handle<AsciiSprite>* s :
       {&bookOpen, &bookPage1, &bookPage2, &bookPageLast, &bookPageBackCover}) {
    AsciiSprite* sprite = s->get();
    if (!sprite) continue;
    sprite->EnsureLoaded();
    // The cover is exempt because it draws without the clip table. For the others this only logs:
    // Page1::Draw holds the table index at the last entry.
    if (s != &bookOpen && sprite->FrameCount() > static_cast<int>(CLIP_VALUES.size())) {
      Utils::LogError("The book page sprite " + sprite->source + " has " +
                      std::to_string(sprite->FrameCount()) + " frames; a page turns in at most " +
                      std::to_string(CLIP_VALUES.size()));
    }
  }
}

void BaseBookScreen::Start() {
  if (DialogButton* b = closeButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleCloseButtonPressed(); });
  }
  // The swipe events are shared by everything that subscribes, so a closed book hears them too.
  // The handlers' Idle test is what makes it ignore them.
  SwipeDetection::OnSwipeLeft().Subscribe(this, [this](float) { HandleSwipeLeft(); });
  SwipeDetection::OnSwipeRight().Subscribe(this, [this](float) { HandleSwipeRight(); });
}

int BaseBookScreen::FrameCountOf(const engine::Handle<AsciiSprite>& sprite) const {
  AsciiSprite* s = sprite.get();
  return s ? s->FrameCount() : 0;
}

BaseBookScreen::APage* BaseBookScreen::PageAt(int index) const {
  if (index < 0 || index >= static_cast<int>(allPages.size())) return nullptr;
  return allPages[static_cast<size_t>(index)].get();
}

int BaseBookScreen::DrawnOffset() const {
  // Used only while sliding in or out. Whatever posY is left when Opening starts is ignored, and
  // the book stands at its resting row.
  return static_cast<int>(std::nearbyint(posY));
}

void BaseBookScreen::PlaySfx(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(id);
}

void BaseBookScreen::Show() {
  // Must come before pages are shown, because their length in tics is the sprite's frame count.
  LoadSprites();
  if (allPages.empty()) {
    allPages.push_back(std::make_unique<Cover>(*this));
    allPages.push_back(std::make_unique<Page1>(*this));
    allPages[1]->pageIndex = 1;
  }
  // Pages kept from an earlier opening are told to write their texts afresh.
  for (const auto& page : allPages) page->needsRefresh = true;
  currentPage = nullptr;
  // NextPage counts up first, so starting at -1 makes it open the cover at index 0.
  pageIndex = -1;
  // Some languages put the "by" after the name.
  std::u16string by = Te::xt(u"tid_booklet_by");
  int byOffset = -1;
  // An empty or blank text means the word goes after the name, so it moves from the row above to
  // the row below: with the name at row 5, from 4 to 6.
  if (by.empty() || by == u" ") {
    by = Te::xt(u"tid_booklet_by_after");
    byOffset = 1;
  }
  authorIntro.PositionY = authorName.PositionY + byOffset;
  authorIntro.SetValue(by);
  authorName.SetValue(HeroSettings::isNameSet() ? HeroSettings::name : Te::xt(u"A Hasty Stone"));
  amountFoundBox.SetText(
      Format(Te::xt(u"tid_booklet_discovered"), GetContentDiscovered(), GetTotalContentAmount()));
  // Edges from an earlier opening must not catch clicks, so the mouse tests stay off until Idle
  // has drawn once.
  areaKnown_ = false;
  // The cover is set to its first frame here and stays on it during the slide, because pages get
  // no tics in In.
  NextPage();
  SetState(State::In, true);
}

void BaseBookScreen::Hide() {
  SetState(State::Out, true);
}

void BaseBookScreen::SetState(State newState, bool playSfx) {
  if (ModalFade* fade = modalFade.get())
    fade->SetActive(newState != State::Disabled && newState != State::Out);
  if (newState == State::Out) {
    posY = 0;
    velY = 0;
    if (playSfx) PlaySfx(u"booklet_close");
  } else if (newState == State::In) {
    // Positive rows are lower on the grid, so the book starts 24 rows down and needs a negative
    // inVel to rise.
    posY = 24;
    velY = inVel;
    if (playSfx) PlaySfx(u"booklet_open");
  }
  currentState = newState;
  elapsedStateTics = 0;
}

std::unique_ptr<BaseBookScreen::APage> BaseBookScreen::MakePage(int index) {
  // With 6 pages and a back cover, the indexes give the cover, Page1, two Page2, PageLast and the
  // back cover; without one, index 4 is a Page2 and 5 the PageLast. Indexes 0 and 1 are settled
  // first, so a two-page book has no PageLast.
  const int n = GetPageCount();
  if (index == 0) return std::make_unique<Cover>(*this);
  if (index == 1) return std::make_unique<Page1>(*this);
  if (includeBackCover) {
    if (index == n - 1) return std::make_unique<PageBackCover>(*this);
    if (index == n - 2) return std::make_unique<PageLast>(*this);
  } else if (index == n - 1) {
    return std::make_unique<PageLast>(*this);
  }
  return std::make_unique<Page2>(*this);
}

void BaseBookScreen::NextPage() {
  backwards = false;
  ++pageIndex;
  // There is no upper limit here: callers test CanNext or a clamped target first.
  while (static_cast<int>(allPages.size()) <= pageIndex) {
    const int index = static_cast<int>(allPages.size());
    allPages.push_back(MakePage(index));
  }
  currentPage = allPages[static_cast<size_t>(pageIndex)].get();
  // Set before Show, which writes the page numbers from it.
  currentPage->pageIndex = pageIndex;
  currentPage->Show(false);
  UpdateContentForPage(pageIndex);
}

void BaseBookScreen::PreviousPage() {
  if (pageIndex < 1) return;
  APage* was = currentPage;
  --pageIndex;
  backwards = true;
  // The page being left plays its turn in reverse and uncovers the one before, which already lies
  // flat and is not shown anew.
  if (was) was->Show(true);
  currentPage = PageAt(pageIndex);
}

void BaseBookScreen::TurnByPlayer(bool forwards) {
  if (forwards) {
    NextPage();
  } else {
    PreviousPage();
  }
  // Without this, UpdateIdle would turn the book straight back to the old target.
  targetPageIndex = pageIndex;
  PlaySfx(u"booklet_turn_page");
}

void BaseBookScreen::HandleSwipeLeft() {
  if (currentState == State::Idle && CanNext()) TurnByPlayer(true);
}

void BaseBookScreen::HandleSwipeRight() {
  if (currentState == State::Idle && CanPrevious()) TurnByPlayer(false);
}

void BaseBookScreen::Update() {
  if (currentState != State::Idle) return;
  using engine::KeyCode;
  if (engine::Input::GetKeyDown(KeyCode::LeftArrow) && CanPrevious()) {
    TurnByPlayer(false);
  } else if (engine::Input::GetKeyDown(KeyCode::RightArrow) && CanNext()) {
    TurnByPlayer(true);
  } else if (engine::Input::GetKeyDown(KeyCode::Escape)) {
    Hide();
  }
}

bool BaseBookScreen::InLeftMargin(int x, int y) const {
  // The outer edge counts and the inner one does not: with left 5 and clickMargin 4, columns 5 to
  // 8 match. The right margin mirrors this, so right 75 gives 72 to 75.
  return areaKnown_ && pageIndex > 0 && top < y && y < bottom && left <= x && x < left + clickMargin;
}

bool BaseBookScreen::InRightMargin(int x, int y) {
  return areaKnown_ && CanNext() && top < y && y < bottom && right - clickMargin < x && x <= right;
}

void BaseBookScreen::UpdateTic() {
  ++elapsedStateTics;
  switch (currentState) {
    case State::Disabled:
      break;
    case State::In:
      // Past its resting row the book is cut to breakVel and then slowed, so it overshoots and
      // sinks back. With inVel -6, breakVel -2 and deceleration 0.5, posY goes 24, 18, 12, 6, 0,
      // -2, -3.5, -4.5.
      if (posY <= 0 && velY < breakVel) {
        velY = breakVel;
      } else if (posY < 0) {
        velY += deceleration;
      }
      posY += velY;
      if (elapsedStateTics >= inTics) SetState(State::Opening, true);
      break;
    case State::Opening:
      for (const auto& page : allPages) {
        // A finished page gets no more tics, so its count stops at the frame count.
        if (!page->IsDone()) page->UpdateTic();
      }
      if (!currentPage || currentPage->IsDone()) SetState(State::Idle, true);
      break;
    case State::Idle:
      UpdateIdle();
      break;
    case State::Out:
      velY += outAcc;
      posY += velY;
      // The counter was raised at the top, so the slide out lasts ten tics.
      if (elapsedStateTics > 9) SetState(State::Disabled, true);
      break;
  }
  // Runs in Disabled as well, which brings the pointer back after the book closes over a margin.
  UpdatePointerShown();
}

void BaseBookScreen::UpdateIdle() {
  if (DialogButton* b = closeButton.get()) b->UpdateTic();
  if (currentState != State::Idle) return;  // the close button hid the book
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (mouse && areaKnown_) {
    // Requiring no drag keeps a swipe that ends beside the book from closing it.
    const bool releasedBeside = mouse->up0 && mouse->dragAccumulatedX == 0 && mouse->dragAccumulatedY == 0 &&
                                (mouse->x < left || mouse->x > right);
    if (mouse->down1 || releasedBeside) {
      Hide();
      return;
    }
  }
  for (const auto& page : allPages) {
    if (!page->IsDone()) page->UpdateTic();
  }
  if (mouse && mouse->down0) {
    if (InLeftMargin(mouse->x, mouse->y)) {
      TurnByPlayer(false);
    } else if (InRightMargin(mouse->x, mouse->y)) {
      TurnByPlayer(true);
    }
    return;
  }
  // A target past the last page stops at the last.
  const int target = std::min(targetPageIndex, GetPageCount() - 1);
  // One page starts per tic, so a target three pages ahead sets three sheets turning one tic
  // apart, without the page sound.
  if (pageIndex < target) {
    NextPage();
  } else if (pageIndex > target) {
    PreviousPage();
  }
}

void BaseBookScreen::UpdatePointerShown() {
  GameStates* gs = GameStates::Singleton();
  if (!gs) return;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  const bool overMargin = currentState == State::Idle && mouse &&
                          (InLeftMargin(mouse->x, mouse->y) || InRightMargin(mouse->x, mouse->y));
  if (overMargin) {
    gs->HideMouse();
  } else {
    gs->ShowMouse();
  }
}

bool BaseBookScreen::IsPageDrawn(size_t i) const {
  APage* page = allPages[i].get();
  if (!page->IsInitialized()) return false;
  // A sheet in motion is drawn even when it is not the current page, as when it folds back after
  // PreviousPage.
  if (!page->IsDone() || page == currentPage) return true;
  // The page under a sheet turning forwards shows until the sheet lies flat.
  if (backwards || i + 1 >= allPages.size()) return false;
  APage* next = allPages[i + 1].get();
  // Going from index 2 to 3, page 2 is finished and no longer current, yet it must fill the part
  // that sheet 3 has not covered.
  return next->IsInitialized() && !next->IsDone();
}

void BaseBookScreen::DrawPages(AsciiRenderProcedural& r, int x, int y) {
  // Ascending order puts later sheets over earlier ones, both turning forwards and folding back.
  for (size_t i = 0; i < allPages.size(); ++i) {
    if (IsPageDrawn(i)) allPages[i]->Draw(r, x, y);
  }
}

void BaseBookScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::Disabled) return;
  const int y = offsetY + offsetPosY;
  if (ModalFade* fade = modalFade.get()) fade->Draw(r);
  switch (currentState) {
    case State::In:
    case State::Out:
      DrawPages(r, offsetX, y + DrawnOffset());
      break;
    case State::Opening:
      DrawPages(r, offsetX, y);
      break;
    case State::Idle: {
      DrawPages(r, offsetX, y);
      if (DialogButton* b = closeButton.get()) b->Draw(r, offsetX, y);
      // Recorded at drawing because they depend on the offsets passed in. The margin tests leave
      // out both top and bottom, so rows y - 9 to y + 12 respond.
      top = y - 10;
      bottom = y + 13;
      left = offsetX - pageNumberOffsetX - 32;
      right = offsetX + pageNumberOffsetX + 32;
      areaKnown_ = true;
      const AsciiMouse* mouse = AsciiMouse::singleton;
      if (mouse && AsciiMouse::isDrawingOnCurrentPlatform()) {
        if (InLeftMargin(mouse->x, mouse->y)) {
          // The arrow takes the place of the pointer, which UpdatePointerShown hides over the
          // margins.
          leftArrow.Draw(r, mouse->x, mouse->y);
        } else if (InRightMargin(mouse->x, mouse->y)) {
          rightArrow.Draw(r, mouse->x, mouse->y);
        }
      }
      break;
    }
    default:
      break;
  }
}

void BaseBookScreen::DrawIntroText(AsciiRenderProcedural& r, int x, int y) {
  const int subtitleLines = subtitleBox.lineCount();
  const int extra = subtitleLines > 2 ? subtitleLines - 2 : 0;
  // The title grows upwards so that its last line keeps its row: three lines start two rows higher
  // than one.
  titleBox.Draw(r, x, y - titleBox.lineCount() + 1);
  subtitleBox.Draw(r, x, y);
  // A subtitle of more than two lines pushes the author down by the excess, so four lines move
  // both texts 2 rows.
  authorIntro.Draw(r, x, y + extra);
  authorName.Draw(r, x, y + extra);
  amountFoundBox.Draw(r, x, y);
}

}  // namespace glyphrun
