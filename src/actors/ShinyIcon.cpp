// The sparkle pool of the shiny stone's icon: the countdown, the choice of place and the
// drawing of the playing sparkles over the icon.
#include "actors/ShinyIcon.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/Utils.h"
#include "render/LooksRandom.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

// Turns configured child paths into animation handles and moves them between a resting queue and a
// playing list. ReadFields has to come before Awake, which resolves the paths and logs and skips
// those that lead to no animation. Update runs the countdown, lets PlayNext start one sparkle and
// puts stopped ones back in the queue. Both draw methods paint the icon first and the playing
// sparkles after it.
void ShinyIcon::ReadFields(const engine::TemplateFields& fields) {
  AsciiSprite::ReadFields(fields);
  minCooldown = fields.Float("minCooldown", minCooldown);
  maxCooldown = fields.Float("maxCooldown", maxCooldown);
  if (fields.Has("shinyPool")) {
    poolPaths_.clear();
    for (const std::u16string& path : fields.Array("shinyPool")) poolPaths_.push_back(engine::Utf16ToUtf8(path));
  }
}

void ShinyIcon::Awake() {
  AsciiSprite::Awake();
  for (const std::string& path : poolPaths_) {
    engine::GameObject* child = gameObject().Find(path);
    auto* animation = child ? child->GetComponent<AsciiAnimation>() : nullptr;
    if (!animation) {
      Utils::LogError("ShinyIcon '" + name() + "' finds no animation at \"" + path + "\"");
      continue;
    }
    shinyPool.emplace_back(animation);
  }
}

void ShinyIcon::Update() {
  AsciiSprite::Update();
  // Unscaled time keeps the sparkles at their pace while the time scale dips. The countdown goes
  // on below zero while the pool is empty, so a sparkle that comes back can start on the next
  // update.
  playNextCooldown -= engine::Time::unscaledDeltaTime();
  if (playNextCooldown <= 0 && !shinyPool.empty()) {
    playNextCooldown = LooksRandom::Get().Range(minCooldown, maxCooldown);
    PlayNext();
  }
  // Walks backwards so that an erase does not skip an entry. A destroyed animation leaves here
  // without going back to the pool.
  for (size_t i = shinyPlaying.size(); i-- > 0;) {
    AsciiAnimation* a = shinyPlaying[i].get();
    if (a && a->Playing()) continue;
    if (a) shinyPool.push_back(shinyPlaying[i]);
    shinyPlaying.erase(shinyPlaying.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ShinyIcon::PlayNext() {
  if (shinyPool.empty()) return;
  const engine::Handle<AsciiAnimation> next = shinyPool.front();
  // Taken from the front and returned at the back, so the animations take turns. A dead handle is
  // dropped for good.
  shinyPool.erase(shinyPool.begin());
  AsciiAnimation* animation = next.get();
  if (!animation) return;
  shinyPlaying.push_back(next);
  // Five places on the pivot's row, three on the rows above and below.
  int x = 0, y = 0;
  // Row and column are both drawn again on a repeat: after (2, 0), another (2, 0) is rejected but
  // (2, 1) cannot come up, as the outer rows stop at column 1. The starting lastX of -99 matches
  // no place, so the first draw always stands.
  do {
    y = LooksRandom::Get().Range(-1, 2);
    x = y == 0 ? LooksRandom::Get().Range(-2, 3) : LooksRandom::Get().Range(-1, 2);
  } while (x == lastX && y == lastY);
  lastX = x;
  lastY = y;
  if (AsciiSprite* sprite = animation->Sprite.get()) {
    sprite->pivotX = x;
    sprite->pivotY = y;
  }
  animation->Play();
}

void ShinyIcon::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  AsciiSprite::Draw(r, offsetX, offsetY);
  for (const auto& playing : shinyPlaying) {
    const AsciiAnimation* a = playing.get();
    if (AsciiSprite* sprite = a ? a->Sprite.get() : nullptr) sprite->Draw(r, offsetX - pivotX, offsetY - pivotY);
  }
}

void ShinyIcon::DrawColorAdd(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& colorAdd) {
  AsciiSprite::DrawColorAdd(r, offsetX, offsetY, colorAdd);
  for (const auto& playing : shinyPlaying) {
    const AsciiAnimation* a = playing.get();
    if (AsciiSprite* sprite = a ? a->Sprite.get() : nullptr)
      sprite->DrawColorAdd(r, offsetX - pivotX, offsetY - pivotY, colorAdd);
  }
}

}  // namespace glyphrun
