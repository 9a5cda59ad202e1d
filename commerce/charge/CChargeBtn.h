#pragma once
#include <string>

#include "commerce/charge/ChargeItem.h"
#include "ui/buttons/CCImageButton.h"

// One goods of the recharge page: its icon, name and price, and a badge naming the first-charge
// bonus while that is still offered. A click runs the handler the page gives it.
class CChargeBtn : public CCImageButton {
public:
    static constexpr float kSize = 300;

    static CChargeBtn* create(const ChargeItem& item);
    void SetFirstCharge(int flag);

    const ChargeItem& GetItem() const { return m_item; }
    cocos2d::CCSprite* GetIcon() const { return m_pIcon; }
    cocos2d::CCNode* GetBadge() const { return m_pBadge; }
    // "首充送" + the first reward's kind and amount + "好礼" (UTF-8).
    static std::string BadgeText(const ChargeReward& reward);

private:
    CChargeBtn() = default;
    bool initWithItem(const ChargeItem& item);
    cocos2d::CCNode* CreateFirstChargeBadge();

    ChargeItem m_item;
    cocos2d::CCSprite* m_pIcon = nullptr;
    cocos2d::CCNode* m_pBadge = nullptr;
};
