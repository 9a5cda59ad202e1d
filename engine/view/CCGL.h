#pragma once
// The few GL calls that the game code makes directly. There is no GL here: the scissor test is
// state of the view, which the renderer receives with every drawn node.
#include "view/CCEGLView.h"

typedef unsigned int GLenum;
typedef int GLint;
typedef int GLsizei;
typedef unsigned char GLboolean;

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
