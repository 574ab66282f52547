// The booklet the foe, craft and goal books share: it flies in from below, opens its cover,
// turns its pages (keys, swipes, the margins, or by itself towards a target page), closes on
// Escape, the close button or a click beside it, and falls out. A book supplies its contents.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class DialogButton;
class ModalFade;

class BaseBookScreen : public engine::Component, public IAsciiObject {
 public:
  enum class State : int32_t { Disabled = 0, In = 1, Opening = 2, Out = 3, Idle = 4 };

  // Where a page's contents are hidden in each frame of its turn: the column, from the grid's
  // centre, left of which nothing of the new page shows yet. The page sprites have as many frames.
  static constexpr std::array<int, 15> CLIP_VALUES = {32,  30,  29,  28,  26,  22,  18, 0,
                                                      -18, -22, -25, -27, -28, -29, -31};

  // One open spread; the cover is index 0. Plain objects owned by the book.
  class APage {
   public:
    explicit APage(BaseBookScreen& owner) : screen(&owner) {}
    virtual ~APage() = default;
    int pageIndex = 0;
    bool needsRefresh = true;
    BaseBookScreen* screen;
    int elapsedTics = 0;
    bool backwards = false;
    bool initialized = false;

    virtual void UpdateTic() { ++elapsedTics; }
    [[nodiscard]] virtual bool IsInitialized() const { return initialized; }
    virtual void Show(bool showBackwards);
    [[nodiscard]] virtual bool IsDone() = 0;
    [[nodiscard]] virtual bool IsPastHalfWayAnimation() = 0;
    virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) = 0;
    [[nodiscard]] bool IsBackwards() const { return backwards; }
    // Blank glyphs on black over the cells that exist; their foreground stays.
    static void FillArea(AsciiRenderProcedural& r, int x, int y, int w, int h, int glyph);
    [[nodiscard]] virtual const char* ClassName() const = 0;
  };

  class Cover : public APage {
   public:
    explicit Cover(BaseBookScreen& owner) : APage(owner) { initialized = true; }
    [[nodiscard]] bool IsInitialized() const override { return true; }
    [[nodiscard]] bool IsDone() override;
    [[nodiscard]] bool IsPastHalfWayAnimation() override;
    void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
    [[nodiscard]] const char* ClassName() const override { return "Cover"; }
  };

  class Page1 : public APage {
   public:
    explicit Page1(BaseBookScreen& owner) : Page1(owner, owner.bookPage1) {}
    AsciiSprite* mySprite() const { return mySprite_.get(); }
    AsciiString pageNumberLeft, pageNumberRight;
    std::array<int, 15> clipValues = CLIP_VALUES;

    void Show(bool showBackwards) override;
    [[nodiscard]] bool IsDone() override;
    [[nodiscard]] bool IsPastHalfWayAnimation() override;
    void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
    [[nodiscard]] const char* ClassName() const override { return "Page1"; }

   protected:
    Page1(BaseBookScreen& owner, const engine::Handle<AsciiSprite>& sprite);

   private:
    engine::Handle<AsciiSprite> mySprite_;
  };
  class Page2 : public Page1 {
   public:
    explicit Page2(BaseBookScreen& owner) : Page1(owner, owner.bookPage2) {}
    [[nodiscard]] const char* ClassName() const override { return "Page2"; }
  };
  class PageLast : public Page1 {
   public:
    explicit PageLast(BaseBookScreen& owner) : Page1(owner, owner.bookPageLast) {}
    [[nodiscard]] const char* ClassName() const override { return "PageLast"; }
  };
  class PageBackCover : public Page1 {
   public:
    explicit PageBackCover(BaseBookScreen& owner) : Page1(owner, owner.bookPageBackCover) {}
    [[nodiscard]] const char* ClassName() const override { return "PageBackCover"; }
  };

  // ---- Set on the template.
  int offsetPosY = 0;
  int pageNumberOffsetX = 0, pageNumberOffsetY = 0;
  engine::Handle<DialogButton> closeButton;
  engine::Handle<AsciiSprite> bookOpen, bookPage1, bookPage2, bookPageLast, bookPageBackCover;
  AsciiMultiColorTextBox titleBox, subtitleBox, amountFoundBox;
  AsciiString authorIntro, authorName;
  AsciiString leftArrow, rightArrow;
  bool includeBackCover = true;
  float inVel = -5;
  float breakVel = -0.7f;
  float deceleration = 0.3f;
  int inTics = 13;
  float outAcc = 1.25f;
  int clickMargin = 6;

  // ---- Runtime.
  State currentState = State::Disabled;
  int elapsedStateTics = 0;
  engine::Handle<ModalFade> modalFade;
  float posY = 0, velY = 0;
  int top = 0, bottom = 0, left = 0, right = 0;
  int pageIndex = -1;
  std::vector<std::unique_ptr<APage>> allPages;
  APage* currentPage = nullptr;
  int targetPageIndex = 0;
  bool backwards = false;

  // ---- What a book supplies.
  [[nodiscard]] virtual int GetContentDiscovered() = 0;
  [[nodiscard]] virtual int GetTotalContentAmount() = 0;
  // Page indices, the cover included.
  [[nodiscard]] virtual int GetPageCount() = 0;
  // Each index that becomes current while turning forwards, the cover too.
  virtual void UpdateContentForPage(int index) = 0;
  // Inside the page's clip, at the book's centre.
  virtual void DrawPageContents(AsciiRenderProcedural& r, int offsetX, int offsetY, int index) = 0;

  virtual void Show();
  virtual void Hide();
  virtual void SetState(State newState, bool playSfx);
  void UpdateTic() override;
  virtual void PreviousPage();
  virtual void NextPage();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  virtual void DrawIntroText(AsciiRenderProcedural& r, int offsetX, int offsetY);

  [[nodiscard]] bool CanPrevious() const { return pageIndex > 0; }
  [[nodiscard]] bool CanNext() { return pageIndex < GetPageCount() - 1; }
  // The page object for an index, null before it was first reached.
  [[nodiscard]] APage* PageAt(int index) const;
  // The row offset a drawn In or Out frame uses: posY rounded half to even.
  [[nodiscard]] int DrawnOffset() const;
  [[nodiscard]] int FrameCountOf(const engine::Handle<AsciiSprite>& sprite) const;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  // The keyboard, each frame.
  void Update() override;

 protected:
  // Every sound of the book goes through here.
  virtual void PlaySfx(std::u16string_view id);
  void HandleCloseButtonPressed() { Hide(); }
  void HandleSwipeLeft();
  void HandleSwipeRight();
  // A turn by the player: the target follows and the page sound plays.
  void TurnByPlayer(bool forwards);

 private:
  void LoadSprites();
  void DrawPages(AsciiRenderProcedural& r, int x, int y);
  [[nodiscard]] bool InLeftMargin(int x, int y) const;
  [[nodiscard]] bool InRightMargin(int x, int y);
  void UpdateIdle();
  void UpdatePointerShown();
  // Whether the page at position i of the list is drawn this frame.
  [[nodiscard]] bool IsPageDrawn(size_t i) const;
  [[nodiscard]] std::unique_ptr<APage> MakePage(int index);

  std::string closePath_, openPath_, page1Path_, page2Path_, pageLastPath_, backCoverPath_;
  bool spritesLoaded_ = false;
  // The clickable area is known once an Idle frame was drawn after Show.
  bool areaKnown_ = false;
};

}  // namespace glyphrun
