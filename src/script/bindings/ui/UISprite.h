// A script-built animated picture: the multilayer sprite and its animation on the same object,
// whose own members the binding object carries too.
#pragma once

#include <string_view>

#include "script/bindings/ui/UIControl.h"

namespace glyphrun {

class AsciiAnimation;
class MultilayerSprite;

class UISprite : public UIControl {
 public:
  [[nodiscard]] MultilayerSprite* sprite() const { return sprite_.get(); }
  [[nodiscard]] AsciiAnimation* anim() const { return anim_.get(); }

  void OnCreated() override;
  void ResetControl() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // Loads the text into the sprite (the reset then takes its size).
  void Load(std::u16string_view spriteText);

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  Runeweave::Value AddLayer(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);

  engine::Handle<MultilayerSprite> sprite_;
  engine::Handle<AsciiAnimation> anim_;
};

}  // namespace glyphrun
