// A sprite drawn as a base picture with layer sprites on top (a body with a head, a held
// thing), sharing its mirroring and, optionally, its frame index and pivot.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class MultilayerSprite : public AsciiSprite {
 public:
  using AsciiSprite::Draw;
  using AsciiSprite::Load;

  // Mirror flags set on the sprite go to every layer.
  bool flipAllLayers = false;
  // A frame index set on the sprite goes to every layer.
  bool syncFrames = true;
  // Layers are placed at the base's origin (pivot applied) instead of the draw offset.
  bool nestedPosition = false;
  // Drawn in order; absent (null) entries are skipped everywhere.
  std::vector<engine::Handle<AsciiSprite>> additionalLayers;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  [[nodiscard]] bool flipX() const override { return AsciiSprite::flipX(); }
  void SetFlipX(bool value) override;
  [[nodiscard]] bool flipY() const override { return AsciiSprite::flipY(); }
  void SetFlipY(bool value) override;
  void SetFrameIndex(int index) override;
  void Load() override;
  void Reload() override;

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
            const engine::Color& tint) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
            const engine::Color& overrideForeground) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& overrideForeground,
            const engine::Color& overrideBackground) override;
  void DrawColorAdd(AsciiRenderProcedural& r, int offsetX, int offsetY,
                    const engine::Color& colorAdd) override;

  // Adds GetLayer, AddLayer, RemoveLayer and GetChild to the sprite's members.
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

  // Where the layers of a draw at (offsetX, offsetY) are placed.
  [[nodiscard]] int LayerX(int offsetX) const;
  [[nodiscard]] int LayerY(int offsetY) const;

 private:
  Runeweave::Value GetLayer(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddLayer(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value RemoveLayer(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetChild(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);

  // Calls f on every present layer. A layer list that leads back to this sprite (itself or
  // through other layered sprites) is cut there instead of recursing without end.
  enum Walk : unsigned { DRAWING = 1, FLIPPING = 2, FRAMING = 4, LOADING = 8 };
  template <class F>
  void ForEachLayer(Walk walk, F&& f);

  std::vector<std::string> layerPaths_;
  unsigned walking_ = 0;
};

}  // namespace glyphrun
