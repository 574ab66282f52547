// Replacement of every unaligned operator new/delete pair, all on malloc/free so that no
// allocation is ever released by a mismatched function (aligned forms stay the library's).
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Counts a thread's allocations by sending the replaced operator new forms through Allocate, which
// adds to the count only while a counter lives on that thread. Both variables are plain
// thread-local integers, so using them inside operator new allocates nothing itself. The throwing
// forms turn a null result into bad_alloc, and the nothrow forms hand it back.
thread_local int g_depth = 0;
thread_local int g_allocations = 0;

void* Allocate(std::size_t size) {
  if (g_depth > 0) ++g_allocations;
  // malloc(0) may return null, which would look like a failure, so an empty request asks for one
  // byte.
  return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace enginetest {
AllocationCounter::AllocationCounter() {
  ++g_depth;
  // The count belongs to the thread, not to the object: a nested counter sets it to 0 for the
  // outer one too.
  g_allocations = 0;
}
AllocationCounter::~AllocationCounter() {
  --g_depth;
}
int AllocationCounter::allocations() const {
  return g_allocations;
}
}  // namespace enginetest

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
