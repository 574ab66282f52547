// A sprite's members as scripts see them: frame, pivot, flips and colour, loading from text,
// playing a child animation with a completion callback, cloning into the level, the shine.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPRainbow.h"
#include "render/sprites/AsciiSpritePPShiny.h"
#include "render/sprites/SpriteScriptAnswers.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWScriptableObject.h"
#include "script/expose/UiValues.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;

// Bridges script values and the sprite's own state: getters wrap a field in a Value, setters
// convert the incoming Value through UiValues first, and CollectRuneweaveMembers binds both to
// their script names. PlayAnimation does the most work. It finds the animation, swaps callbacks in
// animationEndedCallbacks_, shows the animation's sprite and starts it. OnAnimationEnded later
// looks the entry up again to run the script's callback. That list should hold one entry per
// animation, because DropAnimationCallback and OnAnimationEnded both stop at the first match.
Value AsciiSprite::GetFrame() {
  return Value(GetFrameIndex());
}
void AsciiSprite::SetFrame(const Value& v) {
  SetFrameIndex(UiValues::Int(v));
}
Value AsciiSprite::GetPivotX() {
  return Value(pivotX);
}
void AsciiSprite::SetPivotX(const Value& v) {
  pivotX = UiValues::Int(v);
}
Value AsciiSprite::GetPivotY() {
  return Value(pivotY);
}
void AsciiSprite::SetPivotY(const Value& v) {
  pivotY = UiValues::Int(v);
}
Value AsciiSprite::GetFlipX() {
  return Value(flipX());
}
void AsciiSprite::SetFlipXValue(const Value& v) {
  SetFlipX(UiValues::Bool(v));
}
Value AsciiSprite::GetFlipY() {
  return Value(flipY());
}
void AsciiSprite::SetFlipYValue(const Value& v) {
  SetFlipY(UiValues::Bool(v));
}
Value AsciiSprite::GetWidth() {
  return Value(width);
}
Value AsciiSprite::GetHeight() {
  return Value(height);
}
// Answers from colorOverride alone, which the rainbow branch of SetColor leaves as it was.
Value AsciiSprite::GetColor() {
  return Value(UiValues::ColorText(colorOverride));
}

// Rainbow text adds the rainbow component once and keeps the stored colour. Any other text
// destroys that component before the new colour is stored, so the two modes replace each other.
void AsciiSprite::SetColor(const Value& v) {
  const std::u16string text = UiValues::Text(v);
  if (UiValues::IsRainbowText(text)) {
    if (!GetComponent<AsciiSpritePPRainbow>()) gameObject().AddComponent<AsciiSpritePPRainbow>();
    return;
  }
  if (auto* rainbow = GetComponent<AsciiSpritePPRainbow>()) engine::World::Get().Destroy(rainbow);
  colorOverride = Utils::ConvertColor(text);
}

// A call without arguments loads the text of an empty Value instead of reading past the list.
Value AsciiSprite::LoadFn(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  Load(ScriptArgs::WithLineBreaks(UiValues::Text(args.empty() ? Value() : args[0])));
  return Value();
}

// Unlike the color setter, this only writes the colour: a rainbow component stays on the sprite.
Value AsciiSprite::SetColorOverride(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  colorOverride = Utils::ConvertColor(UiValues::Text(args.empty() ? Value() : args[0]));
  return Value();
}

// Removes the first entry for this animation and its event subscription together, so no handler
// stays subscribed without an entry.
void AsciiSprite::DropAnimationCallback(AsciiAnimation* animation) {
  for (std::size_t i = 0; i < animationEndedCallbacks_.size(); ++i) {
    AnimationCallback& entry = animationEndedCallbacks_[i];
    if (entry.animation.get() != animation) continue;
    if (AsciiAnimation* a = entry.animation.get()) {
      // The flag stored at subscription picks the event, because animation.looping may have
      // changed since then.
      if (entry.onLoop) {
        a->OnLoop.Unsubscribe(entry.subscription);
      } else {
        a->OnEnded.Unsubscribe(entry.subscription);
      }
    }
    animationEndedCallbacks_.erase(animationEndedCallbacks_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// Reached through the handler that PlayAnimation subscribes. A looping animation keeps its entry
// and calls back on every loop; one that does not loop loses its entry at the first end.
void AsciiSprite::OnAnimationEnded(AsciiAnimation& animation) {
  for (std::size_t i = 0; i < animationEndedCallbacks_.size(); ++i) {
    if (animationEndedCallbacks_[i].animation.get() != &animation) continue;
    // Copied because the drop below erases the entry. The script may also call PlayAnimation again
    // and change the list, so nothing touches the list after the call.
    const ScriptCallback callback = animationEndedCallbacks_[i].callback;
    if (!animation.looping) DropAnimationCallback(&animation);
    if (SpriteScriptAnswers::CanInvokeScriptCallbacks()) callback.Call({});
    return;
  }
}

// Accepts the name of a direct child or a script object that carries an animation. The steps below
// use the animation pointer unchecked, so they rely on Fail not returning.
Value AsciiSprite::PlayAnimation(ValueList& args, Runeweave::InvocationContext& ctx) {
  if (args.empty()) ScriptArgs::Fail(u"PlayAnimation requires an animation parameter (string or object).");
  AsciiAnimation* animation = nullptr;
  if (args[0].IsString()) {
    const engine::Transform& here = gameObject().transform();
    // The search ends at an animation, not at a name: a living child with the right name but no
    // AsciiAnimation is passed over and a later namesake can still match.
    for (int i = 0; i < here.childCount() && !animation; ++i) {
      engine::GameObject& child = here.GetChild(i).gameObject();
      if (child.alive() && engine::Utf8ToUtf16(child.name) == args[0].AsString())
        animation = child.GetComponent<AsciiAnimation>();
    }
    if (!animation) ScriptArgs::Fail(u"\"" + std::u16string(args[0].AsString()) + u"\" is not the name of an animation.");
  } else {
    RWScriptableObject* scriptable = RWScriptableObject::From(args[0]);
    animation = scriptable ? scriptable->GetComponent<AsciiAnimation>() : nullptr;
    if (!animation) ScriptArgs::Fail(u"Object passed to PlayAnimation is not an animation.");
  }
  const std::optional<engine::Handle<AsciiSprite>> shownSprite =
      SpriteScriptAnswers::ShownSprite(gameObject());
  // The animation on show is about to be replaced, so its callback is dropped first and will not
  // fire for a run that was cut short.
  if (shownSprite) {
    if (AsciiSprite* shown = shownSprite->get()) {
      if (auto* shownAnimation = shown->GetComponent<AsciiAnimation>()) DropAnimationCallback(shownAnimation);
    }
  }
  if (args.size() > 1) {
    ScriptCallback callback(args[1], ctx);
    if (callback) {
      // Replaces an earlier callback for the same animation. Without this, playing it twice would
      // leave two entries and two subscriptions.
      DropAnimationCallback(animation);
      AnimationCallback entry;
      entry.animation = engine::Handle<AsciiAnimation>(animation);
      entry.callback = callback;
      entry.onLoop = animation->looping;
      // The handler holds a handle rather than a plain pointer, so an event arriving after this
      // sprite is gone finds null and does nothing.
      const engine::Handle<AsciiSprite> self(this);
      auto handler = [self](AsciiAnimation& a) {
        if (AsciiSprite* me = self.get()) me->OnAnimationEnded(a);
      };
      // Subscribed before Play below, so an event raised while the animation starts already has
      // its handler.
      entry.subscription = entry.onLoop ? animation->OnLoop.Subscribe(this, handler)
                                        : animation->OnEnded.Subscribe(this, handler);
      animationEndedCallbacks_.push_back(std::move(entry));
    } else {
      Utils::LogWarning(ctx.ScriptName() + u" line " + engine::Utf8ToUtf16(std::to_string(ctx.LineNumber())) +
                        u": Invalid callback for PlayAnimation");
    }
  }
  // Tests the optional, not the handle inside it: the new sprite is shown even when the handle to
  // the previous one no longer leads anywhere.
  if (shownSprite && SpriteScriptAnswers::showSprite) {
    SpriteScriptAnswers::showSprite(gameObject(), animation->GetComponent<AsciiSprite>());
  }
  animation->Play();
  return Value();
}

// Builds a new object and copies the sprite's fields one by one. Other components, such as a shine
// or rainbow, are not carried over, and a new sprite field needs its own line here.
Value AsciiSprite::CloneAsDecoration(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  engine::GameObject* copyObject = engine::World::Get().CreateGameObject(gameObject().name + " copy");
  auto* copy = copyObject->AddComponent<AsciiSprite>();
  copy->source = source;
  copy->pageLoadStartIndex = pageLoadStartIndex;
  copy->pageLoadCount = pageLoadCount;
  copy->pivotX = pivotX;
  copy->pivotY = pivotY;
  copy->stringReplacements = stringReplacements;
  copy->SetFrameIndex(GetFrameIndex());
  copy->SetFlipX(flipX());
  copy->SetFlipY(flipY());
  copy->colorMode = colorMode;
  copy->colorOverride = colorOverride;
  // Art with a source is only marked as not loaded. Art loaded from text has no source to return
  // to, so its original text is loaded into the copy at once. With neither, the copy gets no art
  // here.
  if (!source.empty()) {
    copy->SetLoaded(false);
  } else if (originalFileContent) {
    copy->Load(*originalFileContent);
  }
  // Called last, so the placing code receives a copy whose fields are already filled in.
  if (SpriteScriptAnswers::placeClone) SpriteScriptAnswers::placeClone(gameObject(), *copy);
  return Value(RWScriptableObject::Of(*copyObject));
}

// Reuses an existing shine, so repeated calls adjust one component. Without a float as first
// argument the velocity stays as it is, 2.5 on a new component.
Value AsciiSprite::AddShiny(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  auto* shiny = GetComponent<AsciiSpritePPShiny>();
  if (!shiny) shiny = gameObject().AddComponent<AsciiSpritePPShiny>();
  if (ScriptArgs::IsFloat(args, 0)) shiny->velocity = args[0].AsFloat();
  return Value();
}

// The names here are what scripts write, so renaming one breaks scripts. width and height get no
// setter and are read-only to scripts.
void AsciiSprite::CollectRuneweaveMembers(RuneweaveMembers& m) {
  m.AddFunction(u"Load", this, &AsciiSprite::LoadFn);
  m.AddFunction(u"SetColorOverride", this, &AsciiSprite::SetColorOverride);
  m.AddFunction(u"PlayAnimation", this, &AsciiSprite::PlayAnimation);
  m.AddFunction(u"CloneAsDecoration", this, &AsciiSprite::CloneAsDecoration);
  m.AddFunction(u"AddShiny", this, &AsciiSprite::AddShiny);
  m.AddGetter(u"frame", this, &AsciiSprite::GetFrame);
  m.AddGetter(u"pivotX", this, &AsciiSprite::GetPivotX);
  m.AddGetter(u"pivotY", this, &AsciiSprite::GetPivotY);
  m.AddGetter(u"flipX", this, &AsciiSprite::GetFlipX);
  m.AddGetter(u"flipY", this, &AsciiSprite::GetFlipY);
  m.AddGetter(u"width", this, &AsciiSprite::GetWidth);
  m.AddGetter(u"height", this, &AsciiSprite::GetHeight);
  m.AddGetter(u"color", this, &AsciiSprite::GetColor);
  m.AddSetter(u"frame", this, &AsciiSprite::SetFrame);
  m.AddSetter(u"pivotX", this, &AsciiSprite::SetPivotX);
  m.AddSetter(u"pivotY", this, &AsciiSprite::SetPivotY);
  m.AddSetter(u"flipX", this, &AsciiSprite::SetFlipXValue);
  m.AddSetter(u"flipY", this, &AsciiSprite::SetFlipYValue);
  m.AddSetter(u"color", this, &AsciiSprite::SetColor);
}

}  // namespace glyphrun
