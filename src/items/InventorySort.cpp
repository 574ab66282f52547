// The inventory's order (higher stars, enchantments and named items first) and the points
// summed over all stacks: gear points and enchantment quality.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

namespace {

int32_t Sign(int64_t v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int32_t Wrap(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// The rules compare by different keys for different pairs, so they need not form a strict
// weak order; std::sort may then run past its range. A merge sort stays within its range
// for any comparison and gives the usual order wherever the rules agree.
template <class T>
void MergeSort(std::vector<T*>& list) {
  std::vector<T*> buffer(list.size());
  for (size_t width = 1; width < list.size(); width *= 2) {
    for (size_t lo = 0; lo < list.size(); lo += 2 * width) {
      const size_t mid = std::min(lo + width, list.size());
      const size_t hi = std::min(lo + 2 * width, list.size());
      size_t a = lo;
      size_t b = mid;
      size_t out = lo;
      while (a < mid && b < hi)
        buffer[out++] = Inventory::CompareItems(*list[b], *list[a]) < 0 ? list[b++] : list[a++];
      while (a < mid) buffer[out++] = list[a++];
      while (b < hi) buffer[out++] = list[b++];
    }
    list.swap(buffer);
  }
}

}  // namespace

int32_t Inventory::ElementSortValue(ItemData::Element element) {
  switch (element) {
    case ItemData::Element::Ice:
      return 5;
    case ItemData::Element::Fire:
      return 4;
    case ItemData::Element::Poison:
      return 1;
    case ItemData::Element::Vigor:
      return 2;
    case ItemData::Element::AEther:
      return 3;
    case ItemData::Element::Air:
      return 6;
    default:
      return 0;
  }
}

int32_t Inventory::CalculateSortValueForItem(const Item& item) {
  // 32-bit arithmetic as the order has always used, wrapping rather than overflowing.
  int64_t v = item.showLevelInTitle ? -32768LL * ItemFactory::GetLevelDisplayIntegerForItem(item) : -32768LL;
  v += item.sortValue;
  if (item.element == ItemData::Element::Stone) v += 2;
  v -= 2048LL * std::max(item.complexity, 0);
  const int64_t b = item.GetRarityBonus();
  const int64_t c = item.GetSecondRarityBonus();
  v += c == 0 ? -524288LL * b : -2621440LL - 524288LL * (b + c);
  if (item.isNamed()) v -= 82000000LL;
  return Wrap(v);
}

int32_t Inventory::CompareItems(const Item& a, const Item& b) {
  if (a.sortValue > 30 && b.sortValue > 30 && a.sortValue != b.sortValue)
    return a.sortValue < b.sortValue ? -1 : 1;
  if (const int32_t bySortValue =
          Sign(static_cast<int64_t>(CalculateSortValueForItem(a)) - CalculateSortValueForItem(b))) {
    return bySortValue;
  }
  if (a.id != b.id) return a.id < b.id ? -1 : 1;
  if (a.element == b.element) {
    const std::u16string ga = a.GetGroupId();
    const std::u16string gb = b.GetGroupId();
    return ga == gb ? 0 : (ga < gb ? -1 : 1);
  }
  return ElementSortValue(a.element) - ElementSortValue(b.element);
}

void Inventory::Sort(std::vector<Item*>& list) {
  MergeSort(list);
}

void Inventory::Sort(std::vector<Weapon*>& list) {
  MergeSort(list);
}

int32_t Inventory::GetTotalGearPoints() {
  if (cachedTotalGearPoints_ >= 0) return cachedTotalGearPoints_;
  int32_t sum = 0;
  int32_t best = 0;
  for (const engine::Handle<Item>& h : items) {
    const Item* item = h.get();
    if (item == nullptr) continue;
    const int32_t level = ItemFactory::GetLevelDisplayIntegerForItem(*item);
    if (level < best && best - level > 3) continue;
    sum = Wrap(static_cast<int64_t>(sum) + item->ComputeGearPoints());
    best = std::max(best, level);
  }
  cachedTotalGearPoints_ = sum;
  return sum;
}

std::pair<int32_t, int32_t> Inventory::GetTotalEnchantmentQualityPoints() const {
  int64_t quality = 0;
  int64_t thresholds = 0;
  for (const engine::Handle<Item>& h : items) {
    const Item* item = h.get();
    if (item == nullptr) continue;
    quality += (item->rarity() ? item->rarity()->quality : 0) +
               (item->secondRarity() ? item->secondRarity()->quality : 0);
    thresholds += ItemData::Rarity::GetQualityThreshold(item->GetRarityBonus()) +
                  ItemData::Rarity::GetQualityThreshold(item->GetSecondRarityBonus());
  }
  return {Wrap(quality), Wrap(thresholds)};
}

}  // namespace glyphrun
