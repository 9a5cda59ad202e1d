/*
 * Builds a cell that shows one animated face: create turns away ids below the first, and
 * initWithFace lays out the highlight and the sprite.
 */
#include "social/chat/CCChatFaceGrid.h"

#include <cstdio>

#include "ui/animation/AnimateSaxDelegator.h"

USING_NS_CC;

CCChatFaceGrid* CCChatFaceGrid::create(int32_t faceId, const CCSize& size) {
    if (faceId < kFirstFaceId) return nullptr;
    return CreateAutoreleased(new CCChatFaceGrid(), [&](CCChatFaceGrid* cell) { return cell->initWithFace(faceId, size); });
}

bool CCChatFaceGrid::initWithFace(int32_t faceId, const CCSize& size) {
    // The cell's own colour is fully transparent, so whatever lies behind it shows through.
    if (!initWithColor(ccc4(0, 0, 0, 0), size.width, size.height)) return false;
    m_nFaceId = faceId;
    m_pHighlight->setColor(ccc3(0, 0, 0));
    m_pHighlight->setOpacity(50);
    m_pHighlight->setContentSize(size);
    m_pHighlight->setScale(1);
    char name[16];
    // The id's decimal text is the animation's name: face 101 looks up "101".
    std::snprintf(name, sizeof name, "%d", faceId);
    CCSprite* face = CCSprite::create();
    if (face) {
        face->setPosition(ccp(size.width / 2, size.height / 2));
        face->setScale(0.5f);
        // Without an animation of that name the cell is still made, with an empty sprite.
        if (CCAnimate* animate = AnimateSaxDelegator::CreateAnimate(name)) {
            face->runAction(CCRepeatForever::create(animate));
            // Show the first frame at once, not only after the first tick.
            if (CCAnimation* animation = animate->getAnimation()) {
                if (animation->getFrames() && animation->getFrames()->count() > 0) {
                    auto* first = static_cast<CCAnimationFrame*>(animation->getFrames()->objectAtIndex(0));
                    face->setDisplayFrame(first->getSpriteFrame());
                }
            }
        }
        addChild(face);
    }
    return true;
}
