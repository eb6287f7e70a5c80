// Heap allocations counted by replacing the global operator new, so a benchmark can report
// how many a measured call makes. Include it from the one source file of a benchmark program:
// the replacements are definitions, and a program may have only one of each.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace alloc_counter {

// Every allocation through operator new since the program started.
inline std::atomic<long long> allocations{0};

inline long long Total() {
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace alloc_counter

// The replacements stay out of line: inlined into a caller, the compiler would see malloc'd
// memory reach a delete expression and warn of a mismatch that is none.
[[gnu::noinline]] void* operator new(std::size_t size) {
  alloc_counter::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  alloc_counter::allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
