#pragma once
#include <cstdint>

#include "ui/layers/CCInterfaceFrameLayer.h"

class CButton;

// The quick-recharge offer of the table (end of game, head panel): a picture of the offer, the
// line "<<马上充值获取1000元宝>>", "确定" and a close button. It sends nothing itself: "确定"
// starts the channel's payment of the goods that cover `amount` ingots. Either button or the back
// key closes it; touches outside the panel are swallowed.
class CChargeQuickView : public CCInterfaceFrameLayer {
public:
    static constexpr float kWidth = 734;
    static constexpr float kHeight = 484;

    static CChargeQuickView* create(int32_t amount);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void OnOk(cocos2d::CCObject* sender);
    void OnClose(cocos2d::CCObject* sender);
    // The head panel puts the offer straight on the running scene, where the frame's own back
    // handler would keep it open: the back key closes it as the close button does.
    void keyBackClicked() override;

    // For tests.
    CButton* GetOkButton() const { return m_pOk; }
    CButton* GetCloseButton() const { return m_pClose; }
    int32_t GetAmount() const { return m_amount; }

private:
    CChargeQuickView() = default;
    bool init(int32_t amount);

    int32_t m_amount = 0;
    CButton* m_pOk = nullptr;
    CButton* m_pClose = nullptr;
};
