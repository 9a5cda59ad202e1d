/*
 * Gives windows their shared frame, layout, callback and closing. The frame hangs in the window
 * and the content node in the frame, so scaling the frame scales the contents with it. The window
 * size is the given value: the client size follows from it and the margins, and Relayout passes
 * both on to the nodes when the window enters. A touch outside the content node calls the virtual
 * Close, so a derived window can close in its own way.
 */
#include "ui/windows/CWnd.h"

#include "core/util/LayoutScale.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;

namespace {
const float kPopSeconds = 0.3f;
const float kInitialWidth = 500;
const float kInitialHeight = 200;
}

CWnd::CWnd()
    : m_pFrame(nullptr),
      m_pContentNode(nullptr),
      m_windowSize(kInitialWidth, kInitialHeight),
      m_clientSize(0, 0),
      m_nMargins{0, 0, 0, 0} {}

// The scale a pop-in ends at; it follows the screen's layout scale and need not be 1.
float CWnd::frameScale() { return LayoutScale::Height(); }

void CWnd::updateClientSize() {
    // Margins 0 and 1 reduce the width, 2 and 3 the height: 500 by 200 with margins of 15 leaves
    // 470 by 170.
    m_clientSize = CCSize(m_windowSize.width - m_nMargins[0] - m_nMargins[1],
                          m_windowSize.height - m_nMargins[2] - m_nMargins[3]);
}

void CWnd::attachFrame(CSprite9Grid* frame) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_pFrame = frame;
    m_pFrameNode = frame;
    frame->setAnchorPoint(ccp(0.5f, 0.5f));
    frame->setPosition(ccp(win.width / 2, win.height / 2));
    addChild(frame);

    m_pContentNode = CCNode::create();
    // Reads the client size, so callers must have computed it before attaching the frame.
    m_pContentNode->setContentSize(m_clientSize);
    m_pContentNode->setAnchorPoint(ccp(0.5f, 0.5f));
    // Centred in the frame whatever the margins are: unequal ones change the node's size but don't
    // shift it.
    m_pContentNode->setPosition(ccp(m_windowSize.width / 2, m_windowSize.height / 2));
    frame->addChild(m_pContentNode);
}

bool CWnd::CreateFrame(const char* gridPrefix, int width, int height) {
    if (!CCInterfaceFrameLayer::init()) return false;
    m_windowSize = CCSize(static_cast<float>(width), static_cast<float>(height));
    updateClientSize();
    CSprite9Grid* frame = CSprite9Grid::create(gridPrefix, m_windowSize);
    if (!frame) return false;
    attachFrame(frame);
    return true;
}

void CWnd::Relayout() {
    updateClientSize();
    if (m_pFrame) m_pFrame->SetGridSize(m_windowSize);
    if (m_pContentNode) {
        m_pContentNode->setContentSize(m_clientSize);
        m_pContentNode->setPosition(ccp(m_windowSize.width / 2, m_windowSize.height / 2));
    }
}

void CWnd::SetMargins(int m1, int m2, int m3, int m4) {
    // Only stores the values; the client area changes at the next updateClientSize or Relayout.
    m_nMargins[0] = m1;
    m_nMargins[1] = m2;
    m_nMargins[2] = m3;
    m_nMargins[3] = m4;
}

void CWnd::SetCallback(int index, CCObject* target, SEL_MenuHandler handler) {
    // There is a single callback, at index 0; other indices are ignored here and in FireCallback.
    if (index != 0) return;
    m_callback.target = target;
    m_callback.handler = handler;
}

void CWnd::FireCallback(int index) {
    if (index != 0) return;
    if (m_callback.target && m_callback.handler) (m_callback.target->*m_callback.handler)(this);
}

void CWnd::Close() {
    // The callback's owner may take the window off the stage itself and let go of it.
    retain();
    FireCallback(0);
    // Does nothing if the callback has already removed the window from its parent.
    removeFromParentAndCleanup(true);
    release();
}

void CWnd::onEnter() {
    // The call is virtual, so a derived layout runs at each entry and picks up changes made since
    // creation.
    Relayout();
    if (m_pFrame) m_pFrame->runAction(CCScaleTo::create(kPopSeconds, frameScale()));
    CCInterfaceFrameLayer::onEnter();
}

void CWnd::onExit() { CCInterfaceFrameLayer::onExit(); }

bool CWnd::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isVisible()) return false;
    if (!m_pContentNode) return true;
    // Converting to the node's own space takes the frame's scale into account, so the test can use
    // the unscaled content size. The frame's margin strip counts as outside.
    const CCPoint p = m_pContentNode->convertTouchToNodeSpace(touch);
    const CCSize size = m_pContentNode->getContentSize();
    const bool inside = p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
    // The dispatcher holds the window until the dispatch is over, so the claim stays valid.
    if (!inside) Close();
    return true;
}
