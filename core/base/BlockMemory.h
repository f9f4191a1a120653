#pragma once
// The memory of a ByteBuffer. A block of many megabytes (a whole exchange
// file) is asked for where the system can give it in large pages, so that
// filling it costs a few dozen page faults instead of tens of thousands; a
// small block is plain heap memory. Either is uncleared. What differs between
// platforms is in BlockMemory_posix.cpp and BlockMemory_win.cpp.
#include <cstddef>

namespace block_memory {

// size bytes (at least one), uncleared; raises std::bad_alloc when there is no memory.
char* Allocate(std::size_t size);
// Gives back a block of Allocate; null does nothing.
void Free(char* block);

}  // namespace block_memory
