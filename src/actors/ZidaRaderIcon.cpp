// Drawing the zida rader's run overlay over its icon while the program's host is enabled.
#include "actors/ZidaRaderIcon.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void ZidaRaderIcon::ReadFields(const engine::TemplateFields& fields) {
  runLoopSpritePath = engine::Utf16ToUtf8(fields.String("runLoopSprite"));
}

bool ZidaRaderIcon::ProgramRuns() {
  // One function serves all icons. It is tested before the call because calling an empty
  // std::function throws.
  return hostEnabled && hostEnabled();
}

void ZidaRaderIcon::Start() {
  mySprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
  if (AsciiSprite* sprite = mySprite.get())
    draw_ = sprite->OnDraw.Subscribe(this, [this](AsciiSprite& s, AsciiRenderProcedural& r, int x, int y) {
      HandleDraw(s, r, x, y);
    });
  // A handle set beforehand is kept. An empty path means no overlay and is not logged; a path that
  // leads to no sprite is.
  if (!runLoopSprite && !runLoopSpritePath.empty()) {
    engine::GameObject* child = gameObject().Find(runLoopSpritePath);
    runLoopSprite = engine::Handle<AsciiSprite>(child ? child->GetComponent<AsciiSprite>() : nullptr);
    if (!runLoopSprite) Utils::LogError("ZidaRaderIcon finds no sprite at \"" + runLoopSpritePath + "\"");
  }
  if (AsciiSprite* overlay = runLoopSprite.get()) overlay->EnsureLoaded();
}

void ZidaRaderIcon::OnDestroy() {
  // The callback captures this component and must not stay subscribed after it is destroyed.
  if (AsciiSprite* sprite = mySprite.get()) sprite->OnDraw.Unsubscribe(draw_);
  draw_ = {};
}

void ZidaRaderIcon::HandleDraw(AsciiSprite& /*sprite*/, AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Asked anew at each draw, so the overlay comes and goes with the host without any notice being
  // sent.
  if (!ProgramRuns()) return;
  if (AsciiSprite* overlay = runLoopSprite.get()) overlay->Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
