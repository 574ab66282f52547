// Developer test helper: prepares storage back ends for tests, cleared or filled from a
// saved text (its arrays STRING_KEYS, INT_KEYS and BOOL_KEYS name what to copy).
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class AStorage;

class TestStorage : public engine::Component, public engine::Singleton<TestStorage> {
 public:
  static constexpr std::u16string_view CREATED_TIME_KEY = u"createdTime";
  static constexpr std::u16string_view MODIFIED_TIME_KEY = u"modifiedTime";

  // The texts of the two prepared saves (asset paths on the template).
  std::u16string firstSave, earlyGameSave;

  [[nodiscard]] static TestStorage* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  [[nodiscard]] const std::u16string& GetFirstSaveSJson() const { return firstSave; }
  [[nodiscard]] const std::u16string& GetEarlyGameSaveSJson() const { return earlyGameSave; }
  // Deletes "save_file_0" .. "save_file_" + the last id, the last id and the two times.
  static void ClearStorage(AStorage& storage);
  static void SetStorageToSJson(AStorage& storage, std::u16string_view text);
  static void ClearPlayerPrefsStorage();
};

}  // namespace glyphrun
