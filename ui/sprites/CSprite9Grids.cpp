/*
 * Builds the frame in one pass: check the description, load and measure the corners, fit them to
 * the size, then fill the gaps between them with tiled sprites. The measures come from corner 0,
 * so the other corners and the edges are placed as if they shared its size. A piece that can't be
 * made ends the build with null.
 */
#include "ui/sprites/CSprite9Grids.h"

#include "ui/sprites/CTileSprite.h"
#include "ui/sprites/SpriteDesc.h"

USING_NS_CC;

CCNode* CSprite9Grids::Build(const SpriteDesc& description) {
    const std::vector<std::string>& names = description.pieceNames;
    if (names.size() != 9) return nullptr;
    // Fractions are dropped, so a width of 100.9 is laid out as 100.
    const int W = static_cast<int>(description.size.width);
    const int H = static_cast<int>(description.size.height);
    // The corners could never be halved small enough for a negative size.
    if (W < 0 || H < 0) return nullptr;

    CCSprite* corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = CCSprite::create(names[i].c_str());
        if (!corners[i]) return nullptr;
    }
    int cw = static_cast<int>(corners[0]->getContentSize().width);
    int ch = static_cast<int>(corners[0]->getContentSize().height);
    // Width and height are halved together even if only one is too large. With W = 50 and cw = 40,
    // 80 > 50 causes one pass, and then 2 * 20 fits. Repeated halving truncates cw and ch to 0, so
    // the loop ends even for a size of 0.
    while (2 * cw > W || 2 * ch > H) {
        for (CCSprite* c : corners) c->setContentSize(c->getContentSize() / 2);
        cw = static_cast<int>(corners[0]->getContentSize().width);
        ch = static_cast<int>(corners[0]->getContentSize().height);
    }
    const CCPoint cornerAt[4] = {ccp(0, 0), ccp(W - cw, 0), ccp(0, H - ch), ccp(W - cw, H - ch)};
    for (int i = 0; i < 4; ++i) {
        corners[i]->setAnchorPoint(ccp(0, 0));
        corners[i]->setPosition(cornerAt[i]);
    }

    // Neither can be negative after the loop. W = 100 and cw = 16 leave 68, from x = 16 to x = 84.
    const float sideH = static_cast<float>(H - 2 * ch);
    const float sideW = static_cast<float>(W - 2 * cw);
    CCSprite* left = CTileSprite::createWithMode(names[4].c_str(), CCRect(0, 0, cw, sideH), ccp(0, ch), 2);
    CCSprite* right = CTileSprite::createWithMode(names[5].c_str(), CCRect(0, 0, cw, sideH), ccp(W - cw, ch), 2);
    CCSprite* top = CTileSprite::createWithMode(names[6].c_str(), CCRect(0, 0, sideW, ch), ccp(cw, H - ch), 1);
    CCSprite* bottom = CTileSprite::createWithMode(names[7].c_str(), CCRect(0, 0, sideW, ch), ccp(cw, 0), 1);
    CCSprite* centre = CTileSprite::create(names[8].c_str(), CCRect(0, 0, sideW, sideH), ccp(cw, ch));
    if (!left || !right || !top || !bottom || !centre) return nullptr;

    CCSprite* frame = CCSprite::create();
    if (!frame) return nullptr;
    for (CCSprite* piece : {corners[0], corners[1], corners[2], corners[3], left, right, bottom, top, centre}) {
        frame->addChild(piece);
    }
    frame->setContentSize(CCSize(W, H));
    frame->setAnchorPoint(ccp(0, 0));
    return frame;
}
