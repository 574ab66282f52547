// A countdown to a date: the time left in the casual format (in the running-out colour in its
// last timeRunOutMinutes), an optional clock sprite before it, refreshed every half second.
#pragma once

#include <cstdint>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

class AsciiSprite;

class CountdownClockUI : public AsciiObject {
 public:
  AsciiString::Alignment drawAlignment = AsciiString::Alignment::Left;
  engine::Handle<AsciiSprite> clockSprite;
  AsciiString timeRemainingLabel;
  bool morePrecision = false;
  int timeRunOutMinutes = 1440;
  engine::Color timeRunOutLabelColor = ColorConstants::midRed;
  engine::Color timeRunOutSpriteTint = ColorConstants::red;
  engine::Color defaultColor{1, 1, 1, 1};
  engine::DateTime expirationTime;
  int elapsedTics = 0;
  bool isTimeRunningOut = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Keeps the label's colour as the default one.
  void Awake() override;

  void Setup(engine::DateTime expiration);
  [[nodiscard]] bool hasExpired() const { return hasExpired_; }
  void SetHasExpired(bool value) { hasExpired_ = value; }
  [[nodiscard]] int64_t GetSecondsRemaining() const;
  void UpdateContent();

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  int64_t lastSecondsRemaining_ = -1;
  bool hasExpired_ = false;
  std::string spritePath_;
};

}  // namespace glyphrun
