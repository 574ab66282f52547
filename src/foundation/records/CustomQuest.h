// A quest-board quest definition: its script, texts, requirements, reward and the scene it
// belongs to. Definitions are only read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/SlimValue.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/TreasureDrop.h"

namespace glyphrun::Data {

struct CustomQuest {
  enum class Scene : int32_t { Any = 0, None = 1, VLRPG = 2, Tidemark = 3, Hollowdeep = 4 };

  std::optional<std::u16string> id;
  bool isEnabled = false;
  bool isVisibleInQuestScreen = false;  // the reader's default is true
  engine::DateTime releaseDate;
  std::optional<std::u16string> title;
  std::optional<std::u16string> icon;
  std::optional<std::u16string> intro;
  std::optional<std::u16string> scriptName;
  std::optional<std::u16string> init;
  std::optional<SlimMap> data;
  int32_t weight = 1;
  bool autoGen = true;
  Scene scene = Scene::Any;
  std::optional<std::vector<std::u16string>> locReqs = std::vector<std::u16string>{};
  int32_t paramQuantity = 0;
  int32_t quantityProgress = 0;
  std::optional<TreasureDrop> rewardTreasure;
  std::optional<std::u16string> rewardResource;
  std::optional<std::vector<std::u16string>> unlockQuests = std::vector<std::u16string>{};
  bool showReward = true;
  bool showProgress = true;

  [[nodiscard]] bool IsBasic() const { return showProgress; }
  [[nodiscard]] bool IsReleased() const;
  // Nothing for a missing or empty text.
  [[nodiscard]] static std::optional<TreasureDrop> TreasureDrop_FromString(
      const std::optional<std::u16string>& sjson);

  // The whole text must read as a record map for "data" (FormatError otherwise).
  [[nodiscard]] static CustomQuest FromString(std::u16string_view sjson);
  // Definitions are data, never written: throws std::logic_error.
  [[noreturn]] std::u16string ToString() const;
  friend bool operator==(const CustomQuest&, const CustomQuest&) = default;
};

}  // namespace glyphrun::Data

template <>
struct glyphrun::EnumNames<glyphrun::Data::CustomQuest::Scene> {
  using E = glyphrun::Data::CustomQuest::Scene;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Any, u"Any"},
                                                                  {E::None, u"None"},
                                                                  {E::VLRPG, u"VLRPG"},
                                                                  {E::Tidemark, u"Tidemark"},
                                                                  {E::Hollowdeep, u"Hollowdeep"}};
};
