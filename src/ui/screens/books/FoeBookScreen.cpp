// The foe book's index, spreads, new-content marks, rules page and intros.
#include "ui/screens/books/FoeBookScreen.h"

#include <algorithm>

#include "content/QuestExceptions.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/quests/QuestController.h"
#include "render/audio/MusicController.h"
#include "render/grid/AsciiObject.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/ModalFade.h"
#include "ui/ScrollContainer.h"
#include "ui/SequentialPopupManager.h"
#include "ui/UiFields.h"
#include "ui/screens/books/FoeBookChapter.h"
#include "ui/screens/books/FoeBookController.h"
#include "ui/screens/books/FoeBookPage.h"
#include "ui/screens/books/FoeBookPageElement.h"

namespace glyphrun {

namespace {

// Runs the foe book screen as a chain of states: each intro state holds its animation until a
// press, and Normal hands the turning of pages to the base book. Content is built by page
// position: index buttons for position 1, and for a spread a pair of scroll containers kept in
// pageContents. Two copies of the new-content marks are held: the arrow copy is used up as pages
// are turned to, which also tells FoeBookController what was seen, while the badge copy lasts
// until the next opening. The Schedule functions set the state before they queue the screen,
// because Show chooses its path by that state.
ScrollContainer* MakeContainer(FoeBookScreen& screen) {
  if (screen.containerPrototype.empty()) {
    Utils::LogError("The foe book has no containerPrototype.");
    return nullptr;
  }
  engine::GameObject* object = engine::Templates::Instantiate(screen.containerPrototype, &screen.transform());
  ScrollContainer* container = object ? object->GetComponent<ScrollContainer>() : nullptr;
  if (!container) {
    Utils::LogError("The foe book's container template " + screen.containerPrototype + " holds no ScrollContainer.");
    if (object) engine::World::Get().Destroy(object);
  }
  return container;
}

void Enqueue() {
  if (SequentialPopupManager* popups = SequentialPopupManager::singleton()) {
    popups->Enqueue(SequentialPopupManager::Mode::FoeBookScreen);
  } else {
    Utils::LogError("The foe book cannot be queued: there is no pop-up queue.");
  }
}

// Set while the screen goes: its containers go with its object.
bool screenGoing = false;

}  // namespace

// ---- A spread's content.

FoeBookScreen::PageContent::PageContent(FoeBookScreen& screen)
    : leftContainer(MakeContainer(screen)), rightContainer(MakeContainer(screen)) {}

// A spread dropped for rebuilding has to destroy its two containers itself: they are children of
// the screen, so they would otherwise stay behind under it.
FoeBookScreen::PageContent::~PageContent() {
  if (screenGoing) return;
  for (const engine::Handle<ScrollContainer>* c : {&leftContainer, &rightContainer}) {
    if (ScrollContainer* container = c->get()) engine::World::Get().Destroy(&container->gameObject());
  }
}

void FoeBookScreen::PageContent::SetContents(FoeBookPage* left, FoeBookPage* right) {
  // The handles also record which sides are shown; UpdateSpread compares them with the current
  // unlocks to decide on a rebuild.
  leftPage = engine::Handle<FoeBookPage>(left);
  rightPage = engine::Handle<FoeBookPage>(right);
  const auto layOut = [](FoeBookPage* page, ScrollContainer* container, int x) {
    if (!container) return;
    if (page) {
      for (const engine::Handle<FoeBookPageElement>& handle : page->GetElements()) {
        FoeBookPageElement* element = handle.get();
        if (!element) continue;
        // Refreshed before the column is measured, so that Height is taken from the current
        // content.
        element->UpdateContent();
        if (!element->fixedPosition) container->AddRow(element->asciiObject());
      }
    }
    container->Height = container->totalContentLength();
    container->PositionX = x;
    // Centred on the page's row; an even column sits one row low.
    container->PositionY = page ? page->offsetY - container->Height / 2 : 0;
    // With offsetY 0, five rows give PositionY -2; four rows also give -2 and are then moved to
    // -1.
    if (container->Height % 2 == 0) ++container->PositionY;
  };
  layOut(left, leftContainer.get(), LAYOUT_PAGE_1_X);
  layOut(right, rightContainer.get(), LAYOUT_PAGE_2_X);
}

void FoeBookScreen::PageContent::UpdateTic() {
  if (ScrollContainer* c = leftContainer.get()) c->UpdateTic();
  if (ScrollContainer* c = rightContainer.get()) c->UpdateTic();
}

void FoeBookScreen::PageContent::Draw(AsciiRenderProcedural& r, int x, int y) {
  if (ScrollContainer* c = leftContainer.get()) c->Draw(r, x, y);
  if (ScrollContainer* c = rightContainer.get()) c->Draw(r, x, y);
  // Fixed elements were left out of the columns by SetContents, so they are drawn here, after both
  // containers and at the book's own x and y.
  for (FoeBookPage* page : {leftPage.get(), rightPage.get()}) {
    if (!page) continue;
    for (const engine::Handle<FoeBookPageElement>& handle : page->GetElements()) {
      FoeBookPageElement* element = handle.get();
      if (!element || !element->fixedPosition) continue;
      if (AsciiObject* drawable = element->asciiObject()) drawable->Draw(r, x, y);
    }
  }
}

// ---- The screen.

FoeBookScreen::FoeBookScreen() = default;

FoeBookScreen::~FoeBookScreen() {
  screenGoing = true;
  // Cleared by hand while the flag is up. Left to the member's own destruction, the spreads would
  // go after the flag is down again and try to destroy their containers.
  pageContents.clear();
  screenGoing = false;
}

void FoeBookScreen::ReadFields(const engine::TemplateFields& f) {
  BaseBookScreen::ReadFields(f);
  // The template can only switch this on; a missing or false field leaves the present value alone.
  if (f.Bool("DEBUG_SHOW_ALL", false)) DEBUG_SHOW_ALL = true;
  ReadTextBoxField(f, "descriptionBox", descriptionBox);
  containerPrototype = engine::Utf16ToUtf8(f.String("containerPrototype"));
  indexButtonPrototype = engine::Utf16ToUtf8(f.String("indexButtonPrototype"));
  ReadTextBoxField(f, "ruleAString", ruleAString);
  ReadTextBoxField(f, "ruleBString", ruleBString);
  ReadTextBoxField(f, "ruleCString", ruleCString);
  if (f.Has("newPageBadge")) newPageBadge.ReadFields(f.Record("newPageBadge"));
  ReadStringField(f, "leftPageGreenArrow", leftPageGreenArrow);
  ReadStringField(f, "rightPageGreenArrow", rightPageGreenArrow);
  const std::vector<std::u16string> paths = f.Array("introAnimations");
  // A wrong number of paths is logged but not refused: extra paths are ignored and missing ones
  // stay as they were. An empty list is accepted without a message.
  if (!paths.empty() && paths.size() != INTRO_ANIMATION_COUNT) {
    Utils::LogError("Template " + f.source() + ": the foe book wants " + std::to_string(INTRO_ANIMATION_COUNT) +
                    " intro animations, not " + std::to_string(paths.size()));
  }
  for (size_t i = 0; i < INTRO_ANIMATION_COUNT && i < paths.size(); ++i) introPaths_[i] = engine::Utf16ToUtf8(paths[i]);
}

void FoeBookScreen::Awake() {
  BaseBookScreen::Awake();
  // ReadFields has to have filled introPaths_ by now, since the paths are resolved to child
  // animations here.
  for (size_t i = 0; i < INTRO_ANIMATION_COUNT; ++i)
    introAnimations[i] = ResolveChild<AsciiAnimation>(*this, "introAnimations", introPaths_[i]);
  leftPageGreenArrow.Init();
  rightPageGreenArrow.Init();
  // The craft of "craft_foe_book" hands the book over with its intro.
  QuestExceptions::scheduleFoeBookIntro = [] { ScheduleShowBookIntro(); };
}

void FoeBookScreen::OnDestroy() {
  screenGoing = true;
  pageContents.clear();
  screenGoing = false;
}

FoeBookController* FoeBookScreen::Controller() { return FoeBookController::singleton(); }

// The debug switch affects only what the screen shows; the totals and new marks still come from
// the controller. Without a controller everything else counts as locked.
bool FoeBookScreen::IsUnlocked(const std::u16string& id) const {
  if (DEBUG_SHOW_ALL) return true;
  const FoeBookController* controller = Controller();
  return controller && controller->HasUnlocked(id);
}

void FoeBookScreen::ScheduleShowPresentIntro() {
  FoeBookScreen* screen = singleton();
  if (!screen) return;
  // Draw raises this value every frame and never lowers it, so it goes back to 0 here for the
  // intro to fade in again.
  screen->fadeInIntroAnim = 0;
  screen->SetFoeBookState(FoeBookState::Present1);
  Enqueue();
}

void FoeBookScreen::ScheduleShowBookIntro() {
  FoeBookScreen* screen = singleton();
  if (!screen) return;
  screen->fadeInIntroAnim = 0;
  screen->SetFoeBookState(FoeBookState::AngledBook);
  Enqueue();
}

void FoeBookScreen::ScheduleShowCover() {
  FoeBookScreen* screen = singleton();
  if (!screen) return;
  screen->SetFoeBookState(FoeBookState::Normal);
  Enqueue();
}

// Enters a state. Normal drops the intro animation, brings the music back and opens the book at
// its cover; an intro state picks its animation and waits for a press. An unknown state returns
// early and leaves the current one in place.
void FoeBookScreen::SetFoeBookState(FoeBookState state) {
  AsciiAnimation* anim = nullptr;
  if (state == FoeBookState::Normal) {
    currentIntroAnim = {};
    isWaitingForPress = false;
    // Stored first: the base opening turns to the cover through this book's own turn.
    currentFoeBookState = state;
    if (MusicController* music = MusicController::singleton()) music->ResumePreviousMusic();
    BaseBookScreen::Show();
    targetPageIndex = 0;
    // The marks come first: UpdateArrows reads them and clears those of the open pages straight
    // away.
    SetUpNewContent();
    UpdateArrows();
    SetState(State::Opening, true);
  } else {
    // The state's number is also its index in introAnimations, and UpdateTic goes on by adding 1,
    // so the order of the states and that of the animations must agree.
    const auto i = static_cast<size_t>(state);
    if (i >= INTRO_ANIMATION_COUNT) {
      Utils::LogError("The foe book has no intro state " + std::to_string(i));
      return;
    }
    anim = introAnimations[i].get();
    // Only logged: the state is still entered, and after the press UpdateTic treats the missing
    // animation as finished.
    if (!anim) Utils::LogError("The foe book has no intro animation " + std::to_string(i + 1));
    currentIntroAnim = engine::Handle<AsciiAnimation>(anim);
    isWaitingForPress = true;
    // The angled book lies beneath the last present animation, closed.
    if (state == FoeBookState::Present4) {
      if (AsciiAnimation* angled = introAnimations[INTRO_ANIMATION_COUNT - 1].get()) {
        angled->Stop();
        angled->SetElapsedTime(0);
      }
    }
  }
  // Rewound and held at its start; UpdateTic plays it once the button is pressed.
  if (anim) {
    anim->Stop();
    anim->SetElapsedTime(0);
  }
  if (GameStates* gs = GameStates::Singleton()) gs->ShowMouse();
  currentFoeBookState = state;
}

int FoeBookScreen::GetContentDiscovered() {
  const FoeBookController* controller = Controller();
  return controller ? controller->GetTotalUnlocked() : 0;
}

int FoeBookScreen::GetTotalContentAmount() {
  FoeBookController* controller = Controller();
  return controller ? controller->GetTotalContentAmount() : 0;
}

int FoeBookScreen::GetPageCount() {
  FoeBookController* controller = Controller();
  // With 12 pages there are 6 spreads and 3 other positions, so 9 in all, numbered 0 to 8. Without
  // a controller 3 remain.
  return (controller ? controller->GetPageCount() : 0) / 2 + 3;
}

void FoeBookScreen::Show() {
  if (currentFoeBookState == FoeBookState::Normal) {
    // Always the cover, and it stays there: no turning on to the last page read.
    BaseBookScreen::Show();
    targetPageIndex = 0;
    SetUpNewContent();
    UpdateArrows();
    return;
  }
  // The intro plays in silence; SetFoeBookState resumes the previous music when it reaches Normal.
  if (MusicController* music = MusicController::singleton()) music->FadeToSilence(music->GetTransitionDuration(-1));
  // In without its tic keeps the pop-up queue waiting while the intro plays.
  SetState(State::In, false);
}

void FoeBookScreen::UpdateTic() {
  if (currentFoeBookState == FoeBookState::Normal) {
    BaseBookScreen::UpdateTic();
    // Index buttons get their tic in any state of the book, whereas a spread's containers get
    // theirs only while it is idle.
    if (pageIndex == 1) {
      // A press retargets the book; the list itself stays as it is.
      for (size_t i = 0; i < indexButtons.size(); ++i) {
        if (DialogButton* b = indexButtons[i].get()) b->UpdateTic();
      }
    } else if (currentState == State::Idle) {
      if (PageContent* content = ContentAt(pageIndex)) content->UpdateTic();
    }
    return;
  }
  AsciiAnimation* anim = currentIntroAnim.get();
  if (isWaitingForPress) {
    const AsciiMouse* mouse = AsciiMouse::singleton;
    // The press only starts the animation. The return below leaves the test for its end to a later
    // tic, when it has had a chance to play.
    if (mouse && mouse->isDown0) {
      isWaitingForPress = false;
      if (anim) anim->Play();
      if (GameStates* gs = GameStates::Singleton()) gs->HideMouse();
    }
    return;
  }
  // Reached once the press has been taken: when the animation has stopped, or there is none, the
  // next state follows.
  if (!anim || !anim->Playing())
    SetFoeBookState(static_cast<FoeBookState>(static_cast<int32_t>(currentFoeBookState) + 1));
}

void FoeBookScreen::PreviousPage() {
  BaseBookScreen::PreviousPage();
  UpdateArrows();
}

void FoeBookScreen::NextPage() {
  // The base turns first, because UpdateArrows works from pageIndex.
  BaseBookScreen::NextPage();
  UpdateArrows();
}

void FoeBookScreen::SetUpNewContent() {
  newPageBadge.SetNumber(-1);
  const FoeBookController* controller = Controller();
  pageNumbersWithNewContent_badges = controller ? controller->GetPageNumbersWithNewContent() : std::vector<bool>{};
  // A separate copy, so that clearing an arrow mark leaves the page's badge showing until the next
  // opening.
  pageNumbersWithNewContent_arrows = pageNumbersWithNewContent_badges;
}

// Works out both arrows from the marks and uses up those of the open pages. At pageIndex 3 the
// open pages are 6 and 7: a mark at 4 lights the left arrow, one at 7 is cleared and its page
// marked as seen, and one at 10 lights the right arrow.
void FoeBookScreen::UpdateArrows() {
  showNewContentArrowLeft = false;
  showNewContentArrowRight = false;
  // The clamp keeps a negative pageIndex from turning into a huge number in the cast.
  const size_t leftPrinted = 2 * static_cast<size_t>(std::max(pageIndex, 0));
  const PageContent* content = ContentAt(pageIndex);
  FoeBookController* controller = Controller();
  const auto seen = [controller](const engine::Handle<FoeBookPage>& page) {
    if (controller && page) controller->MarkAsSeen(page->unlockId);
  };
  for (size_t k = 0; k < pageNumbersWithNewContent_arrows.size(); ++k) {
    if (!pageNumbersWithNewContent_arrows[k]) continue;
    if (k < leftPrinted) {
      showNewContentArrowLeft = true;
    } else if (k == leftPrinted) {
      pageNumbersWithNewContent_arrows[k] = false;
      if (content) seen(content->leftPage);
    } else if (k == leftPrinted + 1) {
      pageNumbersWithNewContent_arrows[k] = false;
      if (content) seen(content->rightPage);
    } else {
      showNewContentArrowRight = true;
      // One mark further on is enough for the right arrow, and the marks after it lie to the right
      // as well.
      break;
    }
  }
}

FoeBookScreen::PageContent* FoeBookScreen::ContentAt(int index) const {
  // Uses find and not operator[], which would insert an empty entry for each position asked about.
  const auto it = pageContents.find(index);
  return it == pageContents.end() ? nullptr : it->second.get();
}

// Looked up by place in the two parallel lists, because a pooled button can stand for a different
// chapter after each rebuild.
FoeBookChapter* FoeBookScreen::ChapterOf(const DialogButton* button) const {
  for (size_t i = 0; i < indexButtons.size() && i < indexButtonChapters_.size(); ++i) {
    if (indexButtons[i].get() == button) return indexButtonChapters_[i].get();
  }
  return nullptr;
}

void FoeBookScreen::UpdateContentForPage(int index) {
  const int n = GetPageCount();
  // The cover at 0 and the back cover at n - 1 have no content to build.
  if (index <= 0 || index >= n - 1) return;
  if (index == 1) {
    RebuildIndex();
  } else {
    UpdateSpread(index);
  }
}

void FoeBookScreen::RebuildIndex() {
  // Buttons go back to the pool before the list is cleared; otherwise each rebuild would create a
  // new set and leave the old one under the screen.
  for (const engine::Handle<DialogButton>& b : indexButtons) {
    if (b) indexButtonPool.push_back(b);
  }
  indexButtons.clear();
  indexButtonChapters_.clear();
  const FoeBookController* controller = Controller();
  if (!controller) return;
  const QuestController* quests = QuestController::singleton();
  const std::vector<engine::Handle<FoeBookChapter>>& chapters = controller->GetChapters();
  for (size_t i = 0; i < chapters.size(); ++i) {
    FoeBookChapter* chapter = chapters[i].get();
    // Hidden chapters keep their numbers, so the index can skip one.
    if (!chapter || !IsUnlocked(chapter->id)) continue;
    DialogButton* button = nullptr;
    // Empty handles are thrown away until a live button turns up or the pool runs out.
    while (!button && !indexButtonPool.empty()) {
      button = indexButtonPool.back().get();
      indexButtonPool.pop_back();
    }
    if (!button) {
      engine::GameObject* object =
          indexButtonPrototype.empty() ? nullptr : engine::Templates::Instantiate(indexButtonPrototype, &transform());
      button = object ? object->GetComponent<DialogButton>() : nullptr;
      // Ends the rebuild with the chapters listed so far. The pool is empty at this point, so the
      // next chapter would need the same template.
      if (!button) {
        Utils::LogError("The foe book's index button template \"" + indexButtonPrototype + "\" holds no DialogButton.");
        if (object) engine::World::Get().Destroy(object);
        return;
      }
      // Subscribed only on creation: a pooled button keeps its handler, and a second one would
      // handle each press twice.
      button->OnPressed.Subscribe(this, [this](DialogButton* pressed) { HandleIndexButtonPressed(pressed); });
    }
    const Data::Quest* quest = quests ? quests->GetQuestById(chapter->id).get() : nullptr;
    std::u16string name;
    if (quest && quest->Name()) {
      name = Te::xt(*quest->Name());
    } else {
      Utils::LogWarning(u"The foe book chapter " + chapter->id + u" has no quest record; its index shows its id.");
      name = chapter->id;
    }
    button->label.SetValue(ToText(static_cast<int32_t>(i + 1)) + u". " + name);
    // Measured from the finished label, so it has to follow SetValue.
    button->Width = static_cast<int>(button->label.Value().size());
    button->badge.SetNumber(controller->GetNewForChapter(*chapter));
    indexButtons.emplace_back(button);
    // Added together with the button, so that both lists keep the same indexes for ChapterOf.
    indexButtonChapters_.emplace_back(chapter);
  }
}

void FoeBookScreen::UpdateSpread(int index) {
  FoeBookController* controller = Controller();
  if (!controller) return;
  // Spreads begin at position 2, so position 2 asks for content index 0, which is pages 0 and 1.
  FoeBookPage* leftPage = controller->GetLeftPageForIndex(index - 2);
  FoeBookPage* rightPage = controller->GetRightPageForIndex(index - 2);
  const bool showLeft = leftPage && IsUnlocked(leftPage->unlockId);
  const bool showRight = rightPage && IsUnlocked(rightPage->unlockId);
  // An entry unlocked since the spread was built: build it again.
  if (const PageContent* stored = ContentAt(index);
      stored && ((showLeft && !stored->leftPage) || (showRight && !stored->rightPage))) {
    // Erasing destroys the old containers, and the test below then finds no content and builds
    // both sides anew.
    pageContents.erase(index);
  }
  // With both sides locked nothing is stored, and the spread is drawn without content or badges.
  if ((showLeft || showRight) && !ContentAt(index)) {
    auto content = std::make_unique<PageContent>(*this);
    content->SetContents(showLeft ? leftPage : nullptr, showRight ? rightPage : nullptr);
    pageContents[index] = std::move(content);
  }
}

void FoeBookScreen::HandleIndexButtonPressed(DialogButton* button) {
  // An unknown button finds no chapter and leaves the target as it is.
  if (const FoeBookChapter* chapter = ChapterOf(button)) targetPageIndex = chapter->startingPageIndex;
}

bool FoeBookScreen::BadgeOn(size_t printedPage) const {
  // Positions past the end of the marks have no badge, which also covers the empty list left when
  // there is no controller.
  return printedPage < pageNumbersWithNewContent_badges.size() && pageNumbersWithNewContent_badges[printedPage];
}

void FoeBookScreen::DrawPageContents(AsciiRenderProcedural& r, int x, int y, int index) {
  if (index <= 0) return;
  if (index == 1) {
    const int m = static_cast<int>(indexButtons.size());
    for (int k = 0; k < m; ++k) {
      // Two rows apart and centred on y: 3 buttons stand at y - 2, y and y + 2, and 4 at y - 3, y
      // - 1, y + 1 and y + 3.
      if (DialogButton* b = indexButtons[static_cast<size_t>(k)].get()) b->Draw(r, x + 4, y - m + 1 + 2 * k);
    }
    return;
  }
  if (PageContent* content = ContentAt(index)) {
    content->Draw(r, x, y);
    // The same numbering as the marks: position 2 holds printed pages 4 and 5, after the four of
    // the cover and index.
    const size_t leftPrinted = 2 * static_cast<size_t>(index);
    if (BadgeOn(leftPrinted)) newPageBadge.Draw(r, x - 3, y - 9);
    if (BadgeOn(leftPrinted + 1)) newPageBadge.Draw(r, x + 30, y - 9);
    return;
  }
  if (index == GetPageCount() - 1) DrawRules(r, x, y);
}

// Stacks the three rules and tightens the layout as they grow. Below 12 lines the gaps are 2 rows,
// from 12 on they are 1, and from 14 on the block also starts a row higher. Three rules of 4 lines
// each start at y - 5, y and y + 5.
void FoeBookScreen::DrawRules(AsciiRenderProcedural& r, int x, int y) {
  const int a = ruleAString.lineCount();
  const int b = ruleBString.lineCount();
  const int c = ruleCString.lineCount();
  const int t = a + b + c;
  const int y0 = t <= 13 ? y - 5 : y - 6;
  const int gap = t < 12 ? 2 : 1;
  const int yB = y0 + a + gap;
  ruleAString.Draw(r, x - 28, y0);
  ruleBString.Draw(r, x - 28, yB);
  ruleCString.Draw(r, x - 28, yB + b + gap);
}

void FoeBookScreen::Draw(AsciiRenderProcedural& r, int x, int y) {
  if (currentFoeBookState == FoeBookState::Normal) {
    BaseBookScreen::Draw(r, x, y);
    // The arrows are left out in the other states, such as while the book opens.
    if (currentState == State::Out || currentState == State::Idle) {
      if (showNewContentArrowLeft) leftPageGreenArrow.Draw(r, x, y);
      if (showNewContentArrowRight) rightPageGreenArrow.Draw(r, x, y);
    }
    return;
  }
  if (ModalFade* fade = modalFade.get()) fade->Draw(r);
  if (currentFoeBookState == FoeBookState::Present4) {
    // Drawn before the current animation, so the closed book lies beneath it.
    const AsciiAnimation* angled = introAnimations[INTRO_ANIMATION_COUNT - 1].get();
    if (AsciiSprite* sprite = angled ? angled->Sprite.get() : nullptr) sprite->Draw(r, x, y);
  }
  const AsciiAnimation* anim = currentIntroAnim.get();
  // Drawn with the value from before this frame's step, so the first frame after a reset uses 0.
  if (AsciiSprite* sprite = anim ? anim->Sprite.get() : nullptr) sprite->Draw(r, x, y, fadeInIntroAnim);
  // A second's fade-in each time the value went back to 0.
  fadeInIntroAnim = std::clamp(fadeInIntroAnim + Utils::deltaTime(), 0.0f, 1.0f);
}

void FoeBookScreen::DrawIntroText(AsciiRenderProcedural& r, int x, int y) {
  BaseBookScreen::DrawIntroText(r, x, y);
  descriptionBox.Draw(r, x, y);
}

}  // namespace glyphrun
