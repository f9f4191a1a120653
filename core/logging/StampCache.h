#pragma once
// A time stamp shows the time to the second, so every stamp taken within one
// second of the clock is the same text. For runs that write many log lines
// (an export run writes one per payment order) formatting it once per second
// saves most of the cost: the user's date and time formats go through the C
// library's time zone handling on every call.
#include <functional>
#include <string>

// The current second of the system clock, counted from the epoch.
long long CurrentEpochSecond();

// Wraps a time stamp function: the wrapped one is called again only when
// currentSecond() has changed since its last call, else its last text is
// returned. The clock is read before the stamp is taken, so a text is never
// older than the second it is kept for.
std::function<std::string()> StampOncePerSecond(std::function<std::string()> stamp,
                                                std::function<long long()> currentSecond = CurrentEpochSecond);
