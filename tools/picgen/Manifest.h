#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace picgen {

struct Picture {
    std::string sheet;  // the sheet's .plist name, empty for a picture of its own
    std::string name;
    int width = 0;
    int height = 0;
    uint32_t rgba = 0;  // fill colour, 0xRRGGBBAA
    int line = 0;       // manifest line, for messages
};

// Reads the manifest: one picture per line, "sheet-or-- name width height [#RRGGBB[AA]]"; '#' at the
// start of a line and blank lines are comments. Without a colour one is derived from the name, so
// the output never changes between runs. False with a message for a malformed line, or for a name
// given twice as a file or twice among the sheets' frames (once as each is allowed).
bool readManifest(const std::string& path, std::vector<Picture>* out, std::string* error);

} // namespace picgen
