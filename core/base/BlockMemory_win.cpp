// Blocks on Windows: large pages there need a privilege that an accountant's
// account does not hold, so every block is plain heap memory.
#include "core/base/BlockMemory.h"

#include <cstdlib>
#include <new>

namespace block_memory {

char* Allocate(std::size_t size) {
    if (void* block = std::malloc(size > 0 ? size : 1)) return static_cast<char*>(block);
    throw std::bad_alloc();
}

void Free(char* block) { std::free(block); }

}  // namespace block_memory
