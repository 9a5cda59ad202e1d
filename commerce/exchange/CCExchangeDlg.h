#pragma once
#include <string>

#include "core/records/ExchangeRequest.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

class CCCursorTextField;

// The real-goods exchange form: a panel with the phone-number and identity-card-number fields, a
// hint, a confirm and a close button. It sends nothing itself: confirming copies both texts into
// its ExchangeRequest, hands the form to the opener's callback and closes. The close button, a tap
// outside the panel or the back key close it without the callback.
class CCExchangeDlg : public CCInterfaceFrameLayer {
public:
    // Null when the layer or its panel can't be made.
    static CCExchangeDlg* create(int32_t itemId, uint16_t param1, uint16_t param2);

    // Called with the form on confirm; the form closes right after it returns.
    void SetCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN handler);

    void OnConfirm(cocos2d::CCObject* sender);
    // Removes the form with clean-up; the parent is not told.
    void OnClose(cocos2d::CCObject* sender);

    const ExchangeRequest& GetRequest() const { return m_request; }

    // What the two fields hold (the field's own text, never its placeholder).
    std::string GetPhoneText() const;
    std::string GetIdentityText() const;
    void SetPhoneText(const std::string& text);
    void SetIdentityText(const std::string& text);

    cocos2d::CCNode* GetConfirmButton() const { return m_pConfirm; }
    cocos2d::CCNode* GetCloseButton() const { return m_pClose; }
    CCCursorTextField* GetPhoneField() const { return m_pPhoneField; }
    CCCursorTextField* GetIdentityField() const { return m_pIdentityField; }

private:
    CCExchangeDlg();
    bool InitView(int32_t itemId, uint16_t param1, uint16_t param2);
    // The label, the input frame and the field of one row; returns the field.
    CCCursorTextField* AddRow(cocos2d::CCNode* panel, const char* gbkLabel, float y);
    void Close();

    ExchangeRequest m_request;
    CCCursorTextField* m_pPhoneField;
    CCCursorTextField* m_pIdentityField;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFuncN m_pHandler;
    cocos2d::CCNode* m_pConfirm;
    cocos2d::CCNode* m_pClose;
};
