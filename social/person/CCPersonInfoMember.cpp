/*
 * Shows item descriptions as tabbed pages. For each row of kTabs, init makes a tab button and a
 * page layer on the panel and has BuildTab fill the page with the item's text in a scroll list;
 * the pairs then go to a CCTabGroup. All texts are read while the dialog is built, so the item
 * table is not asked again when the player changes tabs.
 */
#include "social/person/CCPersonInfoMember.h"

#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "ui/buttons/CButton.h"
#include "ui/scroll/CScrollViewVerticalSP.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {
struct MemberTab {
    const char* image;
    float x;
    int32_t itemId;
};
// init's arrays and loops are written for four rows, so a fifth one needs their literal 4 changed
// too.
const MemberTab kTabs[] = {
    {"person_info_member_expire_tab_b.png", 129, 5},
    {"person_info_member_diamond_tab_b.png", 359, 6},
    {"person_info_member_wealth_tab_b.png", 586, 7},
    {"person_info_member_vip_tab_b.png", 816, 28},
};
const float kTabY = 375;
const float kViewWidth = 900;
const float kListY = 310;
} // namespace

CCPersonInfoMember::~CCPersonInfoMember() {}

CCPersonInfoMember* CCPersonInfoMember::create() {
    return CreateAutoreleased(new CCPersonInfoMember(), [](CCPersonInfoMember* d) { return d->init(); });
}

// Looks the item up in the shared table on each call. An empty result is no error to BuildTab,
// which then makes a page with an empty text.
std::string CCPersonInfoMember::DescriptionOf(int32_t itemId) {
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    const ItemInfo* item = items ? items->GetItem(itemId) : nullptr;
    return item ? BrToNewline(item->desc) : std::string();
}

// The part of the text that doesn't fit the window of 282: a text of 400 gives 118, while one of
// 200 or of exactly 282 gives 0 and so has nowhere to scroll.
float CCPersonInfoMember::ScrollMaximum(float textHeight) {
    return textHeight < kViewHeight ? 0 : textHeight - kViewHeight;
}

bool CCPersonInfoMember::init() {
    if (!CCInterfaceFrameLayer::init()) return false;
    const float sy = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    CSprite9Grid* panel = CreateDialogPanel("person_info_member_title.png", 946, 528, 0);
    if (!panel) return false;
    panel->setScale(sy);
    panel->setPosition(ccp(screen.width / 2, screen.height / 2));
    addChild(panel);
    m_pFrameNode = panel;

    CCTabImageButton* tabs[4] = {};
    CCLayer* pages[4] = {};
    for (int i = 0; i < 4; ++i) {
        tabs[i] = CCTabImageButton::createFromImage(kTabs[i].image);
        if (tabs[i]) {
            tabs[i]->setPosition(ccp(kTabs[i].x, kTabY));
            panel->addChild(tabs[i]);
        }
        pages[i] = CCLayer::create();
        // Has to come before BuildTab, which centres its list on the page's width.
        pages[i]->setContentSize(panel->getContentSize());
        panel->addChild(pages[i]);
        BuildTab(kTabs[i].itemId, pages[i]);
    }
    CCTabGroup* group = CCTabGroup::create();
    panel->addChild(group);
    for (int i = 0; i < 4; ++i) {
        if (tabs[i]) group->AddTab(tabs[i], pages[i]);
    }
    // Done after the loop, when the group knows its tabs.
    group->SelectTab(1);

    CButton* close = CButton::create("game_setting_close.png");
    close->SetCallback(CButton::kEventClick, this, menu_selector(CCPersonInfoMember::OnClose));
    close->setPosition(ccp(893, 478));
    panel->addChild(close);
    return true;
}

// Fills one page. When the label or the list can't be made it returns early and the page stays
// empty.
void CCPersonInfoMember::BuildTab(int32_t itemId, CCNode* layer) {
    const std::string text = DescriptionOf(itemId);
    // With a zero size the label grows to fit its text and doesn't wrap, so lines break just where
    // DescriptionOf put a newline. The height it ends up with sets the scroll range below.
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Arial", 30, CCSizeZero, kCCTextAlignmentLeft,
                                           kCCVerticalTextAlignmentTop);
    if (!label) return;
    // Hung by its top left corner, so a longer text grows downwards. Its x is 400 to the left of
    // the list's position, which is the middle of the page.
    label->setAnchorPoint(ccp(0, 1));
    label->setPosition(ccp(-400, 0));

    CScrollViewVerticalSP* list = CScrollViewVerticalSP::create();
    if (!list) return;
    list->SetViewSize(CCSize(kViewWidth, kViewHeight));
    list->setAnchorPoint(ccp(0, 0));
    layer->addChild(list);
    list->setPosition(ccp(layer->getContentSize().width / 2, kListY));
    // Transparent and of size 0 by 0: it draws nothing itself and just carries the label while the
    // list moves it.
    CCLayerColor* container = CCLayerColor::create(ccc4(0, 0, 0, 0), 0, 0);
    container->setAnchorPoint(ccp(0, 0));
    container->addChild(label);
    list->SetContainer(container);
    list->SaveContainerOrigin();
    if (CCSprite* bar = CCSprite::createWithSpriteFrameName("public_asset_scroll_cursor.png")) list->SetScrollBar(bar);
    list->SetScrollRange(ScrollMaximum(label->getContentSize().height), 0);
}

void CCPersonInfoMember::OnClose(CCObject* sender) {
    (void)sender;
    removeFromParentAndCleanup(true);
}
