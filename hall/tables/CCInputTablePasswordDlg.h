#pragma once
#include <cstdint>

#include "ui/layers/CCInterfaceFrameLayer.h"

class CCCursorTextField;

// The password prompt of a locked member table: a password field and a confirm button. Confirm
// sends 3/11 with the typed password (as the field holds it) and closes; an empty field is
// refused with a message. The close button, a tap outside the panel or the back key close it.
class CCInputTablePasswordDlg : public CCInterfaceFrameLayer {
public:
    static const int kPanelWidth = 719;
    static const int kPanelHeight = 375;

    static CCInputTablePasswordDlg* create(uint32_t tableId);
    CCInputTablePasswordDlg();

    virtual bool InitView();
    void OnConfirm(cocos2d::CCObject* sender);
    void OnClose(cocos2d::CCObject* sender);

    uint32_t GetTableId() const { return m_tableId; }
    CCCursorTextField* GetPasswordField() const { return m_pPassword; }

private:
    uint32_t m_tableId;
    CCCursorTextField* m_pPassword;
};
