// One character typed into a 1,000-line program in the editor area, as a frame sees it: the
// input field takes the keystroke, the area mirrors the text (an undo snapshot, the lines
// split, the pooled rows refreshed), draws its visible rows, caret and scroll bar, and ticks.
// Characters typed and erased alternate, so the program keeps its size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/ComponentTypes.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "ui/text/AsciiTextInputBox.h"
#include "ui/text/UUInputField.h"

namespace {

using glyphrun::AsciiTextInputBox;

void BM_TypeOneCharacterIntoAThousandLines(benchmark::State& state) {
  engine::ResetEngineForTests();
  engine::Clock::UseFake();
  engine::Screen::SetSize(92 * 12, 27 * 24);
  glyphrun::RegisterComponentTypes();
  auto* grid = engine::World::Get().CreateGameObject("Grid")->AddComponent<glyphrun::AsciiRenderProcedural>();
  glyphrun::AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  cell.material = "Fonts/Grid12x24";
  grid->cellTemplates.push_back(cell);
  auto* mouse = engine::World::Get().CreateGameObject("Mouse")->AddComponent<glyphrun::AsciiMouse>();
  mouse->Draw(*grid, 0, 0);
  engine::World::Get().Frame(1.0f / 60);
  AsciiTextInputBox* area =
      engine::Templates::Instantiate("UI/Widgets/EditorArea")->GetComponent<AsciiTextInputBox>();
  area->Width = 80;
  area->Height = 25;
  std::vector<std::u16string> lines;
  for (int i = 0; i < 1000; ++i)
    lines.push_back(u"if hero.hp < " + std::u16string(1, u'0' + i % 10) + u"0: print(\"low\")");
  area->SetText(lines);
  area->ActivateAt(0, 0);
  for (int i = 0; i < 3; ++i) engine::World::Get().Frame(1.0f / 60);
  area->PlaceCaret(5, 500);
  glyphrun::UUInputField* field = area->inputBox();
  const std::vector<engine::InputEvent> type{
      {engine::InputEvent::Kind::Text, engine::KeyCode::None, 0, false, u"x"}};
  const std::vector<engine::InputEvent> erase{
      {engine::InputEvent::Kind::KeyPress, engine::KeyCode::Backspace, 0, false, {}}};
  bool typing = true;
  for (auto _ : state) {
    field->ProcessEvents(typing ? type : erase);
    typing = !typing;
    grid->Clear();
    area->Draw(*grid, 0, 0);
    area->UpdateTic();
    benchmark::DoNotOptimize(grid->GetCell(5, 12));
  }
  state.counters["lines"] = static_cast<double>(area->text().size());
  engine::ResetEngineForTests();
}
BENCHMARK(BM_TypeOneCharacterIntoAThousandLines);

}  // namespace

BENCHMARK_MAIN();
