#include "GeneratedJournal.h"

#include "core/sentorders/SentJournal.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

std::uint64_t WriteGeneratedJournal(const std::string& path, long long lines, int ordersPerRun,
                                    std::uint64_t maxBytes) {
    std::ofstream out(path, std::ios::binary);
    out << SentJournalHead();
    std::uint64_t written = SentJournalHead().size();
    char line[160];
    const int monthDays[] = {31, 31, 30, 31, 30, 31};  // July to December
    for (long long i = 0; i < lines; ++i) {
        const long long run = i / ordersPerRun;
        const int minuteOfDay = static_cast<int>(run % (24 * 60));
        int day = static_cast<int>(run / (24 * 60)), month = 0;
        while (month < 5 && day >= monthDays[month]) day -= monthDays[month++];
        const int number = static_cast<int>(i % 100000);
        std::snprintf(line, sizeof line, "%02d.%02d.2026 %02d:%02d:00;%d;%02d112026;%lld.%02d;40702810900000012345;"
                      "407028101%011lld;77%08lld\r\n",
                      day + 1, month + 7, minuteOfDay / 60, minuteOfDay % 60, number, 1 + number % 28,
                      1000 + i % 900000, static_cast<int>(i % 100), i, i % 100000000);
        const std::size_t length = std::strlen(line);
        if (written + length > maxBytes) break;
        out << line;
        written += length;
    }
    out.close();
    return std::filesystem::file_size(path);
}
