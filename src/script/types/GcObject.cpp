// The registry of GcObjects and the collector: trial deletion over the registered objects.
// Each object's count minus the counts that other registered objects hold of it is what the
// rest of the program holds; objects with such outside counts, and all they reach, survive.
#include "script/types/GcObject.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace Runeweave {

namespace {

struct Registry {
  std::mutex lock;
  GcObject* head = nullptr;
  std::size_t count = 0;
  std::size_t survivors = 0;  // after the last collection
  std::vector<GcObject*> snapshot;
  std::vector<const GcObject*> work;
};

Registry& TheRegistry() {
  static auto* registry = new Registry();  // never destroyed: objects may outlive statics
  return *registry;
}

std::atomic<int> activeRuns{0};

constexpr std::size_t MIN_COLLECT_COUNT = 20000;

}  // namespace

GcObject::GcObject() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.lock);
  next_ = registry.head;
  if (next_) next_->prev_ = this;
  registry.head = this;
  ++registry.count;
}

GcObject::~GcObject() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.lock);
  if (prev_) {
    prev_->next_ = next_;
  } else {
    registry.head = next_;
  }
  if (next_) next_->prev_ = prev_;
  --registry.count;
}

void CycleCollector::RunStarted() {
  activeRuns.fetch_add(1, std::memory_order_relaxed);
}
void CycleCollector::RunEnded() {
  activeRuns.fetch_sub(1, std::memory_order_relaxed);
}
void CycleCollector::WorkerStarted() {
  activeWorkers_.fetch_add(1, std::memory_order_acq_rel);
}
void CycleCollector::WorkerEnded() {
  activeWorkers_.fetch_sub(1, std::memory_order_acq_rel);
}

std::size_t CycleCollector::TrackedCount() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.lock);
  return registry.count;
}

void CycleCollector::CollectIfDue() {
  Registry& registry = TheRegistry();
  {
    std::lock_guard lock(registry.lock);
    if (registry.count < std::max(MIN_COLLECT_COUNT, registry.survivors * 2)) return;
  }
  Collect();
}

std::size_t CycleCollector::Collect() {
  if (activeRuns.load(std::memory_order_relaxed) > 0 || activeWorkers_.load(std::memory_order_acquire) > 0) {
    return 0;
  }
  Registry& registry = TheRegistry();
  std::vector<GcObject*> garbage;
  {
    std::lock_guard lock(registry.lock);
    registry.snapshot.clear();
    for (GcObject* o = registry.head; o; o = o->next_) {
      o->gcRefs_ = o->RefCount();
      o->gcReachable_ = false;
      registry.snapshot.push_back(o);
    }

    struct Subtract final : GcObject::Visitor {
      void Visit(const GcObject* child) override {
        if (child) --child->gcRefs_;
      }
    } subtract;
    for (GcObject* o : registry.snapshot) o->Traverse(subtract);

    // Counted from outside, or not counted at all (an object some owner holds directly).
    registry.work.clear();
    for (GcObject* o : registry.snapshot) {
      if (o->gcRefs_ > 0 || o->RefCount() == 0) {
        o->gcReachable_ = true;
        registry.work.push_back(o);
      }
    }
    struct Mark final : GcObject::Visitor {
      std::vector<const GcObject*>* work = nullptr;
      void Visit(const GcObject* child) override {
        if (child && !child->gcReachable_) {
          child->gcReachable_ = true;
          work->push_back(child);
        }
      }
    } mark;
    mark.work = &registry.work;
    while (!registry.work.empty()) {
      const GcObject* o = registry.work.back();
      registry.work.pop_back();
      o->Traverse(mark);
    }
    for (GcObject* o : registry.snapshot) {
      if (!o->gcReachable_) garbage.push_back(o);
    }
    registry.survivors = registry.count - garbage.size();
  }
  // Held while their references are dropped, so none is deleted in the middle of the breaking.
  for (GcObject* o : garbage) o->Retain();
  for (GcObject* o : garbage) o->ClearReferences();
  for (GcObject* o : garbage) o->Release();
  return garbage.size();
}

}  // namespace Runeweave
