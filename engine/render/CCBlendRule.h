#pragma once
#include <string>

#include "engine/base/ccTypes.h"

NS_CC_BEGIN

// How the 2D renderer reproduces a GL blend function. Textures are handed to it with straight
// alpha, so the premultiplied rule (one, one minus source alpha) on a premultiplied picture is the
// ordinary "over"; additive and multiplying rules keep their meaning.
enum class CCBlendKind { Opaque, Over, Add, Multiply };

CCBlendKind CCBlendKindFor(const ccBlendFunc& blend);

// The grey sprite's program: its fragment shader computes the luma with the BT.601 weights
// (0.299, 0.587, 0.114). Such a program draws the texture in greys, ignoring the vertex colour.
bool CCIsGreyFragmentShader(const std::string& fragmentSource);

// The grey of one pixel, with the same weights.
inline unsigned char CCGreyOf(unsigned char r, unsigned char g, unsigned char b) {
    return static_cast<unsigned char>((299u * r + 587u * g + 114u * b + 500u) / 1000u);
}

NS_CC_END
