// Text sample screen.
#include "app/TextSample.h"

#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/Input.h"
#include "foundation/Te.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

namespace {

// Shows a fixed table of labels and samples plus one wrapping box. The constructor copies each
// table row into an AsciiString once, Start selects the language the Thai row needs, and Update
// redraws everything each frame.
struct SampleLine {
  int x;
  int y;
  const char16_t* text;
  engine::Color color;
};

// Labels at column 2, samples at column 12; every row fits the narrowest grid (58 columns).
const SampleLine SAMPLES[] = {
    {2, 1, u"Text sample (Esc quits)", ColorConstants::yellow},
    {2, 3, u"Cyrillic", ColorConstants::lightGrey},
    {12, 3, u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440", ColorConstants::white},
    {2, 5, u"Thai", ColorConstants::lightGrey},
    {12, 5, u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 \u0E17\u0E35\u0E48\u0E19\u0E35\u0E48",
     ColorConstants::yellow},
    {2, 7, u"Chinese", ColorConstants::lightGrey},
    {12, 7, u"\u4F60\u597D\u4E16\u754C", ColorConstants::cyan},
    {2, 9, u"Japanese", ColorConstants::lightGrey},
    {12, 9, u"\u3053\u3093\u306B\u3061\u306F", ColorConstants::rarityUncommon},
    {2, 11, u"Korean", ColorConstants::lightGrey},
    {12, 11, u"\uC548\uB155\uD558\uC138\uC694", ColorConstants::rewardGreen},
    {2, 13, u"Symbols", ColorConstants::lightGrey},
    {12, 13, u"\u2605 \u2606 \u266A \u20AC", ColorConstants::orange},
};

}  // namespace

// Positions are stored in the lines and the box themselves, which is why Update draws them all
// with an offset of 0, 0.
TextSample::TextSample() {
  for (const SampleLine& s : SAMPLES) {
    AsciiString line;
    line.PositionX = s.x;
    line.PositionY = s.y;
    line.initialString = s.text;
    line.color = s.color;
    lines_.push_back(std::move(line));
  }
  box_.positionX = 2;
  box_.positionY = 15;
  box_.width = 30;
  box_.height = 3;
  box_.SetText(
      u"[color=#cyan]A coloured box[/color] wraps its text: "
      u"\u0442\u0435\u043A\u0441\u0442 \u0432 \u0440\u0430\u043C\u043A\u0435.");
}

void TextSample::Start() {
  // Thai marks stack on their base character only while Thai is the active language.
  Te::id = u"TH";
}

void TextSample::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
  // Escape is handled before this check, so the screen can be quit even without a renderer.
  if (!renderer) return;
  renderer->Clear();
  for (AsciiString& line : lines_) line.Draw(*renderer, 0, 0);
  box_.Draw(*renderer, 0, 0);
  renderer->Push();
}

}  // namespace glyphrun
