#include "tests/mines/allocation_watch.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

bool watching = false;
int64_t allocations = 0;

void* Allocate(size_t size) {
    if (watching) ++allocations;
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void WatchAllocations(bool on) { watching = on; }
int64_t WatchedAllocations() { return allocations; }

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
