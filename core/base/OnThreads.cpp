#include "core/base/OnThreads.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

void RunEachOnThreads(int count, const std::function<void(int piece)>& work) {
    if (count <= 0) return;
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
    const auto run = [&](int piece) {
        try {
            work(piece);
        } catch (...) {
            failures[static_cast<std::size_t>(piece)] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(count - 1));
    for (int piece = 1; piece < count; ++piece) {
        try {
            helpers.emplace_back(run, piece);
        } catch (const std::system_error&) {
            break;  // no thread to spare: the pieces not taken are run here
        }
    }
    run(0);
    for (int piece = static_cast<int>(helpers.size()) + 1; piece < count; ++piece) run(piece);
    for (std::thread& helper : helpers) helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

int ThreadsWorthFor(std::size_t units, std::size_t unitsPerThread, int most) {
    const int processors = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const std::size_t worth = unitsPerThread == 0 ? units : units / unitsPerThread;
    const int limit = std::max(1, std::min(processors, most));
    return worth >= static_cast<std::size_t>(limit) ? limit : std::max(1, static_cast<int>(worth));
}
