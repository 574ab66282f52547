// The registry of singleton slots.
#include "engine/Singleton.h"

#include <vector>

namespace engine {

namespace {
std::vector<detail::SingletonSlot*>& Slots() {
  static auto* slots = new std::vector<detail::SingletonSlot*>;
  return *slots;
}
}  // namespace

void detail::AddSingletonSlot(SingletonSlot* slot) {
  Slots().push_back(slot);
}

void Singletons::ResetAll() {
  for (auto* slot : Slots()) slot->Clear();
}

}  // namespace engine
