/*
 * Assembles a bar of a given length from two ends and a middle tiled to fill the gap, sideways for
 * direction 1 and upright for other values. The create functions gather the picture names and go
 * through make to init, which loads and places the pieces and stores them once all have loaded.
 * After that, opacity and colour set on the bar are handed on to the pieces.
 */
#include "ui/sprites/CSprite3Grid.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ui/sprites/SpriteTiling.h"

USING_NS_CC;

namespace {
const size_t kMaxPieceName = 63;
}

CSprite3Grid::CSprite3Grid() : m_pNear(nullptr), m_pMiddle(nullptr), m_pFar(nullptr), m_nDirection(1) {}

CSprite3Grid* CSprite3Grid::make(const char* const names[3], float length, int direction) {
    return CreateAutoreleased(new CSprite3Grid(), [&](CSprite3Grid* sprite) { return sprite->init(names, length, direction); });
}

CSprite3Grid* CSprite3Grid::create(const char* prefix, float length, int direction) {
    if (!prefix) return nullptr;
    std::string names[3];
    for (int i = 0; i < 3; ++i) {
        char buf[kMaxPieceName + 1];
        int n = std::snprintf(buf, sizeof buf, "%s%d.png", prefix, i);
        // snprintf returns the length the full name needs, so a name that would be cut short is
        // refused instead of looked up. The digit and ".png" take 5 of the 63 characters, which
        // leaves 58 for the prefix.
        if (n < 0 || static_cast<size_t>(n) > kMaxPieceName) return nullptr;
        names[i] = buf;
    }
    // These pointers lead into the strings in names, which live until create returns; init uses
    // them during the call and doesn't store them.
    const char* const p[3] = {names[0].c_str(), names[1].c_str(), names[2].c_str()};
    return make(p, length, direction);
}

CSprite3Grid* CSprite3Grid::createWithNames(const char* nearName, const char* middleName, const char* farName,
                                            float length, int direction) {
    const char* const p[3] = {nearName, middleName, farName};
    return make(p, length, direction);
}

CSprite3Grid* CSprite3Grid::createMirrored(const char* nearName, const char* middleName, float length,
                                           int direction) {
    const char* const p[3] = {nearName, middleName, nullptr};
    return make(p, length, direction);
}

bool CSprite3Grid::init(const char* const names[3], float length, int direction) {
    if (!CCSprite::init()) return false;
    m_nDirection = direction;
    if (!names[0] || !names[1]) return false;
    CCSprite* nearPiece = CCSprite::create(names[0]);
    if (!nearPiece) return false;
    CCSprite* farPiece = CCSprite::create(names[0]);
    if (!farPiece) return false;

    // Drops the fraction, so 100.7 counts as 100 and the end of the bar falls on a whole point.
    const float len = static_cast<float>(static_cast<int>(length));
    const CCSize n = nearPiece->getContentSize();
    const CCSize f = farPiece->getContentSize();
    CCSprite* middle = nullptr;
    if (direction == 1) {
        farPiece->setFlipX(true);
        nearPiece->setAnchorPoint(ccp(0, 0));
        nearPiece->setPosition(ccp(0, 0));
        // Anchored by its right edge, so it ends exactly at len whatever its width. With len 100
        // and ends of 20, the middle fills 20 to 80; if len is less than both ends together, the
        // middle has no width and the ends overlap.
        farPiece->setAnchorPoint(ccp(1, 0));
        farPiece->setPosition(ccp(len, 0));
        middle = CreateTiledSprite(names[1], CCSize(std::max(0.0f, len - n.width - f.width), n.height),
                                   kTileHorizontal);
        if (!middle) return false;
        middle->setPosition(ccp(n.width, 0));
        setContentSize(CCSize(len, n.height));
    } else {
        farPiece->setFlipY(true);
        // y grows upwards, so the near end hangs from the top at len and the far end stands at 0.
        // With len 100 and ends 20 high, the near end covers 80 to 100, the middle 20 to 80 and
        // the far end 0 to 20.
        nearPiece->setAnchorPoint(ccp(0, 1));
        nearPiece->setPosition(ccp(0, len));
        farPiece->setAnchorPoint(ccp(0, 0));
        farPiece->setPosition(ccp(0, 0));
        middle = CreateTiledSprite(names[1], CCSize(n.width, std::max(0.0f, len - n.height - f.height)),
                                   kTileVertical);
        if (!middle) return false;
        middle->setPosition(ccp(0, f.height));
        setContentSize(CCSize(n.width, len));
    }
    middle->setAnchorPoint(ccp(0, 0));
    addChild(nearPiece);
    addChild(farPiece);
    // The lower z order draws the middle beneath both ends, so they cover it at the seams.
    addChild(middle, -1);
    // Stored last, so a failed init leaves the three pointers null.
    m_pNear = nearPiece;
    m_pMiddle = middle;
    m_pFar = farPiece;
    setAnchorPoint(ccp(0.5f, 0.5f));
    return true;
}

// The pieces are sprites with an opacity of their own, so the value is passed to them one by one.
// They are null until init has finished, hence the check.
void CSprite3Grid::setOpacity(GLubyte opacity) {
    CCSprite::setOpacity(opacity);
    for (CCSprite* piece : {m_pNear, m_pMiddle, m_pFar}) {
        if (piece) piece->setOpacity(opacity);
    }
}

// Works as setOpacity does: the bar keeps the colour for itself and tints whichever pieces exist.
void CSprite3Grid::setColor(const ccColor3B& color) {
    CCSprite::setColor(color);
    for (CCSprite* piece : {m_pNear, m_pMiddle, m_pFar}) {
        if (piece) piece->setColor(color);
    }
}
