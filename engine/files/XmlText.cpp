#include "engine/files/XmlText.h"

#include <cstring>
#include <string>

#include "engine/base/CCLog.h"

namespace {

// The library advances by up to 4 bytes on a UTF-8 lead byte and looks a few bytes ahead for
// entities and markers; every one of those reads must land on a NUL.
constexpr size_t kPadding = 16;

// The end of what starts at p (a "<!", "<?" or a tag's inside), or `end` when it never closes.
const char* SkipPast(const char* p, const char* end, const char* closing) {
    const size_t n = std::strlen(closing);
    for (; p + n <= end; ++p)
        if (std::memcmp(p, closing, n) == 0) return p + n;
    return end;
}

bool IsNameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

} // namespace

int XmlNestingDepth(const char* data, size_t size) {
    const char* p = data;
    const char* end = data + size;
    int depth = 0;
    int deepest = 0;
    while (p < end) {
        if (*p != '<' || p + 1 >= end) {
            ++p;
            continue;
        }
        const char next = p[1];
        if (next == '/') {
            if (depth > 0) --depth;
            p = SkipPast(p + 2, end, ">");
        } else if (next == '!') {
            if (end - p >= 4 && std::memcmp(p, "<!--", 4) == 0) p = SkipPast(p + 4, end, "-->");
            else if (end - p >= 9 && std::memcmp(p, "<![CDATA[", 9) == 0) p = SkipPast(p + 9, end, "]]>");
            else p = SkipPast(p + 2, end, ">");
        } else if (next == '?') {
            p = SkipPast(p + 2, end, ">");
        } else if (IsNameStart(static_cast<unsigned char>(next))) {
            // An element: to its '>' outside quotes; "/>" closes it at once.
            const char* q = p + 2;
            char quote = 0;
            for (; q < end; ++q) {
                if (quote) {
                    if (*q == quote) quote = 0;
                } else if (*q == '"' || *q == '\'') {
                    quote = *q;
                } else if (*q == '>') {
                    break;
                }
            }
            const bool empty = q < end && q[-1] == '/';
            if (!empty && ++depth > deepest) deepest = depth;
            p = q < end ? q + 1 : end;
        } else {
            ++p;
        }
    }
    return deepest;
}

bool ParseXmlText(TiXmlDocument& doc, const char* data, size_t size, const char* name, TiXmlEncoding encoding) {
    doc.Clear();
    if (const void* nul = data ? std::memchr(data, '\0', size) : nullptr)
        size = static_cast<size_t>(static_cast<const char*>(nul) - data);
    if (!data) size = 0;
    if (XmlNestingDepth(data, size) > kMaxXmlDepth) {
        cocos2d::CCLog("XML \"%s\" refused: nested deeper than %d levels", name ? name : "", kMaxXmlDepth);
        return false;
    }
    std::string text(data ? data : "", size);
    text.append(kPadding, '\0');
    doc.Parse(text.c_str(), nullptr, encoding);
    return !doc.Error();
}
