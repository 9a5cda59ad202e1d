#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace picgen {

// How a placeholder is drawn.
enum class Look {
    Whole,    // a picture of its own: fill, outline and its name
    Slice,    // a piece of a sliced frame or bar: a plain fill, so the pieces read as one panel
    CharMap,  // a label atlas's character map: one cell per character, each drawn as its glyph
};

struct Picture {
    std::string sheet;  // the sheet's .plist name, empty for a picture of its own
    std::string name;
    int width = 0;
    int height = 0;
    uint32_t rgba = 0;  // fill colour, 0xRRGGBBAA
    Look look = Look::Whole;
    std::string charMap;  // the cells' characters, left to right, for Look::CharMap
    int line = 0;         // manifest line, for messages
};

// Reads the manifest: one picture per line, "sheet-or-- name width height [#RRGGBB[AA]] [look]",
// where look is "slice" or "charmap=CHARS" (the width a whole number of cells, one per character);
// '#' at the start of a line and blank lines are comments. Without a colour one is derived from the
// name, so the output never changes between runs. False with a message for a malformed line, or for
// a name given twice as a file or twice among the sheets' frames (once as each is allowed).
bool readManifest(const std::string& path, std::vector<Picture>* out, std::string* error);

} // namespace picgen
