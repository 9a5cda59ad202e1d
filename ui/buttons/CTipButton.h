#pragma once
#include "ui/buttons/CButton.h"

// A node button that shows a tip picture while it is held. The tip hangs below the button's
// bottom edge, centred on its left edge.
class CTipButton : public CButton {
public:
    // As CButton::create, except that no disabled name gives no disabled image.
    static CTipButton* create(const char* normalFile, const char* pressedFile = nullptr,
                              const char* disabledFile = nullptr);

    CTipButton();

    // A missing file leaves the button without a tip.
    void SetTip(const char* file);

    void SetPressedLook() override;
    void SetNormalLook() override;

    cocos2d::CCNode* GetTip() const { return m_pTip; }

private:
    cocos2d::CCNode* m_pTip;
};
