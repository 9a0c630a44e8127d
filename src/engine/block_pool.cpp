/*
 * Hands out equal-sized blocks: the block given back last is reused first, and otherwise the next
 * one is cut from the newest chunk.
 */
#include "engine/block_pool.h"

#include <algorithm>
#include <new>

namespace eng::detail {
namespace {
constexpr size_t kChunkBytes = 16 * 1024;
}

// Size 20 with align 16 gives (20 + 15) / 16 * 16 = 32, so neighbouring blocks stay aligned.
BlockPool::BlockPool(size_t size, size_t align)
    : m_size((std::max(size, sizeof(Free)) + align - 1) / align * align),
      m_align(std::max(align, alignof(Free))) {}

void* BlockPool::take() {
    if (m_free) {
        Free* f = m_free;
        m_free = f->next;
        return f;
    }
    if (m_left == 0) {
        m_left = std::max<size_t>(1, kChunkBytes / m_size);
        m_next = static_cast<std::byte*>(::operator new(m_left* m_size, std::align_val_t(m_align)));
    }
    void* p = m_next;
    m_next += m_size;
    --m_left;
    return p;
}

void BlockPool::give(void* block) {
    m_free = new (block) Free{m_free};
}

} // namespace eng::detail
