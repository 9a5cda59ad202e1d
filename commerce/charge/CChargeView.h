#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "commerce/charge/ChargeItem.h"
#include "ui/layers/CCInterfaceBaseLayer.h"

class CChargeBtn;

// The recharge page: one button per goods of the channel that the server's list names, with the
// goods' name, price and first-charge badge. Opening sends 2/16 with the ids of the channel's
// visible goods and waits for 2/160 under a busy overlay (at most 15 s); a button starts the
// channel's payment of one of its goods. The close button (which runs the close callback) and the
// back key close it.
class CChargeView : public CCInterfaceBaseLayer {
public:
    static constexpr int kBusyTag = 3344;
    static constexpr float kLoadingTimeout = 15;
    static constexpr float kFrameWidth = 992;
    static constexpr float kFrameHeight = 684;
    static constexpr float kGapX = 100;
    static constexpr float kGapY = 40;

    static CChargeView* create();
    // The page on the stage, or null.
    static CChargeView* GetCurrent();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void SetCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void OnGoodsList(const uint8_t* body, size_t length);
    // The 2/150 record: its second 32-bit field is the goods id bought.
    void OnFirstChargeUsed(const uint8_t* record, size_t length);

    void OnClose(cocos2d::CCObject* sender);
    void OnChargeBtnClicked(cocos2d::CCObject* sender);

    // For tests.
    const std::vector<CChargeBtn*>& GetButtons() const { return m_buttons; }
    bool IsBusy() { return getChildByTag(kBusyTag) != nullptr; }
    cocos2d::CCNode* GetFrame() const { return m_pFrame; }
    cocos2d::CCNode* GetCloseButton() const { return m_pClose; }

private:
    CChargeView() = default;
    bool BuildFrame();
    void RequestGoods();
    void LayoutButtons(const std::vector<ChargeItem>& items);
    void OnLoadingTimeout(float dt);

    cocos2d::CCNode* m_pFrame = nullptr;
    cocos2d::CCNode* m_pClose = nullptr;
    cocos2d::CCLayer* m_pLoadingPanel = nullptr;
    cocos2d::CCNode* m_pContainer = nullptr;
    std::vector<CChargeBtn*> m_buttons;  // owned by the node tree
    cocos2d::CCObject* m_pCloseTarget = nullptr;  // not retained: the hall outlives its pages
    cocos2d::SEL_CallFunc m_pCloseCallback = nullptr;
};
