#include "support/allocation_count.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every allocation of the test program that links this file; the tests look at
// the count across steady-state frames only. The whole unaligned family is replaced so
// that each allocation is freed by its own kind (sanitizer runtimes check that).
namespace {
std::atomic<long> gAllocations{0};

void* countedAllocation(std::size_t size) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* countedOrThrow(std::size_t size) {
    if (void* p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return countedOrThrow(size); }
void* operator new[](std::size_t size) { return countedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace greenlight::testing {

long allocationCount() { return gAllocations.load(); }

}  // namespace greenlight::testing
