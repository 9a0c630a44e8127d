// Storage for components: the blocks of one type (the component with its
// shared-pointer count) come from chunks of that type only, so components of
// a type that the frame loop visits one after another sit next to each other
// in memory instead of between every other allocation of the game.
// Under AddressSanitizer the ordinary allocator is used, so that a freed
// component is still caught when touched.
#pragma once
#include <cstddef>
#include <memory>

namespace eng::detail {

// Fixed-size blocks from chunks that are kept for the life of the program.
class BlockPool {
  public:
    BlockPool(size_t size, size_t align);
    void* take();
    void give(void* block);

  private:
    struct Free {
        Free* next;
    };
    size_t m_size;
    size_t m_align;
    Free* m_free = nullptr;
    std::byte* m_next = nullptr; // the untouched rest of the newest chunk
    size_t m_left = 0;           // blocks in it
};

#if defined(__SANITIZE_ADDRESS__)
#define ROADSIDE_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROADSIDE_POOLS 0
#endif
#endif
#ifndef ROADSIDE_POOLS
#define ROADSIDE_POOLS 1
#endif

// An allocator that takes single objects from the pool of their type.
template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(size_t n) {
        if (!ROADSIDE_POOLS || n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(pool().take());
    }
    void deallocate(T* p, size_t n) {
        if (!ROADSIDE_POOLS || n != 1) return std::allocator<T>().deallocate(p, n);
        pool().give(p);
    }
    // Never destroyed: handles to components may be released during program exit.
    static BlockPool& pool() {
        static BlockPool& p = *new BlockPool(sizeof(T), alignof(T));
        return p;
    }
    template <class U> friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) { return true; }
};

} // namespace eng::detail
