/*
 * Builds a reproducible journal: everything in an order's line follows from its index, so the same
 * arguments give the same bytes. A single loop derives the run from the order index and the date
 * and minute from the run, and puts a run line before the first order of each run. A running byte
 * count stops the loop at the size limit.
 */
#include "GeneratedJournal.h"

#include "core/base/Cp1251.h"
#include "core/checks/CalendarDate.h"
#include "core/sentorders/SentJournal.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// The day days after 16.11.2025 (the first of the 400 days before 20.12.2026), minuteOfDay after 8:00.
LocalDateTime DayAfterStart(long long days, int minuteOfDay) {
    CalendarDate day{2025, 11, 16};
    for (long long left = days; left > 0; --left) {
        ++day.day;
        // IsRealDate supplies the month lengths: 30.11 steps to 31.11, which is not real, so it
        // becomes 1.12.
        if (IsRealDate(day)) continue;
        day.day = 1;
        if (++day.month > 12) {
            day.month = 1;
            ++day.year;
        }
    }
    return LocalDateTime{day.year, day.month, day.day, 8 + minuteOfDay / 60, minuteOfDay % 60, 0, 0};
}

}  // namespace

std::uint64_t WriteGeneratedJournal(const std::string& path, long long orders, int ordersPerRun,
                                    std::uint64_t maxBytes) {
    std::ofstream out(path, std::ios::binary);
    out << SentJournalHead();
    std::uint64_t written = SentJournalHead().size();
    const long long runs = (orders + ordersPerRun - 1) / ordersPerRun;
    // Rounded up past runs / 400 so that the day index stays below 400: 25,000 runs give 63 a day,
    // and the last run, 24,999, falls on day 396.
    const long long runsADay = runs / 400 + 1;
    const std::string payee = Win1251("ООО \"Поставщик ");
    const std::string bankFile = "C:\\Users\\buh\\Kestrin Export\\export\\bank.txt";
    char line[256];
    for (long long i = 0; i < orders; ++i) {
        const long long run = i / ordersPerRun;
        // Up to 600 runs a day, a minute apart from 8:00 on.
        const LocalDateTime when = DayAfterStart(run / runsADay, static_cast<int>(run % runsADay) % 600);
        if (i % ordersPerRun == 0) {
            const std::string runLine = SentRunLine(when, bankFile) + "\r\n";
            if (written + runLine.size() > maxBytes) break;
            out << runLine;
            written += runLine.size();
        }
        const int number = static_cast<int>(i % 100000);
        std::snprintf(line, sizeof line, "%s;%s%lld\";%d;%02d%02d%04d;%lld.%02d;40702810900000012345;407028101%011lld;77%08lld\r\n",
                      SentRunText(when).c_str(), payee.c_str(), i % 5000, number, when.day, when.month, when.year,
                      1000 + i % 900000, static_cast<int>(i % 100), i, i % 100000000);
        const std::size_t length = std::strlen(line);
        // Tested before writing, so the file ends with a whole line.
        if (written + length > maxBytes) break;
        out << line;
        written += length;
    }
    // Closing flushes the stream; file_size would otherwise miss buffered bytes.
    out.close();
    return std::filesystem::file_size(path);
}
