/*
 * Plays a queue of tips through one reused bubble, made of a stretchable back, a pointer and a
 * label. StartNewcomerTour fills the queue and schedules OnTourTick, which shows the tip at
 * m_tipIndex and moves on. When the index reaches the end of the queue, the tick removes the
 * bubble and unschedules itself.
 */
#include "table/tour/CNewcomerTour.h"

#include "core/util/LayoutScale.h"
#include "ui/sprites/CH3Sprite.h"

using namespace cocos2d;

CNewcomerTour* CNewcomerTour::create() {
    return CreateAutoreleased(new CNewcomerTour(), [](CNewcomerTour* t) { return t->init(); });
}

void CNewcomerTour::StartNewcomerTour() {
    if (!m_tips.empty()) unschedule(schedule_selector(CNewcomerTour::OnTourTick));
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = LayoutScale::Height();
    const float y = win.height - 115.5f * s;
    AddTip(win.width - 44.5f * s, y, "按住可以跟玩家交流", kEndingAtPoint);
    AddTip(win.width / 2 + 229.5f * s, y, "可以发送可爱的表情", kCentred);
    AddTip(win.width / 2 + 120 * s, y, "可对游戏进行设置", kCentred);
    AddTip(win.width / 2 - 180.5f * s, y, "完成任务免费得金币", kCentred);
    m_tipIndex = 0;
    // The schedule first fires after a full interval, so this direct call shows the first tip at
    // once.
    OnTourTick(0);
    schedule(schedule_selector(CNewcomerTour::OnTourTick), kTickSeconds);
}

void CNewcomerTour::AddTip(float x, float y, const char* text, int32_t kind) {
    Tip tip;
    tip.x = x;
    tip.y = y;
    tip.text = text ? text : "";
    tip.kind = kind;
    m_tips.push_back(tip);
}

// With four tips the bubbles appear at about 0, 2, 4 and 6 s; the tick at 8 s finds index 4 equal
// to the size and ends the tour.
void CNewcomerTour::OnTourTick(float) {
    if (m_tips.empty()) return;
    if (!m_pBubble) CreateTipBubble();
    if (m_tipIndex >= m_tips.size()) {
        EndNewcomerTour();
        unschedule(schedule_selector(CNewcomerTour::OnTourTick));
        return;
    }
    ShowTip(m_tips[m_tipIndex]);
    ++m_tipIndex;
}

void CNewcomerTour::ShowTip(const Tip& tip) {
    // A tip of another kind is skipped but still uses up its tick, leaving the previous bubble in
    // place.
    if (tip.kind != kEndingAtPoint && tip.kind != kCentred) return;
    if (!m_pBubble || !m_pBubblePointer || !m_pBubbleLabel) return;
    const float s = LayoutScale::Height();
    // The text is set before the width is read, because the bubble is sized to the new text.
    m_pBubbleLabel->setString(tip.text.c_str());
    const float w = m_pBubbleLabel->getContentSize().width;
    m_pBubble->setContentSize(CCSizeMake(w + kBubblePadding, m_pBubble->getContentSize().height));
    // A bubble ending at the point sits left of it, so the chat button at the right edge keeps it
    // on the screen.
    const float x = tip.kind == kEndingAtPoint ? tip.x - s * w / 2 : tip.x;
    // For a tip ending at its point with w = 200 and s = 1, the bubble is 264 wide and centred 100
    // to the left, so its right edge lies 32 past the point. The first tip's point is 44.5 from
    // the screen edge, which leaves 12.5 free.
    m_pBubble->setPosition(ccp(x, tip.y));
    // The pointer keeps the tip's own x, so it stays at the button even when the bubble is
    // shifted.
    m_pBubblePointer->setPosition(ccp(tip.x, tip.y + kPointerRise * s));
    m_pBubbleLabel->setPosition(ccp(x, tip.y));
}

void CNewcomerTour::CreateTipBubble() {
    const float s = LayoutScale::Height();
    m_pBubble = CH3Sprite::create("game_hall_button_tip_back_l.png", "game_hall_button_tip_back_m.png",
                                  "game_hall_button_tip_back_r.png", kBubbleWidth);
    if (m_pBubble) {
        m_pBubble->setScale(s);
        // ShowTip computes centre positions, so the bubble has to be placed by its middle anchor.
        m_pBubble->ignoreAnchorPointForPosition(false);
        m_pBubble->setAnchorPoint(ccp(0.5f, 0.5f));
        addChild(m_pBubble);
    }
    m_pBubblePointer = CCSprite::create("game_hall_button_tip_back_bottom.png");
    if (m_pBubblePointer) {
        m_pBubblePointer->setScale(s);
        m_pBubblePointer->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pBubblePointer->setFlipY(true);
        addChild(m_pBubblePointer);
    }
    m_pBubbleLabel = CCLabelTTF::create("", "Arial", kFontSize);
    if (m_pBubbleLabel) {
        m_pBubbleLabel->setScale(s);
        // Added last at the same z order, so the text is drawn over the bubble.
        addChild(m_pBubbleLabel);
    }
}

void CNewcomerTour::EndNewcomerTour() {
    m_tipIndex = 0;
    m_tips.clear();
    for (CCNode* node : {static_cast<CCNode*>(m_pBubble), static_cast<CCNode*>(m_pBubblePointer),
                         static_cast<CCNode*>(m_pBubbleLabel)}) {
        if (node) node->removeFromParentAndCleanup(true);
    }
    // The parent owned these nodes; null pointers make the next tour build a new bubble.
    m_pBubble = nullptr;
    m_pBubblePointer = nullptr;
    m_pBubbleLabel = nullptr;
}
