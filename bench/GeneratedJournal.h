#pragma once
// Journals of the orders sent for the benchmarks, as the program writes them
// (version 2): a run's line with its bank file before its orders, each order
// with its payee, ordersPerRun orders a run, the runs spread over the 400
// days before 20.12.2026, as many as fit in maxBytes.
#include <cstdint>
#include <string>

// Writes the journal and returns its size in bytes.
std::uint64_t WriteGeneratedJournal(const std::string& path, long long orders, int ordersPerRun,
                                    std::uint64_t maxBytes = UINT64_MAX);
