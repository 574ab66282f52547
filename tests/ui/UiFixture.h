// What the widget tests share: a fitted 92 x 27 grid of 12 x 24 cells, a pointer whose per-tic
// flags a test sets as the pointer's own tic would, the fake clock, the game's template format
// and component types, and the grid as text for golden dumps.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/BuildPaths.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Localization.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "render/RenderComponents.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiMouse.h"
#include "support/GameStatics.h"
#include "support/Preferences.h"
#include "support/TestGrid.h"
#include "ui/UiComponents.h"

namespace glyphrun::uitest {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    clock = &engine::Clock::UseFake();
    engine::Screen::SetSize(92 * 12, 27 * 24);
    engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
    RegisterRenderComponents();
    RegisterUiComponents();
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
      if (s == engine::LogSeverity::Warning) warnings.emplace_back(t);
      if (s == engine::LogSeverity::Info) infos.emplace_back(t);
    });
    r = testsupport::AddTestGrid(*engine::World::Get().CreateGameObject("Grid"));
    mouse = engine::World::Get().CreateGameObject("Mouse")->AddComponent<AsciiMouse>();
    // Once it knows the grid, the pointer reports touch, as on every front end.
    mouse->Draw(*r, 0, 0);
    Frame();
    r->Clear();
  }
  void TearDown() override {
    engine::World::Reset();
    engine::Log::SetListener({});
    ResetGameStatics();
  }

  // One engine frame of 1/60 s, the clock moving with it.
  void Frame(float dt = 1.0f / 60) {
    clock->Advance(engine::TimeSpan::FromSeconds(dt));
    engine::World::Get().Frame(dt);
  }

  // A key pressed for one frame.
  void Press(engine::KeyCode key) {
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(key, true);
    Frame();
    engine::Input::KeyEvent(key, false);
  }

  // The English sheets, loaded as a first start that chose English loads them.
  void LoadEnglish() {
    auto* localization = engine::World::Get().CreateGameObject("Localization")->AddComponent<Localization>();
    localization->SetLanguage(u"EN");
    for (int frame = 0; frame < 50 && localization->IsBusy(); ++frame) Frame();
    ASSERT_FALSE(localization->IsBusy());
  }

  template <class T>
  T* Make(const char* name = "Widget") {
    return engine::World::Get().CreateGameObject(name)->AddComponent<T>();
  }
  // The component T of a new instance of the template.
  template <class T>
  T* FromTemplate(const std::string& path) {
    engine::GameObject* object = engine::Templates::Instantiate(path);
    EXPECT_NE(object, nullptr) << path;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return component;
  }

  // The pointer's flags for one tic, as AsciiMouse::UpdateTic would set them.
  enum class Phase { None, Down, Held, Up, SecondaryDown };
  void Pointer(int x, int y, Phase phase) {
    AsciiMouse& m = *mouse;
    m.down0 = m.up0 = m.down1 = m.up1 = false;
    m.x = x;
    m.y = y;
    if (phase == Phase::SecondaryDown) m.down1 = m.isDown1 = true;
    if (phase == Phase::Down) {
      m.down0 = m.isDown0 = true;
      m.isDragging0 = false;
      m.dragBeginX = lastX_ = x;
      m.dragBeginY = lastY_ = y;
      m.dragX = m.dragY = m.dragAccumulatedX = m.dragAccumulatedY = 0;
      m.mouseDragX = m.mouseDragY = m.mouseDragAccumulatedX = m.mouseDragAccumulatedY = 0;
      return;
    }
    if ((phase == Phase::Held || phase == Phase::Up) &&
        (m.isDragging0 || (m.isDown0 && (x != m.dragBeginX || y != m.dragBeginY)))) {
      m.isDragging0 = true;
      m.dragX = x - lastX_;
      m.dragY = y - lastY_;
      m.dragAccumulatedX += m.dragX;
      m.dragAccumulatedY += m.dragY;
      m.mouseDragAccumulatedX = m.dragAccumulatedX * 12;
      m.mouseDragAccumulatedY = m.dragAccumulatedY * 24;
      lastX_ = x;
      lastY_ = y;
    } else if (phase != Phase::Up) {
      m.dragX = m.dragY = m.dragAccumulatedX = m.dragAccumulatedY = 0;
      m.mouseDragAccumulatedX = m.mouseDragAccumulatedY = 0;
    }
    if (phase == Phase::Up) {
      m.up0 = true;
      m.isDown0 = m.isDragging0 = false;
    }
    if (phase == Phase::None) m.isDragging0 = false;
  }

  [[nodiscard]] AsciiCellProcedural& Cell(int x, int y) { return *r->GetCell(x, y); }
  [[nodiscard]] int Glyph(int x, int y) { return Cell(x, y).GetValue(); }

  // Row y, glyphs shown as the characters they map from, overlay characters as themselves.
  [[nodiscard]] std::u16string Row(int y) {
    std::u16string s;
    for (int x = 0; x < r->width; ++x) {
      const AsciiCellProcedural& c = Cell(x, y);
      s += c.unicodeValue != 0 ? c.unicodeValue : SpecialSymbols::ReverseMap(c.GetValue());
    }
    return s;
  }
  // Columns from x, count of them, of row y, as UTF-8 (readable when a check fails).
  [[nodiscard]] std::string Cells(int x, int y, int count) {
    return engine::Utf16ToUtf8(Row(y).substr(x, count));
  }
  // Rows from..to, trailing blanks cut: the text a golden file holds.
  [[nodiscard]] std::string Dump(int from = 0, int to = -1) {
    if (to < 0) to = r->height - 1;
    std::string out;
    for (int y = from; y <= to; ++y) {
      std::string row = engine::Utf16ToUtf8(Row(y));
      row.erase(row.find_last_not_of(' ') + 1);
      out += row + "\n";
    }
    return out;
  }
  // Compares with tests/ui/golden/<name>.txt; GLYPHRUN_UPDATE_GOLDEN=1 writes it instead.
  void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string file =
        std::string(engine::build_paths::ASSET_DIR) + "/../tests/ui/golden/" + name + ".txt";
    if (const char* update = std::getenv("GLYPHRUN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      std::ofstream(file, std::ios::binary) << text;
      return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << file;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(text, expected.str()) << name;
  }

  engine::FakeClock* clock = nullptr;
  AsciiRenderProcedural* r = nullptr;
  AsciiMouse* mouse = nullptr;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::string> infos;
  ScopedPreferences prefs;

 private:
  int lastX_ = 0;
  int lastY_ = 0;
};

}  // namespace glyphrun::uitest
