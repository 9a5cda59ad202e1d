#pragma once
#include <cstdint>
#include <functional>

#include "ui/layers/CCInterfaceFrameLayer.h"

class CButton;
class CChargeTipView;

// A button handler of the prompt: target->handler(view, value).
typedef void (cocos2d::CCObject::*SEL_ChargeTipHandler)(CChargeTipView* view, int32_t value);
#define chargetip_selector(_SELECTOR) (SEL_ChargeTipHandler)(&_SELECTOR)

// The not-enough-money prompt. Mode 1 offers to exchange `amount` ingots for gold ("兑换", which
// sends 53/6 {i32 amount} when the user holds that many ingots); any other mode offers a recharge
// ("充值", a quick recharge of the shortfall). Its second button leads to a low-stakes room when
// the low-stakes flag is set, else it cancels. Each button may be given a callback that replaces
// its default action; every button then closes the prompt, as does the back key. Touches outside
// the panel are swallowed and do not close it.
class CChargeTipView : public CCInterfaceFrameLayer {
public:
    enum Button { kLowStakes = 0, kRecharge = 1, kExchange = 2, kButtonCount = 3 };
    static constexpr float kWidth = 734;
    static constexpr float kHeight = 384;

    static CChargeTipView* create(int mode, uint8_t lowStakes, int32_t amount, int32_t goldShort,
                                  uint8_t ingotShort);

    virtual bool init(int mode, uint8_t lowStakes, int32_t amount, int32_t goldShort, uint8_t ingotShort);
    // Replaces the default action of a button; ignored for a null target, an empty handler or an
    // index out of range.
    virtual void SetButtonCallback(int index, cocos2d::CCObject* target, SEL_ChargeTipHandler handler);
    // The same for the program's seams, which hold plain functions.
    void SetButtonAction(int index, std::function<void(int32_t value)> action);
    void SetText(const char* text);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void OnExchange(cocos2d::CCObject* sender);
    void OnLowStakes(cocos2d::CCObject* sender);
    void OnRecharge(cocos2d::CCObject* sender);

    // For tests.
    cocos2d::CCLabelTTF* GetTextLabel() const { return m_pText; }
    cocos2d::CCLabelTTF* GetSecondLine() const { return m_pSecondLine; }
    CButton* GetSecondButton() const { return m_pSecondButton; }
    CButton* GetExchangeButton() const { return m_pExchangeButton; }
    CButton* GetRechargeButton() const { return m_pRechargeButton; }
    int32_t GetAmount() const { return m_amount; }

private:
    CChargeTipView() = default;
    CButton* AddButton(const char* image, const char* label, float x, cocos2d::SEL_MenuHandler handler);
    void Close();

    cocos2d::CCLabelTTF* m_pText = nullptr;
    cocos2d::CCLabelTTF* m_pSecondLine = nullptr;
    CButton* m_pSecondButton = nullptr;
    CButton* m_pExchangeButton = nullptr;
    CButton* m_pRechargeButton = nullptr;
    std::function<void(int32_t)> m_callbacks[kButtonCount];
    int32_t m_amount = 0;
    uint8_t m_lowStakes = 0;
};
