// Stat tables by display level from the designers' balance files: one file per item, an array
// of numbers per stat id, parsed per stat on its first request.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class DataHeavyStat {
 public:
  std::u16string itemId;
  std::u16string statId;
  // Entry i is the value at display level i + 1; absent when the file has no such stat.
  std::optional<std::vector<float>> data;

  // The value at a display level: below 1 the first entry, past the table the last. A table
  // without data, or with no entries, logs an error and gives 0.
  [[nodiscard]] float Compute(int32_t itemDisplayLevel) const;
};

class DataHeavyStatController : public engine::Component, public engine::Singleton<DataHeavyStatController> {
 public:
  // Balance file paths (set on the template).
  std::vector<std::string> balanceFiles;

  [[nodiscard]] static DataHeavyStatController* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Reads one balance file's text; name labels its errors. False when it was not taken.
  bool LoadFile(std::u16string_view text, std::string_view name);

  // The table for an item and a stat id, or null when no file serves the item. Item stats
  // keep the pointer: a table once made is kept for the program's life.
  [[nodiscard]] const DataHeavyStat* GetStat(std::u16string_view itemId, std::u16string_view statId);
  // The same through the scene's controller; null without one.
  [[nodiscard]] static const DataHeavyStat* Find(std::u16string_view itemId, std::u16string_view statId);

 private:
  std::map<std::u16string, std::u16string, std::less<>> filesByItem_;
  std::map<std::u16string, std::map<std::u16string, std::shared_ptr<DataHeavyStat>, std::less<>>, std::less<>>
      statsPerItem_;
  // Every table made, so that a stat holding one never outlives it.
  static inline std::vector<std::shared_ptr<DataHeavyStat>> madeTables_;
  std::map<std::u16string, std::u16string, std::less<>> idRedirects_;
};

}  // namespace glyphrun
