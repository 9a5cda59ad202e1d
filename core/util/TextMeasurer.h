#pragma once
#include <functional>
#include <string>

// The width in points of a UTF-8 text drawn in a font at a size: what the shared measuring label
// reports as its content width. Text fitting asks only this, so tests can put a double in.
using TextWidthFunc = std::function<float(const std::string& text, const std::string& font, float size)>;

// Installs a measurer; an empty function restores the default, the engine's font measurer.
void SetTextWidthFunc(TextWidthFunc func);

float MeasureTextWidth(const std::string& text, const std::string& font, float size);
