/*
 * Slides a rules panel, and the tab that opens it, in and out at the right screen edge. The tab,
 * SetOpen and a touch outside the panel all end in Toggle, which flips the open state and marks a
 * slide as busy; the callback at the end of the tab's slide clears that mark. The panel is built
 * at its first opening and then kept, so the room mode has to be set before that.
 */
#include "table/help/CZorVanHelp.h"

#include "core/util/LayoutScale.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/CCImageButton.h"

using namespace cocos2d;

namespace {
constexpr float kTabDrop = 105.5f;
const char kMultiMark[] = "zorvan_push_card_multi.png";

// A picture of the panel at a point of its own space; a missing file is left out.
void AddPicture(CCNode* panel, const char* file, float x, float y) {
    if (CCSprite* picture = CCSprite::create(file)) {
        picture->setPosition(ccp(x, y));
        panel->addChild(picture);
    }
}
}  // namespace

CZorVanHelp* CZorVanHelp::create() {
    return CreateAutoreleased(new CZorVanHelp(), [](CZorVanHelp* l) { return l->init(); });
}

bool CZorVanHelp::init() {
    if (!CCLayer::init()) return false;
    setTouchEnabled(true);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = LayoutScale::Height();
    m_pTab = CCImageButton::createFromImage("zorvan_card_type_show.png", this, menu_selector(CZorVanHelp::Toggle));
    if (m_pTab) {
        m_pTab->setScale(s);
        m_pTab->setAnchorPoint(ccp(1, 0.5f));
        m_pTab->setPosition(ccp(win.width, win.height / 2 - kTabDrop * s));
        addChild(m_pTab);
    }
    return true;
}

void CZorVanHelp::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kScreen, false);
}

bool CZorVanHelp::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!m_open || !m_pPanel) return false;
    const CCPoint at = m_pPanel->convertTouchToNodeSpace(touch);
    const CCSize size = m_pPanel->getContentSize();
    // The touch was converted to the panel's own space, which undoes its scale, so the unscaled
    // content size is the right box to test.
    if (!CCRect(0, 0, size.width, size.height).containsPoint(at)) Toggle();
    return false;
}

void CZorVanHelp::SetOpen(int open) {
    // Compares truth values, so 5 counts as open. Toggle drops a request that comes during a
    // slide; it is not queued.
    if ((open != 0) != (m_open != 0)) Toggle();
}

void CZorVanHelp::BuildPanel() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = LayoutScale::Height();
    m_pPanel = CCSprite::create("zorvan_card_type.png");
    if (!m_pPanel) return;
    m_pPanel->setScale(s);
    m_pPanel->setAnchorPoint(ccp(1, 0.5f));
    // The anchor is the right edge, so the panel starts one width off screen: 400 wide at scale 1
    // on a 1024 screen, it spans 1024 to 1424.
    m_pPanel->setPosition(ccp(win.width + s * m_pPanel->getContentSize().width, win.height / 2));
    addChild(m_pPanel);
    // The initial mode 241 has bit 0x20 but neither 0x02 nor 0x04, so it gives the no-bomb rule
    // and all three multi marks.
    if (m_roomMode & kBombRoom) {
        AddPicture(m_pPanel, "zorvan_card_type_bomb_rule.png", 175.5f, 565);
        AddPicture(m_pPanel, "zorvan_card_type_bomb.png", 225.5f, 84.5f);
    } else {
        AddPicture(m_pPanel, "zorvan_card_type_no_bomb_rule.png", 175.5f, 565);
    }
    if (m_roomMode & kDoublingRoom) {
        AddPicture(m_pPanel, kMultiMark, 297.5f, 501.5f);
        AddPicture(m_pPanel, kMultiMark, 297.5f, 293.5f);
    }
    if (m_roomMode & (kBombsDouble | kDoublingRoom)) AddPicture(m_pPanel, kMultiMark, 297.5f, 84.5f);
}

void CZorVanHelp::Slide(CCNode* node, float x, SEL_CallFunc done) {
    if (!node) return;
    const CCPoint to = ccp(x, node->getPositionY());
    // Also drops the callback of a slide that was still running.
    node->stopAllActions();
    if (done) {
        node->runAction(CCSequence::create(CCMoveTo::create(kSlideSeconds, to), CCCallFunc::create(this, done), nullptr));
    } else {
        node->runAction(CCMoveTo::create(kSlideSeconds, to));
    }
}

void CZorVanHelp::Toggle(CCObject*) {
    if (m_busy) return;
    const float s = LayoutScale::Height();
    const float win = CCDirector::sharedDirector()->getWinSize().width;
    if (!m_open) {
        if (!m_pPanel) BuildPanel();
        // Without the panel art there is nothing to slide.
        if (!m_pPanel) return;
        m_busy = 1;
        m_open = 1;
        const float width = s * m_pPanel->getContentSize().width;
        m_pPanel->setVisible(true);
        Slide(m_pPanel, win, nullptr);
        if (m_pTab) {
            Slide(m_pTab, win - width, callfunc_selector(CZorVanHelp::OnSlideInDone));
        } else {
            // No tab means no callback, so the mark is cleared here; otherwise every later Toggle
            // would be dropped.
            m_busy = 0;
        }
        return;
    }
    m_busy = 1;
    m_open = 0;
    // The panel is not null here, since m_open is set only once it exists. Both nodes move right
    // by the width they came in by.
    const float width = s * m_pPanel->getContentSize().width;
    Slide(m_pPanel, m_pPanel->getPositionX() + width, nullptr);
    if (m_pTab) {
        Slide(m_pTab, m_pTab->getPositionX() + width, callfunc_selector(CZorVanHelp::OnSlideOutDone));
    } else {
        OnSlideOutDone();
    }
}

void CZorVanHelp::OnSlideInDone() { m_busy = 0; }

void CZorVanHelp::OnSlideOutDone() {
    m_busy = 0;
    if (m_pPanel) m_pPanel->setVisible(false);
}
