#pragma once
// A journal of the orders sent as a large company's 400 days make it, for the
// benchmarks: lines of about 98 bytes, each a distinct order.
#include <cstdint>
#include <string>

// Writes a journal of lines orders at path, ordersPerRun to a run, a run a
// minute from 01.07.2026 on, or as many of them as fit in maxBytes; returns
// the file's size.
std::uint64_t WriteGeneratedJournal(const std::string& path, long long lines, int ordersPerRun,
                                    std::uint64_t maxBytes = UINT64_MAX);
