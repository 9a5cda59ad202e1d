/*
 * Works out the clip rectangle anew at each visit from where the layer's corners stand, then
 * leaves the scissor test on for the siblings drawn next.
 */
#include "ui/clipping/CCClipRangeOnEX.h"

#include <algorithm>
#include <cmath>

USING_NS_CC;

CCClipRangeOnEX* CCClipRangeOnEX::create(float width, float height) {
    CCClipRangeOnEX* layer = new CCClipRangeOnEX();
    if (!layer->initWithColor(ccc4(0, 0, 0, 0), width, height)) {
        delete layer;
        return nullptr;
    }
    // setPosition now places the middle, a CCLayer's default anchor, instead of the lower left
    // corner.
    layer->ignoreAnchorPointForPosition(false);
    layer->autorelease();
    return layer;
}

// A layer mirrored in x may give a.x 300 and b.x 100: the result is x 100, width 200. Two corners
// describe the box only while it isn't rotated.
CCRect CCClipRangeOnEX::GetWorldClipRect() {
    const CCSize& size = getContentSize();
    const CCPoint a = convertToWorldSpace(CCPointZero);
    const CCPoint b = convertToWorldSpace(ccp(size.width, size.height));
    // A flipped scale puts b left of or below a; the window is the same.
    return CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

void CCClipRangeOnEX::visit() {
    if (!isVisible()) return;
    CCLayerColor::visit();
    const CCRect r = GetWorldClipRect();
    glEnable(GL_SCISSOR_TEST);
    CCEGLView::sharedOpenGLView()->setScissorInPoints(r.origin.x, r.origin.y, r.size.width, r.size.height);
}
