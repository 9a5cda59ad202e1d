/*
 * Compares a recipe's conditions with what the player owns and shows the outcome as it stood when
 * the dialog was created. While initWithRecipe fills the window it gathers two answers, whether
 * the recipe is open now and whether all conditions are met, and joins them in m_bCanStart. The
 * dialog performs no synthesis itself: OnStart hands over to the callback, so SetStartCallback has
 * to come before the tap. Both handlers end in Leave.
 */
#include "commerce/synthesis/CSynthesisDlg.h"

#include "commerce/synthesis/CSynthesisInScroll.h"
#include "commerce/synthesis/SynthesisTexts.h"
#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/item/ItemInfo.h"
#include "data/synthesis/SynthesisInfo.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/scroll/CCScrollViewVertical.h"

USING_NS_CC;

namespace {
const ccColor3B kGoldColour = {255, 215, 0};
const float kRowStep = 35;

struct ConditionText {
    std::string name;
    std::string source;
    int32_t owned = 0;
    bool known = true;
};

// Translates a condition's type into a name, a source and the player's stock. Type 4 uses the item
// manager without a test, so the caller has to pass one that exists.
ConditionText Describe(const SynthesisCondition& c, const IUser& user, IItemManager* items) {
    ConditionText t;
    switch (c.type) {
    case 0: t = {"金币", "游戏、签到等", user.GetGold(), true}; break;
    case 1: t = {"元宝", "充值、活动", user.GetYuanbao(), true}; break;
    case 2: t = {"小J", "任务", user.GetJCoins(), true}; break;
    case 3: t = {"经验", "游戏", user.GetExperience(), true}; break;
    case 4: {
        const ItemInfo* item = items->GetItem(c.param1);
        t = {item ? item->name : "???", item ? item->source : "", user.GetItemCount(c.param1), true};
        break;
    }
    case 5: t = {"魅力", "赠送", user.GetCharm(), true}; break;
    // A type outside 0 to 5 is marked unknown, which makes its condition unmet whatever the
    // amount, so such a recipe can't be started.
    default: t = {"???", "", 0, false}; break;
    }
    return t;
}

CCLabelTTF* AddText(CCNode* parent, const std::string& text, float size, float x, float y) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Arial", size);
    label->setPosition(ccp(x, y));
    parent->addChild(label);
    return label;
}
} // namespace

CSynthesisDlg* CSynthesisDlg::create(const SynthesisInfo& recipe) {
    return CreateAutoreleased(new CSynthesisDlg(), [&](CSynthesisDlg* d) { return d->initWithRecipe(recipe); });
}

bool CSynthesisDlg::initWithRecipe(const SynthesisInfo& recipe) {
    const IUser* user = CGlobalData::GetInstance()->GetUser();
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    // The window is created last in this test, so a missing user or item manager ends things
    // before any node is built. The content node is fetched only after Create has succeeded.
    if (!user || !items || !Create("synthesis_dlg_title.png", 1015, 676, 1)) return false;
    CCNode* content = GetContentNode();
    const float panelWidth = content->getContentSize().width;
    bool open = true;
    if (!recipe.prizes.empty()) {
        const SynthesisPrize& first = recipe.prizes.front();
        const CCPoint at(117.5f, 437.5f);
        // Has to stay a named string: layers holds a pointer into it until the loop ends.
        const std::string icon = synthesis::KindIcon(items, first.type, first.param1);
        const char* layers[] = {"item_frame_back.png", icon.c_str(), "item_frame_side.png"};
        for (int i = 0; i < 3; ++i) {
            CCSprite* s = layers[i][0] ? CCSprite::create(layers[i]) : nullptr;
            if (!s) continue;
            s->setPosition(at);
            // Only the icon, the middle layer, is doubled; the frame's back and side keep their
            // size.
            if (i == 1) s->setScale(2.0f);
            content->addChild(s);
        }
        AddText(content, synthesis::KindName(items, first.type, first.param1), 26, 117.5f, 319.5f)->setColor(kGoldColour);
        open = synthesis::IsOpen(recipe, synthesis::Now());
        AddText(content, open ? synthesis::RateText(recipe.percent) : "暂不开放", 26, 117.5f, 284.5f);
    }
    if (CCSprite* back = CCSprite::create("synthesis_in_back.png")) {
        back->setAnchorPoint(ccp(0, 1));
        back->setPosition(ccp(239, 540));
        content->addChild(back);
    }
    AddText(content, "所需物品", 30, 377.5f, 511.5f);
    AddText(content, "拥有/需要数量", 30, 619.5f, 511.5f);
    AddText(content, "获得方法", 30, 836.5f, 511.5f);

    const float h = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    // The list is a child of the dialog, not of the content node, so its place and view size are
    // worked out from the screen and the height scale, unlike the texts around it.
    CCScrollViewVertical* list = CCScrollViewVertical::create();
    list->SetViewSize(CCSize(704.5f * h, 202.5f * h));
    list->setPosition(ccp(screen.width / 2 + 111.5f * h, 554.5f * h));
    list->setScale(h);
    CCNode* rows = CCNode::create();
    bool allMet = true;
    std::string lastSource;
    for (size_t i = 0; i < recipe.conditions.size(); ++i) {
        const SynthesisCondition& c = recipe.conditions[i];
        ConditionText t = Describe(c, *user, items);
        // A kind of its own has no source: the row keeps the one before it, as the list always did.
        if (t.known) lastSource = t.source;
        // An unknown kind shows 0 owned of 1 needed, in line with its being unmet.
        const int32_t needed = t.known ? c.cnt : 1;
        // Owning exactly the needed count is enough: 5 of 5 is met, 4 of 5 is not.
        const bool met = t.known && c.cnt <= t.owned;
        allMet = allMet && met;
        CSynthesisInScroll* row = CSynthesisInScroll::create(t.name, synthesis::OwnedText(t.owned),
                                                             synthesis::NeededText(needed), lastSource, met);
        // Rows hang down from the container's origin, 35 apart: the first at -5, the third at -75.
        row->setPosition(ccp(0, -kRowStep * static_cast<float>(i) - 5));
        rows->addChild(row);
    }
    list->SetContainer(rows);
    list->SaveContainerOrigin();
    list->SetScrollRange(synthesis::ConditionScrollRange(static_cast<int>(recipe.conditions.size())), -17.5f);
    list->SetItemSize(kRowStep);
    // Hidden until ShowList runs once, 0.3 seconds later.
    list->setVisible(false);
    addChild(list, 5);
    m_pList = list;
    scheduleOnce(schedule_selector(CSynthesisDlg::ShowList), 0.3f);

    AddText(content, "注意：", 30, 0.1f * panelWidth, 217.5f);
    AddText(content, "a.合成时有可能会失败，失败将清空所有物品；", 30, panelWidth / 2, 217.5f);
    AddText(content, "b.合成需要的道具可通过完成主支线任务获取。", 30, panelWidth / 2, 167.5f);

    // Settled here for the dialog's lifetime; a later change in the player's stock or the clock
    // doesn't update it.
    m_bCanStart = open && allMet;
    struct Button {
        const char* image;
        const char* label;
        float x;
        SEL_MenuHandler handler;
    } buttons[] = {{"common_btn_0.png", "合成", 0.7f, menu_selector(CSynthesisDlg::OnStart)},
                   {"common_btn_1.png", "取消", 0.3f, menu_selector(CSynthesisDlg::OnClose)}};
    for (const Button& b : buttons) {
        CCImageButton* button = CCImageButton::createFromImage(b.image, this, b.handler);
        // A button whose picture fails is left out, and for the start button m_pStart then stays
        // null.
        if (!button) continue;
        button->setPosition(ccp(b.x * panelWidth, 84.5f));
        CCLabelTTF* label = CCLabelTTF::create(b.label, "Arial", 60);
        label->setPosition(ccp(button->getContentSize().width / 2, button->getContentSize().height / 2));
        button->addChild(label);
        content->addChild(button);
        // The handler tells the start button from the cancel button; only the start button can be
        // disabled.
        if (b.handler == menu_selector(CSynthesisDlg::OnStart)) {
            m_pStart = button;
            button->setEnabled(m_bCanStart);
        }
    }
    if (CCImageButton* close = CCImageButton::createFromImage("game_setting_close.png", this,
                                                              menu_selector(CSynthesisDlg::OnClose))) {
        close->setAnchorPoint(ccp(0.5f, 1));
        close->setPosition(ccp(919.5f, content->getContentSize().height));
        content->addChild(close);
    }
    return true;
}

void CSynthesisDlg::ShowList(float) {
    if (m_pList) m_pList->setVisible(true);
}

// The target is stored without a retain, so it has to outlive the dialog or be replaced before the
// tap.
void CSynthesisDlg::SetStartCallback(CCObject* target, SEL_MenuHandler handler) {
    m_pTarget = target;
    m_handler = handler;
}

void CSynthesisDlg::OnStart(CCObject*) {
    // OnStart is public and can be called without the button, so disabling the button alone would
    // not be enough.
    if (!m_bCanStart) return;
    // The callback runs before Leave, while the dialog is still open, and receives the dialog
    // itself as sender, not the button.
    if (m_pTarget && m_handler) (m_pTarget->*m_handler)(this);
    Leave();
}

void CSynthesisDlg::OnClose(CCObject*) { Leave(); }

void CSynthesisDlg::Leave() { CCMainLayer::ClosePopup(this); }
