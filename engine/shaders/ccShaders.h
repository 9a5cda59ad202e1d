/*
 * Declares the GLSL strings that CCShaderCache passes in vertex and fragment pairs to its
 * programs.
 */
#pragma once
// The sources of the engine's standard shader programs (GLSL ES 1.0).
#include "engine/base/ccMacros.h"

// extern is needed because a const pointer at namespace scope otherwise has internal linkage.
NS_CC_BEGIN

extern const char* const ccPosition_uColor_vert;
extern const char* const ccPosition_uColor_frag;
extern const char* const ccPositionColor_vert;
extern const char* const ccPositionColor_frag;
extern const char* const ccPositionTexture_vert;
extern const char* const ccPositionTexture_frag;
extern const char* const ccPositionTexture_uColor_vert;
extern const char* const ccPositionTexture_uColor_frag;
extern const char* const ccPositionTextureA8Color_vert;
extern const char* const ccPositionTextureA8Color_frag;
extern const char* const ccPositionTextureColor_vert;
extern const char* const ccPositionTextureColor_frag;
// Has no vertex source of its own; CCShaderCache pairs it with ccPositionTextureColor_vert.
extern const char* const ccPositionTextureColorAlphaTest_frag;

NS_CC_END
