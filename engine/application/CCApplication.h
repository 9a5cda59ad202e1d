#pragma once
#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// The program's application object: the engine calls it when launching is done and when the
// program goes to the background or comes back. One at a time; it registers itself as the
// shared application while it exists.
class CCApplication {
public:
    CCApplication();
    virtual ~CCApplication();
    CCApplication(const CCApplication&) = delete;
    CCApplication& operator=(const CCApplication&) = delete;

    // Null when none exists.
    static CCApplication* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Launches: applicationDidFinishLaunching. 0 when it succeeded, 1 when not.
    int run();
};

NS_CC_END
