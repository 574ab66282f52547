// The library's text handlers: positions and lengths in UTF-16 units, ordinal comparisons,
// invariant case, the game's line breaking and its one composite formatter.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "script/InvariantCase.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/expose/ScriptArgs.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveArray.h"

namespace glyphrun {

using Runeweave::MakeRef;
using Runeweave::RuneweaveArray;
using namespace ScriptArgs;

namespace {

using Value = Runeweave::Value;

// Copies the texts into a new script array in the same order. String_BreakLines and String_Split
// both return their results through it, so an empty vector reaches the script as an empty array,
// not as null.
Value NewArray(const std::vector<std::u16string>& texts) {
  auto array = MakeRef<RuneweaveArray>(texts.size());
  for (const std::u16string& t : texts) array->Add(Value(t));
  return Value(array);
}

// Turns a script value into an argument for FormatWith. Numbers, bools and strings keep their own
// type, so the formatter can treat them by kind. Null becomes an empty text, and whatever is left
// goes in as its TextOf text.
FormatArg ArgOf(const Value& v) {
  if (v.IsInt()) return FormatArg(v.AsInt());
  if (v.IsFloat()) return FormatArg(v.AsFloat());
  if (v.IsBool()) return FormatArg(v.AsBool());
  if (v.IsString()) return FormatArg(v.AsString());
  if (Runeweave::Types::DataTypes::IsNull(v)) return FormatArg(u"");
  return FormatArg(Runeweave::Types::DataTypes::TextOf(v));
}

// Swaps one UTF-16 unit for another in place, so the length of the text and the positions in it
// don't change.
void ReplaceAll(std::u16string& text, char16_t from, char16_t to) {
  std::replace(text.begin(), text.end(), from, to);
}

}  // namespace

Runeweave::Value RuneweaveGlobals::IndexOf(Args& args, Ctx& /*ctx*/) {
  const bool three = args.size() == 3;
  // The lines below read the arguments without checking them again, so this test has to cover each
  // one, and Fail must not return.
  if ((args.size() != 2 && !three) || !IsString(args, 0) || !IsString(args, 1) ||
      (three && !IsInt(args, 2))) {
    Fail(u"Invalid parameters for IndexOf function");
  }
  const std::u16string& text = args[0].AsString();
  const int32_t start = three ? args[2].AsInt() : 0;
  // A start equal to the length is allowed: the search then finds nothing and gives -1, except for
  // an empty search text, which is found at that very position.
  if (start < 0 || static_cast<size_t>(start) > text.size())
    throw engine::ArgumentOutOfRangeError("startIndex");
  // The result counts from the beginning of the text, not from start: "banana" searched for "an"
  // from 2 gives 3.
  const size_t at = text.find(args[1].AsString(), static_cast<size_t>(start));
  return Value(at == std::u16string::npos ? -1 : static_cast<int32_t>(at));
}

Runeweave::Value RuneweaveGlobals::Length(Args& args, Ctx& /*ctx*/) {
  if (args.size() != 1 || !IsString(args, 0)) Fail(u"Invalid parameters for Length function");
  // Counts UTF-16 units, so a character stored as a surrogate pair, such as most emoji, counts as
  // 2.
  return Value(static_cast<int32_t>(args[0].AsString().size()));
}

// Case-sensitive, unlike the language's `=` on texts.
Runeweave::Value RuneweaveGlobals::Equals(Args& args, Ctx& /*ctx*/) {
  if (args.size() != 2 || !IsString(args, 0) || !IsString(args, 1))
    Fail(u"Invalid parameters for Equals function");
  // Compares unit by unit without normalizing: an accented letter stored as one unit differs from
  // the same letter stored as base plus combining mark.
  return Value(args[0].AsString() == args[1].AsString());
}

Runeweave::Value RuneweaveGlobals::SubString(Args& args, Ctx& /*ctx*/) {
  const bool three = args.size() == 3;
  if ((args.size() != 2 && !three) || !IsString(args, 0) || !IsInt(args, 1) || (three && !IsInt(args, 2))) {
    Fail(u"Invalid parameters for Sub function");
  }
  const std::u16string& text = args[0].AsString();
  // The positions are held in 64 bits so that start + length below can't overflow when a script
  // passes two large ints.
  const int64_t size = static_cast<int64_t>(text.size());
  const int64_t start = args[1].AsInt();
  // Start may equal the size, which gives an empty text; one past that is an error.
  if (start < 0 || start > size) throw engine::ArgumentOutOfRangeError("startIndex");
  if (!three) return Value(text.substr(static_cast<size_t>(start)));
  const int64_t length = args[2].AsInt();
  // A length that runs past the end is an error, not cut short as substr alone would do: "hello"
  // with start 3 and length 3 throws, with length 2 it gives "lo".
  if (length < 0 || start + length > size) throw engine::ArgumentOutOfRangeError("length");
  return Value(text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

Runeweave::Value RuneweaveGlobals::String_Capitalize(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"Invalid parameters string.Capitalize(string)");
  const std::u16string& text = args[0].AsString();
  // Needed before the next line, because substr(1) throws on an empty text.
  if (text.empty()) return args[0];
  // Only the first UTF-16 unit is raised; the rest keeps its case, so "hELLO" becomes "HELLO" and
  // "iron Sword" becomes "Iron Sword".
  return Value(Runeweave::ToUpperInvariant(std::u16string_view(text).substr(0, 1)) + text.substr(1));
}

Runeweave::Value RuneweaveGlobals::String_Format(Args& args, Ctx& /*ctx*/) {
  // Unlike its neighbours, a first argument that isn't a string gives an empty text here instead
  // of an error.
  if (!IsString(args, 0)) return Value(u"");
  std::u16string format = args[0].AsString();
  // A format that starts with "tid_" is a text key and is looked up first, so the brace
  // replacement below also reaches the translated text.
  if (format.starts_with(u"tid_")) format = Te::xt(format);
  // With no values the text goes back before any brace is touched, so braces in it stay as
  // written.
  if (args.size() == 1) return Value(format);
  // Full-width braces, as typed in East Asian texts, count as placeholders too. Only the format is
  // changed; the values keep theirs.
  ReplaceAll(format, u'\uFF5B', u'{');
  ReplaceAll(format, u'\uFF5D', u'}');
  std::vector<FormatArg> values;
  values.reserve(args.size() - 1);
  // Values start at argument 1, so the script's second argument is value 0 for the formatter.
  for (size_t i = 1; i < args.size(); ++i) values.push_back(ArgOf(args[i]));
  return Value(FormatWith(format, values));
}

Runeweave::Value RuneweaveGlobals::String_ToLower(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"Invalid parameters string.ToLower(string)");
  return Value(Runeweave::ToLowerInvariant(args[0].AsString()));
}

Runeweave::Value RuneweaveGlobals::String_ToUpper(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"Invalid parameters string.ToUpper(string)");
  return Value(Runeweave::ToUpperInvariant(args[0].AsString()));
}

Runeweave::Value RuneweaveGlobals::String_BreakLines(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0) || !IsInt(args, 1)) Fail(u"Invalid parameters string.Break(string, int)");
  // The second argument is the line width handed to the same breaking routine that lays out a new
  // game's instructions.
  return NewArray(Utils::BreakIntoLines(args[0].AsString(), args[1].AsInt()));
}

// Separators, a count and a flag in any order; the first bool (whatever its value) drops the
// empty pieces and ends the scan.
Runeweave::Value RuneweaveGlobals::String_Split(Args& args, Ctx& /*ctx*/) {
  if (!IsString(args, 0)) Fail(u"Invalid parameters string.Split(string, \u2026)");
  std::vector<std::u16string> separators;
  int32_t count = 0;
  bool dropEmpty = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const Value& a = args[i];
    if (a.IsString()) {
      separators.push_back(a.AsString());
    } else if (a.IsInt()) {
      // The first positive count wins; zero or negative ones leave the number of pieces unlimited
      // and can still be replaced by a later int.
      if (count <= 0) count = a.AsInt();
    } else if (a.IsBool()) {
      dropEmpty = true;
      break;
    }
  }
  // Without a separator the text is split at single spaces.
  if (separators.empty()) separators.emplace_back(u" ");
  const std::u16string& text = args[0].AsString();
  std::vector<std::u16string> pieces;
  // Every piece passes through here, so a dropped empty piece also doesn't use up the count.
  auto add = [&](std::u16string piece) {
    if (!dropEmpty || !piece.empty()) pieces.push_back(std::move(piece));
  };
  size_t begin = 0;
  size_t at = 0;
  // Stops one piece short of the count, because the rest of the text becomes the last piece: "a b
  // c" with count 2 gives "a" and "b c".
  while (at < text.size() && (count < 1 || static_cast<int64_t>(pieces.size()) + 1 < count)) {
    size_t matched = 0;
    for (const std::u16string& separator : separators) {
      // Separators are tried in argument order and the first match wins, even if a later one is
      // longer. An empty one would match everywhere with length 0 and hide those after it, so it
      // is skipped.
      if (!separator.empty() && text.compare(at, separator.size(), separator) == 0) {
        matched = separator.size();
        break;
      }
    }
    if (matched == 0) {
      ++at;
      continue;
    }
    add(text.substr(begin, at - begin));
    at += matched;
    begin = at;
  }
  // The tail is added even when empty, so "a," split at "," gives "a" and "", or just "a" when
  // empty pieces are dropped.
  add(text.substr(begin));
  return NewArray(pieces);
}

Runeweave::Value RuneweaveGlobals::String_Join(Args& args, Ctx& /*ctx*/) {
  if (args.size() < 2 || !IsString(args, 0) || !args[1].IsObject() || !args[1].AsObject()->IsArray()) {
    Fail(u"Invalid parameters string.Join(string, [], \u2026)");
  }
  const std::vector<Value>& items = *args[1].AsObject()->Elements();
  // The whole array is checked, including items outside the range asked for, before anything is
  // joined.
  for (const Value& item : items) {
    if (!item.IsString() && !Runeweave::Types::DataTypes::IsNull(item))
      Fail(u"string.Join() can only join an array of strings");
  }
  const int64_t length = static_cast<int64_t>(items.size());
  int64_t start = 0;
  int64_t count = length;
  if (IsInt(args, 2)) {
    // A start outside the array is moved to its nearest item: with 4 items, -2 becomes 0 and 9
    // becomes 3.
    start = std::max<int64_t>(0, std::min<int64_t>(args[2].AsInt(), length - 1));
    count = IsInt(args, 3) ? args[3].AsInt() : length;
    // The count is kept between 1 and what is left: with 4 items, start 2 and count 5 it becomes
    // 2, and a count of 0 still joins one item.
    count = count < 1 ? 1 : std::min(count, length - start);
  }
  if (start + count > length) throw engine::ArgumentOutOfRangeError("count");
  std::u16string joined;
  for (int64_t i = start; i < start + count; ++i) {
    if (i > start) joined += args[0].AsString();
    const Value& item = items[static_cast<size_t>(i)];
    // A null item adds no text but keeps its separator: "a", null, "b" joined with "," gives
    // "a,,b".
    if (item.IsString()) joined += item.AsString();
  }
  return Value(joined);
}

}  // namespace glyphrun
