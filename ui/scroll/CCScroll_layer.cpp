/*
 * Turns touches on a list row into clicks while letting the list see the same touches. The
 * highlight doubles as the press state: ccTouchBegan shows it, ccTouchMoved hides it once the
 * finger strays, and ccTouchEnded calls back only if it is still showing.
 */
#include "ui/scroll/CCScroll_layer.h"

#include <cmath>

#include "core/util/LayoutScale.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/TouchAcceptance.h"
#include "ui/scroll/CCScrollViewVertical.h"

USING_NS_CC;

namespace {
const float kClickSlop = 10;  // points the finger may move before the click is off
} // namespace

CCScroll_layer* CCScroll_layer::create(const ccColor4B& color, float width, float height) {
    return CreateAutoreleased(new CCScroll_layer(),
                              [&](CCScroll_layer* row) { return row->initWithColor(color, width, height); });
}

CCScroll_layer::CCScroll_layer()
    : m_pHighlight(nullptr), m_pScrollView(nullptr), m_pTarget(nullptr), m_pHandler(nullptr),
      m_nTouchPriority(TouchPriority::kScreen) {}

bool CCScroll_layer::initWithColor(const ccColor4B& color, float width, float height) {
    if (!CCLayerColor::initWithColor(color, width, height)) return false;
    // A repeated init keeps the first highlight instead of adding another.
    if (!m_pHighlight) {
        m_pHighlight = CCLayerColor::create(ccc4(255, 255, 255, 0), 0, 0);
        if (!m_pHighlight) return false;
        m_pHighlight->setScaleX(LayoutScale::Width());
        m_pHighlight->setScaleY(LayoutScale::Height());
        m_pHighlight->setVisible(false);
        addChild(m_pHighlight, 1);
    }
    return true;
}

// The target is not retained, so it must outlive the row or be replaced here before it goes.
void CCScroll_layer::SetCallback(CCObject* target, SEL_CallFuncN handler) {
    m_pTarget = target;
    m_pHandler = handler;
}

void CCScroll_layer::onEnter() {
    // Registers directly, without the layer's touch flag, and without swallowing. Children of the
    // same priority register later, as they enter, and so are asked before the row.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, false);
    CCLayerColor::onEnter();
}

void CCScroll_layer::onExit() {
    // The dispatcher retains its delegates, so a row left registered would stay alive after
    // leaving the list.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayerColor::onExit();
}

bool CCScroll_layer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isVisible() || !AncestorsAllowTouch(this, false)) return false;
    if (m_pScrollView && !m_pScrollView->IsTouchInWindow(touch)) return false;
    if (!IsTouchInside(this, touch)) return false;
    m_pHighlight->setVisible(true);
    // Kept in the row's own space, as in ccTouchMoved, so the distance is measured relative to the
    // row and not to the screen.
    m_touchStart = convertTouchToNodeSpace(touch);
    return true;
}

void CCScroll_layer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)event;
    const CCPoint p = convertTouchToNodeSpace(touch);
    // Each axis is tested alone, with the fraction cut off: a move of 10.9 counts as 10 and keeps
    // the click, 11 cancels it. Moving back doesn't restore the highlight.
    if (std::fabs(std::trunc(p.x - m_touchStart.x)) > kClickSlop ||
        std::fabs(std::trunc(p.y - m_touchStart.y)) > kClickSlop) {
        m_pHighlight->setVisible(false);
    }
}

void CCScroll_layer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!m_pHighlight->isVisible()) return;
    m_pHighlight->setVisible(false);
    // The callback comes last, after the highlight is reset, so nothing here uses the row once the
    // target has acted on it.
    if (IsTouchInside(this, touch) && m_pTarget && m_pHandler) (m_pTarget->*m_pHandler)(this);
}
