// The script UI layer: making controls from their templates or pools, recycling, styles, and
// the per-tic walk and draw of the tree.
#include "script/bindings/RWUILayer.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "script/bindings/ui/UIButton.h"
#include "script/bindings/ui/UICanvas.h"
#include "script/bindings/ui/UIPanel.h"
#include "script/bindings/ui/UISprite.h"
#include "script/bindings/ui/UITextBox.h"
#include "ui/BoxDrawing.h"

namespace glyphrun {

// Builds script controls from templates, keeps them under one root panel and reuses recycled ones.
// An Add method takes a control from its kind's pool, or makes one when the pool has none alive,
// then resets it and hangs it on the root. Recycle sends a control, and a panel's whole subtree,
// back to the pools. Awake must run before controls can be shown, since the tic, the draw and the
// placing all go through the root and pass over a missing one.
void RWUILayer::ReadFields(const engine::TemplateFields& fields) {
  auto path = [&](const char* key, std::string& out) {
    if (fields.Has(key)) out = engine::Utf16ToUtf8(fields.String(key));
  };
  path("panelTemplate", panelTemplate);
  path("buttonTemplate", buttonTemplate);
  path("textBoxTemplate", textBoxTemplate);
  path("spriteTemplate", spriteTemplate);
  path("canvasTemplate", canvasTemplate);
}

void RWUILayer::Awake() {
  if (UIPanel* root = Make<UIPanel>(panelTemplate)) {
    root_ = engine::Handle<UIPanel>(root);
    root->isVisible = false;
  }
}

template <class T>
T* RWUILayer::Make(const std::string& path) {
  engine::GameObject* object = engine::Templates::Instantiate(path);
  if (!object) return nullptr;
  T* control = object->GetComponent<T>();
  if (!control) {
    Utils::LogError(u"RWUILayer: the template " + engine::Utf8ToUtf16(path) + u" has no control of its kind.");
    return nullptr;
  }
  return control;
}

// Pools hold handles, and a handle whose control is gone gives null, so such entries are dropped
// until a live one turns up. With a pool of A and a dead handle, the dead one is popped first and
// A is returned.
template <class T>
T* RWUILayer::Take(std::vector<engine::Handle<T>>& pool, const std::string& path) {
  while (!pool.empty()) {
    T* control = pool.back().get();
    pool.pop_back();
    if (control) return control;
  }
  return Make<T>(path);
}

template <class T>
void RWUILayer::Place(T* control) {
  // Recycle resets only panels, so state left from the last use of any other kind is wiped here,
  // before the control joins the tree.
  control->ResetControl();
  if (UIPanel* root = root_.get()) root->AddChild(*control);
}

void RWUILayer::Clear() {
  UIPanel* root = root_.get();
  if (!root) return;
  root->Clear();
  root->ResetControl();
  root->isVisible = false;
}

int RWUILayer::AddStyle(const std::u16string& styleText) {
  if (auto it = customStyles_.find(styleText); it != customStyles_.end()) return it->second;
  const int index = BoxDrawing::AddStyle(BoxDrawing::Style(styleText.begin(), styleText.end()));
  customStyles_.emplace(styleText, index);
  return index;
}

UIPanel* RWUILayer::AddPanel() {
  UIPanel* c = Take(panelPool_, panelTemplate);
  if (c) Place(c);
  return c;
}

UIButton* RWUILayer::AddButton() {
  UIButton* c = Take(buttonPool_, buttonTemplate);
  if (c) Place(c);
  return c;
}

UITextBox* RWUILayer::AddText() {
  UITextBox* c = Take(textBoxPool_, textBoxTemplate);
  if (c) Place(c);
  return c;
}

UISprite* RWUILayer::AddAnim(const std::u16string& spriteText) {
  UISprite* c = Take(spritePool_, spriteTemplate);
  if (!c) return nullptr;
  // Load comes before Place, so the reset inside Place runs on a sprite that is already loaded.
  c->Load(spriteText);
  Place(c);
  return c;
}

UICanvas* RWUILayer::AddCanvas() {
  UICanvas* c = Take(canvasPool_, canvasTemplate);
  if (c) Place(c);
  return c;
}

// Recycle a control once per use: nothing checks whether it is already pooled, and a second handle
// would let Take give one control to two users.
void RWUILayer::Recycle(UIControl& control) {
  if (auto* panel = dynamic_cast<UIPanel*>(&control)) {
    const auto children = panel->GetChildren();
    // Children go in backwards because Take pops from the back: buttons a, b, c are pooled as c,
    // b, a and handed out again as a, b, c.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (UIControl* child = it->get()) Recycle(*child);
    }
    panelPool_.emplace_back(panel);
    panel->ResetControl();
  } else if (auto* button = dynamic_cast<UIButton*>(&control)) {
    buttonPool_.emplace_back(button);
  } else if (auto* text = dynamic_cast<UITextBox*>(&control)) {
    textBoxPool_.emplace_back(text);
  } else if (auto* sprite = dynamic_cast<UISprite*>(&control)) {
    spritePool_.emplace_back(sprite);
  } else if (auto* canvas = dynamic_cast<UICanvas*>(&control)) {
    canvasPool_.emplace_back(canvas);
  }
}

void RWUILayer::UpdateTic() {
  if (UIPanel* root = root_.get()) root->UpdateTic();
}

void RWUILayer::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  UIPanel* root = root_.get();
  if (!root) return;
  // Set on every draw, so the root follows a change of grid size.
  root->PositionX = 0;
  root->PositionY = 0;
  root->Width = r.width;
  root->Height = r.height;
  root->Draw(r, offsetX, offsetY);
}

// Counts handles, including those whose control is gone, as only Take drops them.
std::size_t RWUILayer::PooledCount() const {
  return buttonPool_.size() + panelPool_.size() + textBoxPool_.size() + spritePool_.size() + canvasPool_.size();
}

}  // namespace glyphrun
