// Layered drawing, the flags and frame index passed on to the layers, and loading them.
#include "render/sprites/MultilayerSprite.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// Offsets and pivots come from templates and scripts; their sums wrap rather than overflow.
int Wrap(int64_t v) {
  // Keeps the low 32 bits: 2147483648 comes out as -2147483648.
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

}  // namespace

template <class F>
void MultilayerSprite::ForEachLayer(Walk walk, F&& f) {
  // Each kind of walk has its own bit, so a frame change made during a draw still reaches the
  // layers (1 becomes 5, then 1 again), while a draw that comes back to this sprite during its own
  // draw stops here.
  if (walking_ & walk) return;
  walking_ |= walk;
  // The destructor clears the bit however the walk ends, even by an exception; a bit left set
  // would cut off later walks of that kind. Only this walk's bit is cleared, as an outer walk may
  // still be running.
  struct Reset {
    unsigned& flags;
    Walk walk;
    ~Reset() { flags &= ~static_cast<unsigned>(walk); }
  } reset{walking_, walk};
  // By index, re-reading the size: a layer's draw may change the list through a script.
  for (size_t k = 0; k < additionalLayers.size(); ++k) {
    AsciiSprite* layer = additionalLayers[k].get();
    // A layer that is this sprite is skipped outright; the bit above catches longer loops through
    // other sprites.
    if (layer && layer != this) f(*layer);
  }
}

void MultilayerSprite::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  flipAllLayers = f.Bool("flipAllLayers", flipAllLayers);
  syncFrames = f.Bool("syncFrames", syncFrames);
  nestedPosition = f.Bool("nestedPosition", nestedPosition);
  if (f.Has("additionalLayers")) {
    // Only paths are kept here; Awake turns them into handles.
    layerPaths_.clear();
    for (const std::u16string& path : f.Array("additionalLayers"))
      layerPaths_.push_back(engine::Utf16ToUtf8(path));
  }
}

void MultilayerSprite::Awake() {
  AsciiSprite::Awake();
  for (const std::string& path : layerPaths_) {
    engine::GameObject* target = path.empty() ? nullptr : gameObject().Find(path);
    AsciiSprite* layer = target ? target->GetComponent<AsciiSprite>() : nullptr;
    // An empty path is an intended gap and isn't logged. Either way a null entry is added, so
    // positions in additionalLayers match those in the template's list.
    if (!layer && !path.empty()) {
      Utils::LogError("Layered sprite '" + name() + "' finds no sprite at \"" + path + "\"");
    }
    additionalLayers.emplace_back(layer);
  }
  // The paths are used up, so another Awake would not add the same layers twice.
  layerPaths_.clear();
}

void MultilayerSprite::SetFlipX(bool value) {
  // An unchanged value stops here, so layers mirrored on their own are not brought back in line by
  // setting the same flag again.
  if (AsciiSprite::flipX() == value) return;
  AsciiSprite::SetFlipX(value);
  // Layers receive the value itself, not a toggle, so they end up mirrored like the base whatever
  // their state was.
  if (flipAllLayers) ForEachLayer(FLIPPING, [value](AsciiSprite& layer) { layer.SetFlipX(value); });
}

void MultilayerSprite::SetFlipY(bool value) {
  if (AsciiSprite::flipY() == value) return;
  AsciiSprite::SetFlipY(value);
  if (flipAllLayers) ForEachLayer(FLIPPING, [value](AsciiSprite& layer) { layer.SetFlipY(value); });
}

void MultilayerSprite::SetFrameIndex(int index) {
  AsciiSprite::SetFrameIndex(index);
  // Unlike the mirror setters this has no test for an unchanged value, so repeating an index puts
  // layers that drifted back on it.
  if (syncFrames) ForEachLayer(FRAMING, [index](AsciiSprite& layer) { layer.SetFrameIndex(index); });
}

void MultilayerSprite::Load() {
  AsciiSprite::Load();
  ForEachLayer(LOADING, [](AsciiSprite& layer) { layer.Load(); });
}

void MultilayerSprite::Reload() {
  AsciiSprite::Reload();
  // Reload shares the LOADING bit with Load, so a load that leads back here as a reload is cut as
  // well.
  ForEachLayer(LOADING, [](AsciiSprite& layer) { layer.Reload(); });
}

int MultilayerSprite::LayerX(int offsetX) const {
  if (!nestedPosition) return offsetX;
  // With offset 10 and pivot 3 the layers go to 7, or to 13 when mirrored, as the pivot then
  // counts from the other side. Widening before the sum leaves any overflow to Wrap.
  return Wrap(flipX() ? static_cast<int64_t>(offsetX) + pivotX : static_cast<int64_t>(offsetX) - pivotX);
}

int MultilayerSprite::LayerY(int offsetY) const {
  if (!nestedPosition) return offsetY;
  return Wrap(flipY() ? static_cast<int64_t>(offsetY) + pivotY : static_cast<int64_t>(offsetY) - pivotY);
}

void MultilayerSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The base goes first so that the layers cover it. The same order holds in the other draws.
  AsciiSprite::Draw(r, offsetX, offsetY);
  // The position is worked out once, before the walk, so a layer's draw that changes the pivot or
  // mirroring doesn't split this picture.
  const int x = LayerX(offsetX);
  const int y = LayerY(offsetY);
  ForEachLayer(DRAWING, [&](AsciiSprite& layer) { layer.Draw(r, x, y); });
}

void MultilayerSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                            const engine::Color& tint) {
  AsciiSprite::Draw(r, offsetX, offsetY, colorMultiply, tint);
  const int x = LayerX(offsetX);
  const int y = LayerY(offsetY);
  // Layers get the multiplier and tint as they were passed in, so each applies them itself.
  ForEachLayer(DRAWING, [&](AsciiSprite& layer) { layer.Draw(r, x, y, colorMultiply, tint); });
}

void MultilayerSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                            const engine::Color& overrideForeground) {
  AsciiSprite::Draw(r, offsetX, offsetY, overrideForeground);
  const int x = LayerX(offsetX);
  const int y = LayerY(offsetY);
  ForEachLayer(DRAWING, [&](AsciiSprite& layer) { layer.Draw(r, x, y, overrideForeground); });
}

void MultilayerSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                            const engine::Color& overrideForeground,
                            const engine::Color& overrideBackground) {
  AsciiSprite::Draw(r, offsetX, offsetY, overrideForeground, overrideBackground);
  const int x = LayerX(offsetX);
  const int y = LayerY(offsetY);
  ForEachLayer(DRAWING,
               [&](AsciiSprite& layer) { layer.Draw(r, x, y, overrideForeground, overrideBackground); });
}

void MultilayerSprite::DrawColorAdd(AsciiRenderProcedural& r, int offsetX, int offsetY,
                                    const engine::Color& colorAdd) {
  AsciiSprite::DrawColorAdd(r, offsetX, offsetY, colorAdd);
  const int x = LayerX(offsetX);
  const int y = LayerY(offsetY);
  // Layers take the same added colour and placement as in a plain draw, so a highlight covers the
  // whole figure and not just its base.
  ForEachLayer(DRAWING, [&](AsciiSprite& layer) { layer.DrawColorAdd(r, x, y, colorAdd); });
}

}  // namespace glyphrun
