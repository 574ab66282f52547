// The resource bar: the player's resource counters along the top row, which resources show
// following the progress flags, the run and the gate shop, counts stepping toward their values
// frame by frame; and the shared texts of resource amounts, costs and names.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "foundation/records/Resource.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

namespace Data {
struct Quest;
}

class Item;
class Weapon;

class MoneyUI : public AsciiObject, public engine::Singleton<MoneyUI> {
 public:
  static constexpr const char16_t* STONE_THROWING_ITEM_ID = u"stones";

  struct HandString {
    engine::Handle<Item> lastItem;
    int64_t lastCount = -1;
    std::optional<std::u16string> value;
    // True when the entry changed.
    bool Update(Item* item);
  };

  [[nodiscard]] static MoneyUI* singleton() { return instance(); }

  bool hideTopHUD = false;
  AsciiString money;
  std::vector<std::u16string> hudStringsTop;
  // -1 stands for no state: the next frame rebuilds the list.
  int32_t lastGameState = -1;
  std::shared_ptr<Data::Quest> lastPlayedQuest;
  engine::Handle<Weapon> lastLeftHand;
  engine::Handle<Weapon> lastRightHand;
  int32_t progressFlagCount = -1;
  std::vector<Data::Resource> resourcesToShow;
  std::map<Data::Resource, int64_t> lastResourceCounts;
  std::map<Data::Resource, std::u16string> resourceStrings;
  HandString leftHandString;
  HandString rightHandString;

  // The prefix glyphs then the count in groups of three: "o 12,345", "@12,345".
  [[nodiscard]] static std::u16string BuildResourceString(int64_t count, Data::Resource resourceType);
  // The translated name of a resource, singular or plural where the sheets have both.
  [[nodiscard]] static std::u16string GetResourceName(Data::Resource type, bool plural);
  [[nodiscard]] static std::u16string GetResourceCostFormatted(Data::Resource resourceType, int32_t costAmount);
  // One step of a shown count toward its value: by one in the last ten, else a tenth of the gap.
  [[nodiscard]] static int64_t IterateVisibleCount(int64_t targetValue, int64_t displayedValue);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;
  void RefreshResourcesToShow() { lastGameState = -1; }
  // Forgets the location, the list, the shown counts and their texts; the row keeps its
  // entries until the next rebuild.
  void Clear();

  void UpdateTic() override {}
  // With the state machine's present state.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, int32_t gameState);

 private:
  void RebuildResourcesToShow(int32_t state, bool playing, const Data::Quest* quest, const Weapon* left,
                              const Weapon* right);
  void DrawEntry(AsciiRenderProcedural& r, const std::u16string& text, int x, int y, AsciiString::Alignment a);
};

}  // namespace glyphrun
