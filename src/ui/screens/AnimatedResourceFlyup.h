// Labels that fly from one point of the grid to another and then run a callback (rewards flying
// to a button or to the resource counter). Positions live in a space where a row counts two
// units, so a flight looks as fast across as down.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiRenderProcedural;

class AnimatedResourceFlyup : public engine::Component, public engine::Singleton<AnimatedResourceFlyup> {
 public:
  struct Flyup {
    AsciiString label;
    float drag = 0.92f;
    float acceleration = 0.15f;
    engine::Vector2 pos;
    engine::Vector2 end;
    engine::Vector2 vel;
    std::function<void()> callback;
    bool arrived = false;

    Flyup() { label.alignment = AsciiString::Alignment::Center; }
  };

  float drag = 0.82f;
  float acceleration = 0.4f;
  std::vector<std::unique_ptr<Flyup>> flyups;
  std::vector<std::unique_ptr<Flyup>> pool;

  [[nodiscard]] static AnimatedResourceFlyup* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;

  // Grid columns and rows. A fly-up without a callback calls nothing and goes on arrival.
  void Show(std::u16string_view text, const engine::Color& textColor, float startX, float startY, float endX,
            float endY, float startVelocityX, float startVelocityY, std::function<void()> callback);
  void UpdateTic();
  void Draw(AsciiRenderProcedural& r);
  [[nodiscard]] std::unique_ptr<Flyup> GetPooled();
};

}  // namespace glyphrun
