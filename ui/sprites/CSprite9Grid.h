#pragma once
#include "engine/cocos2d.h"

// A frame of nine pieces: four corners, four edges repeated along the sides and a centre repeated
// both ways. Pieces, by number: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right corner,
// 4 left, 5 right, 6 top, 7 bottom edge, 8 centre.
class CSprite9Grid : public cocos2d::CCSprite {
public:
    enum { kPieceCount = 9 };

    // Pieces "<prefix>0.png" to "<prefix>8.png".
    static CSprite9Grid* create(const char* prefix, const cocos2d::CCSize& size);
    static CSprite9Grid* createWithNames(const char* const names[kPieceCount], const cocos2d::CCSize& size);

    CSprite9Grid();

    using cocos2d::CCSprite::init;
    // False when a piece can't be loaded. When the size is smaller than the corners, the edges and
    // the centre are empty and the corners overlap.
    virtual bool init(const char* const names[kPieceCount], const cocos2d::CCSize& size);

    // Lays the same pieces out for a new size.
    void SetGridSize(const cocos2d::CCSize& size);

    void setOpacity(cocos2d::GLubyte opacity) override;
    void setColor(const cocos2d::ccColor3B& color) override;

    cocos2d::CCSprite* piece(int index) const;

private:
    // The edges' and the centre's repeated extent for a box of that size: max(0, W - w0 - w1) and
    // max(0, H - h0 - h2).
    cocos2d::CCSize middleExtent(const cocos2d::CCSize& size) const;
    void placeCorners(const cocos2d::CCSize& size);

    cocos2d::CCSprite* m_pPieces[kPieceCount];
};
