// A gate's definition (the text asset "Quests/Gates/" + the gate quest's id): its screen's
// background and lock, its opening test, the areas of its run with their shops, its items and
// the quests the areas and the final boss name. An absent text reads as empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/Quest.h"
#include "foundation/records/Resource.h"
#include "foundation/records/StoryBit.h"

namespace glyphrun {

struct GateData {
  struct Shop {
    std::u16string name;
    std::u16string id;
    std::u16string iconId;

    [[nodiscard]] static Shop FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
    friend bool operator==(const Shop&, const Shop&) = default;
  };

  struct Area {
    std::u16string name;
    std::u16string id;
    std::vector<std::u16string> questIds;
    std::optional<Shop> shop;

    [[nodiscard]] static Area FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
    friend bool operator==(const Area&, const Area&) = default;
  };

  struct Item {
    int32_t count = 0;
    int32_t cost = 0;
    int32_t dropIncidence = 0;
    int32_t shopIncidence = 0;
    std::u16string itemId;
    Data::Resource resource = Data::Resource::None;
    std::u16string iconId;
    std::u16string pickupId;

    [[nodiscard]] static Item FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
    friend bool operator==(const Item&, const Item&) = default;
  };

  struct Result {
    int32_t enemiesKilled = 0;
    int32_t moneyLeft = 0;
    int32_t consumablePoints = 0;
    int32_t totalScore = 0;

    [[nodiscard]] static Result FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
    friend bool operator==(const Result&, const Result&) = default;
  };

  std::u16string name;
  std::u16string id;
  std::u16string background;
  int32_t lockX = 0;
  int32_t lockY = 0;
  std::u16string lockedSfx;
  std::optional<Data::StoryBit> lockedDialog;
  std::vector<std::u16string> unlockRequires;
  std::u16string finalBoss;
  std::vector<Area> areas;
  std::vector<Item> items;
  std::vector<std::shared_ptr<Data::Quest>> quests;

  // The first of quests with that id, or nothing.
  [[nodiscard]] std::shared_ptr<Data::Quest> GetQuestById(std::u16string_view questId) const;

  [[nodiscard]] static GateData FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
};

}  // namespace glyphrun
