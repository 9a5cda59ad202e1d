/*
 * Reads the time from an installed source or, without one, from the system's gettimeofday, and
 * subtracts two such readings.
 */
#include "engine/base/CCTime.h"

#include <sys/time.h>

NS_CC_BEGIN

namespace {
CCTime::Source& timeSource() {
    static CCTime::Source source;
    return source;
}
}

int CCTime::gettimeofdayCocos2d(cc_timeval* tp, void* /*tzp*/) {
    if (!tp) return -1;
    if (timeSource()) {
        timeSource()(tp);
        return 0;
    }
    timeval tv;
    gettimeofday(&tv, nullptr);
    tp->tv_sec = tv.tv_sec;
    tp->tv_usec = tv.tv_usec;
    return 0;
}

double CCTime::timersubCocos2d(cc_timeval* start, cc_timeval* end) {
    if (!start || !end) return 0;
    // From 1 s 900000 us to 2 s 100000 us this gives 2100 - 1900 = 200.
    return (end->tv_sec * 1000.0 + end->tv_usec / 1000.0) - (start->tv_sec * 1000.0 + start->tv_usec / 1000.0);
}

void CCTime::setTimeSource(Source source) { timeSource() = std::move(source); }

NS_CC_END
