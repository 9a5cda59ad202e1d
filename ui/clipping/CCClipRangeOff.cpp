/*
 * Draws its own children, then switches the scissor test off, so siblings drawn after it are no
 * longer clipped.
 */
#include "ui/clipping/CCClipRangeOff.h"

USING_NS_CC;

CCClipRangeOff* CCClipRangeOff::create() {
    CCClipRangeOff* node = new CCClipRangeOff();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void CCClipRangeOff::visit() {
    if (!isVisible()) return;
    CCNode::visit();
    glDisable(GL_SCISSOR_TEST);
}
