/*
 * Formats a message, adds the prefix and passes the line to the installed sink, or to stderr if
 * there is none. One mutex guards both the sink and the writing, so lines from several threads
 * don't mix.
 */
#include "engine/base/CCLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

NS_CC_BEGIN

namespace {
std::mutex g_sinkMutex;
CCLogSink g_sink;
}

void CCSetLogSink(CCLogSink sink) {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = std::move(sink);
}

void CCLog(const char* format, ...) {
    // vsnprintf cuts longer text to fit and still terminates it.
    char buf[16 * 1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    std::string line = std::string("Cocos2d: ") + buf;

    // Log lines come from the worker and download threads too.
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    // The sink runs with the lock held, so it must not call CCLog or CCSetLogSink itself.
    if (g_sink) {
        g_sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

NS_CC_END
