// Large blocks on Linux and other POSIX systems: aligned to the large page
// and marked for it with madvise, which Linux honours when its transparent
// huge pages are "madvise" or "always" (elsewhere the mark is ignored and the
// block is ordinary memory).
#include "core/base/BlockMemory.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;
// Below this a block is not worth a large page of its own.
constexpr std::size_t kLargeBlock = 4 * kLargePage;

}  // namespace

namespace block_memory {

char* Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size < kLargeBlock) {
        if (void* block = std::malloc(size)) return static_cast<char*>(block);
        throw std::bad_alloc();
    }
    void* block = nullptr;
    if (posix_memalign(&block, kLargePage, size) != 0) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only the whole large pages: a large page for the last part would hold
    // up to 2 MB that the block never uses. The mark is a hint; a system
    // that declines it still gives the memory.
    madvise(block, size / kLargePage * kLargePage, MADV_HUGEPAGE);
#endif
    return static_cast<char*>(block);
}

void Free(char* block) { std::free(block); }

}  // namespace block_memory
