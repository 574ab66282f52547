// Replacing the "@expression@" spans of a message: the pairs of "@" signs, joined as
// replacements take signs away, and the outermost replacements that make up the text.
#include "script/runtime/SubstitutedText.h"

#include <algorithm>

#include "script/types/RunLimits.h"

namespace Runeweave {

namespace {

constexpr std::size_t NOT_JOINED = static_cast<std::size_t>(-1);

bool HasLineBreak(std::u16string_view text) {
  return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

}  // namespace

// Records every "@" and links them in a list by index. Each sign stands for the pair it forms with
// the next one, so a middle sign closes one pair and opens another. In "a @x@ b @x@" the signs are
// at 2, 4, 8 and 10; signs 0 and 2 are filed under "x" and sign 1 under " b ". Without a match the
// tables stay empty.
SubstitutedText::SubstitutedText(std::u16string_view message) : message_(message), length_(message.size()) {
  ForEachMatch(message_, [this](const Match& m) { matches_.push_back(m); });
  if (matches_.empty()) return;
  for (std::size_t i = 0; i < message_.size(); ++i) {
    if (message_[i] == u'@') signs_.push_back(i);
  }
  const auto count = static_cast<std::int32_t>(signs_.size());
  alive_.assign(signs_.size(), 1);
  joinedLength_.assign(signs_.size(), NOT_JOINED);
  next_.resize(signs_.size());
  previous_.resize(signs_.size());
  for (std::int32_t i = 0; i < count; ++i) {
    next_[i] = i + 1 < count ? i + 1 : NONE;
    previous_[i] = i - 1;
    if (i + 1 == count) continue;
    const std::u16string_view between =
        std::u16string_view(message_).substr(signs_[i] + 1, signs_[i + 1] - signs_[i] - 1);
    if (!between.empty() && !HasLineBreak(between)) pairsByText_[between].push_back(i);
  }
}

// The length between a sign and its next one, without the signs. A joined pair uses its stored
// length, because positions in the message no longer measure it. The sign must have a next one.
std::size_t SubstitutedText::PairLength(std::int32_t sign) const {
  if (joinedLength_[sign] != NOT_JOINED) return joinedLength_[sign];
  return signs_[next_[sign]] - signs_[sign] - 1;
}

// Pieces the pair's current text together from the untouched parts of the message and the
// replacements lying strictly between its two signs.
std::u16string SubstitutedText::PairText(std::int32_t sign) const {
  const std::int32_t last = next_[sign];
  std::size_t at = signs_[sign] + 1;
  std::u16string text;
  for (auto it = replacements_.upper_bound(sign); it != replacements_.end() && it->first < last; ++it) {
    text.append(message_, at, signs_[it->first] - at);
    text += it->second.value;
    at = signs_[it->second.last] + 1;
  }
  text.append(message_, at, signs_[last] - at);
  return text;
}

// Replaces all occurrences of span k's text, not just that span, and returns the new length of the
// whole text. Candidates come from the original pairs and from pairs joined by earlier
// replacements.
std::size_t SubstitutedText::Replace(std::size_t k, const std::u16string& value) {
  if (plain_) return ReplacePlain(k, value);
  const std::u16string_view inner = Expression(k);
  std::vector<std::int32_t> found;
  if (auto it = pairsByText_.find(inner); it != pairsByText_.end()) {
    for (std::int32_t sign : it->second) {
      // Accepts only pairs still in their original state: the sign is alive, its neighbour is
      // still the next one, and nothing was joined between them.
      if (alive_[sign] && next_[sign] == sign + 1 && joinedLength_[sign] == NOT_JOINED) found.push_back(sign);
    }
    // After this step none of them is a pair any more: a later span of the same text can only
    // be found among joined pairs.
    it->second.clear();
  }
  // Joined pairs are filed by length, so text is built only for those that could match. Entries
  // that are dead, have no next sign or changed length since are dropped on the way.
  if (auto it = joinedByLength_.find(inner.size()); it != joinedByLength_.end()) {
    std::vector<std::int32_t>& joined = it->second;
    std::size_t kept = 0;
    for (std::int32_t sign : joined) {
      if (!alive_[sign] || next_[sign] == NONE || joinedLength_[sign] != inner.size()) continue;
      joined[kept++] = sign;
      if (PairText(sign) == inner) found.push_back(sign);
    }
    joined.resize(kept);
  }
  // Merges both sources into left-to-right order. Duplicates go, since a sign can be filed more
  // than once under the same length.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // As a search from the left: a pair whose first sign the previous one took is no occurrence.
  for (std::int32_t sign : found) {
    // In "@x@x@" both sign 0 and sign 1 open a pair "x". Replacing the first takes signs 0 and 1,
    // so the second is skipped and "x@" stays behind the value.
    if (alive_[sign]) ReplacePair(sign, value);
  }
  RunLimits::CheckTextLength(length_);
  // A value with "@" brings in signs the tables do not know, so from here on the text is searched
  // directly. Text() must run before plain_ is set, as afterwards it would return the still
  // unfilled text_.
  if (value.find(u'@') != std::u16string::npos) {
    text_ = Text();
    plain_ = true;
  }
  return length_;
}

// Takes both signs out of the list and joins what lay on either side. In "@a@b@c@", replacing "b"
// by "XY" leaves "@aXYc@": the length goes from 7 to 7 - 3 + 2 = 6, and sign 0 now opens a pair of
// length 1 + 2 + 1 = 4. The lengths are measured first, because they depend on the links changed
// below.
void SubstitutedText::ReplacePair(std::int32_t sign, const std::u16string& value) {
  const std::int32_t last = next_[sign];
  const std::int32_t before = previous_[sign];
  const std::int32_t after = next_[last];
  const std::size_t left = before != NONE ? PairLength(before) : 0;
  const std::size_t right = after != NONE ? PairLength(last) : 0;
  length_ = length_ - (PairLength(sign) + 2) + value.size();
  alive_[sign] = 0;
  alive_[last] = 0;
  // Replacements inside this pair are swallowed by it. Removing them keeps the map to outermost,
  // non-overlapping ones, which Text() and PairText() rely on.
  replacements_.erase(replacements_.upper_bound(sign), replacements_.lower_bound(last));
  replacements_[sign] = Replacement{last, value};
  if (before != NONE) next_[before] = after;
  if (after != NONE) previous_[after] = before;
  if (before != NONE && after != NONE) {
    joinedLength_[before] = left + value.size() + right;
    joinedByLength_[joinedLength_[before]].push_back(before);
  }
}

// The search resumes behind each occurrence in the old text, so an inserted value is not searched
// in this pass. The length is checked inside the loop too, which stops a growing result early.
std::size_t SubstitutedText::ReplacePlain(std::size_t k, const std::u16string& value) {
  const std::u16string_view whole = WholeText(k);
  std::u16string replaced;
  std::size_t from = 0;
  for (std::size_t at = text_.find(whole); at != std::u16string::npos; at = text_.find(whole, from)) {
    replaced.append(text_, from, at - from);
    replaced += value;
    from = at + whole.size();
    RunLimits::CheckTextLength(replaced.size());
  }
  // Zero means no occurrence, since any hit moves `from` past a non-empty span.
  if (from == 0) return text_.size();
  replaced.append(text_, from, std::u16string::npos);
  RunLimits::CheckTextLength(replaced.size());
  text_ = std::move(replaced);
  return text_.size();
}

// Copies the message up to each replacement, then its value, and goes on behind the replacement's
// last sign. The map's order by first sign makes this a single pass.
std::u16string SubstitutedText::Text() const {
  if (plain_) return text_;
  if (replacements_.empty()) return message_;
  std::u16string text;
  text.reserve(length_);
  std::size_t at = 0;
  for (const auto& [first, replacement] : replacements_) {
    text.append(message_, at, signs_[first] - at);
    text += replacement.value;
    at = signs_[replacement.last] + 1;
  }
  text.append(message_, at, std::u16string::npos);
  return text;
}

}  // namespace Runeweave
