/*
 * Lays out a fanned row of item pictures on a frame and closes it on an outside touch. The layout
 * runs once, left to right, and the frame is sized last because its width depends on the pictures
 * that loaded.
 */
#include "table/effects/CItemExtendView.h"

#include <cmath>

#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "ui/TouchPriority.h"
#include "ui/sprites/CSprite9Grid.h"

using namespace cocos2d;

CItemExtendView* CItemExtendView::create(const int32_t* itemIds, int count) {
    if (!itemIds || count <= 0) return nullptr;
    return CreateAutoreleased(new CItemExtendView(),
                              [&](CItemExtendView* v) { return v->initWithItems(itemIds, count); });
}

bool CItemExtendView::initWithItems(const int32_t* itemIds, int count) {
    if (!CCLayer::init()) return false;
    setTouchEnabled(true);
    setZOrder(kZOrder);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_pBackground = CSprite9Grid::create("bg9grid_3_", CCSize(200, 205));
    if (!m_pBackground) return false;
    m_pBackground->setPosition(ccp(win.width / 2, win.height / 2));
    m_pBackground->setScale(LayoutScale::Height());
    addChild(m_pBackground);

    int x = 0;
    int shown = 0;
    CCSize last;
    for (int i = 0; i < count; ++i) {
        CCSprite* picture = CCSprite::create(FormatString("item_ex_%d.png", itemIds[i]).c_str());
        if (!picture) continue;
        picture->setAnchorPoint(ccp(0, 0));
        picture->setPosition(ccp(static_cast<float>(x), kPictureY));
        // With a count of 3 the pictures get z 3, 2 and 1, so each overlaps the next; a missing
        // picture leaves no gap.
        m_pBackground->addChild(picture, count - shown);
        ++shown;
        last = picture->getContentSize();
        x = static_cast<int>(std::floor(x + last.width * kOverlap));
    }
    if (shown == 0) return false;
    // Three pictures 100 wide start at 0, 45 and 90 and leave x at 135; adding the uncovered 55
    // gives 190, the last one's right edge.
    m_pBackground->SetGridSize(CCSize(x + last.width * (1 - kOverlap), last.height));
    return true;
}

void CItemExtendView::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kScreen, true);
}

bool CItemExtendView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pBackground) return false;
    const CCPoint at = m_pBackground->convertTouchToNodeSpace(touch);
    const CCSize size = m_pBackground->getContentSize();
    if (CCRect(0, 0, size.width, size.height).containsPoint(at)) return true;
    // The removal can drop the last reference, so no member is used after it. Returning false lets
    // the same touch reach what lies below.
    removeFromParentAndCleanup(true);
    return false;
}
