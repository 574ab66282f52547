// Taking slots from the pools and giving them back.
#include "shop/screens/ShopSlotPools.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/Utils.h"
#include "shop/screens/GateShopSlot.h"
#include "ui/MultiSlotRow.h"
#include "ui/ScrollContainerScreen.h"

namespace glyphrun::ShopSlotPools {

// Hands slots out of a big and a small pool and takes them back, so that a refill can reuse them.
// Take removes a slot from its pool, PlaceSlot subscribes it and puts it in a row, and
// ReturnRowSlots undoes both. The width probed from the small template tells the two sizes apart
// on return; with -1 the slots go to the big pool.
int ProbeSmallWidth(const std::string& smallPath, engine::Transform* parent, Pool& small) {
  const engine::Template* t = smallPath.empty() ? nullptr : engine::Templates::Load(smallPath);
  engine::GameObject* probe = t ? engine::Templates::Instantiate(*t, parent) : nullptr;
  GateShopSlot* slot = probe ? probe->GetComponent<GateShopSlot>() : nullptr;
  if (!slot) return -1;
  small.emplace_back(slot);
  return slot->Width;
}

GateShopSlot* Take(Pool& pool, const std::string& path, engine::Transform* parent, std::string_view owner) {
  while (!pool.empty()) {
    GateShopSlot* slot = pool.back().get();
    pool.pop_back();
    // A handle that no longer yields a slot is dropped and the next one tried.
    if (slot) return slot;
  }
  engine::GameObject* made = engine::Templates::Instantiate(path, parent);
  GateShopSlot* slot = made ? made->GetComponent<GateShopSlot>() : nullptr;
  if (!slot) Utils::LogError(std::string(owner) + ": no shop slot at " + path);
  return slot;
}

bool PlaceSlot(ScrollContainerScreen& screen, GateShopSlot& slot,
               const std::function<void(DialogButton*)>& onPressed, const std::string& rowPrefab,
               MultiSlotRow*& row, int& height) {
  slot.OnPressed.Subscribe(&screen, onPressed);
  slot.OnSecondaryPressed.Subscribe(&screen, onPressed);
  if (!row || row->IsFull(slot.Width)) {
    row = dynamic_cast<MultiSlotRow*>(screen.AddRowFromPrefab(rowPrefab));
    if (!row) return false;
    // Two new rows of Height 5 add 4 each, 8 in all.
    height += row->Height - 1;
  }
  row->AddSlot(&slot);
  return true;
}

void ReturnRowSlots(const std::vector<engine::Handle<AsciiObject>>& rows, int smallWidth, Pool& big,
                    Pool& small) {
  for (const auto& r : rows) {
    auto* row = dynamic_cast<MultiSlotRow*>(r.get());
    if (!row) continue;
    for (const auto& s : row->slots) {
      auto* slot = dynamic_cast<GateShopSlot*>(s.get());
      if (!slot) continue;
      // Without this a reused slot would keep its old handler beside the one PlaceSlot adds, and
      // one press would count twice.
      slot->OnPressed.Clear();
      slot->OnSecondaryPressed.Clear();
      (slot->Width == smallWidth ? small : big).emplace_back(slot);
    }
    row->slots.clear();
  }
}

}  // namespace glyphrun::ShopSlotPools
