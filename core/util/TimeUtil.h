#pragma once
#include <cstdint>
#include <ctime>

// A calendar date and time of day; month 1 to 12, day 1 to 31.
struct DateRecord {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// The Gregorian date and time of seconds + hours * 3600 counted from 1970-01-01 00:00:00, without
// the system's time-zone rules (the caller passes the offset; the servers' times use 8).
void SecondsToDate(uint32_t seconds, DateRecord& out, int hours);

// The system's local-time conversion of a date and time, daylight saving not in effect. 0 for a
// date out of the conversion's range (a year or month near the int limits, a result time_t can't
// hold).
time_t MakeTime(int year, int month, int day, int hour, int minute, int second);
