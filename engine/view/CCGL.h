#pragma once
// The few GL calls that the game code makes directly. There is no GL here: the scissor test is
// state of the view, which the renderer receives with every drawn node.
#include "engine/view/CCEGLView.h"

#include "engine/base/ccTypes.h"

typedef int GLsizei;
typedef unsigned char GLboolean;
typedef char GLchar;

// The constants that textures, blending and shader programs are described with.
#define GL_ZERO 0
#define GL_ONE 1
#define GL_SRC_COLOR 0x0300
#define GL_ONE_MINUS_SRC_COLOR 0x0301
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#define GL_DST_ALPHA 0x0304
#define GL_ONE_MINUS_DST_ALPHA 0x0305
#define GL_DST_COLOR 0x0306
#define GL_ONE_MINUS_DST_COLOR 0x0307
#define GL_TEXTURE_2D 0x0DE1
#define GL_NEAREST 0x2600
#define GL_LINEAR 0x2601
#define GL_NEAREST_MIPMAP_NEAREST 0x2700
#define GL_LINEAR_MIPMAP_NEAREST 0x2701
#define GL_NEAREST_MIPMAP_LINEAR 0x2702
#define GL_LINEAR_MIPMAP_LINEAR 0x2703
#define GL_TEXTURE_MAG_FILTER 0x2800
#define GL_TEXTURE_MIN_FILTER 0x2801
#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
#define GL_REPEAT 0x2901
#define GL_CLAMP_TO_EDGE 0x812F
#define GL_MIRRORED_REPEAT 0x8370
#define GL_TRIANGLES 0x0004
#define GL_TRIANGLE_STRIP 0x0005
#define GL_TRIANGLE_FAN 0x0006
#define GL_VERTEX_SHADER 0x8B31
#define GL_FRAGMENT_SHADER 0x8B30

// The engine's default blending, for pictures with premultiplied alpha.
#define CC_BLEND_SRC GL_ONE
#define CC_BLEND_DST GL_ONE_MINUS_SRC_ALPHA

#ifndef GL_SCISSOR_TEST
#define GL_SCISSOR_TEST 0x0C11
#endif

inline void glEnable(GLenum cap) {
    if (cap == GL_SCISSOR_TEST) cocos2d::CCEGLView::sharedOpenGLView()->setScissorEnabled(true);
}

inline void glDisable(GLenum cap) {
    if (cap == GL_SCISSOR_TEST) cocos2d::CCEGLView::sharedOpenGLView()->setScissorEnabled(false);
}

inline GLboolean glIsEnabled(GLenum cap) {
    return cap == GL_SCISSOR_TEST && cocos2d::CCEGLView::sharedOpenGLView()->isScissorEnabled() ? 1 : 0;
}

inline void glScissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    cocos2d::CCEGLView::sharedOpenGLView()->setScissorInPoints(static_cast<float>(x), static_cast<float>(y),
                                                               static_cast<float>(w), static_cast<float>(h));
}
