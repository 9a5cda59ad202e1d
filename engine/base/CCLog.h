#pragma once
#include <functional>
#include <string>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// Writes one log line, "Cocos2d: " followed by the formatted text (at most 16 KB).
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where finished lines go (the prefix included, no newline). The default writes them to stderr;
// tests install a sink to read them. An empty function restores the default.
using CCLogSink = std::function<void(const std::string& line)>;
void CCSetLogSink(CCLogSink sink);

NS_CC_END
