/*
 * Switches the scissor test on and leaves it on, so the clipping reaches the siblings drawn after
 * this node.
 */
#include "ui/clipping/CCClipRangeOn.h"

USING_NS_CC;

CCClipRangeOn* CCClipRangeOn::create(const CCRect& rect) {
    CCClipRangeOn* node = new CCClipRangeOn();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->m_obClipRect = rect;
    node->autorelease();
    return node;
}

void CCClipRangeOn::visit() {
    if (!isVisible()) return;
    // Its own children are drawn first, before this rectangle takes effect.
    CCNode::visit();
    glEnable(GL_SCISSOR_TEST);
    CCEGLView::sharedOpenGLView()->setScissorInPoints(m_obClipRect.origin.x, m_obClipRect.origin.y,
                                                      m_obClipRect.size.width, m_obClipRect.size.height);
}
