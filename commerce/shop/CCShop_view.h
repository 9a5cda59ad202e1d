#pragma once
#include <cstdint>

#include "ui/layers/CCInterfaceBaseLayer.h"

class CCScrollViewVertical;
class CCTabGroup;
class CCShop_item_buy_frame;

// The shop page: the player's ingots and gold in the title, and three tabs: goods sold for ingots
// (under the gold-labelled tab, selected first), goods sold for gold (under the 小J-labelled tab)
// and the purchase log, newest first. It sends 2/13 {1} when it builds. A goods cell opens the buy
// dialog over the page; the hall's handlers refresh the page (5/101, 5/102) and report the
// purchase's result (51/100, 53/100), which ends the wait and, for a confirmed purchase, shows
// "恭喜你购买 <name> 成功". The return arrow and the back key tell the parent and close it.
class CCShop_view : public CCInterfaceBaseLayer {
public:
    static const int kBusyTag = 3344;
    static const int kDialogZ = 10;

    // On success also the CurrentShopView.
    static CCShop_view* create();
    ~CCShop_view() override;

    void InitUI() override;
    void OnReturn(cocos2d::CCObject* sender);
    void OnChildClosed(int childId) override;
    void OnTabChanged(cocos2d::CCObject* sender);
    // ok 0: a refusal was shown; 1: a wealth update arrived.
    void OnBuyResult(int ok);
    void RefreshYuanbaoGoods();
    void RefreshGoldGoods();
    void RefreshBuyLog();

    void SetBuyDialog(CCShop_item_buy_frame* dialog) { m_pBuyDialog = dialog; }
    CCShop_item_buy_frame* GetBuyDialog() const { return m_pBuyDialog; }
    cocos2d::CCLabelTTF* GetYuanbaoLabel() const { return m_pYuanbaoLabel; }
    cocos2d::CCLabelTTF* GetGoldLabel() const { return m_pGoldLabel; }
    CCTabGroup* GetTabs() const { return m_pTabGroup; }
    // Tab ids 1 (ingot goods), 2 (gold goods), 3 (log).
    cocos2d::CCNode* GetTabPage(int id) const { return id >= 1 && id <= 3 ? m_pPages[id - 1] : nullptr; }
    CCScrollViewVertical* GetYuanbaoList() const { return m_pYuanbaoList; }
    CCScrollViewVertical* GetGoldList() const { return m_pGoldList; }
    CCScrollViewVertical* GetLogList() const { return m_pLogList; }

private:
    CCShop_view();
    void BuildBackground();
    void BuildYuanbaoGoodsTab();
    void BuildGoldGoodsTab();
    void BuildBuyLogTab();
    CCScrollViewVertical* BuildGoodsList(cocos2d::CCNode* page, bool ingots);
    // A new container of the goods cells of one list in the view; null without a user or items.
    cocos2d::CCNode* FillGoods(CCScrollViewVertical* list, bool ingots, int* count);
    void FillLog();
    void ShowBalances();

    CCShop_item_buy_frame* m_pBuyDialog;
    cocos2d::CCLabelTTF* m_pYuanbaoLabel;
    cocos2d::CCLabelTTF* m_pGoldLabel;
    cocos2d::CCNode* m_pPages[3];
    CCScrollViewVertical* m_pYuanbaoList;
    CCScrollViewVertical* m_pGoldList;
    CCScrollViewVertical* m_pLogList;
    CCTabGroup* m_pTabGroup;
    int32_t m_nFirstTab;
};

// The open shop page, or null: set by create, cleared by the page's destructor.
extern CCShop_view* CurrentShopView;
