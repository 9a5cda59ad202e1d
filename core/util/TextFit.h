#pragma once

// Text fitting by rendered width. The returned texts live in storage of each function that stays
// valid until its next call (main thread only).

// The longest run of whole UTF-8 characters from the start whose width does not exceed the width.
const char* FitToWidth(const char* text, const char* font, float size, float width);

// The fitted first line, and when text is left, a newline and the rest fitted again; text beyond
// the second line is dropped.
const char* FitToTwoLines(const char* text, const char* font, float size, float width);
