/*
 * Builds the shop page and keeps it current. InitUI lays out the background, tabs and balances,
 * fills three scroll lists and then tells the server that the page is open. The lists are filled
 * from the item table and the local purchase log, and a refresh swaps in a newly built container
 * at the old one's position, so the player keeps the place scrolled to. OnBuyResult runs these
 * refreshes after a wealth update. CurrentShopView gives other code, such as the goods cells, the
 * page to work on, and the page holds the open buy dialog until OnChildClosed reports it gone.
 */
#include "commerce/shop/CCShop_view.h"

#include <deque>
#include <string>
#include <vector>

#include "commerce/shop/CCShop_item_buy_frame.h"
#include "commerce/shop/CCShop_log_unit.h"
#include "commerce/shop/CShopItemUnit.h"
#include "commerce/shop/LastPurchasedGoods.h"
#include "commerce/shop/ShopLayout.h"
#include "commerce/shop/ShopMessages.h"
#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "ui/buttons/CButton.h"
#include "ui/overlay/CTopTip.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"

USING_NS_CC;

CCShop_view* CurrentShopView = nullptr;

namespace {
const ccColor3B kToastColour = {255, 215, 0};
const char kToastBand[] = "public_toptip.png";
const float kCellStep = 200;
const float kGoodsBottom = -99;
const float kLogStep = CCShop_log_unit::kHeight;
const float kLogBottom = -46.5f;
const float kSecondBgHeight = 689;
const char kTabMark[] = "public_asset_tab_mark_bg.png";

IItemManager* Items() { return static_cast<IItemManager*>(GetManager(MANAGER_ITEM)); }
IUser* CurrentUser() { return CGlobalData::GetInstance()->GetUser(); }

// Covers the rectangle from `bottom` up `height` points with copies of the picture, each scaled
// by `scale`.
void Tile(CCNode* page, const char* file, float bottom, float height, float scale) {
    // This first sprite is only measured and never added to the page; it also shows that the
    // picture loads, which the loop below relies on.
    CCSprite* probe = CCSprite::create(file);
    if (!probe) return;
    const CCSize size = probe->getContentSize();
    const float stepX = size.width * scale;
    const float stepY = size.height * scale;
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    // A step of zero would keep the loops from ever ending.
    if (stepX <= 0 || stepY <= 0) return;
    for (float y = bottom; y < bottom + height; y += stepY) {
        for (float x = 0; x < width; x += stepX) {
            CCSprite* tile = CCSprite::create(file);
            tile->setAnchorPoint(ccp(0, 0));
            tile->setPosition(ccp(x, y));
            tile->setScale(scale);
            // The last row is cut to the strip's height.
            const float left = bottom + height - y;
            // Only the vertical scale shrinks, so the picture is squeezed rather than cropped.
            // With a step of 100 and a height of 250 the rows start at 0, 100 and 200, and the
            // last has 50 left, so it gets half the scale. Columns are not fitted and may run past
            // the right edge.
            if (left < stepY) tile->setScaleY(scale * left / stepY);
            page->addChild(tile, -2);
        }
    }
}
} // namespace

CCShop_view::CCShop_view()
    : m_pBuyDialog(nullptr),
      m_pYuanbaoLabel(nullptr),
      m_pGoldLabel(nullptr),
      m_pPages{nullptr, nullptr, nullptr},
      m_pYuanbaoList(nullptr),
      m_pGoldList(nullptr),
      m_pLogList(nullptr),
      m_pTabGroup(nullptr),
      m_nFirstTab(1) {}

CCShop_view::~CCShop_view() {
    // A newer page may have taken the pointer already, and destroying an older one must not clear
    // it.
    if (CurrentShopView == this) CurrentShopView = nullptr;
}

CCShop_view* CCShop_view::create() {
    CCShop_view* view = CreateAutoreleased(new CCShop_view(), [](CCShop_view* v) { return v->init(); });
    if (view) CurrentShopView = view;
    return view;
}

void CCShop_view::InitUI() {
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->GetUser();
    // Without a user the page stays empty and the server is not told that it opened.
    if (!user) return;
    const float h = LayoutScale::Height();
    const float w = LayoutScale::Width();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    BuildBackground();

    struct TabLook {
        const char* selected;
        const char* normal;
    } looks[] = {{"shop_btn_label_log_b.png", "shop_btn_label_log_g.png"},
                 {"shop_btn_label_sj_b.png", "shop_btn_label_sj_g.png"},
                 {"shop_btn_label_gold_b.png", "shop_btn_label_gold_g.png"}};
    CCTabImageButton* tabs[3] = {};  // log, 小J, gold, from the right
    float right = screen.width;
    for (int i = 0; i < 3; ++i) {
        CCTabImageButton* tab = CCTabImageButton::createWithLabels(
            kTabMark, this, menu_selector(CCShop_view::OnTabChanged), looks[i].selected, looks[i].normal);
        if (!tab) continue;
        const float width = tab->getContentSize().width * h;
        tab->setScale(h);
        // Tabs are placed by their centre, and `right` then moves to the tab's left edge. With a
        // screen 1024 wide and tabs of 150 the centres are 949, 799 and 649. A tab that could not
        // be created takes up no room.
        tab->setPosition(ccp(right - width / 2, 717.5f * h));
        right -= width;
        addChild(tab, 2);
        tabs[i] = tab;
    }

    if (CCSprite* title = CCSprite::create("shop_titile.png")) {
        title->setPosition(ccp(290 * w, 725 * h));
        title->setScale(h);
        addChild(title, 1);
        const float middle = title->getContentSize().height / 2;
        m_pYuanbaoLabel = CCLabelTTF::create("", "Arial", 21);
        m_pGoldLabel = CCLabelTTF::create("", "Arial", 21);
        if (m_pYuanbaoLabel) {
            // The labels are children of the title, so these are positions inside its picture and
            // the title's scale applies to them too.
            m_pYuanbaoLabel->setPosition(ccp(110, middle));
            title->addChild(m_pYuanbaoLabel);
        }
        if (m_pGoldLabel) {
            m_pGoldLabel->setPosition(ccp(230, middle));
            title->addChild(m_pGoldLabel);
        }
        ShowBalances();
    }

    if (CButton* back = CButton::create("GameHall_arrowbt_return.png")) {
        back->SetCallback(CButton::kEventClick, this, menu_selector(CCShop_view::OnReturn));
        back->setAnchorPoint(ccp(0, 1));
        back->setPosition(ccp(4 * h, screen.height - 5 * h));
        back->setScale(h);
        addChild(back, 2);
    }

    // The loop variable is a reference, so this fills m_pPages itself. It has to run before the
    // three builders, which add their lists to these pages.
    for (CCNode*& page : m_pPages) {
        page = CCNode::create();
        addChild(page, 1);
    }
    BuildYuanbaoGoodsTab();
    BuildGoldGoodsTab();
    BuildBuyLogTab();

    m_pTabGroup = CCTabGroup::create();
    addChild(m_pTabGroup);
    // Maps pages to tab buttons, which were made from the right: page 0 (ingot goods) gets
    // tabs[2], page 1 (gold goods) tabs[1] and page 2 (log) tabs[0]. Changing either order alone
    // would put goods under the wrong tab.
    const int order[] = {2, 1, 0};  // gold-labelled, 小J-labelled, log
    for (int i = 0; i < 3; ++i) {
        if (tabs[order[i]]) m_pTabGroup->AddTab(tabs[order[i]], m_pPages[i]);
    }
    m_pTabGroup->SelectTab(m_nFirstTab);
    OnTabChanged(nullptr);

    PacketBuffer body;
    body.AppendI32(shopmsg::kPageShop);
    global->SendMsg(shopmsg::kMainReward, shopmsg::kSubPageOpened, body.GetData(), body.GetLength());
}

void CCShop_view::BuildBackground() {
    const float h = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    Tile(this, "public_asset_public_bg.png", 0, screen.height, h);
    // It shares its z-order with the full-screen picture, so it covers that one only because it is
    // added later.
    Tile(this, "public_asset_second_bg.png", 0, kSecondBgHeight * h, h);
    if (CCSprite* dragon = CCSprite::create("shop_dragon.png")) {
        dragon->setPosition(ccp(screen.width / 2, 298 * h));
        dragon->setScale(h);
        addChild(dragon, -1);
    }
}

void CCShop_view::ShowBalances() {
    IUser* user = CurrentUser();
    if (!user) return;
    if (m_pYuanbaoLabel) m_pYuanbaoLabel->setString(FormatString("%d", static_cast<int>(user->GetYuanbao())).c_str());
    if (m_pGoldLabel) m_pGoldLabel->setString(FormatString("%d", static_cast<int>(user->GetGold())).c_str());
}

CCNode* CCShop_view::FillGoods(CCScrollViewVertical* list, bool ingots, int* count) {
    IItemManager* items = Items();
    // Returns before `count` is written, so a caller that passes it must set a starting value.
    if (!CurrentUser() || !items) return nullptr;
    std::vector<uint16_t> ids;
    if (ingots) {
        items->GetJiaList(ids);
    } else {
        items->GetJiaGoldList(ids);
    }
    // Counts the ids and not the cells made, because a skipped item keeps its slot. With ids 5, 9
    // and 12, and 9 unknown, the cells stand in slots 0 and 2 and the count is 3.
    if (count) *count = static_cast<int>(ids.size());
    CCNode* container = CCLayer::create();
    for (size_t i = 0; i < ids.size(); ++i) {
        const ItemInfo* item = items->GetItem(ids[i]);
        if (!item) continue;  // its place stays empty
        ShopGoods goods;
        goods.name = item->name;
        goods.itemId = ids[i];
        // The price and the currency must be chosen by the same flag, as the buy dialog takes both
        // from these goods.
        goods.price = ingots ? item->stonePrice : item->goldPrice;
        goods.currency = ingots ? CGlobalData::kCurrencyIngots : CGlobalData::kCurrencyGold;
        CShopItemUnit* cell = CShopItemUnit::create(goods, list);
        if (!cell) continue;
        cell->setPosition(shop::CellPosition(static_cast<int>(i)));
        container->addChild(cell);
    }
    return container;
}

CCScrollViewVertical* CCShop_view::BuildGoodsList(CCNode* page, bool ingots) {
    // The same conditions as in FillGoods, so the container below can't be null. When they fail
    // the list pointer stays null, which the refresh methods check for.
    if (!CurrentUser() || !Items()) return nullptr;
    const float h = LayoutScale::Height();
    const float w = LayoutScale::Width();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    CCScrollViewVertical* list = CCScrollViewVertical::create();
    list->SetViewSize(CCSize(1024 * w, 650 * h));
    list->setPosition(ccp(screen.width / 2, 650 * h));
    list->setScale(h);
    int count = 0;
    CCNode* container = FillGoods(list, ingots, &count);
    list->SetContainer(container);
    // Saved while the new container is still where SetContainer left it, before the player can
    // scroll.
    list->SaveContainerOrigin();
    list->SetScrollRange(shop::GoodsScrollTop(count), kGoodsBottom);
    list->SetItemSize(kCellStep);
    page->addChild(list);
    return list;
}

void CCShop_view::BuildYuanbaoGoodsTab() { m_pYuanbaoList = BuildGoodsList(m_pPages[0], true); }

void CCShop_view::BuildGoldGoodsTab() { m_pGoldList = BuildGoodsList(m_pPages[1], false); }

void CCShop_view::BuildBuyLogTab() {
    const float h = LayoutScale::Height();
    const float w = LayoutScale::Width();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    CCScrollViewVertical* list = CCScrollViewVertical::create();
    list->SetViewSize(CCSize(1024 * w, 658 * h));
    list->setPosition(ccp(screen.width / 2, 665 * h));
    list->setScale(h);
    list->SetItemSize(kLogStep);
    list->SetScrollRange(-611, -47);
    m_pPages[2]->addChild(list);
    // FillLog works on this member, so it has to be set first. FillLog then replaces the scroll
    // range given above with one that fits the rows.
    m_pLogList = list;
    FillLog();
}

// A new container of rows, newest first, in place of the old one; the range follows the rows.
void CCShop_view::FillLog() {
    if (!m_pLogList || !CurrentUser()) return;
    CCNode* rows = CCLayer::create();
    int placed = 0;
    const std::deque<BuyLogEntry>& log = CLocalLogMgr::GetInstance()->buyLogs;
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        CCShop_log_unit* row = CCShop_log_unit::create(*it);
        if (!row) continue;  // an item the table does not know
        row->SetScrollView(m_pLogList);
        // `placed` counts only the rows made, so a skipped record leaves no gap, unlike in the
        // goods lists. With three records and the middle one unknown, the rows lie at 0 and -94
        // and the range is set for two.
        row->setPosition(ccp(0, -kLogStep * static_cast<float>(placed)));
        rows->addChild(row);
        ++placed;
    }
    CCNode* old = m_pLogList->GetContainer();
    if (old) {
        // Read before the old container is removed, since the removal may free it.
        rows->setPosition(old->getPosition());
        old->removeFromParentAndCleanup(true);
    }
    m_pLogList->SetContainer(rows);
    // Only the first container defines the origin. A later one takes over the scrolled position,
    // which must not be saved as the starting point.
    if (!old) m_pLogList->SaveContainerOrigin();
    m_pLogList->SetScrollRange(shop::LogScrollTop(placed), kLogBottom);
}

void CCShop_view::RefreshYuanbaoGoods() {
    if (!CurrentUser()) return;
    ShowBalances();
    if (!m_pYuanbaoList) return;
    CCNode* fresh = FillGoods(m_pYuanbaoList, true, nullptr);
    CCNode* old = m_pYuanbaoList->GetContainer();
    // The old container is removed only once its replacement exists, so a failed fill leaves the
    // goods on screen. The balances above are updated even then.
    if (!fresh) return;
    if (old) {
        fresh->setPosition(old->getPosition());
        old->removeFromParentAndCleanup(true);
    }
    m_pYuanbaoList->SetContainer(fresh);
}

void CCShop_view::RefreshGoldGoods() {
    if (!CurrentUser()) return;
    ShowBalances();
    if (!m_pGoldList) return;
    CCNode* fresh = FillGoods(m_pGoldList, false, nullptr);
    CCNode* old = m_pGoldList->GetContainer();
    // As with the ingot goods, a failed fill keeps the old cells.
    if (!fresh) return;
    if (old) {
        fresh->setPosition(old->getPosition());
        old->removeFromParentAndCleanup(true);
    }
    m_pGoldList->SetContainer(fresh);
}

void CCShop_view::RefreshBuyLog() { FillLog(); }

void CCShop_view::OnBuyResult(int ok) {
    // Comes before the check of `ok`, so that a refusal ends the wait as well.
    if (CCNode* busy = getChildByTag(kBusyTag)) busy->removeFromParentAndCleanup(true);
    if (ok != 1) return;
    RefreshYuanbaoGoods();
    RefreshGoldGoods();
    RefreshBuyLog();
    // Only the update that follows a confirmed purchase names it: any other wealth update is silent.
    if (!pendingpurchase::TakeBought()) return;
    IItemManager* items = Items();
    // The result itself carries no item, so the name comes from the goods remembered as last
    // purchased. If the item table does not know them, no toast is shown.
    const ItemInfo* item = items ? items->GetItem(LastPurchasedGoods.itemId) : nullptr;
    if (!item) return;
    const std::string text = "恭喜你购买 " + item->name + " 成功";
    CTopTip::Show(text.c_str(), this, kToastColour, kToastBand);
}

void CCShop_view::OnTabChanged(CCObject* sender) { (void)sender; }

void CCShop_view::OnReturn(CCObject* sender) {
    (void)sender;
    CCMainLayer::ClosePopup(this);
}

void CCShop_view::OnChildClosed(int childId) {
    // Other children closing must not drop the dialog, hence the comparison of ids. It reads the
    // dialog's id, so this has to be called while the dialog still exists.
    if (m_pBuyDialog && static_cast<int>(m_pBuyDialog->m_uID) == childId) m_pBuyDialog = nullptr;
}
