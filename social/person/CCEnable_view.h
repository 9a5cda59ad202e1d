#pragma once
#include "ui/layers/CCInterfaceFrameLayer.h"

class CCCursorTextField;

// The gift-code dialog: a field for the code and a redeem button. A code of 8 bytes or more is
// sent as 2/14 and the dialog closes (the server's answer is the hall's business); a shorter one
// is refused with a message box and the dialog stays. The close button, a tap outside the frame
// and the back key close it through the parent's close protocol.
class CCEnable_view : public CCInterfaceFrameLayer {
public:
    static CCEnable_view* create();
    ~CCEnable_view() override;
    bool init() override;

    void OnRedeem(cocos2d::CCObject* sender);
    void OnClose(cocos2d::CCObject* sender);
    CCCursorTextField* GetCodeField() const { return m_pCode; }

private:
    CCEnable_view() = default;
    CCCursorTextField* m_pCode = nullptr;  // a child of the frame
};
