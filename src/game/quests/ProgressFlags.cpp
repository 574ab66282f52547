// The progress flags: a cache in first-seen order (which the save text keeps) beside the list
// of set flags in the order they became true (which the game reads).
#include "game/quests/ProgressFlags.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "events/EventController.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"

namespace glyphrun {

namespace {

// Answers and changes named flags through one function-local state that the static methods share.
// Reads and writes go through Entry, so even asking for a flag gives it a place in the cache.
// SetFlag and Parse then keep flagsList in step: it holds a name exactly when the cached value is
// true. Parse rebuilds everything from the saved text, so after a load both orders follow that
// text.
struct FlagState {
  std::vector<std::pair<std::u16string, bool>> cache;  // first-seen order
  std::unordered_map<std::u16string, size_t> index;    // name -> position in cache
  std::vector<std::u16string> flagsList;
};

FlagState& State() {
  static FlagState state;
  return state;
}

// The cache entry of a name, entered as false when new.
bool& Entry(std::u16string_view flag) {
  FlagState& s = State();
  std::u16string name(flag);
  auto it = s.index.find(name);
  if (it == s.index.end()) {
    s.cache.emplace_back(name, false);
    it = s.index.emplace(std::move(name), s.cache.size() - 1).first;
  }
  // The reference points into a vector, so it holds only until a new name makes the cache grow;
  // callers use it at once.
  return s.cache[it->second].second;
}

}  // namespace

bool ProgressFlags::GetFlag(std::u16string_view flag) {
  return Entry(flag);
}

void ProgressFlags::SetFlag(std::u16string_view flag, bool value) {
  if (flag.find(u',') != std::u16string_view::npos) {
    Utils::LogError(u"ProgressFlags::SetFlag() Invalid parameter " + std::u16string(flag) +
                    u" cannot contain commas.");
    return;
  }
  Entry(flag) = value;
  std::vector<std::u16string>& list = State().flagsList;
  const auto it = std::find(list.begin(), list.end(), flag);
  if (value && it == list.end()) {
    list.emplace_back(flag);
  } else if (!value && it != list.end()) {
    list.erase(it);
  }
}

int32_t ProgressFlags::GetFlagCount() {
  return static_cast<int32_t>(State().flagsList.size());
}

const std::vector<std::u16string>& ProgressFlags::Flags() {
  return State().flagsList;
}

bool ProgressFlags::EvaluateRequiredAndBlockedBy(std::u16string_view requiresFlag,
                                                 std::u16string_view blockedByFlag) {
  bool required = requiresFlag.empty() || GetFlag(requiresFlag);
  if (!required) {
    const EventController* events = EventController::instance();
    required = events != nullptr && events->IsEventActiveAndStarted(requiresFlag);
  }
  // Tested even when the requirement has failed, so a named block gets its cache place whatever
  // the outcome.
  const bool unblocked = blockedByFlag.empty() || !GetFlag(blockedByFlag);
  return required && unblocked;
}

void ProgressFlags::ClearProgress() {
  State() = FlagState();
}

std::u16string ProgressFlags::Serialize() {
  std::vector<std::u16string> set;
  // After GetFlag(b), SetFlag(a, true) and SetFlag(b, true) the list reads a, b but the text reads
  // b, a, since b was seen first.
  for (const auto& [name, value] : State().cache) {
    if (value) set.push_back(name);
  }
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"flags", set);
  return SlimJson::EndSerialization();
}

void ProgressFlags::Parse(std::u16string_view sjson) {
  // Cleared before reading, so a text that fails to parse leaves no flags instead of the earlier
  // ones.
  ClearProgress();
  std::optional<std::vector<std::u16string>> names;
  try {
    names = SlimJson::ParseArray(sjson, u"flags");
  } catch (const FormatError& e) {
    Utils::LogError(std::string("Progress flags could not be read, none are set: ") + e.what());
  }
  if (!names) return;
  for (const std::u16string& name : *names) {
    if (name.find(u',') != std::u16string::npos) continue;  // cannot come from our writer
    // A repeated name is already true here and is skipped, which keeps flagsList free of
    // duplicates.
    if (!Entry(name)) {
      Entry(name) = true;
      State().flagsList.push_back(name);
    }
  }
}

}  // namespace glyphrun
