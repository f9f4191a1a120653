#pragma once
// Work cut into a few independent pieces, run at once on threads of their own.
#include <cstddef>
#include <functional>

// Runs work(0) to work(count - 1) at once: work(0) on the calling thread and
// each other piece on a thread of its own. Where no thread can be started,
// the calling thread runs the pieces left after its own. Returns when every
// piece has ended, rethrowing then what the lowest-numbered piece that
// failed raised.
void RunEachOnThreads(int count, const std::function<void(int piece)>& work);

// The threads worth starting for work units of work on this machine: one for
// each unitsPerThread units (below that a thread costs more to start than it
// saves), at least one and at most most or the processors there are.
int ThreadsWorthFor(std::size_t units, std::size_t unitsPerThread, int most);
