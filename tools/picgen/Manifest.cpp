/*
 * Turns a text manifest into a list of Picture entries, one line at a time. Each line is split on
 * whitespace: the fixed columns come first, then an optional colour and an optional look, and the
 * entry is appended only once its checks have passed. Two sets carry the names seen so far from
 * line to line to catch repeats. The first bad line ends the reading with a message, while
 * pictures from earlier lines stay in the caller's list.
 */
#include "tools/picgen/Manifest.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace picgen {

namespace {

// FNV-1a: a stable colour per name.
uint32_t colourFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Mid-range channels keep the outline and the label readable.
    uint32_t r = 64 + (h & 0x7F), g = 64 + ((h >> 8) & 0x7F), b = 64 + ((h >> 16) & 0x7F);
    // Each 7-bit mask gives 0 to 127, so every channel lies in 64 to 191; the low byte makes the
    // fill opaque.
    return (r << 24) | (g << 16) | (b << 8) | 0xFF;
}

bool parseColour(const std::string& text, uint32_t* rgba) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // strtoul would take a sign or a 0x prefix and stop quietly at a bad character, so the digits
    // are checked first.
    for (size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    // Six digits carry no alpha, so they shift up and get FF: #102030 becomes 0x102030FF, while
    // #10203040 stays 0x10203040.
    uint32_t v = static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
    *rgba = text.size() == 7 ? (v << 8) | 0xFF : v;
    return true;
}

// The optional last column: how the picture is drawn.
bool parseLook(const std::string& text, Picture* p, std::string* error) {
    static const std::string kCharMap = "charmap=";
    if (text == "slice") {
        p->look = Look::Slice;
        return true;
    }
    if (text.compare(0, kCharMap.size(), kCharMap) != 0) {
        *error = "unexpected \"" + text + "\" (the look is \"slice\" or \"charmap=CHARS\")";
        return false;
    }
    p->charMap = text.substr(kCharMap.size());
    if (p->charMap.empty()) {
        *error = "a charmap lists its characters";
        return false;
    }
    for (unsigned char c : p->charMap) {
        // Tested as unsigned, so the bytes of multi-byte UTF-8 characters land above 0x7E and are
        // refused.
        if (c < 0x21 || c > 0x7E) {
            *error = "a charmap's characters are printable ASCII";
            return false;
        }
    }
    // The empty check above keeps the divisor from being zero. Ten characters in a width of 160
    // give 16-pixel cells; a width of 165 leaves 5 over and fails.
    if (p->width % static_cast<int>(p->charMap.size()) != 0) {
        *error = "a charmap's width is a whole number of cells, one per character";
        return false;
    }
    p->look = Look::CharMap;
    return true;
}

// Splits at slashes and refuses an empty, "." or ".." part between them: ui/a.png passes, while
// ui/../a.png, a//b and /a don't.
bool safeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

} // namespace

bool readManifest(const std::string& path, std::vector<Picture>* out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "can't open " + path;
        return false;
    }
    std::set<std::string> files, frames;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        std::istringstream line(text);
        Picture p;
        std::string sheet;
        if (!(line >> sheet) || sheet[0] == '#') continue;
        std::string where = path + ":" + std::to_string(lineNo) + ": ";
        if (!(line >> p.name >> p.width >> p.height)) {
            *error = where + "expected: sheet-or-- name width height [#colour] [look]";
            return false;
        }
        if (p.width <= 0 || p.height <= 0 || p.width > 4096 || p.height > 4096) {
            *error = where + "size out of range";
            return false;
        }
        std::string next;
        line >> next;
        if (!next.empty() && next[0] == '#') {
            if (!parseColour(next, &p.rgba)) {
                *error = where + "colour must be #RRGGBB or #RRGGBBAA";
                return false;
            }
            // Extraction at the end of the line leaves the string as it was, so without the clear
            // the colour would be parsed again as a look.
            next.clear();
            line >> next;
        } else {
            p.rgba = colourFor(p.name);
        }
        std::string lookError;
        if (!next.empty() && !parseLook(next, &p, &lookError)) {
            *error = where + lookError;
            return false;
        }
        std::string extra;
        if (line >> extra) {
            *error = where + "unexpected \"" + extra + "\"";
            return false;
        }
        p.sheet = sheet == "-" ? std::string() : sheet;
        if (!safeName(p.name) || (!p.sheet.empty() && !safeName(p.sheet))) {
            *error = where + "names are relative paths inside the bundle";
            return false;
        }
        // The shortest name has one character before the six of ".plist"; testing the length first
        // also keeps size() - 6 from wrapping around.
        if (!p.sheet.empty() && (p.sheet.size() < 7 || p.sheet.compare(p.sheet.size() - 6, 6, ".plist") != 0)) {
            *error = where + "a sheet is named by its .plist file";
            return false;
        }
        // Frame names share the sprite-frame cache with every other sheet, and standalone files
        // share the bundle: within each, a name stands for one picture only. A bundle may hold the
        // same picture both as a file and as a frame, since the two are looked up apart.
        std::set<std::string>& names = p.sheet.empty() ? files : frames;
        if (!names.insert(p.name).second) {
            *error = where + "\"" + p.name + "\" is listed twice " + (p.sheet.empty() ? "as a file" : "in the sheets");
            return false;
        }
        p.line = lineNo;
        out->push_back(p);
    }
    return true;
}

} // namespace picgen
