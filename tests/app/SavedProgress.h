// The player's progress in a data folder's save, as the built game wrote it: read, and changed
// in place to stand for a player who got further than the test's own runs.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "app/GameRun.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/core/StringCipher.h"
#include "persistence/SaveFiles.h"

namespace gamerun {

// The encrypted progress record in a save file's text and where it starts (npos: none).
inline std::pair<std::string, size_t> ProgressSpan(const std::string& file) {
  const std::string key = "progress_data:";
  const size_t at = file.find(key);
  if (at == std::string::npos) return {file, std::string::npos};
  const size_t begin = at + key.size();
  return {file.substr(begin, file.find_first_of(",}\n", begin) - begin), begin};
}

// The decrypted progress of the primary save's latest record, the one the game loads.
inline std::u16string Progress(const fs::path& data) {
  const std::u16string text = engine::Utf8ToUtf16(ReadFile(data / "primary_save.txt"));
  const int32_t last = glyphrun::SlimJson::ParseInt(text, u"save_file_last_id", -1);
  const std::u16string record =
      glyphrun::SlimJson::Parse(text, u"save_file_" + engine::Utf8ToUtf16(std::to_string(last)), u"");
  return glyphrun::StringCipher::Decrypt(glyphrun::SlimJson::Parse(record, u"progress_data", u""),
                                         glyphrun::SaveFiles::Passphrase());
}

// The progress handed to `edit`, then written back into both save files; false, and nothing
// written, when the save has no progress or `edit` finds nothing to change.
inline bool EditProgress(const fs::path& data, const std::function<bool(std::u16string&)>& edit) {
  using glyphrun::SaveFiles;
  using glyphrun::StringCipher;
  std::string file = ReadFile(data / "primary_save.txt");
  const auto [cipher, begin] = ProgressSpan(file);
  if (begin == std::string::npos) return false;
  std::u16string progress = StringCipher::Decrypt(engine::Utf8ToUtf16(cipher), SaveFiles::Passphrase());
  if (!edit(progress)) return false;
  file.replace(begin, cipher.size(),
               engine::Utf16ToUtf8(StringCipher::Encrypt(progress, SaveFiles::Passphrase())));
  std::ofstream(data / "primary_save.txt", std::ios::binary) << file;
  std::ofstream(data / "backup.txt", std::ios::binary) << file;
  return true;
}

}  // namespace gamerun

namespace gamerun {

// The value of the top-level "events" section replaced.
inline bool ReplaceEvents(std::u16string& progress, std::u16string_view value) {
  const size_t at = progress.find(u"events:{");
  if (at == std::u16string::npos) return false;
  size_t stop = at + 7;
  int depth = 0;
  do {
    if (progress[stop] == u'{') ++depth;
    if (progress[stop] == u'}') --depth;
    ++stop;
  } while (depth > 0 && stop < progress.size());
  progress.replace(at + 7, stop - at - 7, value);
  return true;
}

// The save's inventory holding the quest stone, as found, with the board not yet unlocked.
inline bool FindQuestStone(const fs::path& data) {
  return EditProgress(data, [](std::u16string& progress) {
    const std::u16string items = u"itms:[";
    const size_t at = progress.find(items);
    if (at == std::u16string::npos) return false;
    progress.insert(at + items.size(), u"{id:quest_stone},");
    return true;
  });
}

// The save's inventory holding the quest stone, and the board past its unlock with "quest_1"
// (the player's own copy of its program, when there is one) on it, so the board's quests run
// from the next run's first location on.
inline bool HoldQuestStone(const fs::path& data) {
  if (!FindQuestStone(data)) return false;
  return EditProgress(data, [](std::u16string& progress) {
    const std::u16string board =
        u"{ftueStep:CompleteFirstBasicQuest,active:[{customQuestId:quest_1,instanceId:0,started:True}],"
        u"counter:1}";
    const std::u16string key = u"custom_quests:";
    const size_t k = progress.find(key);
    if (k == std::u16string::npos) return false;
    size_t end = k + key.size();
    int depth = 0;
    do {
      if (progress[end] == u'{') ++depth;
      if (progress[end] == u'}') --depth;
      ++end;
    } while (depth > 0 && end < progress.size());
    progress.replace(k + key.size(), end - k - key.size(), board);
    return true;
  });
}

// The slot's record says it holds the quest stone, as the next save would write it: a slot that
// can see events.
inline bool MarkSlotSeesEvents(const fs::path& data) {
  for (const char* name : {"primary_save.txt", "backup.txt"}) {
    std::string file = ReadFile(data / name);
    const size_t at = file.find("hqs:False");
    if (at == std::string::npos) return false;
    file.replace(at, 9, "hqs:True");
    std::ofstream(data / name, std::ios::binary) << file;
  }
  return true;
}

// A new player's first run, the plateau completed at a seed that wins it; the game saves from
// then on.
// The value of a top-level section replaced by `value`; false when the key is missing.
inline bool ReplaceSection(std::u16string& progress, std::u16string_view key, std::u16string_view value) {
  const std::u16string k = std::u16string(key) + u":";
  const size_t at = progress.find(k);
  if (at == std::u16string::npos) return false;
  size_t end = at + k.size();
  while (end < progress.size() && (progress[end] == u' ' || progress[end] == u'\t')) ++end;
  if (end >= progress.size() || progress[end] != u'{') return false;
  int depth = 0;
  size_t stop = end;
  do {
    if (progress[stop] == u'{') ++depth;
    if (progress[stop] == u'}') --depth;
    ++stop;
  } while (depth > 0 && stop < progress.size());
  progress.replace(at + k.size(), stop - at - k.size(), value);
  return true;
}

inline bool PlayFirstRun(const fs::path& data) {
  fs::create_directories(data);
  return Shell(Quote(GameBinary()) + " --headless --quest rocky_plateau --seed 3 --frames 36000 --data-dir " +
               Quote(data) + " >/dev/null 2>&1") == 0;
}

// The first run's save holding the quest stone as above: for runs that would otherwise start
// from an empty data folder.
inline bool NewSaveHoldingQuestStone(const fs::path& data) {
  return PlayFirstRun(data) && HoldQuestStone(data);
}

}  // namespace gamerun
