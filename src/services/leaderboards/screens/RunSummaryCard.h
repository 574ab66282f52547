// The card shown in the toast queue after a recorded run: the location, rank and gear power,
// then either the time, damage and health with their changes since the previous run, or the
// reason the server refused the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiSprite;

class RunSummaryCard : public DialogNineSlice {
 public:
  static constexpr engine::Color BETTER{0, 1, 1, 1};
  static constexpr engine::Color SAME{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color WORSE{1, 0, 0, 1};

  AsciiString title;
  AsciiString rankLabel, rankNumber, rankDelta;
  AsciiString powerLabel, powerNumber, powerDelta;
  engine::Handle<AsciiSprite> leaderboardIcon;
  AsciiString divider;
  engine::Handle<AsciiSprite> timeIcon;
  AsciiString timeValue, timeDelta;
  AsciiString damageLabel, damageNumber, damageDelta;
  AsciiString healthLabel, healthNumber, healthDelta;
  AsciiMultiColorTextBox failureMessage;
  bool drawIcon = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // The failure card.
  void Setup(std::u16string_view questName, std::u16string_view questId, int32_t level, int32_t rank,
             int32_t power, std::u16string_view message);
  // The result card.
  void Setup(std::u16string_view questName, std::u16string_view questId, int32_t level, int32_t rank,
             int32_t dRank, int32_t power, int32_t dPower, int32_t frames, int32_t dFrames,
             int32_t damageDealt, int32_t dDamageDealt, int32_t health, int32_t dHealth);

  [[nodiscard]] static engine::Color ColorForLevel(int32_t level);
  [[nodiscard]] static std::u16string ArrowForDelta(int32_t delta);
  [[nodiscard]] static engine::Color ColorForDelta(int32_t delta);

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // Whether the card shows a failure text instead of the run's lines.
  [[nodiscard]] bool HasFailureMessage() const { return !failureText_.empty(); }

 private:
  // The box's own text reads its last wrapping until it is drawn again.
  std::u16string failureText_;
  std::string leaderboardIconPath_, timeIconPath_;
};

}  // namespace glyphrun
