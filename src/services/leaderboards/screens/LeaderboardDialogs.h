// The leaderboard screens' three two-choice dialogs: join (or submit the event points) with a
// title line, retry a failed request, and the moderation question that nothing opens.
#pragma once

#include <string>
#include <string_view>

#include "render/grid/AsciiString.h"
#include "services/leaderboards/LeaderboardRecords.h"
#include "ui/TwoChoiceDialog.h"

namespace glyphrun {

class LeaderboardSubmitDialog : public TwoChoiceDialog {
 public:
  AsciiString title;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

class LeaderboardRetryDialog : public TwoChoiceDialog {};

class LeaderboardAdminDialog : public TwoChoiceDialog {
 public:
  static constexpr engine::Color MESSAGE_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  std::u16string leaderboardId;
  std::u16string leaderboardType;
  LeaderboardEntry entry;

  void Start() override;
  void Setup(std::u16string_view leaderboardId, std::u16string_view leaderboardType,
             const LeaderboardEntry& entry);
  void HandleOkPressed();
};

}  // namespace glyphrun
