// The shop screens' slots kept for reuse between refills: one pool per slot size, a returned
// slot told apart by the small template's width.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class Transform;
}

namespace glyphrun {

class AsciiObject;
class DialogButton;
class GateShopSlot;
class MultiSlotRow;
class ScrollContainerScreen;

namespace ShopSlotPools {

using Pool = std::vector<engine::Handle<GateShopSlot>>;

// The small template's width, and one slot of it made for the small pool; -1 without one.
[[nodiscard]] int ProbeSmallWidth(const std::string& smallPath, engine::Transform* parent, Pool& small);
// A pooled slot, or a new one of the template made under parent; null (logged) when none can be.
[[nodiscard]] GateShopSlot* Take(Pool& pool, const std::string& path, engine::Transform* parent,
                                 std::string_view owner);
// The slot's presses to the handler, and the slot into the current row, or a new row of the
// template at the bottom (its height less the shared border added to height); false when no
// row can be made.
[[nodiscard]] bool PlaceSlot(ScrollContainerScreen& screen, GateShopSlot& slot,
                             const std::function<void(DialogButton*)>& onPressed,
                             const std::string& rowPrefab, MultiSlotRow*& row, int& height);
// Every slot of the rows unsubscribed and back to its pool; the rows left empty.
void ReturnRowSlots(const std::vector<engine::Handle<AsciiObject>>& rows, int smallWidth, Pool& big,
                    Pool& small);

}  // namespace ShopSlotPools
}  // namespace glyphrun
