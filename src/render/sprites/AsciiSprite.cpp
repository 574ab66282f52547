// Loading, page choice, clipping and the draw variants of a sprite.
#include "render/sprites/AsciiSprite.h"

#include <algorithm>
#include <cstdint>

#include "engine/Assets.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Format.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiFileMerge.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

// Turns a sprite's text into pages, draws one of them and can serialise them again. The public
// draws differ in the Variant they hand to DrawVariant, which loads on demand, applies the pivot,
// tests for clipping, draws the page and raises OnDraw. A sprite whose page was drawn may join a
// static list shared by all sprites, and a flag in each sprite must stay in step with that list.
// Loading keeps the source text, because saving a partly loaded file needs the pages that were
// left out.
template <>
struct EnumNames<AsciiSprite::ColorMode> {
  static constexpr std::pair<AsciiSprite::ColorMode, std::u16string_view> entries[] = {
      {AsciiSprite::ColorMode::Normal, u"Normal"},
      {AsciiSprite::ColorMode::Dark, u"Dark"},
      {AsciiSprite::ColorMode::Darker, u"Darker"},
  };
};

namespace {

using engine::Color;

constexpr Color UNSET{0, 0, 0, 0};

// Positions and pivots come from templates and scripts; their sums wrap rather than overflow.
int Wrap(int64_t v) {
  // Callers add in 64 bits first, so the sum itself cannot overflow; keeping the low 32 bits turns
  // 2147483647 + 1 into -2147483648.
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

std::vector<engine::Handle<AsciiSprite>>& History() {
  static std::vector<engine::Handle<AsciiSprite>> list;
  return list;
}

}  // namespace

const std::vector<engine::Handle<AsciiSprite>>& AsciiSprite::RenderFrameHistory() {
  return History();
}

void AsciiSprite::ClearRenderFrameHistory() {
  for (const auto& h : History()) {
    // The flag has to be reset before the list is emptied, or the sprite could not join again.
    if (AsciiSprite* s = h.get()) s->inRenderFrameHistory_ = false;
  }
  History().clear();
}

void AsciiSprite::JoinRenderFrameHistory() {
  // The flag spares a search of the list and holds each sprite to one entry between clears.
  if (!addToRenderFrameHistory || inRenderFrameHistory_) return;
  auto& list = History();
  // Destroyed sprites leave null handles behind; drop them now and then so the list stays small.
  static size_t pruneAt = 256;
  if (list.size() >= pruneAt) {
    std::erase_if(list, [](const engine::Handle<AsciiSprite>& h) { return !h; });
    // Doubling the limit keeps pruning rare when many sprites are alive: 200 survivors set it to
    // 400, while 100 leave it at 256.
    pruneAt = std::max<size_t>(256, list.size() * 2);
  }
  list.push_back(handle());
  inRenderFrameHistory_ = true;
}

void AsciiSprite::ReadFields(const engine::TemplateFields& f) {
  source = engine::Utf16ToUtf8(f.String("source", engine::Utf8ToUtf16(source)));
  pageLoadStartIndex = f.Int("pageLoadStartIndex", pageLoadStartIndex);
  pageLoadCount = f.Int("pageLoadCount", pageLoadCount);
  pivotX = f.Int("pivotX", pivotX);
  pivotY = f.Int("pivotY", pivotY);
  flipX_ = f.Bool("flipX", flipX_);
  flipY_ = f.Bool("flipY", flipY_);
  frameIndex_ = f.Int("frameIndex", frameIndex_);
  if (const auto mode = f.Raw("colorMode")) {
    if (const auto m = TryEnumFromName<ColorMode>(*mode)) {
      // An unknown name is logged and leaves the mode as it was.
      colorMode = *m;
    } else {
      Utils::LogError("Template " + f.source() + ": colorMode is no colour mode");
    }
  }
  ReadColorField(f, "colorOverride", colorOverride);
  blackBackground = f.Bool("blackBackground", blackBackground);
  width = f.Int("width", width);
  height = f.Int("height", height);
  includeInQuestBG = f.Bool("includeInQuestBG", includeInQuestBG);
  addToRenderFrameHistory = f.Bool("addToRenderFrameHistory", addToRenderFrameHistory);
  if (f.Has("stringReplacements")) {
    // A present key replaces the whole earlier list, even with an empty one; a missing key leaves
    // it alone.
    stringReplacements.emplace();
    for (const engine::TemplateFields& r : f.Records("stringReplacements")) {
      stringReplacements->push_back({r.String("find"), r.String("replaceWith")});
    }
  }
}

void AsciiSprite::EnsureLoaded() {
  if (loaded_) return;
  if (WARN_NOT_LOADED) {
    Utils::LogWarning(
        u"Trying to use ascii sprite which was not loaded. Loading now. Prefer to do this in a loading "
        u"phase.");
  }
  Load();
}

void AsciiSprite::Load() {
  if (loaded_) return;
  if (!source.empty()) {
    if (const auto text = engine::Assets::LoadText(source)) {
      std::u16string utf16 = engine::Utf8ToUtf16(*text);
      // A leading byte order mark would hide the opening brace that AsciiLoader::Load looks for as
      // the first character, and the header would go unrecognised.
      if (!utf16.empty() && utf16.front() == u'\uFEFF') utf16.erase(0, 1);
      Load(utf16);
    } else {
      Utils::LogError("Sprite text \"" + source + "\" of '" + name() + "' was not found");
    }
  }
  // Set even when the text was not found, so a missing source is reported once and not again at
  // every draw.
  loaded_ = true;
}

void AsciiSprite::Load(std::u16string_view sourceText) {
  // Stored before parsing and in full, whatever page range is loaded, since
  // SaveWithPagePreservation merges into this text.
  originalFileContent = std::u16string(sourceText);
  data = AsciiLoader::Load(sourceText, stringReplacements, pageLoadStartIndex, pageLoadCount);
  if (data && !data->Pages().empty()) {
    width = data->ComputeWidth();
    height = data->ComputeHeight();
  } else if (data) {
    // A result without pages is dropped, so elsewhere null data also covers the empty sprite. When
    // the loader itself returns null, width and height keep their earlier values.
    data.reset();
    width = 0;
    height = 0;
  }
  loaded_ = true;
}

void AsciiSprite::Reload() {
  // Load() returns at once while this flag is set, so it must be cleared first.
  loaded_ = false;
  originalFileContent.reset();
  Load();
}

void AsciiSprite::UpdateDimensions() {
  if (!data || data->Pages().empty()) return;
  width = data->ComputeWidth();
  height = data->ComputeHeight();
  Utils::Log(Format(u"[AsciiSprite] Updated dimensions to {0}x{1}", width, height));
}

int AsciiSprite::FrameCount() {
  EnsureLoaded();
  return data ? static_cast<int>(data->Pages().size()) : 0;
}

AsciiData::Page* AsciiSprite::GetCurrentPage() const {
  if (!data || data->Pages().empty()) return nullptr;
  const auto n = static_cast<int>(data->Pages().size());
  // The index wraps round the loaded pages: 7 with 3 pages gives page 1. Negative indices give
  // page 0.
  return data->Pages()[static_cast<size_t>(std::max(frameIndex_, 0) % n)].get();
}

AsciiData::Page* AsciiSprite::GetCurrentPageForDrawing() const {
  return GetCurrentPage();
}

bool AsciiSprite::IsClipped(const AsciiRenderProcedural& r, int x, int y) const {
  const AsciiData::Page* page = GetCurrentPageForDrawing();
  // With nothing to show the sprite counts as clipped, so DrawVariant skips the page but still
  // raises OnDraw.
  if (!page || page->width <= 0 || page->height <= 0) return true;
  const bool fx = flipX();
  const bool fy = flipY();
  // Mirroring also turns the page's own offset round, and the page then extends left from its
  // origin. With x 10, offsetX 2 and width 5 it covers columns 12 to 16 unflipped and 4 to 8
  // flipped. The sums use 64 bits, as x may lie near the limits of int.
  const int64_t ox = fx ? static_cast<int64_t>(x) - page->offsetX : static_cast<int64_t>(x) + page->offsetX;
  const int64_t oy = fy ? static_cast<int64_t>(y) - page->offsetY : static_cast<int64_t>(y) + page->offsetY;
  const int64_t x0 = fx ? ox - page->width + 1 : ox;
  const int64_t x1 = fx ? ox : ox + page->width - 1;
  const int64_t y0 = fy ? oy - page->height + 1 : oy;
  const int64_t y1 = fy ? oy : oy + page->height - 1;
  const AsciiRenderProcedural::Clip& c = r.clip();
  // True when no cell at all is inside; a partly visible page is still drawn. With a grid width of
  // 80 and a right clip of 2, column 77 is the last visible one, so a page starting at 78 is
  // clipped.
  return x1 < c.left || x0 >= static_cast<int64_t>(r.width) - c.right || y1 < c.top ||
         y0 >= static_cast<int64_t>(r.height) - c.bottom;
}

void AsciiSprite::FireOnDraw(AsciiRenderProcedural& r, int x, int y) {
  OnDraw.Raise(*this, r, x, y);
}

Color AsciiSprite::BaseColor(const AsciiRenderProcedural& r) const {
  // White means no override here; any other colour takes precedence over colorMode.
  if (!AsciiData::IsWhite(colorOverride)) return colorOverride;
  switch (colorMode) {
    case ColorMode::Dark:
      return ColorConstants::grey;
    case ColorMode::Darker:
      return ColorConstants::darkGrey;
    default:
      return r.defaultForegroundColor;
  }
}

void AsciiSprite::DrawCurrentPage(AsciiRenderProcedural& r, int x, int y, const Color& fallbackFg,
                                  const Color& fallbackBg, const Color& tint, const Color& add,
                                  float multiplier) {
  if (!data) return;
  AsciiData::Page* page = GetCurrentPageForDrawing();
  if (!page) return;
  // The page carries its own flip flags, so they are refreshed from the sprite before each draw.
  page->flipX = flipX();
  page->flipY = flipY();
  page->Draw(r, x, y, fallbackFg, fallbackBg, tint, add, multiplier);
  // Reached after a page was drawn, so clipped or empty sprites do not enter the history.
  JoinRenderFrameHistory();
}

void AsciiSprite::DrawVariant(AsciiRenderProcedural& r, int offsetX, int offsetY, const Variant& v) {
  // Must come first: the clipping test and the page choice below both read the loaded data.
  EnsureLoaded();
  // The pivot cell lands on the offset whether or not the sprite is mirrored.
  const int x =
      Wrap(flipX() ? static_cast<int64_t>(offsetX) + pivotX : static_cast<int64_t>(offsetX) - pivotX);
  // With offsetY 10 and pivotY 2 the origin is 8 unflipped and 12 flipped; two rows down from 8,
  // or two up from 12, is row 10 again.
  const int y =
      Wrap(flipY() ? static_cast<int64_t>(offsetY) + pivotY : static_cast<int64_t>(offsetY) - pivotY);
  const bool clipped = IsClipped(r, x, y);
  // The origin is recorded for clipped draws too.
  if (v.recordsOrigin) {
    lastDrawX_ = x;
    lastDrawY_ = y;
  }
  if (v.recordedMultiplier) lastColorMultiply = *v.recordedMultiplier;
  if (!clipped) DrawCurrentPage(r, x, y, v.fallbackFg, v.fallbackBg, v.tint, UNSET, v.multiplier);
  // Listeners run after the page is drawn and get the pivoted origin, not the caller's offset.
  OnDraw.Raise(*this, r, x, y);
}

void AsciiSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DrawVariant(r, offsetX, offsetY,
              {BaseColor(r), blackBackground ? ColorConstants::black : UNSET, UNSET, 1, true, 1.0f});
}

void AsciiSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) {
  Draw(r, offsetX, offsetY, colorMultiply, ColorConstants::white);
}

void AsciiSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                       const Color& tint) {
  // The fallback foreground already includes tint and multiplier, and both are also handed to the
  // page separately.
  DrawVariant(r, offsetX, offsetY,
              {tint * colorMultiply * BaseColor(r), UNSET, tint, colorMultiply, true, colorMultiply});
}

void AsciiSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const Color& overrideForeground) {
  // Drawing with an override colour leaves the recorded origin untouched but resets
  // lastColorMultiply to 1.
  DrawVariant(r, offsetX, offsetY, {overrideForeground, UNSET, UNSET, 1, false, 1.0f});
}

void AsciiSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const Color& overrideForeground,
                       const Color& overrideBackground) {
  DrawVariant(r, offsetX, offsetY, {overrideForeground, overrideBackground, UNSET, 1, false, 1.0f});
}

void AsciiSprite::DrawColorAdd(AsciiRenderProcedural& r, int offsetX, int offsetY, const Color& colorAdd) {
  // The added colour goes into the fallback foreground, and nullopt leaves lastColorMultiply as
  // the previous draw set it.
  DrawVariant(r, offsetX, offsetY, {BaseColor(r) + colorAdd, UNSET, UNSET, 1, true, std::nullopt});
}

std::u16string AsciiSprite::Save() {
  if (!data) {
    Utils::LogError(u"Cannot save AsciiSprite: no data to save");
    return {};
  }
  if (source.empty()) {
    Utils::LogError(u"Cannot save AsciiSprite: no source file assigned");
    return {};
  }
  std::u16string text;
  // With start and count both at or below 0 every page was loaded, so the data alone makes up the
  // file. Any other range needs the kept text to supply the remaining pages.
  if ((pageLoadStartIndex <= 0 && pageLoadCount <= 0) || !originalFileContent) {
    Utils::Log(Format(u"Saving full sprite data: {0} pages", static_cast<int64_t>(data->Pages().size())));
    text = AsciiLoader::Save(data.get());
  } else {
    const auto loadedPages = static_cast<int64_t>(data->Pages().size());
    Utils::Log(Format(u"Saving with page preservation: loaded {0} pages starting from index {1}", loadedPages,
                      pageLoadStartIndex));
    // The range is inclusive: 3 pages loaded from index 4 are reported as 4 to 6.
    Utils::Log(
        Format(u"Will replace pages {0} to {1}", pageLoadStartIndex, pageLoadStartIndex + loadedPages - 1));
    text = SaveWithPagePreservation();
  }
  Utils::LogWarning(u"Saving a sprite is available only in the authoring tool; the text was not written.");
  // The caller still receives the text, although nothing is written to the source.
  return text;
}

std::u16string AsciiSprite::SaveWithPagePreservation() {
  if (!originalFileContent) {
    Utils::LogWarning(u"No original file content available, falling back to full save");
    return AsciiLoader::Save(data.get());
  }
  if (data && !data->Pages().empty()) {
    try {
      // Throws for an empty stored text; the handler then falls back to saving the loaded pages
      // alone.
      return AsciiFileMerge::MergeEditedPages(*originalFileContent, *data, pageLoadStartIndex);
    } catch (const std::exception& e) {
      Utils::LogError(u"Page preservation merge failed: " + engine::Utf8ToUtf16(e.what()));
      return AsciiLoader::Save(data.get());
    }
  }
  Utils::LogError(u"No data to save in page preservation mode");
  // Without edited pages the stored text goes back unchanged.
  return *originalFileContent;
}

}  // namespace glyphrun
