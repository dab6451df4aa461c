// platform/os/HugePages.h -- memory for big arrays that the kernel may back with huge pages.
//
// A first touch of tens of megabytes in 4 KB pages can cost more than the work done on
// them. Blocks of 2 MB and more are aligned to 2 MB and marked MADV_HUGEPAGE, so a kernel that offers transparent huge pages on request uses them; a
// kernel that does not simply ignores the mark.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace os {

inline constexpr size_t HugePageBytes = size_t{2} << 20;

template <class T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) {}

    // Big blocks are mapped by themselves, so that a freed one goes back to the system
    // whole instead of leaving a hole in the heap that the next load's arrays do not fit.
    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        if (bytes < HugePageBytes) return static_cast<T*>(::operator new(bytes));
        const size_t rounded = Rounded(bytes);
        const size_t mapped = rounded + HugePageBytes;
        void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        char* const start = static_cast<char*>(raw);
        char* const aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + HugePageBytes - 1) &
                                                      ~static_cast<uintptr_t>(HugePageBytes - 1));
        if (aligned > start) ::munmap(start, static_cast<size_t>(aligned - start));
        char* const end = aligned + rounded;
        if (start + mapped > end) ::munmap(end, static_cast<size_t>(start + mapped - end));
        ::madvise(aligned, rounded, MADV_HUGEPAGE);
        return reinterpret_cast<T*>(aligned);
    }
    void deallocate(T* p, size_t n) {
        const size_t bytes = n * sizeof(T);
        if (bytes < HugePageBytes)
            ::operator delete(p);
        else
            ::munmap(p, Rounded(bytes));
    }
    static size_t Rounded(size_t bytes) { return (bytes + HugePageBytes - 1) & ~(HugePageBytes - 1); }
    // Elements are not zero-filled when the vector grows; whoever grows it writes them.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }
    template <class U>
    bool operator==(const HugePageAllocator<U>&) const { return true; }
};

template <class T>
using HugeVector = std::vector<T, HugePageAllocator<T>>;

} // namespace os
