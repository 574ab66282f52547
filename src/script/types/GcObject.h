// A shared value that can hold other shared values (objects, functions, executables). Each one
// is registered so that the cycle collector can free groups that only refer to each other.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "script/types/RefCounted.h"

namespace Runeweave {

class GcObject : public RefCounted {
 public:
  class Visitor {
   public:
    virtual void Visit(const GcObject* child) = 0;

   protected:
    ~Visitor() = default;
  };

  // Calls the visitor once for every GcObject this one holds a count of (through a Ref or a
  // value); counts held inside host callbacks are not visited and keep their targets alive.
  virtual void Traverse(Visitor& visitor) const = 0;
  // Drops every count this one holds of other values; the collector breaks garbage cycles so.
  virtual void ClearReferences() = 0;

 protected:
  GcObject();
  ~GcObject() override;

 private:
  friend class CycleCollector;

  GcObject* prev_ = nullptr;
  GcObject* next_ = nullptr;
  mutable std::int64_t gcRefs_ = 0;
  mutable bool gcReachable_ = false;
};

// Frees groups of GcObjects that are referred to only from within the group (a scope holding
// a function of its own executable, an object holding itself). Counting alone never frees them.
class CycleCollector {
 public:
  // Frees the unreachable groups; returns how many objects were freed. Runs only on the main
  // thread between runs; does nothing (returns 0) while a run or a worker compile is busy.
  static std::size_t Collect();
  // Collect() once enough objects were made since the last collection.
  static void CollectIfDue();
  [[nodiscard]] static std::size_t TrackedCount();

  // Runs in progress (any machine) and worker compiles in progress; a collection waits for
  // both to end, since they hold values through plain pointers.
  static void RunStarted();
  static void RunEnded();
  static void WorkerStarted();
  static void WorkerEnded();
  // Whether a worker compile may be running; once false (read with acquire), everything the
  // workers did is visible to the caller.
  [[nodiscard]] static bool WorkersActive() { return activeWorkers_.load(std::memory_order_acquire) > 0; }

 private:
  static inline std::atomic<int> activeWorkers_{0};
};

}  // namespace Runeweave
