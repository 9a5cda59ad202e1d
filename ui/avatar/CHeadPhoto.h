#pragma once
#include "ui/buttons/CCImageButton.h"

// A player's head picture in its frame, with a badge for a VIP kind, that clicks as every image
// button does (vibration, click sound, target) and lightens the head while pressed.
//
// Layers on the background picture: the frame behind the head (z 0), the head standing on the
// bottom edge (z 1), the frame over it (z 2), the badge above the top-left corner (z 3). VIP kinds
// 1 to 4 have a badge from the common sheet; any kind but 0 has the VIP frames.
class CHeadPhoto : public CCImageButton {
public:
    // Head picture number headIndex. Null when a picture is missing.
    static CHeadPhoto* create(int headIndex, int vipKind, cocos2d::CCObject* target,
                              cocos2d::SEL_MenuHandler selector);
    // The default head, no VIP kind.
    static CHeadPhoto* createDefault(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector);

    CHeadPhoto();

    // A missing picture leaves the avatar without a head.
    void SetHeadIndex(int headIndex);
    // Swaps the frames and rebuilds the badge; the kind it already has changes nothing.
    void SetVipKind(int vipKind);
    // The factor becomes 1.8; the avatar is scaled to value x 1.8.
    void SetDisplayScale(float value);
    // Scales the avatar to value x the factor (0.6 until SetDisplayScale).
    virtual void SetRelativeScale(float value);

    int GetVipKind() const { return m_nVipKind; }
    cocos2d::CCSprite* GetHead() const { return m_pHead; }
    cocos2d::CCSprite* GetBadge() const { return m_pBadge; }
    cocos2d::CCSprite* GetFrameTop() const { return m_pFrameTop; }
    cocos2d::CCSprite* GetFrameBelow() const { return m_pFrameBelow; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // The picture names, by VIP kind.
    static const char* FrameTopFile(int vipKind);
    static const char* FrameBelowFile(int vipKind);
    static const char* BadgeFrameName(int vipKind);  // null for no badge

private:
    static CHeadPhoto* make(const char* headFile, int vipKind, cocos2d::CCObject* target,
                            cocos2d::SEL_MenuHandler selector);
    bool initWithHead(const char* headFile, int vipKind, cocos2d::CCObject* target,
                      cocos2d::SEL_MenuHandler selector);
    void placeHead(cocos2d::CCSprite* head);
    void buildBadge();

    cocos2d::CCSprite* m_pHead;  // children of the avatar
    cocos2d::CCSprite* m_pBadge;
    cocos2d::CCSprite* m_pFrameTop;
    cocos2d::CCSprite* m_pFrameBelow;
    int m_nVipKind;
    float m_fDisplayFactor;
};
