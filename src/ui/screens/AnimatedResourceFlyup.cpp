// The fly-ups' flight: dragged velocity pulled toward the end, arrival when close and not
// heading away, the spent ones kept for reuse.
#include "ui/screens/AnimatedResourceFlyup.h"

#include <cmath>

#include "engine/TemplateFields.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

void AnimatedResourceFlyup::ReadFields(const engine::TemplateFields& f) {
  // Show copies both values into each fly-up, so a change affects only flights started later.
  drag = f.Float("drag", drag);
  acceleration = f.Float("acceleration", acceleration);
}

std::unique_ptr<AnimatedResourceFlyup::Flyup> AnimatedResourceFlyup::GetPooled() {
  if (pool.empty()) return std::make_unique<Flyup>();
  std::unique_ptr<Flyup> spare = std::move(pool.back());
  pool.pop_back();
  // Show overwrites the other fields but not this one; left true, the reused fly-up would vanish
  // on its first tic without its callback.
  spare->arrived = false;
  return spare;
}

void AnimatedResourceFlyup::Show(std::u16string_view text, const engine::Color& textColor, float startX,
                                 float startY, float endX, float endY, float startVelocityX,
                                 float startVelocityY, std::function<void()> callback) {
  std::unique_ptr<Flyup> f = GetPooled();
  f->label.SetValue(text);
  f->label.color = textColor;
  f->pos = {startX, 2 * startY};
  f->vel = {startVelocityX, 2 * startVelocityY};
  f->end = {endX, 2 * endY};
  f->drag = drag;
  f->acceleration = acceleration;
  f->callback = std::move(callback);
  flyups.push_back(std::move(f));
}

void AnimatedResourceFlyup::UpdateTic() {
  // From the last to the first, by index: a callback may show a new fly-up.
  for (size_t i = flyups.size(); i-- > 0;) {
    if (i >= flyups.size()) continue;
    // The reference survives a callback that grows the list, because the vector holds pointers and
    // the fly-up itself does not move.
    Flyup& f = *flyups[i];
    const engine::Vector2 toEnd = f.end - f.pos;
    const float distance = toEnd.magnitude();
    const engine::Vector2 d = distance < 0.00001f ? engine::Vector2{} : toEnd / distance;
    // Speed settles near acceleration / (1 - drag), about 2.2 units a tic with 0.4 and 0.82.
    f.vel = f.vel * f.drag + d * f.acceleration;
    f.pos += f.vel;
    const engine::Vector2 rest = f.end - f.pos;
    // Arrival needs less than half a unit left along the old heading, or an overshoot, and under 2
    // units in total. From 3 units away, a straight move of 2.6 arrives; a move of 2 does not.
    if (!f.arrived && d.x * rest.x + d.y * rest.y < 0.5f && rest.magnitude() < 2) {
      f.arrived = true;
      std::function<void()> callback = std::move(f.callback);
      f.callback = nullptr;
      if (callback) callback();
    }
    // Checked again because the callback may have changed the list.
    if (i < flyups.size() && flyups[i]->arrived) {
      pool.push_back(std::move(flyups[i]));
      flyups.erase(flyups.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void AnimatedResourceFlyup::Draw(AsciiRenderProcedural& r) {
  for (const std::unique_ptr<Flyup>& f : flyups) {
    const int x = static_cast<int>(std::nearbyint(f->pos.x));
    const int y = static_cast<int>(std::nearbyint(f->pos.y / 2));
    f->label.Draw(r, x, y);
  }
}

}  // namespace glyphrun
