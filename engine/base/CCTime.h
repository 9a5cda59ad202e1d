#pragma once
#include <functional>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

struct cc_timeval {
    long tv_sec;
    long tv_usec;
};

// The engine's clock. Everything that reads the time goes through gettimeofdayCocos2d, so tests
// can put a fake clock in its place.
class CCTime {
public:
    static int gettimeofdayCocos2d(cc_timeval* tp, void* tzp);
    // Milliseconds from start to end.
    static double timersubCocos2d(cc_timeval* start, cc_timeval* end);

    using Source = std::function<void(cc_timeval* tp)>;
    // An empty function restores the system clock.
    static void setTimeSource(Source source);
};

NS_CC_END
