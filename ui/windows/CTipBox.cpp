/*
 * Sizes a window around one piece of content and runs its pop-in, optional delay and closing
 * shrink. Create goes from content to wrapping to layout to frame, since each step needs the size
 * found by the one before. Close can come from a tap, the delay or a caller; it marks the box as
 * closing, shrinks the frame and ends in finishClose, which takes the box away and fires the
 * callback. The scaling and the delay run as actions on the frame, so stopping the frame's actions
 * cancels them together.
 */
#include "ui/windows/CTipBox.h"

#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;

namespace {
const int kBoxMargin = 23;
const int kContentInset = 50;
const float kWrapWidth = 800;
const float kPopSeconds = 0.3f;
const float kDefaultDelay = 5.0f;
const char* const kTextFont = "Arial";
}

CTipBox* CTipBox::create(const char* content, const char* gridPrefix, int contentType, float fontSize) {
    CTipBox* box = new CTipBox();
    if (box->Create(content, gridPrefix, contentType, fontSize)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

CTipBox::CTipBox()
    : m_bAutoClose(false),
      m_fAutoCloseDelay(kDefaultDelay),
      m_pContent(nullptr),
      m_bClosing(false),
      m_nInsets{kContentInset, kContentInset, kContentInset, kContentInset},
      m_nContentType(kContentText) {
    SetMargins(kBoxMargin, kBoxMargin, kBoxMargin, kBoxMargin);
}

void CTipBox::wrapText(CCNode* content) {
    // Pictures and a null content fail the cast and keep their size.
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(content);
    // A height of 0 leaves the label free to grow by as many lines as the text needs.
    if (label && label->getContentSize().width > kWrapWidth) label->setDimensions(CCSize(kWrapWidth, 0));
}

bool CTipBox::Create(const char* content, const char* gridPrefix, int contentType, float fontSize) {
    if (!CCInterfaceFrameLayer::init()) return false;
    CCNode* made = nullptr;
    if (contentType == kContentText) {
        made = CCLabelTTF::create(content ? content : "", kTextFont, fontSize);
    } else if (contentType == kContentImage) {
        made = content ? CCSprite::create(content) : nullptr;
    } else if (contentType == kContentFrame) {
        made = content ? CCSprite::createWithSpriteFrameName(content) : nullptr;
    }
    // An unknown content type ends here too, as no branch has made anything.
    if (!made) return false;
    m_nContentType = contentType;
    m_pContent = made;
    wrapText(made);
    layoutAroundContent();

    CSprite9Grid* frame = CSprite9Grid::create(gridPrefix, m_windowSize);
    if (!frame) {
        // The content was never added to a parent and will be autoreleased, so the pointer must
        // not outlive this call.
        m_pContent = nullptr;
        return false;
    }
    attachFrame(frame);
    frame->setScale(0);
    m_pContentNode->addChild(made);
    return true;
}

void CTipBox::layoutAroundContent() {
    const CCSize c = m_pContent ? m_pContent->getContentSize() : CCSizeZero;
    // A 300 by 40 text with insets of 50 gives a client area of 400 by 140 with the text's centre
    // at (200, 70); margins of 23 make the window 446 by 186.
    m_clientSize = CCSize(m_nInsets[0] + c.width + m_nInsets[1], m_nInsets[3] + c.height + m_nInsets[2]);
    if (m_pContent) {
        m_pContent->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pContent->setPosition(ccp(m_nInsets[0] + c.width / 2, m_nInsets[3] + c.height / 2));
    }
    m_windowSize = CCSize(m_nMargins[0] + m_clientSize.width + m_nMargins[1],
                          m_nMargins[2] + m_clientSize.height + m_nMargins[3]);
}

void CTipBox::Relayout() {
    // The text may have changed since Create, so it is wrapped and measured again before the frame
    // is resized.
    wrapText(m_pContent);
    layoutAroundContent();
    if (m_pFrame) {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        m_pFrame->SetGridSize(m_windowSize);
        m_pFrame->setPosition(ccp(win.width / 2, win.height / 2));
    }
    if (m_pContentNode) {
        m_pContentNode->setContentSize(m_clientSize);
        m_pContentNode->setPosition(ccp(m_windowSize.width / 2, m_windowSize.height / 2));
    }
}

void CTipBox::onEnter() {
    CWnd::onEnter();
    if (!m_pFrame) return;
    if (m_bAutoClose) {
        // With the default delay, Close is called 0.3 + 5 = 5.3 seconds after the box enters.
        m_pFrame->runAction(CCSequence::create(CCScaleTo::create(kPopSeconds, frameScale()),
                                               CCDelayTime::create(m_fAutoCloseDelay),
                                               CCCallFunc::create(this, callfunc_selector(CTipBox::Close)), nullptr));
    } else {
        m_pFrame->runAction(CCScaleTo::create(kPopSeconds, frameScale()));
    }
}

void CTipBox::Close() {
    // Taps and the delay can both ask for a close during the shrink; a second pass would run
    // finishClose, and so the callback, twice.
    if (m_bClosing) return;
    m_bClosing = true;
    if (!m_pFrame) {
        finishClose();
        return;
    }
    // Ends a pop-in still under way, which would work against the shrink, and drops a pending
    // automatic close.
    m_pFrame->stopAllActions();
    m_pFrame->runAction(CCSequence::create(CCScaleTo::create(kPopSeconds, 0),
                                           CCCallFunc::create(this, callfunc_selector(CTipBox::finishClose)),
                                           nullptr));
}

void CTipBox::finishClose() {
    // The parent may let go of the box when told; it stays alive until its callback has run.
    retain();
    CCMainLayer::ClosePopup(this);
    FireCallback(0);
    release();
}
