#include "allocation_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#include "desk.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

bool watching = false;
AllocationCounts counts{};

// Noted before the memory is taken; never allocates itself.
inline void Note(void* caller) {
    if (!watching) return;
    if (desk::DeskCallDepth() == 0) {
        if (counts.player++ == 0) counts.firstPlayerCaller = caller;
    } else {
        ++counts.desk;
    }
}

void* NewOrThrow(size_t size, void* caller) {
    Note(caller);
    void* p = __libc_malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* AlignedNewOrThrow(size_t size, std::align_val_t alignment, void* caller) {
    Note(caller);
    void* p = __libc_memalign(size_t(alignment), size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void StartWatchingAllocations() { watching = true; }
void StopWatchingAllocations() { watching = false; }
bool WatchingAllocations() { return watching; }
AllocationCounts WatchedAllocations() { return counts; }
void ResetAllocationCounts() { counts = AllocationCounts{}; }

extern "C" {
void* malloc(size_t size) {
    Note(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Note(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
    Note(__builtin_return_address(0));
    return __libc_realloc(pointer, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    Note(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
    Note(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    Note(__builtin_return_address(0));
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : 12;  // ENOMEM
}
void free(void* pointer) { __libc_free(pointer); }
}

void* operator new(size_t size) { return NewOrThrow(size, __builtin_return_address(0)); }
void* operator new[](size_t size) { return NewOrThrow(size, __builtin_return_address(0)); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    Note(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    Note(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return AlignedNewOrThrow(size, alignment, __builtin_return_address(0));
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return AlignedNewOrThrow(size, alignment, __builtin_return_address(0));
}
void operator delete(void* pointer) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, size_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, size_t) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, size_t, std::align_val_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept { __libc_free(pointer); }
