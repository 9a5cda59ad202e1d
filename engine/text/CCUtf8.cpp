/*
 * Turns UTF-8 bytes into code points with their byte positions. The lead byte sets the length, the
 * first payload bits and the smallest code allowed; continuation bytes add six bits each, and the
 * result is checked before it is stored.
 */
#include "engine/text/CCUtf8.h"

NS_CC_BEGIN

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::vector<CCUtf8Char> CCUtf8Decode(const std::string& text) {
    std::vector<CCUtf8Char> out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = 0;
        uint32_t code = 0;
        uint32_t min = 0;
        if (c < 0x80) {
            len = 1;
            code = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            code = c & 0x1F;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            code = c & 0x0F;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            code = c & 0x07;
            min = 0x10000;
        }
        // Stray continuation bytes, 0xC0, 0xC1 and anything above 0xF4 end here.
        if (len == 0) {
            out.push_back({0xFFFD, i, 1});
            ++i;
            continue;
        }
        size_t k = 1;
        while (k < len && i + k < n && isContinuation(static_cast<unsigned char>(text[i + k]))) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            ++k;
        }
        if (k < len) {
            if (i + k >= n) break;  // cut short by the end of the text
            // Just one byte is consumed, so the next is examined afresh: E2 41 gives U+FFFD, then
            // "A".
            out.push_back({0xFFFD, i, 1});
            ++i;
            continue;
        }
        // E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back({0xFFFD, i, 1});
            ++i;
            continue;
        }
        out.push_back({code, i, len});
        i += len;
    }
    return out;
}

NS_CC_END
