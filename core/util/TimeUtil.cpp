#include "core/util/TimeUtil.h"

#include <cerrno>
#include <climits>

namespace {

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int64_t year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

void SecondsToDate(uint32_t seconds, DateRecord& out, int hours) {
    // Signed and wide, so that a negative offset near 1970 counts back instead of wrapping.
    int64_t s = static_cast<int64_t>(seconds) + static_cast<int64_t>(hours) * 3600;
    int64_t days = s / 86400;
    int64_t rem = s % 86400;
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    out.hour = static_cast<int32_t>(rem / 3600);
    out.minute = static_cast<int32_t>(rem % 3600 / 60);
    out.second = static_cast<int32_t>(rem % 60);

    int64_t year = 1970;
    while (days < 0) {
        --year;
        days += IsLeapYear(year) ? 366 : 365;
    }
    for (;;) {
        int64_t inYear = IsLeapYear(year) ? 366 : 365;
        if (days < inYear) break;
        days -= inYear;
        ++year;
    }
    int month = 1;
    while (days >= DaysInMonth(year, month)) {
        days -= DaysInMonth(year, month);
        ++month;
    }
    out.year = static_cast<int32_t>(year);
    out.month = month;
    out.day = static_cast<int32_t>(days + 1);
}

time_t MakeTime(int year, int month, int day, int hour, int minute, int second) {
    // The fields are offsets from 1900 and from January: a year or month at the bottom of the int
    // range has no such offset.
    if (year < INT_MIN + 1900 || month < INT_MIN + 1) return 0;
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = 0;
    errno = 0;
    const time_t result = mktime(&t);
    return result == static_cast<time_t>(-1) && errno == EOVERFLOW ? 0 : result;
}
