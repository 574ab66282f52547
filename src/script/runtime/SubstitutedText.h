// A message whose "@expression@" spans are replaced one after the other, each wherever its
// whole text stands in the message as it is by then, in time linear in the message rather
// than one search of the whole text per span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Runeweave {

class SubstitutedText {
 public:
  // An "@", one or more characters other than "@", CR and LF, and an "@".
  struct Match {
    std::size_t begin;  // of the first "@"
    std::size_t end;    // after the second "@"
  };

  explicit SubstitutedText(std::u16string_view message);
  SubstitutedText(const SubstitutedText&) = delete;
  SubstitutedText& operator=(const SubstitutedText&) = delete;

  // The spans of the message as it was given, in order.
  [[nodiscard]] const std::vector<Match>& Matches() const { return matches_; }
  [[nodiscard]] std::u16string_view WholeText(std::size_t k) const {
    return std::u16string_view(message_).substr(matches_[k].begin, matches_[k].end - matches_[k].begin);
  }
  [[nodiscard]] std::u16string_view Expression(std::size_t k) const {
    const std::u16string_view whole = WholeText(k);
    return whole.substr(1, whole.size() - 2);
  }
  // Every occurrence of span k's whole text in the text as it now stands, from the left and
  // without overlaps, becomes `value`; returns the length of the text after it.
  std::size_t Replace(std::size_t k, const std::u16string& value);
  // The text as it now stands.
  [[nodiscard]] std::u16string Text() const;

  // Calls f(Match) for each span of a message.
  template <class F>
  static void ForEachMatch(std::u16string_view message, F&& f) {
    for (std::size_t i = 0; i < message.size(); ++i) {
      if (message[i] != u'@') continue;
      std::size_t j = i + 1;
      while (j < message.size() && message[j] != u'@' && message[j] != u'\r' && message[j] != u'\n') ++j;
      if (j < message.size() && message[j] == u'@' && j > i + 1) {
        f(Match{i, j + 1});
        i = j;
      }
    }
  }

 private:
  // While no value holds an "@", the "@" signs of the text are those of the message that no
  // replacement took, so an occurrence of a span's text is a pair of such signs, next to each
  // other among them, with that text between. A pair keeps the message's text between its
  // signs until a replacement between them joins two pairs into one.
  static constexpr std::int32_t NONE = -1;
  struct Replacement {
    std::int32_t last;  // the sign that ends it
    std::u16string value;
  };

  [[nodiscard]] std::size_t PairLength(std::int32_t sign) const;
  [[nodiscard]] std::u16string PairText(std::int32_t sign) const;
  void ReplacePair(std::int32_t sign, const std::u16string& value);
  std::size_t ReplacePlain(std::size_t k, const std::u16string& value);

  std::u16string message_;
  std::vector<Match> matches_;
  std::vector<std::size_t> signs_;  // positions of the "@" signs in the message
  std::vector<std::uint8_t> alive_;
  std::vector<std::int32_t> next_;
  std::vector<std::int32_t> previous_;
  // Signs whose pair with the next living sign was joined: its text's length.
  std::vector<std::size_t> joinedLength_;
  // The message's own pairs by their text, and the joined ones by their length.
  std::unordered_map<std::u16string_view, std::vector<std::int32_t>> pairsByText_;
  std::unordered_map<std::size_t, std::vector<std::int32_t>> joinedByLength_;
  // The outermost replacements, by the sign that begins them.
  std::map<std::int32_t, Replacement> replacements_;
  std::size_t length_;
  // A value held an "@": from then on, the text itself and a plain search per span.
  bool plain_ = false;
  std::u16string text_;
};

}  // namespace Runeweave
