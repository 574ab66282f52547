// The foe book: an index of the unlocked chapters, one spread per two pages of foes and
// locations with their elements stacked and centred on each half, "!" marks on pages with new
// entries and green arrows towards new entries elsewhere, the rules on the back cover, and
// the two intros shown when the book is given (a wrapped present) or crafted (the book alone).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/AsciiBadge.h"
#include "ui/screens/books/BaseBookScreen.h"

namespace glyphrun {

class AsciiAnimation;
class DialogButton;
class FoeBookChapter;
class FoeBookController;
class FoeBookPage;
class ScrollContainer;

class FoeBookScreen : public BaseBookScreen, public engine::Singleton<FoeBookScreen> {
 public:
  enum class FoeBookState : int32_t { Present1 = 0, Present2 = 1, Present3 = 2, Present4 = 3, AngledBook = 4, Normal = 5 };
  static constexpr size_t INTRO_ANIMATION_COUNT = 5;

  // The built content of one spread: a column of elements on each half.
  class PageContent {
   public:
    static constexpr int LAYOUT_PAGE_1_X = -30;
    static constexpr int LAYOUT_PAGE_2_X = 2;

    explicit PageContent(FoeBookScreen& screen);
    ~PageContent();
    PageContent(const PageContent&) = delete;
    PageContent& operator=(const PageContent&) = delete;

    engine::Handle<ScrollContainer> leftContainer, rightContainer;
    engine::Handle<FoeBookPage> leftPage, rightPage;

    void SetContents(FoeBookPage* left, FoeBookPage* right);
    void UpdateTic();
    void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);
  };

  // Every chapter and page as if unlocked.
  static inline bool DEBUG_SHOW_ALL = false;

  // ---- Set on the template.
  AsciiMultiColorTextBox descriptionBox;
  std::string containerPrototype;
  std::string indexButtonPrototype;
  AsciiMultiColorTextBox ruleAString, ruleBString, ruleCString;
  AsciiBadge newPageBadge;
  AsciiString leftPageGreenArrow, rightPageGreenArrow;
  // Present 1 to 4, then the angled book.
  std::array<engine::Handle<AsciiAnimation>, INTRO_ANIMATION_COUNT> introAnimations;

  // ---- Runtime.
  FoeBookState currentFoeBookState = FoeBookState::Normal;
  bool isWaitingForPress = false;
  engine::Handle<AsciiAnimation> currentIntroAnim;
  float fadeInIntroAnim = 0;
  std::vector<engine::Handle<DialogButton>> indexButtons;
  std::vector<engine::Handle<DialogButton>> indexButtonPool;
  std::map<int, std::unique_ptr<PageContent>> pageContents;
  // By printed page number: new content when the book was opened, and what is still unreached.
  std::vector<bool> pageNumbersWithNewContent_badges;
  std::vector<bool> pageNumbersWithNewContent_arrows;
  bool showNewContentArrowLeft = false, showNewContentArrowRight = false;

  FoeBookScreen();
  ~FoeBookScreen() override;
  [[nodiscard]] static FoeBookScreen* singleton() { return instance(); }

  // The intros and the plain cover, each through the pop-up queue.
  static void ScheduleShowPresentIntro();
  static void ScheduleShowBookIntro();
  static void ScheduleShowCover();
  void SetFoeBookState(FoeBookState state);
  void NavigateTo(int index) { targetPageIndex = index; }

  [[nodiscard]] int GetContentDiscovered() override;
  [[nodiscard]] int GetTotalContentAmount() override;
  [[nodiscard]] int GetPageCount() override;
  void UpdateContentForPage(int index) override;
  void DrawPageContents(AsciiRenderProcedural& r, int offsetX, int offsetY, int index) override;
  void Show() override;
  void UpdateTic() override;
  void PreviousPage() override;
  void NextPage() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void DrawIntroText(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // The arrows from the unreached marks, seeing the marks of the spread now open.
  void UpdateArrows();
  // The chapter an index button turns to, or null.
  [[nodiscard]] FoeBookChapter* ChapterOf(const DialogButton* button) const;
  [[nodiscard]] PageContent* ContentAt(int index) const;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] static FoeBookController* Controller();
  [[nodiscard]] bool IsUnlocked(const std::u16string& id) const;
  void RebuildIndex();
  void UpdateSpread(int index);
  void HandleIndexButtonPressed(DialogButton* button);
  void SetUpNewContent();
  void DrawRules(AsciiRenderProcedural& r, int x, int y);
  [[nodiscard]] bool BadgeOn(size_t printedPage) const;

  std::array<std::string, INTRO_ANIMATION_COUNT> introPaths_;
  // Parallel to indexButtons.
  std::vector<engine::Handle<FoeBookChapter>> indexButtonChapters_;
};

}  // namespace glyphrun
