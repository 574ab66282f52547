// Fitting the sign's ends to the name, and drawing the board with the post.
#include "content/screens/ShopOutdoorSign.h"

#include <utility>

#include "content/story/bosses/BossParts.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

constexpr const char* KEYS[3] = {"leftSignSprite", "rightSignSprite", "postSprite"};

}  // namespace

int32_t ShopOutdoorSign::EndShift(int32_t n) {
  if (n > 13) return (n - 13 + 1) / 2;
  if (n <= 8) return -((9 - n + 1) / 2);
  return 0;
}

void ShopOutdoorSign::ReadFields(const engine::TemplateFields& fields) {
  if (fields.Has("label")) label.ReadFields(fields.Record("label"));
  for (int i = 0; i < 3; ++i) paths_[i] = engine::Utf16ToUtf8(fields.String(KEYS[i]));
}

void ShopOutdoorSign::Awake() {
  engine::GameObject& root = gameObject();
  leftSignSprite = BossParts::Find<AsciiSprite>(root, paths_[0], KEYS[0]);
  rightSignSprite = BossParts::Find<AsciiSprite>(root, paths_[1], KEYS[1]);
  postSprite = BossParts::Find<AsciiSprite>(root, paths_[2], KEYS[2]);
  // Without a post of its own the sign stands on the sprite of its object.
  if (paths_[2].empty()) postSprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
  if (AsciiSprite* post = postSprite.get())
    draw_ = post->OnDraw.Subscribe(
        this, [this](AsciiSprite&, AsciiRenderProcedural& r, int x, int y) { HandleDraw(r, x, y); });
}

void ShopOutdoorSign::Start() {
  const std::u16string name = Te::xt(NAME_ID);
  label.SetText(name);
  const int32_t a = EndShift(static_cast<int32_t>(name.size()));
  if (AsciiSprite* left = leftSignSprite.get()) left->pivotX += a;
  if (AsciiSprite* right = rightSignSprite.get()) right->pivotX -= a;
}

void ShopOutdoorSign::OnDestroy() {
  if (AsciiSprite* post = postSprite.get()) post->OnDraw.Unsubscribe(std::exchange(draw_, {}));
}

void ShopOutdoorSign::HandleDraw(AsciiRenderProcedural& r, int x, int y) {
  // The ends hang on the post: drawn with it, at the post's own offsets.
  const AsciiSprite* post = postSprite.get();
  const int anchorX = post ? x + post->pivotX : x;
  const int anchorY = post ? y + post->pivotY : y;
  for (AsciiSprite* end : {leftSignSprite.get(), rightSignSprite.get()}) {
    if (end) end->Draw(r, anchorX, anchorY);
  }
  label.Draw(r, x, y);
}

}  // namespace glyphrun
