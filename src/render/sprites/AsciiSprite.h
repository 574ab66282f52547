// The component that shows one ASCII picture: it loads its sprite text on first use, keeps
// the current frame, pivot, mirror flags and colours, draws the current page into the grid
// in several colour variants and raises OnDraw after every draw, for effects to attach to.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/IAsciiObject.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiLoader.h"
#include "script/expose/RuneweaveMembers.h"
#include "script/expose/ScriptCallback.h"

namespace Runeweave {
class Value;
}

namespace glyphrun {

class AsciiRenderProcedural;

class AsciiAnimation;

class AsciiSprite : public engine::Component, public IAsciiObject, public IRuneweaveBindable {
 public:
  enum class ColorMode : int32_t { Normal = 0, Dark = 1, Darker = 2 };
  // (sprite, renderer, x, y): the draw origin, pivot applied.
  using DrawEvent = engine::Event<AsciiSprite&, AsciiRenderProcedural&, int, int>;

  // The binding object scripts see (src/script/bindings/objects).
  [[nodiscard]] Runeweave::Value rwObject();
  // Script members (AsciiSpriteScript.cpp).
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

  // Asset path of the sprite text; empty is a sprite without data.
  std::string source;
  int pageLoadStartIndex = 0;
  int pageLoadCount = -1;
  AsciiLoader::Replacements stringReplacements;
  int pivotX = 0;
  int pivotY = 0;
  ColorMode colorMode = ColorMode::Normal;
  // White means no override.
  engine::Color colorOverride{1, 1, 1, 1};
  bool blackBackground = false;
  int width = 0;
  int height = 0;
  bool includeInQuestBG = true;
  bool addToRenderFrameHistory = true;
  float lastColorMultiply = 1;
  DrawEvent OnDraw;
  std::unique_ptr<AsciiData> data;
  std::optional<std::u16string> originalFileContent;

  static inline bool WARN_NOT_LOADED = false;
  // Every sprite drawn with addToRenderFrameHistory, once each (destroyed ones read null).
  [[nodiscard]] static const std::vector<engine::Handle<AsciiSprite>>& RenderFrameHistory();
  static void ClearRenderFrameHistory();

  void ReadFields(const engine::TemplateFields& fields) override;

  void UpdateTic() override {}
  // The plain draw.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] virtual bool flipX() const { return flipX_; }
  virtual void SetFlipX(bool value) { flipX_ = value; }
  [[nodiscard]] virtual bool flipY() const { return flipY_; }
  virtual void SetFlipY(bool value) { flipY_ = value; }
  [[nodiscard]] virtual int GetFrameIndex() const { return frameIndex_; }
  virtual void SetFrameIndex(int index) { frameIndex_ = index; }
  // Loads the source once; later calls do nothing until Reload.
  virtual void Load();
  virtual void Load(std::u16string_view sourceText);
  virtual void Reload();
  // Authoring: the text the sprite would be saved as (the game writes it nowhere).
  virtual std::u16string Save();
  virtual void UpdateDimensions();
  virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply);
  virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                    const engine::Color& tint);
  virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                    const engine::Color& overrideForeground);
  virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                    const engine::Color& overrideForeground, const engine::Color& overrideBackground);
  virtual void DrawColorAdd(AsciiRenderProcedural& r, int offsetX, int offsetY,
                            const engine::Color& colorAdd);

  void EnsureLoaded();
  // Loads first; 0 without data.
  [[nodiscard]] int FrameCount();
  // The page at the frame index (a negative index counts as 0), or null without pages.
  [[nodiscard]] AsciiData::Page* GetCurrentPage() const;
  [[nodiscard]] AsciiData::Page* GetCurrentPageForDrawing() const;
  [[nodiscard]] bool IsClipped(const AsciiRenderProcedural& r, int x, int y) const;
  void FireOnDraw(AsciiRenderProcedural& r, int x, int y);
  [[nodiscard]] std::u16string SaveWithPagePreservation();

  [[nodiscard]] int lastDrawX() const { return lastDrawX_; }
  [[nodiscard]] int lastDrawY() const { return lastDrawY_; }
  [[nodiscard]] bool loaded() const { return loaded_; }
  void SetLoaded(bool value) { loaded_ = value; }

  [[nodiscard]] engine::Handle<AsciiSprite> handle() { return engine::Handle<AsciiSprite>(this); }

 protected:
  // The colour cells without their own take: the override, else the colour mode's.
  [[nodiscard]] engine::Color BaseColor(const AsciiRenderProcedural& r) const;
  void DrawCurrentPage(AsciiRenderProcedural& r, int x, int y, const engine::Color& fallbackFg,
                       const engine::Color& fallbackBg, const engine::Color& tint, const engine::Color& add,
                       float multiplier);
  void JoinRenderFrameHistory();

 private:
  struct Variant {
    engine::Color fallbackFg;
    engine::Color fallbackBg;
    engine::Color tint;
    float multiplier = 1;
    bool recordsOrigin = true;
    std::optional<float> recordedMultiplier;
  };
  void DrawVariant(AsciiRenderProcedural& r, int offsetX, int offsetY, const Variant& v);

  // The callbacks that "PlayAnimation" registered, at most one per animation.
  struct AnimationCallback {
    engine::Handle<AsciiAnimation> animation;
    ScriptCallback callback;
    engine::Subscription subscription;
    bool onLoop = false;
  };
  std::vector<AnimationCallback> animationEndedCallbacks_;
  void DropAnimationCallback(AsciiAnimation* animation);
  void OnAnimationEnded(AsciiAnimation& animation);
  Runeweave::Value GetFrame();
  void SetFrame(const Runeweave::Value& v);
  Runeweave::Value GetPivotX();
  void SetPivotX(const Runeweave::Value& v);
  Runeweave::Value GetPivotY();
  void SetPivotY(const Runeweave::Value& v);
  Runeweave::Value GetFlipX();
  void SetFlipXValue(const Runeweave::Value& v);
  Runeweave::Value GetFlipY();
  void SetFlipYValue(const Runeweave::Value& v);
  Runeweave::Value GetWidth();
  Runeweave::Value GetHeight();
  Runeweave::Value GetColor();
  void SetColor(const Runeweave::Value& v);
  Runeweave::Value LoadFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value SetColorOverride(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value PlayAnimation(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value CloneAsDecoration(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddShiny(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);

  int frameIndex_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  bool loaded_ = false;
  bool inRenderFrameHistory_ = false;
  int lastDrawX_ = 0;
  int lastDrawY_ = 0;
};

}  // namespace glyphrun
