/*
 * Keeps a row of items on a ring that the finger pulls sideways past a fixed middle. ccTouchMoved
 * shifts all items, lets chooseSelected pick the one nearest the middle, then styles and wraps
 * them; settle makes the last choice and starts the glide when the touch ends, is cancelled or
 * leaves the row. The item positions are themselves the state of the drag: selection, wrapping and
 * glide are all worked out from them, in the layer's own space.
 */
#include "ui/carousel/CCDraggingLayer.h"

#include <cmath>

#include "core/util/LayoutScale.h"
#include "ui/TouchPriority.h"

USING_NS_CC;

namespace {
const float kSelectedScale = 1.5f;
const GLubyte kDimmed = 150;
const float kGlide = 0.05f;
} // namespace

CCDraggingLayer* CCDraggingLayer::create(uint16_t selectedIndex, const CCPoint& origin, const CCSize& size,
                                         int spacing, CCArray* items) {
    return CreateAutoreleased(new CCDraggingLayer(), [&](CCDraggingLayer* layer) {
        return layer->initWithItems(selectedIndex, origin, size, spacing, items);
    });
}

CCDraggingLayer::CCDraggingLayer()
    : m_uSettledIndex(0), m_uSelectedIndex(0), m_nSpacing(0), m_pItems(nullptr), m_bDragging(false),
      m_fLeftBound(0), m_fRightBound(0) {}

CCDraggingLayer::~CCDraggingLayer() { CC_SAFE_RELEASE(m_pItems); }

bool CCDraggingLayer::initWithItems(uint16_t selectedIndex, const CCPoint& origin, const CCSize& size, int spacing,
                                    CCArray* items) {
    if (!items || items->count() == 0 || !CCLayer::init()) return false;
    m_uSelectedIndex = selectedIndex;
    m_origin = origin;
    m_size = size;
    m_centre = ccp(origin.x + size.width / 2, origin.y + size.height / 2);
    m_nSpacing = spacing;
    m_pItems = CCArray::createWithArray(items);
    m_pItems->retain();
    const unsigned int n = count();
    const float s = static_cast<float>(spacing);
    // The bounds are as far apart as the whole ring is long: 5 items at spacing 100 around a
    // middle at 400 give 150 and 650.
    m_fLeftBound = m_centre.x - n * s / 2;
    m_fRightBound = m_centre.x + n * s / 2;
    for (unsigned int i = 0; i < n; ++i) {
        style(i);
        // The float cast comes before the subtraction; unsigned, item 0 with item 2 selected would
        // give a huge number instead of -2.
        item(i)->setPosition(ccp(m_centre.x + (static_cast<float>(i) - selectedIndex) * s, m_centre.y));
        addChild(item(i));
    }
    // A second pass, since wrap reads the neighbour's position and item 0 may need that of the
    // last item.
    for (unsigned int i = 0; i < n; ++i) wrap(i);
    m_uSettledIndex = m_uSelectedIndex;
    return true;
}

CCNode* CCDraggingLayer::item(unsigned int i) const { return static_cast<CCNode*>(m_pItems->objectAtIndex(i)); }

unsigned int CCDraggingLayer::count() const { return m_pItems ? m_pItems->count() : 0; }

void CCDraggingLayer::onEnter() {
    // Set before the base call, which registers the layer for touches when the flag is on.
    setTouchEnabled(true);
    CCLayer::onEnter();
}

void CCDraggingLayer::onExit() { CCLayer::onExit(); }

void CCDraggingLayer::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kScreen, true);
}

bool CCDraggingLayer::inArea(const CCPoint& point) const {
    return CCRect(m_origin.x, m_origin.y, m_size.width, m_size.height).containsPoint(point);
}

void CCDraggingLayer::style(unsigned int i) {
    const float s = LayoutScale::Height();
    const bool selected = i == m_uSelectedIndex;
    CCNode* node = item(i);
    node->setScale(selected ? s * kSelectedScale : s);
    if (CCArray* children = node->getChildren()) {
        for (CCObject* o : children->data()) {
            if (CCSprite* sprite = dynamic_cast<CCSprite*>(o)) sprite->setOpacity(selected ? 255 : kDimmed);
        }
    }
}

void CCDraggingLayer::wrap(unsigned int i) {
    const unsigned int n = count();
    CCNode* node = item(i);
    const float x = node->getPositionX();
    if (x < m_fLeftBound) {
        // Item 0 at 140 with the bound at 150 goes to 640 when the last item, its left neighbour
        // on the ring, stands at 540 and the spacing is 100. Adding n first keeps the unsigned
        // index from dropping below zero for item 0.
        node->setPositionX(item((i + n - 1) % n)->getPositionX() + m_nSpacing);
    } else if (x > m_fRightBound) {
        node->setPositionX(item((i + 1) % n)->getPositionX() - m_nSpacing);
    }
}

void CCDraggingLayer::chooseSelected() {
    int best = -1;
    float bestDistance = 0;
    for (unsigned int i = 0; i < count(); ++i) {
        // Whole points only: distances of 40.2 and 40.9 tie, and the lower index wins.
        const float distance = std::trunc(std::fabs(m_centre.x - item(i)->getPositionX()));
        if (distance >= m_nSpacing) continue;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    if (best >= 0) m_uSelectedIndex = static_cast<uint16_t>(best);
}

bool CCDraggingLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    const CCPoint p = convertTouchToNodeSpace(touch);
    if (!inArea(p)) return false;
    m_bDragging = true;
    m_previous = p;
    return true;
}

void CCDraggingLayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)event;
    const CCPoint p = convertTouchToNodeSpace(touch);
    if (!inArea(p)) {
        if (m_bDragging) settle();  // the finger left the row: settle once, then ignore it
        return;
    }
    m_bDragging = true;
    m_current = p;
    const float dx = m_current.x - m_previous.x;
    // All items move before any is wrapped, as wrap places an item by its neighbour, and the
    // selection is chosen before style reads it.
    for (unsigned int i = 0; i < count(); ++i) item(i)->setPositionX(item(i)->getPositionX() + dx);
    chooseSelected();
    for (unsigned int i = 0; i < count(); ++i) {
        style(i);
        wrap(i);
    }
    m_previous = m_current;
}

void CCDraggingLayer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    settle();
}

void CCDraggingLayer::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    settle();
}

void CCDraggingLayer::settle() {
    m_bDragging = false;
    chooseSelected();
    const unsigned int n = count();
    // With the middle at 400 and the selected item at 360, the whole row is due 40 to the right.
    const float offset = m_centre.x - item(m_uSelectedIndex)->getPositionX();
    for (unsigned int i = 0; i < n; ++i) {
        style(i);
        CCNode* node = item(i);
        // A glide still running from an earlier settle would pull against the new one.
        node->stopAllActions();
        const float target = node->getPositionX() + offset;
        if (target < m_fLeftBound) {
            node->setPositionX(item((i + n - 1) % n)->getPositionX() + m_nSpacing);
        } else if (target > m_fRightBound) {
            node->setPositionX(item((i + 1) % n)->getPositionX() - m_nSpacing);
        } else {
            node->runAction(CCMoveTo::create(kGlide, ccp(target, node->getPositionY())));
        }
    }
    // Stored at once, while the glide may still be running.
    m_uSettledIndex = m_uSelectedIndex;
}

void CCDraggingLayer::visit() {
    if (!isVisible()) return;
    // The touch area, converted to the window: a moved or scaled layer clips what it shows.
    const CCPoint a = convertToWorldSpace(m_origin);
    const CCPoint b = convertToWorldSpace(ccp(m_origin.x + m_size.width, m_origin.y + m_size.height));
    // The switch is global to GL: without the glDisable below, whatever is drawn after this layer
    // would be clipped too.
    glEnable(GL_SCISSOR_TEST);
    CCEGLView::sharedOpenGLView()->setScissorInPoints(std::trunc(a.x), std::trunc(a.y), std::trunc(b.x - a.x),
                                                      std::trunc(b.y - a.y));
    CCLayer::visit();
    glDisable(GL_SCISSOR_TEST);
}
