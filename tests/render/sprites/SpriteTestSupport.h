// Shared by the sprite tests: a grid of a chosen size, log capture, and a page as text rows.
#pragma once

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/core/LogBudget.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiData.h"

namespace glyphrun::spritetest {

// A grid of exactly columns x rows, built by its first frame.
inline AsciiRenderProcedural* MakeGrid(int columns, int rows) {
  engine::Screen::SetSize(columns * 12, rows * 24);
  auto* r = engine::World::Get().CreateGameObject("Grid")->AddComponent<AsciiRenderProcedural>();
  AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  r->cellTemplates.push_back(cell);
  r->bestFitMinCloumns = r->bestFitMaxColumns = columns;
  r->bestFitMinRows = r->bestFitMaxRows = rows;
  engine::World::Get().Frame(1.0f / 60.0f);
  return r;
}

// The glyphs of one grid row as text: printable ASCII glyphs as themselves, others as "{n}".
inline std::string GridRow(AsciiRenderProcedural& r, int y, int x0 = 0, int x1 = -1) {
  if (x1 < 0) x1 = r.width - 1;
  std::string out;
  for (int x = x0; x <= x1; ++x) {
    const AsciiCellProcedural* c = r.GetCell(x, y);
    if (!c) continue;
    if (c->unicodeValue != 0) {
      engine::AppendUtf8(out, c->unicodeValue);
    } else if (c->GetValue() >= 32 && c->GetValue() < 127) {
      out += static_cast<char>(c->GetValue());
    } else {
      out += "{" + std::to_string(c->GetValue()) + "}";
    }
  }
  return out;
}

// A page's cells row by row: empty cells "#", printable ASCII as itself, others "{n}".
inline std::vector<std::string> PageRows(const AsciiData::Page& p) {
  std::vector<std::string> rows;
  for (int y = 0; y < p.Data().height(); ++y) {
    std::string row;
    for (int x = 0; x < p.Data().width(); ++x) {
      const int g = p.Data().At(x, y);
      if (g == -1) {
        row += '#';
      } else if (g >= 32 && g < 127) {
        row += static_cast<char>(g);
      } else {
        row += "{" + std::to_string(g) + "}";
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// Log entries while it lives.
class LogCapture {
 public:
  struct Entry {
    engine::LogSeverity severity;
    std::string text;
  };
  LogCapture() {
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      entries.push_back({s, std::string(t)});
    });
  }
  ~LogCapture() { engine::Log::SetListener({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<std::string> Of(engine::LogSeverity s) const {
    std::vector<std::string> out;
    for (const Entry& e : entries) {
      if (e.severity == s) out.push_back(e.text);
    }
    return out;
  }
  [[nodiscard]] std::vector<std::string> Errors() const { return Of(engine::LogSeverity::Error); }
  [[nodiscard]] std::vector<std::string> Warnings() const { return Of(engine::LogSeverity::Warning); }
  [[nodiscard]] bool Has(const std::string& part) const {
    for (const Entry& e : entries) {
      if (e.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<Entry> entries;
};

}  // namespace glyphrun::spritetest
