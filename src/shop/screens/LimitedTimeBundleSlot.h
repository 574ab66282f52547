// A running limited-time bundle as a button in its shop: its title, the pictures of what it
// holds, and how long the offer lasts (red and blinking in its last five minutes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "shop/ShopData.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class AsciiSprite;

class LimitedTimeBundleSlot : public DialogButton {
 public:
  static constexpr int HEADER_COLUMNS = 16;
  static constexpr int64_t LAST_CHANCE_SECONDS = 300;
  static constexpr int32_t CLOCK_PERIOD_TICS = 15;

  AsciiString title, subtitle, limitedTimeHeader0, limitedTimeHeader1, limitedTimeClock;
  std::vector<std::string> preloadDependencies;
  // Entries may be empty ("-" in the template).
  std::vector<engine::Handle<AsciiSprite>> contentSprites;
  std::shared_ptr<ShopData::LimitedTimeBundle> bundleData;
  int64_t timeRunningOutSeconds = 0;
  bool isLastChance = false;
  bool isTimeRunningOut = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  virtual void UpdateClock();

  // The clock's colour this tic.
  [[nodiscard]] engine::Color ClockColor() const;
  // The limited-time header fitted one line: the clock took the second header row.
  [[nodiscard]] bool HeaderIsOneLine() const { return limitedTimeClock.PositionY == limitedTimeHeader1.PositionY; }

 protected:
  [[nodiscard]] std::u16string BundleTitle() const;

 private:
  std::vector<std::string> contentPaths_;
};

}  // namespace glyphrun
