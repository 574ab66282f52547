// One offer of a quest-board quest to the player: its script's own data and its progress,
// saved with the quest board's progress.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "foundation/SlimValue.h"
#include "foundation/records/CustomQuest.h"
#include "script/types/RuneweaveObject.h"

namespace glyphrun {
class Item;
}

namespace glyphrun::Data {

struct CustomQuestInstance {
  // The definition the quest board found for the instance; no part of the record's value.
  class Definition {
   public:
    Definition() = default;
    Definition(std::shared_ptr<const CustomQuest> quest) : quest_(std::move(quest)) {}  // NOLINT
    [[nodiscard]] const CustomQuest* get() const { return quest_.get(); }
    // Throws engine::NullReferenceError while no definition is set.
    [[nodiscard]] const CustomQuest& operator*() const;
    [[nodiscard]] const CustomQuest* operator->() const { return &**this; }
    friend bool operator==(const Definition&, const Definition&) { return true; }

   private:
    std::shared_ptr<const CustomQuest> quest_;
  };

  std::optional<std::u16string> customQuestId;
  int32_t instanceId = -1;  // the reader's default is 0
  std::optional<SlimMap> data;
  bool started = false;
  int32_t progress = 0;
  int32_t target = 0;
  bool seen = false;
  bool rewardClaimed = false;
  bool completed = false;
  std::optional<std::u16string> title;
  std::optional<std::u16string> status;
  std::optional<std::u16string> progressTitle;
  std::vector<std::u16string> actions;

  Definition def;
  bool loaded = false;
  // Run-time only: the quest's script object (its program's scope) and its reward item.
  Runeweave::Ref<Runeweave::RuneweaveObject> rwQuest;
  engine::Handle<Item> reward;

  // The instance's own title when set, else the definition's.
  [[nodiscard]] const std::optional<std::u16string>& Title() const { return title ? title : def->title; }
  [[nodiscard]] const std::optional<std::u16string>& Icon() const { return def->icon; }
  [[nodiscard]] bool IsBasic() const { return def->showProgress; }

  // Where a script sets the texts: the record keeps them without the characters that would
  // break its text (SlimJson::SanitizeOutsideText).
  void SetTitle(std::u16string_view text);
  void SetStatus(std::u16string_view text);
  void SetProgressTitle(std::u16string_view text);

  // "data" must be a record map (FormatError otherwise); its lists become script arrays
  // (ReplaceListsWithRWArray).
  [[nodiscard]] static CustomQuestInstance FromString(std::u16string_view sjson);
  // Every list among the map's values, and among the values of the maps it holds, at any
  // depth, becomes a script array named by its key and holding the list's elements as script
  // values, in order (SlimValue::ToScriptValue). Other values stay.
  static void ReplaceListsWithRWArray(SlimMap& map);
  // "data" in the record-map form, so its text values come back as numbers, booleans or nothing
  // where they read as such.
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const CustomQuestInstance&, const CustomQuestInstance&) = default;
};

}  // namespace glyphrun::Data
