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
    // Whole large pages, so that the last one lies inside the block as well.
    const std::size_t rounded = (size + kLargePage - 1) / kLargePage * kLargePage;
    void* block = nullptr;
    if (posix_memalign(&block, kLargePage, rounded) != 0) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(block, rounded, MADV_HUGEPAGE);  // a hint: a system that declines it still gives memory
#endif
    return static_cast<char*>(block);
}

void Free(char* block) { std::free(block); }

}  // namespace block_memory
