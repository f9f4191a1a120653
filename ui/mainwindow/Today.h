#pragma once
// The day of the clock in force (the clock seam), for the checks.
#include "core/checks/CalendarDate.h"
#include "ui/base/Seams.h"

inline CalendarDate TodayOnTheClock() {
    const LocalDateTime now = AppSeams().now();
    return CalendarDate{now.year, now.month, now.day};
}
