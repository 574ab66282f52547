// One line of a leaderboard: rank, hero name, score. Rows without an entry show "-"; the own
// player's entry is green. Names come from the server, so they are drawn plain (the labels read
// no colour mark-up), without control characters, at most the name column's width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "render/grid/AsciiString.h"
#include "services/leaderboards/LeaderboardRecords.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class LeaderboardRow : public DialogButton {
 public:
  AsciiString rankLabel;
  AsciiString nameLabel;
  AsciiString scoreLabel;
  // Cells of the name column; a longer name is cut.
  int nameWidth = 16;

  void ReadFields(const engine::TemplateFields& fields) override;

  [[nodiscard]] int32_t rank() const { return rank_; }
  void SetRank(int32_t value) { rank_ = value; }
  [[nodiscard]] const EntryPtr& entry() const { return entry_; }
  void SetEntry(EntryPtr value) { entry_ = std::move(value); }

  void Setup(int32_t rank, EntryPtr entry);
  void SetForegroundColor(const engine::Color& color);
  void SetBackgroundColor(const engine::Color& color);
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // The server's text as the grid may show it.
  [[nodiscard]] static std::u16string PlainText(std::u16string_view text, size_t maxLength);

 private:
  int32_t rank_ = 0;
  EntryPtr entry_;
};

// A row whose score is a run time: the casual seconds, a blank and the tics left over.
class LocationLeaderboardRow : public LeaderboardRow {
 public:
  void Setup(int32_t rank, EntryPtr entry);
  // "41s 4f" for 1,234 tics (30 a second).
  [[nodiscard]] static std::u16string FormatRunTime(int32_t tics);
};

}  // namespace glyphrun
