// Sprite text bodies: splitting into pages at "%%" lines, page meta records, colour chunks,
// string replacements, the limits on what one text builds, and the two whole-data writers.
#include "render/sprites/AsciiData.h"

#include <algorithm>
#include <exception>
#include <map>

#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

namespace {

// White space as the separator pattern's "\s" sees it.
bool IsPatternSpace(char16_t c) {
  // The range 0x09 to 0x0D includes line feed and carriage return, which lets one run in
  // SplitBlocks cross several blank lines before it meets "%%".
  return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Splits like the multi-line pattern "^\s*%%[ \t]*": a separator starts at a line start, runs
// over white space (blank lines included) to "%%" and takes the spaces and tabs behind it.
// Linear: a white-space run that fails is never scanned again from a later line start.
std::vector<std::u16string_view> SplitBlocks(std::u16string_view body) {
  // The blocks are views into body and copy nothing, so the text behind body must outlive them.
  std::vector<std::u16string_view> blocks;
  const size_t n = body.size();
  size_t blockStart = 0;
  size_t p = 0;  // a line start
  while (p < n) {
    size_t q = p;
    while (q < n && IsPatternSpace(body[q])) ++q;
    if (q + 1 < n && body[q] == u'%' && body[q + 1] == u'%') {
      size_t e = q + 2;
      while (e < n && (body[e] == u' ' || body[e] == u'\t')) ++e;
      // The block ends at p, where the white-space run began, so blank lines before the "%%"
      // belong to the separator. In "A\n%% {x:1}\nB" the run starts at 2, the first block is
      // "A\n", and the next starts at 5 with the meta record.
      blocks.push_back(body.substr(blockStart, p - blockStart));
      blockStart = e;
      q = e;
    }
    const size_t lf = body.find(u'\n', q);
    if (lf == std::u16string_view::npos) break;
    p = lf + 1;
  }
  // The rest is pushed even when it is empty, so a body without a separator comes back as one
  // block, and a body that starts with "%%" yields an empty first block.
  blocks.push_back(body.substr(blockStart));
  return blocks;
}

// Turns a parse error into the key's fallback, so one malformed value costs only its own key and
// the rest of the record is still read.
int SafeInt(std::u16string_view record, std::u16string_view key, int fallback) {
  try {
    return SlimJson::ParseInt(record, key, fallback);
  } catch (const std::exception&) {
    return fallback;
  }
}

// The fallback is transparent black, the same value IsUnset recognises, so a missing or malformed
// colour counts as no colour at all.
engine::Color SafeColor(std::u16string_view record, std::u16string_view key) {
  try {
    return SlimJson::ParseColor(record, key, engine::Color(0, 0, 0, 0));
  } catch (const std::exception&) {
    return engine::Color(0, 0, 0, 0);
  }
}

bool SafeHas(std::u16string_view record, std::u16string_view key) {
  try {
    return SlimJson::HasKey(record, key);
  } catch (const std::exception&) {
    return false;
  }
}

// The length a replacement would give, so a text can be refused before it is built.
size_t ReplacedLength(std::u16string_view text, const AsciiData::StringReplacement& r) {
  // A replacement that cannot lengthen the text reports the present length, which is an upper
  // bound and enough for the limit test.
  if (r.find.empty() || r.replaceWith.empty() || r.replaceWith.size() <= r.find.size()) return text.size();
  size_t count = 0;
  // Matches are counted without overlap, just as Process replaces them. For "abab" with "a"
  // becoming "xyz" the count is 2 and the result 4 + 2 * (3 - 1) = 8.
  for (size_t at = text.find(r.find); at != std::u16string_view::npos;
       at = text.find(r.find, at + r.find.size())) {
    ++count;
  }
  return text.size() + count * (r.replaceWith.size() - r.find.size());
}

std::u16string LimitText(int64_t limit) {
  return ToText(limit);
}

}  // namespace

bool AsciiData::IsUnset(const engine::Color& c) {
  return ColorConstants::Equal(c, engine::Color(0, 0, 0, 0));
}

bool AsciiData::IsWhite(const engine::Color& c) {
  return ColorConstants::Equal(c, ColorConstants::white);
}

std::u16string AsciiData::StringReplacement::Process(std::u16string_view text) const {
  // An empty find would match at every position without moving on, so the loop below would not
  // end. An empty replaceWith also leaves the text as it is, so a replacement cannot be used to
  // delete.
  if (find.empty() || replaceWith.empty()) return std::u16string(text);
  std::u16string out;
  size_t from = 0;
  // The search goes on behind the match in the source text, so inserted text is not searched
  // again: "a" becoming "aa" turns "aa" into "aaaa" and stops.
  for (size_t at = text.find(find); at != std::u16string_view::npos; at = text.find(find, from)) {
    out.append(text.substr(from, at - from));
    out.append(replaceWith);
    from = at + find.size();
  }
  out.append(text.substr(from));
  return out;
}

AsciiData::ColorChunk AsciiData::ColorChunk::FromString(std::u16string_view record) {
  ColorChunk c;
  c.foreground = SafeColor(record, u"fg");
  c.background = SafeColor(record, u"bg");
  // A single "x" sets both bounds and wins over "x0" and "x1", which are then not read. A missing
  // bound stays -1, the open end that PopulateColors stretches to the page edge. The rows below
  // follow the same rule.
  if (SafeHas(record, u"x")) {
    c.x0 = c.x1 = SafeInt(record, u"x", -1);
  } else {
    c.x0 = SafeInt(record, u"x0", -1);
    c.x1 = SafeInt(record, u"x1", -1);
  }
  if (SafeHas(record, u"y")) {
    c.y0 = c.y1 = SafeInt(record, u"y", -1);
  } else {
    c.y0 = SafeInt(record, u"y0", -1);
    c.y1 = SafeInt(record, u"y1", -1);
  }
  return c;
}

std::u16string AsciiData::ColorChunk::ToString() const {
  SlimJson::BeginSerialization();
  if (!IsUnset(foreground)) SlimJson::AddProperty(u"fg", foreground);
  if (!IsUnset(background)) SlimJson::AddProperty(u"bg", background);
  // A range of one column is written as "x", which FromString reads back into both bounds. Two
  // open bounds write no key, and absent keys read back as -1.
  if (x0 == x1 && x0 != -1) {
    SlimJson::AddProperty(u"x", static_cast<int32_t>(x0));
  } else if (x0 != -1 && x1 != -1) {
    SlimJson::AddProperty(u"x0", static_cast<int32_t>(x0));
    SlimJson::AddProperty(u"x1", static_cast<int32_t>(x1));
  }
  if (y0 == y1 && y0 != -1) {
    SlimJson::AddProperty(u"y", static_cast<int32_t>(y0));
  } else if (y0 != -1 && y1 != -1) {
    SlimJson::AddProperty(u"y0", static_cast<int32_t>(y0));
    SlimJson::AddProperty(u"y1", static_cast<int32_t>(y1));
  }
  return SlimJson::EndSerialization();
}

void AsciiData::PageMeta::Parse(std::u16string_view record) {
  repeat = SafeInt(record, u"repeat", 1);
  offsetX = SafeInt(record, u"x", 0);
  offsetY = SafeInt(record, u"y", 0);
  layerColor = SafeColor(record, u"layerColor");
  // Cleared first so that a PageMeta parsed twice does not keep the colours of the earlier record.
  colors.reset();
  std::optional<std::vector<std::u16string>> elements;
  try {
    elements = SlimJson::ParseArray(record, u"colors");
  } catch (const std::exception&) {
    elements.reset();
  }
  if (!elements) return;
  colors.emplace();
  colors->reserve(elements->size());
  for (const std::u16string& e : *elements) colors->push_back(ColorChunk::FromString(e));
}

void AsciiData::FailLimit(const std::u16string& message) {
  // Only the first limit passed is logged. No method sets the flag back, so later AddPage and
  // FromText calls on this object add nothing.
  if (limitExceeded_) return;
  limitExceeded_ = true;
  pages_.clear();
  totalCells_ = 0;
  Utils::LogError(message + u"; the sprite keeps no pages.");
}

// Reads the non-empty blocks from pageStartIndex on, up to pageCount of them, or to the end when
// pageCount is below 1. With blocks A, B and C, a start of 1 and a count of 1 give B.
void AsciiData::FromText(std::u16string_view body, int pageStartIndex, int pageCount) {
  const std::vector<std::u16string_view> blocks = SplitBlocks(body);
  int counted = 0;
  int taken = 0;
  for (size_t k = 0; k < blocks.size() && !limitExceeded_; ++k) {
    const std::u16string_view block = blocks[k];
    // Empty blocks are passed over before counting, so a text that opens with "%%" still has its
    // first real page at index 0.
    if (block.empty()) continue;
    ++counted;
    const bool last = k + 1 == blocks.size();
    // A start index past the end falls back to the last block if that is not empty: with three
    // blocks, a start of 5 yields the third.
    if (counted <= pageStartIndex && !(last && taken == 0)) continue;

    size_t lineBreak = block.find(u'\n');
    if (lineBreak == std::u16string_view::npos) lineBreak = block.find(u'\r');
    const size_t open = block.find(u'{');
    const size_t close = block.find(u'}');
    // Both braces must stand in order on the first line. Braces in a lower row are picture
    // content, and a block with no line break has no meta record.
    const bool hasMeta = lineBreak != std::u16string_view::npos && open != std::u16string_view::npos &&
                         close != std::u16string_view::npos && open < close && close < lineBreak;
    if (hasMeta) {
      // Only the meta line is read as the record: keys must not be found in the rows below it.
      PageMeta meta;
      meta.Parse(block.substr(0, lineBreak));
      AddPage(block, &meta, true);
    } else {
      // Behind a separator the first line is the remainder of the "%%" line and not a row, so it
      // is skipped. Block 0 follows no separator, and its first line is already a row.
      AddPage(block, nullptr, k != 0);
    }
    ++taken;
    // This counts blocks and not list entries, so a page with repeat 3 uses up one of pageCount.
    if (pageCount >= 1 && taken >= pageCount) break;
  }
}

void AsciiData::AddPage(std::u16string_view rawPageText, const PageMeta* meta, bool skipFirstLine) {
  if (limitExceeded_) return;
  std::u16string text(rawPageText);
  if (stringReplacements) {
    for (const StringReplacement& r : *stringReplacements) {
      // Checked before each replacement, because each one works on the result of the one before
      // and a chain of them can multiply the length.
      if (ReplacedLength(text, r) > MAX_PAGE_TEXT) {
        FailLimit(u"Sprite page text would grow past " + LimitText(static_cast<int64_t>(MAX_PAGE_TEXT)) +
                  u" characters through its replacements");
        return;
      }
      text = r.Process(text);
    }
  }

  auto page = std::make_shared<Page>();
  const bool read = loadingVersion == 2 ? page->FromTextV2(text, skipFirstLine) : page->FromText(text);
  if (!read) {
    FailLimit(u"Sprite page larger than " + LimitText(MAX_PAGE_CELLS) + u" cells");
    return;
  }
  const int repeat = meta ? meta->repeat : 1;
  // A repeat of zero or less leaves the page out without an error, though its size has been
  // checked by then.
  if (repeat <= 0) return;
  if (static_cast<int64_t>(pages_.size()) + repeat > MAX_PAGE_ENTRIES) {
    FailLimit(u"Sprite with more than " + LimitText(MAX_PAGE_ENTRIES) + u" pages");
    return;
  }
  // Cells count once per page whatever its repeat, since the repeated entries share one grid: a 10
  // x 10 page repeated 50 times adds 100 cells and 50 entries. The product is taken in 64 bits.
  const int64_t cells = static_cast<int64_t>(page->width) * page->height;
  if (totalCells_ + cells > MAX_TOTAL_CELLS) {
    FailLimit(u"Sprite with more than " + LimitText(MAX_TOTAL_CELLS) + u" cells in its pages");
    return;
  }
  if (meta) {
    page->offsetX = meta->offsetX;
    page->offsetY = meta->offsetY;
    page->layerColor = meta->layerColor;
    // Colours are painted before the page joins the list, and the page needs its grid by now,
    // because PopulateColors clamps the chunks to the page size.
    if (!page->PopulateColors(meta->colors ? &*meta->colors : nullptr)) {
      FailLimit(u"Sprite page whose colours paint more than " + LimitText(MAX_PAINTED_CELLS) + u" cells");
      return;
    }
  }
  totalCells_ += cells;
  // The entries hold the same Page object, so an edit through one shows in all its repeats. The
  // writers rely on this too: they find repeats by comparing pointers.
  for (int i = 0; i < repeat; ++i) pages_.push_back(page);
  if (VERBOSE) {
    Utils::Log(Format(u"[AsciiData] Page {0}x{1} added {2} times, offset {3},{4}", page->width, page->height,
                      repeat, page->offsetX, page->offsetY));
  }
  if (EXTRA_VERBOSE) Utils::Log(u"[AsciiData] Page text:\n" + text);
}

// The widest page decides; page offsets are not included, and a list without pages gives 0.
int AsciiData::ComputeWidth() const {
  int w = 0;
  for (const auto& p : pages_) {
    if (p) w = std::max(w, p->width);
  }
  return w;
}

int AsciiData::ComputeHeight() const {
  int h = 0;
  for (const auto& p : pages_) {
    if (p) h = std::max(h, p->height);
  }
  return h;
}

namespace {

// Rows written bare at the start of a text would not read back as rows: nothing at all, a
// first row the reader takes for a header or a meta record. Such a page goes behind "%%".
bool NeedsLeadingSeparator(std::u16string_view rows) {
  // FromText passes over an empty block, so a page without rows would vanish if written bare;
  // behind "%%\n" its block holds a line break and is read as a page.
  if (rows.empty() || rows.front() == u'{') return true;
  const std::u16string_view first = rows.substr(0, rows.find_first_of(u"\r\n"));
  const size_t open = first.find(u'{');
  // A first row such as "a{b}c" meets the reader's test for a meta record and would be dropped
  // from the picture.
  return open != std::u16string_view::npos && first.find(u'}', open) != std::u16string_view::npos;
}

const AsciiData::Page& Checked(const std::shared_ptr<AsciiData::Page>& p) {
  if (!p) throw engine::NullReferenceError("AsciiData holds a null page");
  return *p;
}

}  // namespace

std::u16string AsciiData::SerializeWithMetadata() const {
  if (pages_.empty()) {
    Utils::LogWarning(u"There are no pages to serialize.");
    return {};
  }
  std::u16string out;
  for (size_t i = 0; i < pages_.size();) {
    // Neighbouring entries that share one Page object form a run: for p, p, q the first run has i
    // = 0 and j = 2, so p is written once with repeat 2. Equal pages in separate objects stay
    // separate.
    size_t j = i;
    while (j < pages_.size() && pages_[j] == pages_[i]) ++j;
    const Page& page = Checked(pages_[i]);
    const std::u16string meta = page.MetaLine(static_cast<int>(j - i));
    const std::u16string rows = page.SerializeOptimized();
    if (i == 0) {
      if (meta.empty()) {
        if (NeedsLeadingSeparator(rows)) out += u"%%\n";
        out += rows;
      } else {
        out += u"%% " + meta + u"\n" + rows;
      }
    } else if (meta.empty()) {
      // The leading line break ends the last row of the page before. The row reader strips it
      // again, so it adds no row.
      out += u"\n%%\n" + rows;
    } else {
      out += u"\n%% " + meta + u"\n" + rows;
    }
    i = j;
  }
  return out;
}

// Writes rows and repeat counts only; offsets, layer colours and cell colours are left out, unlike
// in SerializeWithMetadata.
std::u16string AsciiData::SerializeOptimized() const {
  std::u16string out;
  std::map<std::u16string, const Page*> seen;
  for (size_t i = 0; i < pages_.size();) {
    size_t j = i;
    while (j < pages_.size() && pages_[j] == pages_[i]) ++j;
    const Page& page = Checked(pages_[i]);
    const size_t count = j - i;
    const std::u16string rows = page.SerializeOptimized();
    const auto [it, added] = seen.emplace(rows, &page);
    // The map keeps the first page seen for each row text. The same object coming back in a later
    // run is no duplicate; another object with equal rows is logged, and both are still written.
    if (!added && it->second != &page) {
      Utils::LogWarning(u"Duplicate page data (page " + ToText(static_cast<int64_t>(i)) +
                        u"). Cannot auto-merge:\n" + rows);
    }
    const std::u16string repeat = u"{repeat:" + ToText(static_cast<int64_t>(count)) + u"}\n";
    if (i == 0) {
      if (count > 1) out += u"% " + repeat;
    } else {
      out += count > 1 ? u"\n%% " + repeat : std::u16string(u"\n%%\n");
    }
    out += rows;
    i = j;
  }
  return out;
}

}  // namespace glyphrun
