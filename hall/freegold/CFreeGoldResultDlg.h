#pragma once
#include <vector>

#include "core/records/FreeGoldResult.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

class CButton;

// The answer to a free-gold claim (2/170): two lines of text by the result code, the minutes to
// the next claim where they apply, "知道了" and, unless the gold was granted, "充值". It sends
// nothing. Close, "知道了" and a touch outside the panel remove it; "充值" runs the recharge
// callback first. It does not report its closing to the hall.
class CFreeGoldResultDlg : public CCInterfaceFrameLayer {
public:
    static constexpr float kWidth = 524;
    static constexpr float kHeight = 384;

    static CFreeGoldResultDlg* create(const FreeGoldResult& result);
    void SetChargeCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);

    cocos2d::CCNode* GetPanel() const { return m_pPanel; }
    // The text lines, then the minutes and their unit when shown (tests).
    const std::vector<cocos2d::CCLabelTTF*>& GetLabels() const { return m_labels; }
    CButton* GetOkButton() const { return m_pOk; }
    CButton* GetChargeButton() const { return m_pCharge; }
    CButton* GetCloseButton() const { return m_pClose; }

private:
    CFreeGoldResultDlg() = default;
    bool InitView(const FreeGoldResult& result);
    cocos2d::CCLabelTTF* AddLabel(const std::string& text, float x, float y);
    CButton* AddButton(const char* image, const char* label, float x, cocos2d::SEL_MenuHandler handler);
    void OnClose(cocos2d::CCObject* sender);
    void OnCharge(cocos2d::CCObject* sender);

    cocos2d::CCObject* m_pChargeTarget = nullptr;  // not retained: the hall outlives its dialogs
    cocos2d::SEL_CallFunc m_pChargeCallback = nullptr;
    cocos2d::CCNode* m_pPanel = nullptr;
    std::vector<cocos2d::CCLabelTTF*> m_labels;
    CButton* m_pOk = nullptr;
    CButton* m_pCharge = nullptr;
    CButton* m_pClose = nullptr;
};
