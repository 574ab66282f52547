// A fitted 66 x 25 grid of 12 x 24 cells, a fake clock and fresh text lookup, for the
// tests of what draws text into the grid.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "support/Preferences.h"

namespace glyphrun {

class TextGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Te::ResetAll();
    clock_ = &engine::Clock::UseFake();
    engine::Screen::SetSize(800, 600);
    auto* go = engine::World::Get().CreateGameObject("Renderer");
    r_ = go->AddComponent<AsciiRenderProcedural>();
    AsciiCellProcedural cell;
    cell.scaleX = 12;
    cell.scaleY = 24;
    cell.material = "Fonts/Grid12x24";
    r_->cellTemplates.push_back(cell);
    engine::World::Get().Frame(1.0f / 60.0f);
    r_->Clear();
  }
  void TearDown() override {
    engine::World::Reset();
    Te::ResetAll();
  }

  [[nodiscard]] const AsciiCellProcedural& Cell(int x, int y) { return *r_->GetCell(x, y); }
  // The columns of row y whose glyph is not blank or that hold a Unicode character.
  [[nodiscard]] std::string Row(int y) {
    std::string s;
    for (int x = 0; x < r_->width; ++x) {
      const AsciiCellProcedural& c = Cell(x, y);
      s += c.unicodeValue != 0 ? 'U' : c.GetValue() == 32 ? '.' : static_cast<char>(c.GetValue());
    }
    return s;
  }

  ScopedPreferences prefs_;
  engine::FakeClock* clock_ = nullptr;
  AsciiRenderProcedural* r_ = nullptr;
};

}  // namespace glyphrun
