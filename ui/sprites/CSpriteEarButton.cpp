/*
 * Builds a horizontal bar from one ear picture, loaded twice, and a middle tiled between the ears.
 * The left ear's size sets the middle's height and offset; the described height is not read.
 */
#include "ui/sprites/CSpriteEarButton.h"

#include <algorithm>

#include "ui/sprites/CTileSprite.h"
#include "ui/sprites/SpriteDesc.h"

USING_NS_CC;

CCNode* CSpriteEarButton::Build(const SpriteDesc& description) {
    const std::vector<std::string>& names = description.pieceNames;
    if (names.size() < 2) return nullptr;
    const int W = static_cast<int>(description.size.width);

    CCSprite* leftEar = CCSprite::create(names[1].c_str());
    CCSprite* rightEar = CCSprite::create(names[1].c_str());
    if (!leftEar || !rightEar) return nullptr;
    const int ew = static_cast<int>(leftEar->getContentSize().width);
    const int eh = static_cast<int>(leftEar->getContentSize().height);
    rightEar->setFlipX(true);
    leftEar->setAnchorPoint(ccp(0, 0));
    leftEar->setPosition(ccp(0, 0));
    rightEar->setAnchorPoint(ccp(0, 0));
    rightEar->setPosition(ccp(W - ew, 0));
    // For W = 100 and ew = 20 the middle is 60 wide from x = 20, and the right ear starts at 80.
    // When W is below 2 * ew, the middle is empty and the ears overlap.
    CCSprite* middle =
        CTileSprite::create(names[0].c_str(), CCRect(0, 0, std::max(0, W - 2 * ew), eh), ccp(ew, 0));
    if (!middle) return nullptr;

    CCSprite* button = CCSprite::create();
    if (!button) return nullptr;
    button->addChild(leftEar);
    button->addChild(rightEar);
    button->addChild(middle);
    button->setAnchorPoint(ccp(0, 0));
    return button;
}
