// Counts heap allocations made on this thread while an AllocationCounter is alive, to show
// that hot paths allocate nothing. The test program replaces the global operator new.
#pragma once

namespace enginetest {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  [[nodiscard]] int allocations() const;
};

}  // namespace enginetest
