/*
 * Keeps a pointer to the latest application object and maps the launch result to an exit code.
 */
#include "engine/application/CCApplication.h"

NS_CC_BEGIN

namespace {
CCApplication* g_shared = nullptr;
}

CCApplication::CCApplication() { g_shared = this; }

CCApplication::~CCApplication() {
    // A newer object may have registered since; its entry must stay.
    if (g_shared == this) g_shared = nullptr;
}

CCApplication* CCApplication::sharedApplication() { return g_shared; }

int CCApplication::run() { return applicationDidFinishLaunching() ? 0 : 1; }

NS_CC_END
