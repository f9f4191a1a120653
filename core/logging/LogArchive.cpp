#include "core/logging/LogArchive.h"

#include <cstdio>

std::string ArchiveFileName(const LocalDateTime& when) {
    char name[32];
    std::snprintf(name, sizeof name, "%02d%02d%02d%02d%02d%02d.tmp", when.year % 100, when.month, when.day, when.hour,
                  when.minute, when.second);
    return name;
}
