// Script-built sprites: a multilayer sprite and its animation, reset to a still first frame.
#include "script/bindings/ui/UISprite.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/MultilayerSprite.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWScriptableObject.h"

namespace glyphrun {

using Runeweave::Value;

// The handles must be filled before the reset, which reaches the sprite and the animation only
// through them; an empty handle skips its half of the reset.
void UISprite::OnCreated() {
  sprite_ = engine::Handle<MultilayerSprite>(GetComponent<MultilayerSprite>());
  anim_ = engine::Handle<AsciiAnimation>(GetComponent<AsciiAnimation>());
  ResetControl();
}

void UISprite::ResetControl() {
  UIControl::ResetControl();
  if (MultilayerSprite* s = sprite_.get()) {
    s->source.clear();
    s->colorOverride = {1, 1, 1, 1};
    s->pivotX = 0;
    s->pivotY = 0;
    s->SetFlipX(false);
    s->SetFlipY(false);
    s->SetFrameIndex(0);
    // The size is read once the source is cleared and frame 0 chosen. Load() leaves Width and
    // Height alone, so they follow a new picture only at a reset.
    Width = s->width;
    Height = s->height;
    for (auto& layer : s->additionalLayers) {
      // Each layer made by AddLayer sits on a game object of its own, so that object is destroyed;
      // emptying the list alone would leave it in the world.
      if (AsciiSprite* l = layer.get()) engine::World::Get().Destroy(&l->gameObject());
    }
    s->additionalLayers.clear();
  }
  if (AsciiAnimation* a = anim_.get()) {
    a->Stop();
    a->playOnStart = false;
    a->looping = false;
    a->randomStartTime = false;
    a->pauseWithGameplay = false;
    a->duration = 1;
  }
}

void UISprite::Load(std::u16string_view spriteText) {
  if (MultilayerSprite* s = sprite_.get()) s->Load(spriteText);
}

void UISprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  MultilayerSprite* s = sprite_.get();
  if (!s || !IsVisibleInHierarchy()) return;
  // The position is relative to the offset passed in: offset 10 and PositionX 3 draw at 13.
  s->Draw(r, offsetX + PositionX, offsetY + PositionY);
}

Value UISprite::AddLayer(Runeweave::ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  MultilayerSprite* s = sprite_.get();
  if (!ScriptArgs::IsString(args, 0) || !s) ScriptArgs::Fail(u"Anim.AddLayer() requires string parameter");
  // Numbered from the layers present: with two in the list the next is "Layer3", and after a reset
  // it is "Layer1" again.
  const std::string name = "Layer" + std::to_string(s->additionalLayers.size() + 1);
  engine::GameObject* child = engine::World::Get().CreateGameObject(name);
  child->transform().SetParent(&gameObject().transform());
  auto* layer = child->AddComponent<AsciiSprite>();
  layer->Load(args[0].AsString());
  // Kept so that ResetControl can find and destroy the layer later.
  s->additionalLayers.push_back(layer->handle());
  return Value(RWScriptableObject::Of(*child));
}

void UISprite::CollectRuneweaveMembers(RuneweaveMembers& m) {
  UIControl::CollectRuneweaveMembers(m);
  m.AddFunction(u"AddLayer", this, &UISprite::AddLayer);
}

}  // namespace glyphrun
