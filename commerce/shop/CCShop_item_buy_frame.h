#pragma once
#include <cstdint>

#include "core/records/ShopGoods.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

class CButton;
class CCStepperControl;

// The buy dialog of one item: its icon, name and description, a count stepper (1 to 65535, or 1
// for a timed item), the total to pay after the member's discount and the player's balance in the
// goods' currency. "购买" checks the undiscounted total against the balance and sends 51/1
// {currency, item id, count}, or hands over to the not-enough-money prompt; a member is refused
// the gold membership (item 38) with a toast and the dialog stays. "购买" (otherwise), "取消", a
// tap outside the panel and the back key close it, telling a CCMainLayer parent.
class CCShop_item_buy_frame : public CCInterfaceFrameLayer {
public:
    static constexpr int kMaxCount = 65535;

    // Null when the dialog can't be built or the item table does not know the item.
    static CCShop_item_buy_frame* create(const ShopGoods& goods);
    // The dialog of the item priced in currency 1 (ingots) or 4 (gold), added to the parent; null
    // when there is no parent, the item is unknown, the currency is neither or its price is 0.
    static CCShop_item_buy_frame* ShowForItem(cocos2d::CCNode* parent, int32_t itemId, int currency);

    void OnCountChanged(cocos2d::CCObject* sender);
    void OnBuy(cocos2d::CCObject* sender);
    void OnCancel(cocos2d::CCObject* sender);
    // Closes it on any parent: the table puts the dialog straight on its own layer.
    void keyBackClicked() override;

    const ShopGoods& GetGoods() const { return m_goods; }
    int32_t GetBalance() const { return m_nBalance; }
    CCStepperControl* GetStepper() const { return m_pStepper; }
    cocos2d::CCLabelTTF* GetNeedLabel() const { return m_pNeedLabel; }
    cocos2d::CCLabelTTF* GetBalanceLabel() const { return m_pBalanceLabel; }
    cocos2d::CCLabelTTF* GetCountLabel() const { return m_pCountLabel; }
    CButton* GetBuyButton() const { return m_pBuy; }
    cocos2d::CCMenuItem* GetPlusButton() const { return m_pPlus; }
    cocos2d::CCMenuItem* GetMinusButton() const { return m_pMinus; }

private:
    CCShop_item_buy_frame();
    bool init(const ShopGoods& goods);
    CButton* AddButton(const char* image, const char* label, cocos2d::SEL_MenuHandler handler, float x);
    void BuildDescription(const std::string& desc);
    void BuildQuantity(int maximum);
    void BuildTotals();
    void Close();

    ShopGoods m_goods;
    int32_t m_nBalance;
    CCStepperControl* m_pStepper;
    cocos2d::CCLabelTTF* m_pNeedLabel;
    cocos2d::CCLabelTTF* m_pBalanceLabel;
    cocos2d::CCLabelTTF* m_pCountLabel;
    CButton* m_pBuy;
    cocos2d::CCMenuItem* m_pPlus;
    cocos2d::CCMenuItem* m_pMinus;
};
