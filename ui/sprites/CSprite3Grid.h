#pragma once
#include "engine/cocos2d.h"

// A bar of three pieces: a near end, a middle repeated along the bar and a far end, which is the
// near picture mirrored. Direction 1 lays it out horizontally (near end on the left), any other
// value vertically (near end on top).
class CSprite3Grid : public cocos2d::CCSprite {
public:
    // Pieces "<prefix>0.png", "<prefix>1.png" and "<prefix>2.png".
    static CSprite3Grid* create(const char* prefix, float length, int direction);
    static CSprite3Grid* createWithNames(const char* nearName, const char* middleName, const char* farName,
                                         float length, int direction);
    // The far end is always the mirrored near end, so its name is not needed.
    static CSprite3Grid* createMirrored(const char* nearName, const char* middleName, float length, int direction);

    CSprite3Grid();

    using cocos2d::CCSprite::init;
    // names: near, middle, far (the far name is not used). False when the near or middle picture
    // can't be loaded. The length is cut to whole points; a middle that would be negative is empty.
    virtual bool init(const char* const names[3], float length, int direction);

    void setOpacity(cocos2d::GLubyte opacity) override;
    void setColor(const cocos2d::ccColor3B& color) override;

    cocos2d::CCSprite* nearPiece() const { return m_pNear; }
    cocos2d::CCSprite* middlePiece() const { return m_pMiddle; }
    cocos2d::CCSprite* farPiece() const { return m_pFar; }
    int direction() const { return m_nDirection; }

private:
    static CSprite3Grid* make(const char* const names[3], float length, int direction);

    cocos2d::CCSprite* m_pNear;
    cocos2d::CCSprite* m_pMiddle;
    cocos2d::CCSprite* m_pFar;
    int m_nDirection;
};
