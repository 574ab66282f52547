// The event news carousel on the main menu: one page per current or coming event, built from
// the record's content entries, with a countdown; several pages get previous and next buttons,
// page dots, automatic paging and a slide between pages while the box's height eases.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "events/EventController.h"
#include "events/screens/InfoContentRows.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class AsciiSprite;
class CountdownClockUI;
class DialogButton;
class DialogNineSlice;
class ScrollContainer;

class EventInfoDialog : public AsciiObject {
 public:
  static constexpr const char* NEXT_PRESSED_KEY = "event_carousel_next_pressed";

  engine::Handle<AsciiSprite> bgTop;
  engine::Handle<AsciiSprite> bgBottom;
  engine::Handle<ScrollContainer> currentContainer;
  engine::Handle<ScrollContainer> lastContainer;
  engine::Handle<CountdownClockUI> currentClock;
  engine::Handle<CountdownClockUI> lastClock;
  engine::Handle<DialogButton> nextButton;
  engine::Handle<DialogButton> nextButtonFTUE;
  engine::Handle<DialogButton> prevButton;
  engine::Handle<DialogNineSlice> pageIndexIndicator;
  bool showNextButtonFTUE = true;
  int maxPages = 5;
  int totalPages = 0;
  int pageIndex = 0;
  int lastPageIndex = 0;
  int lastPositionY = 0;
  int currentPositionY = 0;
  float transitionDuration = 0.5f;
  float transitionTimer = 0;
  float automaticTransitionActiveEvent = 8;
  float automaticTransitionInterval = 5;
  float automaticTransitionTimer = 0;
  bool automaticTransitionEnabled = true;
  int initialContainerHeight = 0;
  int initialDialogPosY = 0;
  std::u16string lastLanguage;
  bool isActiveEvent = false;
  std::vector<EventController::DataPtr> eventList;
  EventController::DataPtr currentEvent;
  EventController::DataPtr lastEvent;
  int lastDay = -1;
  float xCoefficient = 0.125f;
  float yCoefficient = -0.08f;
  float timeOffset = -2.1f;
  float velocity = 4.1f;
  float sheenElapsedTime = 0;
  float sheenDelay = 1;
  float sheenDuration = 2;
  // Whether a page is shown: a current record with entries.
  bool hasPage = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The page slide, the sheen and automatic paging: per frame, in the main menu only.
  void Update() override;

  void UpdateContents();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // The frame step with an explicit frame time (tests and benchmarks).
  void FrameStep(float deltaTime);

  void HandlePagePrev();
  void HandlePageNext();
  void HandlePageNextFTUE();
  void PlayMusic(const EventData& eventData);
  [[nodiscard]] int64_t GetTimeRemaining(const EventData* eventData) const;
  // The sheen's brightness at a cell, 0 outside the sweep.
  [[nodiscard]] float SheenStrength(int column, int row) const;
  [[nodiscard]] bool IsTransitioning() const { return pageIndex != lastPageIndex; }

 private:
  class ContentAdapter;
  void FillPage(ScrollContainer& container, CountdownClockUI* clockUi, const EventController::DataPtr& record,
                InfoContentRows& pool);
  [[nodiscard]] int PositionFor(int contentLength) const;
  void DrawSheen(AsciiRenderProcedural& r, int x, int y, int w, int h, const engine::Color* base);
  void DrawPageClock(AsciiRenderProcedural& r, CountdownClockUI* c, int x, int y, int width);

  InfoContentRows currentRows_;
  InfoContentRows lastRows_;
  std::string bgTopPath_, bgBottomPath_, currentPath_, lastPath_, currentClockPath_, lastClockPath_, nextPath_,
      nextFtuePath_, prevPath_, dotsPath_;
  bool currentShowsTime_ = false;
  bool lastShowsTime_ = false;
  int lastContentLength_ = 0;
  int currentContentLength_ = 0;
  bool movingForward_ = true;
};

}  // namespace glyphrun
