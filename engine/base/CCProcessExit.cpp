/*
 * Keeps one process-wide exit handler and calls it in place of std::exit; when the handler
 * returns, so does CCProcessExit.
 */
#include "engine/base/CCProcessExit.h"

#include <cstdlib>

NS_CC_BEGIN

namespace {
CCProcessExitHandler& exitHandler() {
    static CCProcessExitHandler handler;
    return handler;
}
}

void CCProcessExit(int status) {
    if (exitHandler()) {
        exitHandler()(status);
        return;
    }
    std::exit(status);
}

void CCSetProcessExitHandler(CCProcessExitHandler handler) { exitHandler() = std::move(handler); }

NS_CC_END
