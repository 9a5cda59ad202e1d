#pragma once
#include <cstdint>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// Writes an opaque frame as an RGB PNG. Pixels are 0xAARRGGBB words, rows top to bottom, `pitch`
// bytes apart. Tuned for speed over size (fast compression, no filtering): frames are looked at,
// not archived. False when the file can't be written.
bool CCWriteFramePng(const char* path, const uint32_t* pixels, int width, int height, int pitch);

NS_CC_END
