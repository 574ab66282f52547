// Loading balance files and handing out their tables. Two files for one item id: the second is
// reported and skipped. A file that does not read is reported by name; the others still load.
#include "actors/DataHeavyStat.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"

namespace glyphrun {

float DataHeavyStat::Compute(int32_t itemDisplayLevel) const {
  // An empty table has to leave here: last would be -1, and std::clamp needs its lower bound to be
  // no greater than its upper one.
  if (!data || data->empty()) {
    Utils::LogError(u"Error calculating data heavy stat for: " + itemId + u", " + statId);
    return 0;
  }
  const int32_t last = static_cast<int32_t>(data->size()) - 1;
  // With five entries, level 0 reads index 0, level 3 index 2 and level 9 index 4.
  const int32_t index = std::clamp(itemDisplayLevel - 1, 0, last);
  return (*data)[static_cast<size_t>(index)];
}

void DataHeavyStatController::ReadFields(const engine::TemplateFields& fields) {
  // Clearing first makes a second read replace the list instead of adding to it.
  balanceFiles.clear();
  for (const std::u16string& path : fields.Array("balanceFiles")) balanceFiles.push_back(engine::Utf16ToUtf8(path));
}

void DataHeavyStatController::Awake() {
  for (const std::string& path : balanceFiles) {
    const auto text = engine::Assets::LoadText(path);
    if (!text) {
      Utils::LogError("Data-heavy stats: could not read balance file " + path);
      continue;
    }
    (void)LoadFile(engine::Utf8ToUtf16(*text), path);
  }
}

bool DataHeavyStatController::LoadFile(std::u16string_view text, std::string_view name) {
  std::u16string id;
  std::optional<std::vector<std::u16string>> redirects;
  // All parsing comes before the maps are touched, so an exception from one of these calls leaves
  // no trace of the file. The parsed object itself is discarded; the tables are read from the text
  // later.
  try {
    (void)SlimJson::ParseObject(text);
    id = SlimJson::Parse(text, u"id", u"");
    redirects = SlimJson::ParseArray(text, u"idRedirects");
  } catch (const std::exception& e) {
    Utils::LogError("Data-heavy stats: balance file " + std::string(name) + " does not read: " + e.what());
    return false;
  }
  if (id.empty()) {
    Utils::LogError("Data-heavy stats: balance file " + std::string(name) + " has no id");
    return false;
  }
  // The first file for an id wins, and the later one is refused whole, its redirects included.
  if (filesByItem_.contains(id)) {
    Utils::LogError("Data-heavy stats: balance file " + std::string(name) + " repeats the item id " +
                    engine::Utf16ToUtf8(id) + "; it is skipped");
    return false;
  }
  // The text is copied because the caller's view may not last, and GetStat parses single stats out
  // of it on demand.
  filesByItem_.emplace(id, std::u16string(text));
  statsPerItem_.emplace(id, std::map<std::u16string, std::shared_ptr<DataHeavyStat>, std::less<>>{});
  if (redirects) {
    for (const std::u16string& other : *redirects) {
      if (idRedirects_.contains(other))
        Utils::LogError(u"Item id appears twice in redirect data (data-heavy files): " + other);
      // Unlike a repeated item id, a repeated redirect is reported and still taken, so the last
      // file loaded decides where it leads.
      idRedirects_[other] = id;
    }
  }
  return true;
}

const DataHeavyStat* DataHeavyStatController::GetStat(std::u16string_view itemId, std::u16string_view statId) {
  std::u16string id(itemId);
  // An item's own file goes before a redirect, and a redirect is followed one step only: if a
  // leads to b and b has no file, the result is null even when b is redirected too.
  if (!filesByItem_.contains(id)) {
    if (auto redirect = idRedirects_.find(id); redirect != idRedirects_.end()) id = redirect->second;
  }
  auto file = filesByItem_.find(id);
  // The editor reports a missing file; a build says nothing.
  if (file == filesByItem_.end()) return nullptr;
  // Tables are cached under the resolved id, so an item that is redirected shares them with the
  // item it leads to.
  auto& stats = statsPerItem_[id];
  if (auto made = stats.find(statId); made != stats.end()) return made->second.get();
  auto stat = std::make_shared<DataHeavyStat>();
  stat->itemId = id;
  stat->statId = std::u16string(statId);
  try {
    if (auto values = SlimJson::ParseArray(file->second, statId)) {
      // The numbers are gathered apart and moved in at the end, so an entry that throws leaves
      // data absent instead of a half-filled table.
      std::vector<float> numbers;
      numbers.reserve(values->size());
      for (const std::u16string& v : *values) numbers.push_back(Utils::ParseFloat(v));
      stat->data = std::move(numbers);
    }
  } catch (const std::exception&) {
    Utils::LogError(u"Data-heavy stats: the table " + stat->statId + u" of " + id + u" does not read");
  }
  // A stat that is absent or did not parse is cached as well: later requests do not parse it
  // again, and the caller gets a non-null table whose Compute logs and gives 0.
  stats.emplace(std::u16string(statId), stat);
  madeTables_.push_back(stat);
  return stat.get();
}

const DataHeavyStat* DataHeavyStatController::Find(std::u16string_view itemId, std::u16string_view statId) {
  DataHeavyStatController* controller = singleton();
  return controller ? controller->GetStat(itemId, statId) : nullptr;
}

}  // namespace glyphrun
