// Developer test: three layouts of the item screen with a navigation column, cycled by the
// hatchery buttons, drawn on its own fixed-step loop.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "services/screens/devtests/FixedStepLoop.h"
#include "ui/Separator.h"

namespace glyphrun {

class AsciiMouse;
class AsciiRenderProcedural;
class AsciiSprite;
class DialogButton;

class TestUIRework : public engine::Component {
 public:
  enum class ItemLayout : int { HeroFirst = 0, HeroMiddle = 1, HeroLast = 2 };

  engine::Handle<AsciiMouse> mouse;
  engine::Handle<AsciiSprite> itemHero, itemLeft, itemRight, itemList, fancySelection;
  // Locations, workstation, items, hatchery.
  std::array<engine::Handle<DialogButton>, 4> buttons, buttonsRight;
  Separator verticalSeparator;
  ItemLayout itemLayoutType = ItemLayout::HeroFirst;
  // The toggle group's choice among the four plain buttons.
  int selectedButton = 0;
  FixedStepLoop loop;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void CycleLayout();
  void Tic();
  void DrawScreen(AsciiRenderProcedural& r);

 private:
  std::array<std::string, 4> buttonPaths_, rightPaths_;
  std::array<std::string, 5> spritePaths_;
  std::string mousePath_;
};

}  // namespace glyphrun
