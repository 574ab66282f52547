// Writing the player's level on the XP stone: "O" for level 0, the digits otherwise, the wide
// backdrop only behind two digits.
#include "actors/XpStoneIcon.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/core/Format.h"
#include "persistence/progress/XPController.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void XpStoneIcon::ReadFields(const engine::TemplateFields& fields) {
  wideSpritePath = engine::Utf16ToUtf8(fields.String("wideSprite"));
  xpNumberLabel.ReadFields(fields);
}

int32_t XpStoneIcon::CurrentLevel() {
  const XPController* xp = XPController::singleton();
  // Without a controller the level counts as 0 and the stone shows "O".
  return xp ? xp->currentLevel : 0;
}

void XpStoneIcon::Start() {
  mySprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
  if (AsciiSprite* sprite = mySprite.get())
    draw_ = sprite->OnDraw.Subscribe(this, [this](AsciiSprite& s, AsciiRenderProcedural& r, int x, int y) {
      HandleDraw(s, r, x, y);
    });
  // The path is looked up only when no backdrop has been set already.
  if (!wideSprite && !wideSpritePath.empty()) {
    engine::GameObject* child = gameObject().Find(wideSpritePath);
    wideSprite = engine::Handle<AsciiSprite>(child ? child->GetComponent<AsciiSprite>() : nullptr);
  }
  // Loaded here, ahead of the first draw that needs it.
  if (AsciiSprite* wide = wideSprite.get()) wide->EnsureLoaded();
}

void XpStoneIcon::OnDestroy() {
  // The draw callback captures this component, so it has to be removed before the component goes.
  if (AsciiSprite* sprite = mySprite.get()) sprite->OnDraw.Unsubscribe(draw_);
  draw_ = {};
}

void XpStoneIcon::HandleDraw(AsciiSprite& /*sprite*/, AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int32_t v = CurrentLevel();
  // The text is rebuilt only when the level changes. The remembered value starts at -1, so the
  // first draw writes the label even at level 0.
  if (v != lastXpValue) {
    lastXpValue = v;
    xpNumberLabel.SetValue(v == 0 ? std::u16string(u"O") : ToText(v));
  }
  if (v == 0) {
    xpNumberLabel.Draw(r, offsetX, offsetY);
    return;
  }
  // The backdrop is drawn first so that the digits lie on top. Levels 9 and 100 go without it, 10
  // and 99 have it.
  if (v >= 10 && v <= 99) {
    if (AsciiSprite* wide = wideSprite.get()) wide->Draw(r, offsetX, offsetY);
  }
  xpNumberLabel.Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
