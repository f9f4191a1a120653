#pragma once
// Timing a fresh run of this benchmark program as a whole process: fork, exec
// of the program itself with a child mode's arguments, and wall and CPU time
// until it exits or reports; two such runs side by side, A B A B ..., compared
// pair by pair so that a drift of the shared machine's speed hits both alike.
#include <string>
#include <vector>

struct ProcessRun {
    bool ok = false;           // started, and exited with status 0
    double wallSeconds = 0;    // from fork until the child's first output line, or its exit when it prints none
    double cpuSeconds = 0;     // user + system of the child
    std::string output;        // what the child printed on its standard output
    std::vector<double> lineSeconds;  // from fork until each line of output arrived, in order
};

// Runs this program again with the given arguments (argv[1] on).
ProcessRun RunSelf(const std::vector<std::string>& arguments, bool untilFirstLine = false);

// The high-water mark of this process's resident memory, in bytes (VmHWM), or -1.
// It belongs to the address space, so after exec it counts the new program alone.
long long OwnPeakResident();

struct Spread {
    double median = 0, min = 0, max = 0;
};
Spread SpreadOf(std::vector<double> values);

struct SideBySide {
    Spread a, b;           // wall seconds of each
    Spread ratio;          // a / b, pair by pair
    std::vector<ProcessRun> lastA, lastB;  // every counted run
    bool ok = true;
};

// warmups pairs first, not counted, then runs counted pairs, A before B in each.
SideBySide CompareSideBySide(const std::vector<std::string>& a, const std::vector<std::string>& b, int runs,
                             int warmups, bool untilFirstLine = false);
