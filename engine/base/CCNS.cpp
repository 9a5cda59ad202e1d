/*
 * Parses geometry texts by stripping whitespace and matching the rest against a fixed brace
 * pattern.
 */
#include "engine/base/CCNS.h"

#include <cctype>
#include <cstdio>
#include <string>

NS_CC_BEGIN

namespace {
// Treats null as empty text, which then fails the match and gives zero.
std::string squeezed(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (!std::isspace(static_cast<unsigned char>(*p))) out += *p;
    }
    return out;
}
}

CCRect CCRectFromString(const char* pszContent) {
    float x = 0, y = 0, w = 0, h = 0;
    char tail = 0;
    // The fifth conversion catches the character after the last number, proving that the inner
    // brace closes. "{{1,2},{3,4" converts only four and gives the zero rectangle. Text after that
    // brace isn't examined.
    if (std::sscanf(squeezed(pszContent).c_str(), "{{%f,%f},{%f,%f}%c", &x, &y, &w, &h, &tail) != 5 || tail != '}') {
        return CCRectZero;
    }
    return CCRect(x, y, w, h);
}

CCPoint CCPointFromString(const char* pszContent) {
    float x = 0, y = 0;
    char tail = 0;
    if (std::sscanf(squeezed(pszContent).c_str(), "{%f,%f%c", &x, &y, &tail) != 3 || tail != '}') return CCPointZero;
    return CCPoint(x, y);
}

CCSize CCSizeFromString(const char* pszContent) {
    CCPoint p = CCPointFromString(pszContent);
    return CCSize(p.x, p.y);
}

NS_CC_END
