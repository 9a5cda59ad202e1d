#pragma once
#include "ui/buttons/CCImageButton.h"

class CCScrollViewVertical;

// A picture button on a CCScrollViewVertical list: it can't be pressed outside the list's visible
// window, and clicks without sound. It swallows what it claims, so a drag that begins on it does
// not scroll the list.
class CCScrollViewImageButton : public CCImageButton {
public:
    static CCScrollViewImageButton* create(const char* normalFile, const char* selectedFile,
                                           const char* disabledFile, cocos2d::CCObject* target,
                                           cocos2d::SEL_MenuHandler selector);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Set directly by the list that owns the button.
    CCScrollViewVertical* m_pScrollView = nullptr;
};
