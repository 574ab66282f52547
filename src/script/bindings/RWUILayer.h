// The controls that scripts build: one root panel filling the screen, a pool of recycled
// controls per kind (controls are never destroyed), and the box styles scripts have added.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"

namespace glyphrun {

class AsciiRenderProcedural;
class UIButton;
class UICanvas;
class UIControl;
class UIPanel;
class UISprite;
class UITextBox;

class RWUILayer : public engine::Component, public engine::Singleton<RWUILayer> {
 public:
  // One template per kind: an object with the control, what it draws with and its binding.
  std::string panelTemplate = "UI/Script/UIPanel";
  std::string buttonTemplate = "UI/Script/UIButton";
  std::string textBoxTemplate = "UI/Script/UITextBox";
  std::string spriteTemplate = "UI/Script/UISprite";
  std::string canvasTemplate = "UI/Script/UICanvas";

  [[nodiscard]] static RWUILayer* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  // Makes the invisible root panel.
  void Awake() override;

  [[nodiscard]] UIPanel* uiRootPanel() const { return root_.get(); }

  void Clear();
  // The same text always gives the same index; the first added style is 9.
  int AddStyle(const std::u16string& styleText);
  UIPanel* AddPanel();
  UIButton* AddButton();
  UITextBox* AddText();
  UISprite* AddAnim(const std::u16string& spriteText);
  UICanvas* AddCanvas();
  void Recycle(UIControl& control);

  void UpdateTic();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

  [[nodiscard]] std::size_t PooledCount() const;

 private:
  template <class T>
  T* Take(std::vector<engine::Handle<T>>& pool, const std::string& path);
  template <class T>
  T* Make(const std::string& path);
  template <class T>
  void Place(T* control);

  engine::Handle<UIPanel> root_;
  std::vector<engine::Handle<UIButton>> buttonPool_;
  std::vector<engine::Handle<UIPanel>> panelPool_;
  std::vector<engine::Handle<UITextBox>> textBoxPool_;
  std::vector<engine::Handle<UISprite>> spritePool_;
  std::vector<engine::Handle<UICanvas>> canvasPool_;
  // Kept across Clear: the layer and the box styles live for the whole game.
  std::map<std::u16string, int> customStyles_;
};

}  // namespace glyphrun
