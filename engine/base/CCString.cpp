/*
 * Builds autoreleased strings, reads their text as numbers and compares it by content.
 */
#include "engine/base/CCString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

NS_CC_BEGIN

CCString* CCString::create(const std::string& str) {
    CCString* s = new CCString(str);
    s->autorelease();
    return s;
}

// Formats into a 16 KB stack buffer; vsnprintf cuts longer output to 16383 characters and the
// terminator.
CCString* CCString::createWithFormat(const char* format, ...) {
    char buf[1024 * 16];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return create(buf);
}

// Text that doesn't start with a number gives 0.
int CCString::intValue() const { return std::atoi(m_sString.c_str()); }
float CCString::floatValue() const { return static_cast<float>(std::atof(m_sString.c_str())); }

bool CCString::isEqual(const CCObject* other) const {
    const CCString* s = dynamic_cast<const CCString*>(other);
    return s && s->m_sString == m_sString;
}

NS_CC_END
