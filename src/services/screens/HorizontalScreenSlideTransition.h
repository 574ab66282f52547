// Pages through a row of full screens: the page chosen glides in from the side while the one
// left behind glides out the other way. A plain object of the screen that hosts the pages,
// which forwards its tic and draw here.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class AsciiRenderProcedural;

class HorizontalScreenSlideTransition {
 public:
  float lerpSpeed = 0.2f;
  std::vector<engine::Handle<AsciiObject>> screens;
  float translatedX = 0;
  engine::Handle<AsciiObject> currentScreen;
  engine::Handle<AsciiObject> prevScreen;
  engine::Handle<AsciiObject> nextScreen;
  int index = 0;
  // The width in columns one page slides; the game's grid width unless the host sets it.
  int gridWidth = 0;

  [[nodiscard]] AsciiObject* CurrentScreen() const { return currentScreen.get(); }
  // The host keeps i inside the list; a position outside it is logged and ignored.
  void SetIndex(int i);
  void Next();
  void Previous();
  // A page missing from the list is appended with a warning first.
  void SetScreen(AsciiObject* screen);
  // The shown page's tic (its neighbours get none), then the slide eases toward rest.
  void UpdateTic();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  [[nodiscard]] int Width() const;
};

}  // namespace glyphrun
