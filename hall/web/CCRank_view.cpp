/*
 * Builds a decorated tab row and one web view that three rankings share. Each ranking type has its
 * own string member, reached through Slot, which both the address builder and the getter use.
 * InitView fills all three addresses first, builds the frame on the gold one and then registers
 * the tabs; a tab's handler reloads the view from the stored address.
 */
#include "hall/web/CCRank_view.h"

#include "core/util/LayoutScale.h"
#include "data/website/WebPageAddress.h"
#include "hall/web/HallWebFrame.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"
#include "ui/web/CCWebViewLayer.h"

USING_NS_CC;

namespace {
const int kJType = 4;
const int kGoldType = 5;
const int kCharmType = 2;
const float kTabRowY = 632;

// A missing picture is logged by name and passed on as null.
CCSprite* Label(const char* file) {
    CCSprite* sprite = CCSprite::create(file);
    if (!sprite) CCLog("rank: picture %s is missing", file);
    return sprite;
}
} // namespace

CCRank_view* CCRank_view::create() {
    return CreateAutoreleased(new CCRank_view(), [](CCRank_view* page) { return page->init(); });
}

bool CCRank_view::init() {
    CCInterfaceBaseLayer::init();
    return true;
}

// The one place that ties a type to its member; other types give null, which the callers take as
// unknown.
std::string* CCRank_view::Slot(int type) {
    switch (type) {
    case kJType: return &m_jAddress;
    case kGoldType: return &m_goldAddress;
    case kCharmType: return &m_charmAddress;
    default: return nullptr;
    }
}

void CCRank_view::BuildRankUrl(int type) {
    std::string* slot = Slot(type);
    if (!slot) return;
    // Slot has already turned away other types, so the last branch means charm: 4 gives
    // WEBPAGE_RANK_0, 5 gives WEBPAGE_RANK_1 and 2 gives WEBPAGE_RANK_2.
    const WebPage page = type == kJType ? WEBPAGE_RANK_0 : type == kGoldType ? WEBPAGE_RANK_1 : WEBPAGE_RANK_2;
    *slot = WebPageAddress(page);
}

const std::string& CCRank_view::GetAddress(int type) const {
    static const std::string none;
    // Slot is not const; the cast only reuses its mapping, and nothing is written through the
    // result.
    const std::string* slot = const_cast<CCRank_view*>(this)->Slot(type);
    return slot ? *slot : none;
}

void CCRank_view::InitView() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sx = LayoutScale::Width();
    const float sy = LayoutScale::Height();

    if (CCSprite* line = CreateTiledSprite("rank_view_seperate_width.png", CCSize(win.width, 7 * sy), kTileHorizontal)) {
        line->setPosition(ccp(0, 591 * sy));
        addChild(line, 1);
    }
    // The lines stand 227 apart, the width of the tab backings below, so each tab falls between
    // two of them.
    const float separators[] = {170, 397, 624, 851};
    for (float x : separators) {
        if (CCSprite* s = CCSprite::create("rank_view_seperate_long.png")) {
            // Places spread with the width scale, while the picture keeps its proportions by using
            // the height scale alone.
            s->setPosition(ccp(x * sx, kTabRowY * sy));
            s->setScale(sy);
            addChild(s, 1);
        }
    }
    const float winds[] = {85, 936};
    for (int i = 0; i < 2; ++i) {
        if (CCSprite* wind = CCSprite::create("rank_wind.png")) {
            // The left picture is drawn as the mirror image of the right one.
            wind->setFlipX(i == 0);
            wind->setPosition(ccp(winds[i] * sx, kTabRowY * sy));
            wind->setScale(sy);
            wind->setColor(ccc3(0, 30, 46));
            wind->setOpacity(50);
            addChild(wind, 1);
        }
    }

    CCNode* marks[3];
    for (CCNode*& mark : marks) {
        mark = CCLayer::create();
        addChild(mark);
    }
    BuildRankUrl(kJType);
    BuildRankUrl(kGoldType);
    BuildRankUrl(kCharmType);
    m_pTabs = CCTabGroup::create();
    addChild(m_pTabs);

    struct RankTab {
        const char* label;
        SEL_MenuHandler handler;
        float x;
    };
    const RankTab tabs[] = {
        {"rank_view_j_label_b.png", menu_selector(CCRank_view::OnJTab), 285 * sx},
        {"rank_view_gold_label_b.png", menu_selector(CCRank_view::OnGoldTab), win.width / 2},
        {"rank_view_charm_label_b.png", menu_selector(CCRank_view::OnCharmTab), 739 * sx},
    };
    CCTabImageButton* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        CCSprite* back = CCSprite::create();
        // A sprite made without a picture has no size of its own, so the backing is given one
        // here.
        back->setContentSize(CCSize(227, 80));
        // Label runs twice because a node can have only one parent, so the two label arguments
        // need separate sprites.
        CCTabImageButton* tab =
            CCTabImageButton::createWithSprites(back, this, tabs[i].handler, Label(tabs[i].label), Label(tabs[i].label));
        if (!tab) continue;
        tab->setScale(sy);
        tab->setPosition(ccp(tabs[i].x, kTabRowY * sy));
        addChild(tab, 2);
        buttons[i] = tab;
    }

    hallweb::FrameLayout layout;
    layout.onReturn = menu_selector(CCRank_view::OnReturn);
    layout.title = "rank_view_title_label_b.png";
    layout.contentHeight = 695;
    layout.address = m_goldAddress;
    layout.webY = 356;
    layout.webHeight = 1180;
    m_pWebView = hallweb::BuildFrame(this, layout);

    for (int i = 0; i < 3; ++i) {
        if (buttons[i]) m_pTabs->AddTab(buttons[i], marks[i]);
    }
    // Array order gives ids 1 to 3, so 2 is gold, the page already given to the frame.
    m_pTabs->SelectTab(2);
}

void CCRank_view::Load(int type) {
    if (m_pWebView) m_pWebView->LoadURL(GetAddress(type).c_str());
}

void CCRank_view::OnJTab(CCObject* sender) {
    (void)sender;
    Load(kJType);
}
void CCRank_view::OnGoldTab(CCObject* sender) {
    (void)sender;
    Load(kGoldType);
}
void CCRank_view::OnCharmTab(CCObject* sender) {
    (void)sender;
    Load(kCharmType);
}

void CCRank_view::OnReturn(CCObject* sender) {
    (void)sender;
    hallweb::ClosePage(this);
}
