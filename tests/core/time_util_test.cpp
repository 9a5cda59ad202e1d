#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/util/TimeUtil.h"

namespace {

struct Expect { int y, mo, d, h, mi, s; };

void ExpectDate(uint32_t seconds, int hours, const Expect& e) {
    DateRecord date;
    SecondsToDate(seconds, date, hours);
    EXPECT_EQ(date.year, e.y) << seconds;
    EXPECT_EQ(date.month, e.mo) << seconds;
    EXPECT_EQ(date.day, e.d) << seconds;
    EXPECT_EQ(date.hour, e.h) << seconds;
    EXPECT_EQ(date.minute, e.mi) << seconds;
    EXPECT_EQ(date.second, e.s) << seconds;
}

TEST(SecondsToDate, EpochAndTimeZones) {
    ExpectDate(0, 0, {1970, 1, 1, 0, 0, 0});
    ExpectDate(0, 8, {1970, 1, 1, 8, 0, 0});
    // 2013-01-01 00:00:00 UTC is already the next hour in +8 and still the old year in -5.
    ExpectDate(1356998400, 8, {2013, 1, 1, 8, 0, 0});
    ExpectDate(1356998400, -5, {2012, 12, 31, 19, 0, 0});
    // 16:00 UTC on the last day of a year is midnight of the new year in +8.
    ExpectDate(1356998400 - 8 * 3600, 8, {2013, 1, 1, 0, 0, 0});
}

TEST(SecondsToDate, LeapDaysAndYearEnds) {
    ExpectDate(951782400, 0, {2000, 2, 29, 0, 0, 0});     // 2000 is a leap year (divisible by 400)
    ExpectDate(951782400 - 1, 0, {2000, 2, 28, 23, 59, 59});
    ExpectDate(951868800, 0, {2000, 3, 1, 0, 0, 0});
    ExpectDate(1356998399, 0, {2012, 12, 31, 23, 59, 59}); // last second of a leap year
    ExpectDate(1330473600, 0, {2012, 2, 29, 0, 0, 0});
    ExpectDate(4107542400u, 0, {2100, 3, 1, 0, 0, 0});     // 2100 is no leap year
    ExpectDate(4294967295u, 0, {2106, 2, 7, 6, 28, 15});   // the largest u32
}

// Runs the body with TZ set, restoring the old value afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        const char* old = getenv("TZ");
        m_had = old != nullptr;
        if (m_had) m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_had) setenv("TZ", m_old.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

TEST(MakeTime, DatesNearTheIntLimitsGiveZero) {
    ScopedTimeZone tz("UTC0");
    // year - 1900 and month - 1 overflowed here (a report under UBSan) before the range check.
    EXPECT_EQ(MakeTime(INT_MIN, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(MakeTime(2000, INT_MIN, 1, 0, 0, 0), 0);
    // The lowest year the fields hold: mktime's verdict, without an overflow on the way.
    (void)MakeTime(INT_MIN + 1900, 1, 1, 0, 0, 0);
    EXPECT_EQ(MakeTime(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX), 0);
}

TEST(MakeTime, UsesLocalTime) {
    {
        ScopedTimeZone tz("UTC0");
        EXPECT_EQ(MakeTime(2000, 2, 29, 0, 0, 0), 951782400);
    }
    {
        ScopedTimeZone tz("CST-8");
        EXPECT_EQ(MakeTime(1970, 1, 1, 8, 0, 0), 0);
        DateRecord date;
        SecondsToDate(static_cast<uint32_t>(MakeTime(2012, 12, 31, 23, 59, 59)), date, 8);
        EXPECT_EQ(date.year, 2012);
        EXPECT_EQ(date.day, 31);
        EXPECT_EQ(date.second, 59);
    }
}

} // namespace
