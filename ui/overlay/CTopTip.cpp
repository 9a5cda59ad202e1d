/*
 * Shows a short message on a band that slides in from the top edge and out again. Show creates the
 * toast and start adds it to the parent, which then keeps it alive. The band carries the label and
 * runs the whole sequence, whose last step calls finish to remove the layer.
 */
#include "ui/overlay/CTopTip.h"

#include "core/util/LayoutScale.h"

USING_NS_CC;

namespace {
const int kToastZOrder = 20;
const float kSlideSeconds = 1.0f;
const float kStaySeconds = 2.5f;
}

bool CTopTip::Show(const char* text, CCNode* parent, const ccColor3B& colour, const char* image) {
    (void)image;
    if (!parent) return false;
    CTopTip* tip = create();
    if (!tip) return false;
    tip->start(text, parent, colour);
    return true;
}

CTopTip* CTopTip::create() {
    return CreateAutoreleased(new CTopTip(), [&](CTopTip* tip) { return tip->init(); });
}

CTopTip::CTopTip() : m_pBackground(nullptr), m_pLabel(nullptr) {}

bool CTopTip::init() {
    if (!CCLayer::init()) return false;
    m_pBackground = CCSprite::create("common_top_tip_back.png");
    if (!m_pBackground) return false;
    // The anchor is the middle of the top edge, so a y equal to the window height puts the band
    // just inside the screen.
    m_pBackground->setAnchorPoint(ccp(0.5f, 1.0f));
    m_pBackground->setScale(LayoutScale::Height());
    addChild(m_pBackground);

    const CCSize band = m_pBackground->getContentSize();
    // A height of 0 leaves the label free to grow as the text wraps at 80% of the band's width.
    m_pLabel = CCLabelTTF::create("", "Arial", 28, CCSizeMake(band.width * 0.8f, 0), kCCTextAlignmentCenter,
                                  kCCVerticalTextAlignmentCenter);
    if (!m_pLabel) return false;
    m_pLabel->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pLabel->setPosition(ccp(band.width * 0.5f, band.height * 0.6f));
    m_pBackground->addChild(m_pLabel);
    return true;
}

void CTopTip::start(const char* text, CCNode* parent, const ccColor3B& colour) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float bandHeight = m_pBackground->getContentSize().height * m_pBackground->getScaleY();
    // With a window 640 high and a scaled band of 100, the top edge waits at 740 and the bottom
    // edge at 640, just out of sight.
    const CCPoint hidden = ccp(win.width * 0.5f, win.height + bandHeight);

    stopAllActions();
    m_pBackground->setPosition(hidden);
    m_pLabel->setString(text ? text : "");
    parent->addChild(this, kToastZOrder);

    // CCCallFunc retains the toast, so removing it early must include clean-up, or the sequence
    // would go on holding it.
    m_pBackground->runAction(CCSequence::create(CCMoveTo::create(kSlideSeconds, ccp(win.width * 0.5f, win.height)),
                                                CCDelayTime::create(kStaySeconds),
                                                CCMoveTo::create(kSlideSeconds, hidden),
                                                CCCallFunc::create(this, callfunc_selector(CTopTip::finish)),
                                                nullptr));
    m_pLabel->setColor(colour);
}

void CTopTip::finish() { removeFromParentAndCleanup(true); }
