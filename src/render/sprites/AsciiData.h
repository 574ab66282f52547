// The parsed pages of a sprite text (the frames of a picture): glyph grids with their page
// offsets, layer colours and per-cell colours, and the writers back to sprite text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "render/sprites/CellGrid.h"

namespace glyphrun {

class AsciiRenderProcedural;

class AsciiData {
 public:
  // Sprite text may come from players' scripts, so what one text can build is bounded. Past
  // a limit the reader logs one error and the data keeps no pages.
  static constexpr int64_t MAX_PAGE_CELLS = 65536;      // columns x rows of one page
  static constexpr int64_t MAX_PAGE_ENTRIES = 4096;     // list entries, repeats included
  static constexpr int64_t MAX_TOTAL_CELLS = 1048576;   // cells of all distinct pages
  static constexpr int64_t MAX_PAINTED_CELLS = 262144;  // cells the colour chunks of one page paint
  static constexpr size_t MAX_PAGE_TEXT = 4194304;      // what replacements may grow a page text to

  // Diagnostics: a log line per page read, and its text as well. Off in the game.
  static inline bool VERBOSE = false;
  static inline bool EXTRA_VERBOSE = false;

  struct StringReplacement {
    std::u16string find;
    std::u16string replaceWith;
    // Every occurrence of find replaced (ordinal); unchanged when either text is empty.
    [[nodiscard]] std::u16string Process(std::u16string_view text) const;
  };

  // A rectangle of one colour; -1 bounds are open ends.
  struct ColorChunk {
    engine::Color foreground{};
    engine::Color background{};
    int x0 = -1;
    int y0 = -1;
    int x1 = -1;
    int y1 = -1;
    [[nodiscard]] static ColorChunk FromString(std::u16string_view record);
    [[nodiscard]] std::u16string ToString() const;
  };

  struct PageMeta {
    int repeat = 1;
    int offsetX = 0;
    int offsetY = 0;
    engine::Color layerColor{};
    std::optional<std::vector<ColorChunk>> colors;
    // Malformed values give the key's default; never throws.
    void Parse(std::u16string_view record);
  };

  class Page {
   public:
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int height = 0;
    bool flipX = false;
    bool flipY = false;
    engine::Color layerColor{};
    std::optional<CellGrid<engine::Color>> fgColors;
    std::optional<CellGrid<engine::Color>> bgColors;

    [[nodiscard]] const CellGrid<int>& Data() const { return data_; }
    // Takes the grid's size as the page size and drops the mirrored copies.
    void SetData(CellGrid<int> data);
    // The grid for the current flips (data itself when not mirrored), built on first use.
    [[nodiscard]] const CellGrid<int>& GetDataWithFlips();
    void InitFlipData();

    // Row readers; false (and the page unchanged) when the page would pass the size limit.
    [[nodiscard]] bool FromTextV2(std::u16string_view text, bool skipFirstLine);
    [[nodiscard]] bool FromText(std::u16string_view text);
    // Paints the chunks; false (nothing painted) when they would paint past the limit.
    [[nodiscard]] bool PopulateColors(const std::vector<ColorChunk>* chunks);

    [[nodiscard]] std::u16string SerializeWithMetadata(int repeat) const;
    [[nodiscard]] std::u16string SerializeOptimized() const;
    // The meta record of the page written with this repeat count; empty when it needs none.
    [[nodiscard]] std::u16string MetaLine(int repeat) const;

    // Version-1 reading of one character, and the writers' text of one glyph.
    [[nodiscard]] static int ConvertSymbol(char16_t c);
    [[nodiscard]] static std::u16string ConvertSymbol(int glyph);

    void SetFgColorAt(int x, int y, const engine::Color& c);
    void SetBgColorAt(int x, int y, const engine::Color& c);
    void ResizePage(int expandLeft, int expandRight, int expandTop, int expandBottom);

    // Writes the page's cells into the grid at origin (x, y), honouring flipX and flipY.
    void Draw(AsciiRenderProcedural& r, int x, int y, const engine::Color& fallbackFg,
              const engine::Color& fallbackBg, const engine::Color& tint, const engine::Color& add,
              float multiplier);

   private:
    std::vector<ColorChunk> ProcessColorArraysToChunksOptimized() const;
    // Columns the row writer puts out: trailing empty cells go, a trailing space gains a "#".
    [[nodiscard]] int WrittenWidth() const;

    CellGrid<int> data_;
    std::optional<CellGrid<int>> dataFlipX_;
    std::optional<CellGrid<int>> dataFlipY_;
    std::optional<CellGrid<int>> dataFlip180_;
  };

  int loadingVersion = 0;
  std::optional<std::vector<StringReplacement>> stringReplacements;

  [[nodiscard]] const std::vector<std::shared_ptr<Page>>& Pages() const { return pages_; }
  [[nodiscard]] std::vector<std::shared_ptr<Page>>& Pages() { return pages_; }

  void FromText(std::u16string_view body, int pageStartIndex, int pageCount);
  void AddPage(std::u16string_view rawPageText, const PageMeta* meta, bool skipFirstLine);
  [[nodiscard]] int ComputeWidth() const;
  [[nodiscard]] int ComputeHeight() const;
  [[nodiscard]] std::u16string SerializeWithMetadata() const;
  [[nodiscard]] std::u16string SerializeOptimized() const;

  // Whether a limit was passed while reading (the data then has no pages).
  [[nodiscard]] bool limitExceeded() const { return limitExceeded_; }

  // Colours as this format sees them: unset is transparent black, within the game's tolerance.
  [[nodiscard]] static bool IsUnset(const engine::Color& c);
  [[nodiscard]] static bool IsWhite(const engine::Color& c);

 private:
  void FailLimit(const std::u16string& message);

  std::vector<std::shared_ptr<Page>> pages_;
  int64_t totalCells_ = 0;
  bool limitExceeded_ = false;
};

}  // namespace glyphrun
