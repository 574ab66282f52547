// Freeing counted values without recursion.
#include "script/types/RefCounted.h"

#include <vector>

namespace Runeweave {

// Frees values whose count reached zero in a per-thread loop: the first call deletes its value,
// and those released meanwhile wait in pending until that destructor returns.
void RefCounted::Destroy(const RefCounted* p) noexcept {
  thread_local bool destroying = false;
  thread_local std::vector<const RefCounted*> pending;
  if (destroying) {
    pending.push_back(p);
    return;
  }
  destroying = true;
  delete p;
  while (!pending.empty()) {
    const RefCounted* next = pending.back();
    pending.pop_back();
    delete next;
  }
  destroying = false;
}

}  // namespace Runeweave
