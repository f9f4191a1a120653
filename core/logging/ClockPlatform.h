#pragma once
// What the time stamp code asks of the platform's file (Clock_posix.cpp or
// Clock_win.cpp), besides UserDateTimeFormatter of TimeStamp.h.
#include <ctime>

// The local calendar time of a moment.
std::tm LocalTimeOf(std::time_t moment);
