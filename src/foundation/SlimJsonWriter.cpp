// The record text writer: a stack of open records, a pool of reused builders, and the
// quoting and indentation rules that saves and shipped data are written with.
#include <stdexcept>

#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/HtmlColor.h"

namespace glyphrun {

namespace {

// Builds record text in per-thread state. BeginSerialization puts a builder on a stack, the
// AddProperty overloads and array calls append to the top one, and EndSerialization closes it and
// returns its text, so an inner record can be built while an outer one stays open. Commas are
// mostly decided by looking back at the last character written. Line breaks and tabs appear only
// while identationEnabled is set, but the depth is counted either way.
constexpr size_t BUILDER_CAPACITY = 1024;

struct WriterState {
  std::vector<std::u16string> serializationStack;
  // Emptied builders, kept so that later records reuse their buffers.
  std::vector<std::u16string> stringBuilderPool;
  // Entry n holds n tabs. IncreaseIdentation adds entries as needed, so identationIndex stays a
  // valid index.
  std::vector<std::u16string> identationList{u""};
  size_t identationIndex = 0;
};

WriterState& State() {
  static thread_local WriterState state;
  return state;
}

// Covers the newline and tabs that AppendIdentation writes, plus the space.
bool IsTrailingWhite(char16_t c) {
  return c == u'\t' || c == u'\n' || c == u' ';
}

constexpr char16_t DICT_SPECIAL_CHARS[] = {u'\\', u',', u':', u'{', u'}', u'\n', u'[', u']'};

}  // namespace

SlimJson::WriterCheckpoint::WriterCheckpoint()
    : openRecords_(State().serializationStack.size()),
      identationIndex_(State().identationIndex),
      identationEnabled_(identationEnabled) {}

// Drops the records opened since the constructor ran, without returning their text, for instance
// when an exception leaves them unfinished. With one record open then and three now, two are
// popped; text added meanwhile to the older one stays.
SlimJson::WriterCheckpoint::~WriterCheckpoint() {
  WriterState& s = State();
  while (s.serializationStack.size() > openRecords_) {
    std::u16string builder = std::move(s.serializationStack.back());
    s.serializationStack.pop_back();
    builder.clear();
    s.stringBuilderPool.push_back(std::move(builder));
  }
  s.identationIndex = identationIndex_;
  identationEnabled = identationEnabled_;
}

void SlimJson::BeginSerialization() {
  WriterState& s = State();
  std::u16string builder;
  if (!s.stringBuilderPool.empty()) {
    builder = std::move(s.stringBuilderPool.back());
    s.stringBuilderPool.pop_back();
  } else {
    builder.reserve(BUILDER_CAPACITY);
  }
  // Pooled builders were cleared on return, so the brace is the first character, and the separator
  // methods see it and add no comma.
  builder.push_back(u'{');
  s.serializationStack.push_back(std::move(builder));
}

std::u16string SlimJson::EndSerialization() {
  WriterState& s = State();
  if (s.serializationStack.empty())
    throw std::logic_error("SlimJson.EndSerialization without an open record");
  std::u16string builder = std::move(s.serializationStack.back());
  s.serializationStack.pop_back();
  builder.push_back(u'}');
  // A copy, not a move: moving would give the buffer away and leave the pool nothing to reuse.
  std::u16string text = builder;
  builder.clear();
  s.stringBuilderPool.push_back(std::move(builder));
  return text;
}

// The reference points into the stack's vector, so it must be fetched again after a record is
// opened or closed.
std::u16string& SlimJson::Top() {
  WriterState& s = State();
  if (s.serializationStack.empty()) throw std::logic_error("SlimJson property added without an open record");
  return s.serializationStack.back();
}

void SlimJson::AppendIdentation(std::u16string& top) {
  if (!identationEnabled) return;
  top.push_back(u'\n');
  top += State().identationList[State().identationIndex];
}

std::u16string SlimJson::GetLineBreakAndIdentation() {
  if (!identationEnabled) return {};
  return u"\n" + State().identationList[State().identationIndex];
}

void SlimJson::IncreaseIdentation() {
  WriterState& s = State();
  ++s.identationIndex;
  // The index grows by one per call, so one new entry is enough: going from depth 1 to 2 with two
  // entries adds the two-tab text.
  if (s.identationIndex >= s.identationList.size())
    s.identationList.push_back(s.identationList.back() + u"\t");
}

void SlimJson::DecreaseIdentation() {
  WriterState& s = State();
  // The index is unsigned, so an unmatched call has to stop at 0 rather than wrap.
  if (s.identationIndex > 0) --s.identationIndex;
}

// Just after an opening bracket no comma is due: "{" stays as it is, while "{a:1" becomes "{a:1,".
void SlimJson::AppendSeparator() {
  std::u16string& top = Top();
  if (!top.empty() && top.back() != u'[' && top.back() != u'{') {
    top.push_back(u',');
    AppendIdentation(top);
  }
}

// Needed because a map property breaks the line right after its brace. For "{a:{" followed by a
// newline, AppendSeparator would see the newline and add a comma; this scan goes back to the brace
// and adds none.
void SlimJson::AppendSeparatorPastWhiteSpace() {
  std::u16string& top = Top();
  size_t end = top.size();
  while (end > 0 && IsTrailingWhite(top[end - 1])) --end;
  if (end > 0 && top[end - 1] != u'[' && top[end - 1] != u'{') {
    top.push_back(u',');
    AppendIdentation(top);
  }
}

// Empty text and text with a space at either end are quoted. Otherwise "a b" goes out bare, "a,b"
// is quoted for its comma, and "{a:1,b:2}" goes out bare as a nested record unless force is set.
void SlimJson::AppendWithQuotesIfNeeded(std::u16string& sb, std::u16string_view str, bool force) {
  // AppendMapEntries sets force for text elements, so the text "[1]" is quoted while a nested list
  // that prints as [1] is not.
  bool bare = !str.empty() && str.front() != u' ' && str.back() != u' ' &&
              !(force && (str.front() == u'[' || str.front() == u'{'));
  if (bare) {
    bool simple = str.find(u',') == std::u16string_view::npos;
    // Starts at 1 because the first character is judged on its own.
    for (size_t i = 1; simple && i < str.size(); ++i) {
      if (str[i] == u'{' || str[i] == u'[' || str[i] == u'\n') simple = false;
    }
    bare = str.front() == u'{' || (str.front() == u'[' && str.back() == u']') || simple;
  }
  if (bare) {
    sb += str;
  } else {
    sb.push_back(u'"');
    sb += str;
    sb.push_back(u'"');
  }
}

void SlimJson::AddProperty(std::u16string_view key, std::u16string_view property) {
  AppendSeparator();
  std::u16string& top = Top();
  top += key;
  top.push_back(u':');
  AppendWithQuotesIfNeeded(top, property, false);
}

void SlimJson::AddNullText(std::u16string_view key) {
  Utils::Log(u"String property is null for key " + std::u16string(key) + u". Converting to empty string.");
  AddProperty(key, std::u16string_view());
}

// Writes a finished "[]", so no EndArray may follow.
void SlimJson::AddNullArray(std::u16string_view key) {
  Utils::Log(u"Array property is null for key " + std::u16string(key) + u". Converting to an empty array.");
  BeginArray(key, true);
}

// Without this overload a literal would pick the bool one, since pointer to bool is a standard
// conversion and outranks the one to string_view. Null is caught here because a string_view must
// not be built from it.
void SlimJson::AddProperty(std::u16string_view key, const char16_t* property) {
  if (!property) {
    AddNullText(key);
  } else {
    AddProperty(key, std::u16string_view(property));
  }
}

void SlimJson::AddProperty(std::u16string_view key, int32_t property) {
  AppendSeparator();
  std::u16string& top = Top();
  top += key;
  top.push_back(u':');
  top += ToText(property);
}

void SlimJson::AddProperty(std::u16string_view key, int64_t property) {
  AppendSeparator();
  std::u16string& top = Top();
  top += key;
  top.push_back(u':');
  top += ToText(property);
}

void SlimJson::AddProperty(std::u16string_view key, bool property) {
  AppendSeparator();
  std::u16string& top = Top();
  top += key;
  top += property ? u":True" : u":False";
}

void SlimJson::AddProperty(std::u16string_view key, float property) {
  AppendSeparator();
  std::u16string& top = Top();
  top += key;
  top.push_back(u':');
  top += ToRoundTripText(property);
}

// Month comes first, padded with zeros: 5 March 2024, 07:08:09 gives 03/05/2024 07:08:09. Colons
// and an inner space do not call for quotes, so it goes out bare.
void SlimJson::AddProperty(std::u16string_view key, const engine::DateTime& property) {
  AddProperty(key, std::u16string_view(Format(u"{0:00}/{1:00}/{2:0000} {3:00}:{4:00}:{5:00}",
                                              property.Month(), property.Day(), property.Year(),
                                              property.Hour(), property.Minute(), property.Second())));
}

void SlimJson::AddProperty(std::u16string_view key, const engine::Color& property) {
  AddProperty(key, std::u16string_view(HtmlColor::ToHtmlRgb(property)));
}

// When empty is true the array is already closed and the depth unchanged, so EndArray must be
// skipped. Otherwise EndArray has to follow to restore the depth.
void SlimJson::BeginArray(std::u16string_view key, bool empty) {
  AppendSeparatorPastWhiteSpace();
  std::u16string& top = Top();
  top += key;
  if (empty) {
    top += u":[]";
    return;
  }
  top += u":[";
  IncreaseIdentation();
}

// The caller must pass isFirst correctly, as the text already written is not looked at here.
void SlimJson::AppendArrayElement(std::u16string_view text, bool isFirst, bool force) {
  std::u16string& top = Top();
  if (!isFirst) top.push_back(u',');
  AppendIdentation(top);
  AppendWithQuotesIfNeeded(top, text, force);
}

void SlimJson::EndArray() {
  // Lowered before the line break, so the closing bracket lines up with the key and not with the
  // elements.
  DecreaseIdentation();
  std::u16string& top = Top();
  AppendIdentation(top);
  top.push_back(u']');
}

// Each row gets its own line and its cells share it. Without indentation, the rows {a, b} and
// {"c,d"} give key:[[a,b],["c,d"]].
void SlimJson::AddProperty(std::u16string_view key,
                           const std::vector<std::vector<std::u16string>>& property) {
  AppendSeparator();
  std::u16string& top = Top();
  top += key;
  if (property.empty()) {
    top += u":[]";
    return;
  }
  top += u":[";
  IncreaseIdentation();
  for (size_t row = 0; row < property.size(); ++row) {
    if (row > 0) top.push_back(u',');
    AppendIdentation(top);
    top.push_back(u'[');
    for (size_t i = 0; i < property[row].size(); ++i) {
      if (i > 0) top.push_back(u',');
      AppendWithQuotesIfNeeded(top, property[row][i], false);
    }
    top.push_back(u']');
  }
  EndArray();
}

// The depth is not raised, so entries and closing brace sit at the key's own level.
void SlimJson::AddProperty(std::u16string_view key, const SlimMap& property) {
  AppendSeparatorPastWhiteSpace();
  std::u16string& top = Top();
  top += key;
  top += u":{";
  AppendIdentation(top);
  AppendMapEntries(property);
  std::u16string& after = Top();
  AppendIdentation(after);
  after.push_back(u'}');
}

// Expects the opening brace to be written already. Nested maps and lists find their comma by
// looking back, scalars by their index: a=1, b=[2] gives a:1,b:[2] without indentation.
void SlimJson::AppendMapEntries(const SlimMap& map) {
  const auto& entries = map.Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const SlimEntry& entry = entries[i];
    // A script array is written as the list of its elements.
    const SlimValue plain = entry.value.IsScriptArray() ? entry.value.Plain() : SlimValue();
    const SlimValue& value = entry.value.IsScriptArray() ? plain : entry.value;
    if (value.IsMap()) {
      AddProperty(entry.key, value.AsMap());
    } else if (value.IsList()) {
      const SlimList& list = value.AsList();
      BeginArray(entry.key, list.empty());
      // BeginArray has closed the empty array already.
      if (list.empty()) continue;
      for (size_t k = 0; k < list.size(); ++k) {
        AppendArrayElement(list[k].ToString(), k == 0, list[k].IsText());
      }
      EndArray();
    } else {
      std::u16string& top = Top();
      if (i > 0) top.push_back(u',');
      AppendIdentation(top);
      top += entry.key;
      top.push_back(u':');
      // Scalars here are escaped instead of quoted: the text x,y is written as x\,y.
      for (char16_t c : value.ToString()) {
        for (char16_t special : DICT_SPECIAL_CHARS) {
          if (c == special) {
            top.push_back(u'\\');
            break;
          }
        }
        top.push_back(c);
      }
    }
  }
}

// Drops the characters instead of escaping them: "a:[b]" becomes "ab".
std::u16string SlimJson::SanitizeOutsideText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'"' || c == u':' || c == u'{' || c == u'}' || c == u'[' || c == u']') continue;
    out.push_back(c);
  }
  return out;
}

}  // namespace glyphrun
