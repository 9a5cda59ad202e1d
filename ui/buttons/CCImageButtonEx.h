#pragma once
#include "ui/buttons/CCImageButton.h"

// A silent image button that reports through event callbacks instead of one target: no
// vibration, no sound, no activate.
class CCImageButtonEx : public CCImageButton {
public:
    enum {
        kEventDown = 0,            // the finger went down on the button
        kEventReleasedOutside = 1, // the accepted touch ended outside it
        kEventClick = 2,           // the accepted touch ended inside it
    };

    // A missing (null or empty) selected or disabled picture is the normal one; the selected
    // look is tinted only when it is made from the normal picture.
    static CCImageButtonEx* create(const char* normalFile, const char* selectedFile, const char* disabledFile);

    // Events 0 to 2; any other number is ignored. A null target or handler empties the entry.
    void SetCallback(int event, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

protected:
    struct Callback {
        cocos2d::CCObject* target = nullptr;
        cocos2d::SEL_MenuHandler handler = nullptr;
    };
    // Calls the entry's handler with the button; an empty entry is skipped.
    void fire(const Callback& entry);
    // The acceptance test, and the selected look when it passes.
    bool beginTouch(cocos2d::CCTouch* touch);
    // Back to the normal look; whether the touch ended inside.
    bool endTouch(cocos2d::CCTouch* touch);

private:
    Callback m_callbacks[3];
};
