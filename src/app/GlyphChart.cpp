// Glyph chart and palette screen.
#include "app/GlyphChart.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiColorTable6bit.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiMouse.h"

namespace glyphrun {

namespace {

// One tic, and at most 0.1 s of frame time turned into tics per frame, as the main loop does.
constexpr float TIME_PER_TIC = 0.033333331f;
// At this limit the tic loop in LateUpdate runs at most three times, since 0.1 s holds three tics;
// a frame that took two seconds also gets three, and the rest of its time is dropped.
constexpr float MAX_ACCUMULATED = 0.1f;

// Puts each UTF-16 unit in its own cell from (x, y) rightwards, without wrapping or clipping, so
// the caller picks a start that leaves room. A surrogate pair would take two cells.
void Write(AsciiRenderProcedural& r, int x, int y, std::u16string_view text, const engine::Color& fg) {
  for (char16_t c : text) {
    // A negative result means the character has no mapped glyph, and it then goes to the SetCell
    // overload that takes a character instead of a glyph number.
    const int g = SpecialSymbols::Map(c);
    if (g >= 0)
      r.SetCell(x, y, g, fg);
    else
      r.SetCell(x, y, c, fg);
    ++x;
  }
}

// The order here is the order on screen: Draw places the entries by index, 17 to a column, so
// inserting one shifts all that follow.
const std::pair<const char16_t*, engine::Color> NAMED[] = {
    {u"black", ColorConstants::black},
    {u"darkBlue", ColorConstants::darkBlue},
    {u"blue", ColorConstants::blue},
    {u"darkGreen", ColorConstants::darkGreen},
    {u"darkCyan", ColorConstants::darkCyan},
    {u"green", ColorConstants::green},
    {u"cyan", ColorConstants::cyan},
    {u"darkRed", ColorConstants::darkRed},
    {u"darkMagenta", ColorConstants::darkMagenta},
    {u"darkYellow", ColorConstants::darkYellow},
    {u"darkGrey", ColorConstants::darkGrey},
    {u"thirdGrey", ColorConstants::thirdGrey},
    {u"grey", ColorConstants::grey},
    {u"lightGrey", ColorConstants::lightGrey},
    {u"red", ColorConstants::red},
    {u"magenta", ColorConstants::magenta},
    {u"yellow", ColorConstants::yellow},
    {u"white", ColorConstants::white},
    {u"offWhite", ColorConstants::offWhite},
    {u"orange", ColorConstants::orange},
    {u"midRed", ColorConstants::midRed},
    {u"gold", ColorConstants::gold},
    {u"partyPink", ColorConstants::partyPink},
    {u"purple", ColorConstants::purple},
    {u"rarityCommon", ColorConstants::rarityCommon},
    {u"rarityUncommon", ColorConstants::rarityUncommon},
    {u"rarityRare", ColorConstants::rarityRare},
    {u"rarityHeroic", ColorConstants::rarityHeroic},
    {u"rarityEpic", ColorConstants::rarityEpic},
    {u"rarityLegendary", ColorConstants::rarityLegendary},
    {u"rarityTranscendent", ColorConstants::rarityTranscendent},
    {u"rewardGreen", ColorConstants::rewardGreen},
    {u"legendQuest", ColorConstants::legendQuest},
};

}  // namespace

// Neither clears nor pushes the grid, so the caller frames it with both, as LateUpdate does.
void GlyphChart::Draw(AsciiRenderProcedural& r) {
  for (int j = 0; j < 16; ++j) {
    // Column 3 of row 2 shows glyph 3 + 16 * 2 = 35.
    for (int i = 0; i < 16; ++i) r.SetCell(i, j, i + 16 * j);
  }
  Write(r, 0, 17, u"Glyph i+16j is at", ColorConstants::lightGrey);
  Write(r, 0, 18, u"column i, row j.", ColorConstants::lightGrey);
  Write(r, 0, 20, u"Esc quits.", ColorConstants::grey);
  Write(r, 18, 0, u"Palette", ColorConstants::white);
  AsciiColorTable6bit::DrawColorTable(r, 18, 1);
  constexpr int ROWS = 17;
  for (size_t k = 0; k < std::size(NAMED); ++k) {
    // Fills downwards, then moves 21 columns right: entry 16 lands at (18, 22) and entry 17 at
    // (39, 6). The 21 columns are two colour cells, a gap and 18 letters, just enough for
    // "rarityTranscendent"; a longer name would run into the next column.
    const int x = 18 + static_cast<int>(k / ROWS) * 21;
    const int y = 6 + static_cast<int>(k % ROWS);
    r.SetCell(x, y, 219, NAMED[k].second);
    r.SetCell(x + 1, y, 219, NAMED[k].second);
    Write(r, x + 3, y, NAMED[k].first, NAMED[k].second);
  }
}

void GlyphChart::Awake() {
  // A mouse assigned before Awake is kept; a new one is made just when the handle is empty.
  if (!mouse)
    mouse = engine::Handle<AsciiMouse>(
        engine::World::Get().CreateGameObject("Ascii Mouse")->AddComponent<AsciiMouse>());
}

void GlyphChart::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}

void GlyphChart::LateUpdate() {
  // Unspent time carries over: with 0.02 s frames the first runs no tic, and the second reaches
  // 0.04 s, runs one and keeps about 0.007 s.
  accumulatedTicTime_ = std::clamp(accumulatedTicTime_ + Utils::deltaTime(), 0.0f, MAX_ACCUMULATED);
  while (accumulatedTicTime_ >= TIME_PER_TIC) {
    accumulatedTicTime_ -= TIME_PER_TIC;
    if (AsciiMouse* m = mouse.get()) m->UpdateTic();
  }
  // Tested after the tics, so the pointer keeps ticking even while there is no renderer to draw
  // on.
  if (!renderer) return;
  renderer->Clear();
  Draw(*renderer);
  // The pointer comes after the chart so that it is drawn over it. Its text starts at column 0 of
  // row 22, left of the palette at column 18.
  if (AsciiMouse* m = mouse.get()) {
    // Where the pointer lands, so a front end's pointer mapping can be checked by eye.
    Write(*renderer, 0, 22,
          engine::Utf8ToUtf16("Pointer: " + std::to_string(m->x) + ", " + std::to_string(m->y)),
          ColorConstants::grey);
    m->Draw(*renderer, 0, 0);
  }
  renderer->Push();
}

}  // namespace glyphrun
