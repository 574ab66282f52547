// Emission from the marked cells of a sprite.
#include "render/effects/SpriteEmitter.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/effects/EffectFields.h"
#include "render/effects/PrewarmEmitter.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

// Turns marker glyphs in a sprite's pages into emission points and fires the particle emitter from
// them as the sprite is drawn. Awake loads the sprite, strips the markers into dataDict and
// subscribes to the draw event, which then drives everything: a pending prewarm, emission on a
// frame change and the drawing of inline particles. Emitted particles come back through the
// emitter's own event, where they are tinted or claimed for inline drawing. lastFrameIndex links
// the draw path with TryToEmit, which the prewarm also calls directly.
void SpriteEmitter::ReadFields(const engine::TemplateFields& f) {
  renderPlacement = static_cast<RenderPlacement>(
      EffectFields::Choice(f, "renderPlacement", {u"GlobalParticleLayer", u"InlineWithSourceSprite"},
                           static_cast<int>(renderPlacement)));
  symbolToEmitFrom = f.String("symbolToEmitFrom", symbolToEmitFrom);
  replacement = f.String("replacement", replacement);
  offsetX = f.Float("offsetX", offsetX);
  offsetY = f.Float("offsetY", offsetY);
  applyTintToParticles = f.Bool("applyTintToParticles", applyTintToParticles);
  applyRainbowTintToParticles = f.Bool("applyRainbowTintToParticles", applyRainbowTintToParticles);
}

void SpriteEmitter::Awake() {
  myEmitter = engine::Handle<AsciiParticleEmitter>(GetComponent<AsciiParticleEmitter>());
  mySprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
  myPrewarm = engine::Handle<PrewarmEmitter>(GetComponent<PrewarmEmitter>());
  if (AsciiSprite* sprite = mySprite.get()) {
    // Preprocess below reads the sprite's pages, so they must be loaded by then.
    sprite->EnsureLoaded();
    drawSubscription_ = sprite->OnDraw.Subscribe(
        this, [this](AsciiSprite& s, AsciiRenderProcedural& r, int x, int y) { OnSpriteDrawn(s, r, x, y); });
  }
  Preprocess();
  AsciiParticleEmitter* emitter = myEmitter.get();
  // The settings are read once here: if none of them is on, no handler is attached and switching
  // one on later has no effect.
  if (emitter && (applyTintToParticles || applyRainbowTintToParticles ||
                  renderPlacement == RenderPlacement::InlineWithSourceSprite)) {
    emitSubscription_ = emitter->OnParticlesEmitted.Subscribe(
        this, [this](const std::vector<AsciiParticle*>& particles) { OnParticlesEmitted(particles); });
  }
}

void SpriteEmitter::OnDestroy() {
  // Both handlers capture this object, so they must be detached before it goes. Either component
  // may already be gone, in which case its handle reads null.
  if (AsciiSprite* sprite = mySprite.get()) sprite->OnDraw.Unsubscribe(drawSubscription_);
  if (AsciiParticleEmitter* emitter = myEmitter.get())
    emitter->OnParticlesEmitted.Unsubscribe(emitSubscription_);
  inlineParticles.clear();
  myEmitter.reset();
  mySprite.reset();
  myPrewarm.reset();
}

void SpriteEmitter::Preprocess() {
  AsciiSprite* sprite = mySprite.get();
  if (symbolToEmitFrom.empty() || !sprite || !sprite->data) return;
  const int marker = SpecialSymbols::Map(symbolToEmitFrom[0]);
  // A marker without a glyph would match every empty cell.
  if (marker < 0) return;
  const int replacementGlyph = replacement.empty() ? -1 : SpecialSymbols::Map(replacement[0]);
  // A repeated page is one page object under several indexes: it is scanned
  // once and its points serve every index.
  std::map<const AsciiData::Page*, std::vector<engine::Vector3>> scanned;
  const auto& pages = sprite->data->Pages();
  for (size_t k = 0; k < pages.size(); ++k) {
    AsciiData::Page* page = pages[k].get();
    if (!page) continue;
    // The first visit removes the markers, so scanning the same page again would find nothing. If
    // indexes 0 and 2 share a page, index 2 takes its points from this map.
    auto found = scanned.find(page);
    if (found == scanned.end()) {
      std::vector<engine::Vector3> points;
      CellGrid<int> grid = page->Data();
      for (int i = 0; i < grid.width(); ++i) {
        for (int j = 0; j < grid.height(); ++j) {
          if (grid.At(i, j) != marker) continue;
          grid.At(i, j) = replacementGlyph;
          points.emplace_back(static_cast<float>(i), static_cast<float>(j), 0.0f);
        }
      }
      // A page without markers is left untouched.
      if (!points.empty()) page->SetData(std::move(grid));
      found = scanned.emplace(page, std::move(points)).first;
    }
    // Only pages with points get a key, so a failed lookup in TryToEmit means there is nothing to
    // emit.
    if (!found->second.empty()) dataDict[static_cast<int>(k)] = found->second;
  }
}

void SpriteEmitter::OnSpriteDrawn(AsciiSprite& sprite, AsciiRenderProcedural& r, int x, int y) {
  // The prewarm waits for the first draw because only then is the sprite's position known. The
  // handle is dropped first so that it runs once.
  if (PrewarmEmitter* prewarm = myPrewarm.get()) {
    myPrewarm.reset();
    if (AsciiParticleEmitter* emitter = myEmitter.get()) emitter->LookUpLayer();
    prewarm->DoPrewarm(x, y);
  }
  // If the prewarm has just emitted through TryToEmit, this frame is already recorded and does not
  // emit a second time.
  if (sprite.GetFrameIndex() != lastFrameIndex) TryToEmit(x, y);
  if (renderPlacement == RenderPlacement::InlineWithSourceSprite) DrawInlineParticles(r);
}

void SpriteEmitter::TryToEmit(int x, int y) {
  AsciiSprite* sprite = mySprite.get();
  AsciiParticleEmitter* emitter = myEmitter.get();
  if (!sprite) return;
  // Recorded before the checks below, so a frame that cannot emit is not tried again at every
  // draw.
  lastFrameIndex = sprite->GetFrameIndex();
  const int pageCount = sprite->data ? static_cast<int>(sprite->data->Pages().size()) : 0;
  if (!emitter || pageCount == 0) return;
  // The page the frame index shows, as the sprite draws it.
  const auto it = dataDict.find(std::max(lastFrameIndex, 0) % pageCount);
  // With four pages, frame index 6 looks up key 2, and a negative index looks up key 0.
  if (it == dataDict.end()) return;
  const bool fx = sprite->flipX(), fy = sprite->flipY();
  for (const engine::Vector3& p : it->second) {
    // A flipped axis mirrors the point about the sprite's origin: column 3 drawn at x 10 with
    // offsetX 0.5 gives 13.5, or 7.5 when flipped. The emitter is moved anew for each point and
    // stays at the last one.
    emitter->MoveTo(engine::Vector3((fx ? -p.x : p.x) + static_cast<float>(x) + offsetX,
                                    (fy ? -p.y : p.y) + static_cast<float>(y) + offsetY, p.z));
    if (emitter->particleLayer()) emitter->Emit();
  }
}

void SpriteEmitter::OnParticlesEmitted(const std::vector<AsciiParticle*>& particles) {
  const AsciiSprite* sprite = mySprite.get();
  for (AsciiParticle* p : particles) {
    if (!p) continue;
    if (renderPlacement == RenderPlacement::InlineWithSourceSprite) {
      p->inlineDrawOwner = engine::Handle<SpriteEmitter>(this);
      // Keeps the particle layer from drawing it as well, since DrawInlineParticles does so.
      p->skipGlobalDraw = true;
      // A recycled particle can be emitted again while its old entry is still listed; a second
      // entry would draw it twice.
      if (std::none_of(inlineParticles.begin(), inlineParticles.end(),
                       [&](const ParticleHandle& h) { return h.get() == p; })) {
        inlineParticles.emplace_back(p);
      }
    }
    // The rainbow tint wins when both tints are on. Every colour of the progression draws its own
    // hue, mixed half with white: pure red becomes (1, 0.5, 0.5) before it multiplies the colour.
    if (applyRainbowTintToParticles) {
      for (engine::Color& c : p->colorProgression) {
        const engine::Color hue = engine::EngineRandom::Shared().ColorHSV(0, 1, 1, 1, 1, 1);
        c = c * engine::Color::Lerp(hue, engine::Color(1, 1, 1, 1), 0.5f);
      }
    } else if (applyTintToParticles && sprite) {
      for (engine::Color& c : p->colorProgression) c = c * sprite->colorOverride;
    }
  }
}

void SpriteEmitter::DrawInlineParticles(AsciiRenderProcedural& r) {
  // Runs backwards so that erasing an entry does not shift those still to be visited.
  for (size_t i = inlineParticles.size(); i-- > 0;) {
    AsciiParticle* p = inlineParticles[i].get();
    // A particle that was recycled and claimed by another sprite emitter has a new owner, so it is
    // dropped here instead of being drawn by both.
    if (!p || p->isDead() || p->inlineDrawOwner.get() != this) {
      inlineParticles.erase(inlineParticles.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // TryToEmit has already added the sprite's position to the emission point, so no offset is
    // given here.
    p->Draw(r, 0, 0);
  }
}

}  // namespace glyphrun
