// The hall's fixed contents: backgrounds, title, top bar, head photo, money column, member button.
#include "hall/lobby/CCGameHallView.h"

#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "data/ManagerRegistry.h"
#include "data/config/IConfigManager.h"
#include "include/Agent/IAgent.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CTipButton.h"
#include "ui/labels/CCCheckWidthLabelTTF.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/SpriteTiling.h"

// Places the hall's fixed nodes for the current window and wires their clicks to the view's
// handlers. Each Create method reads the scales afresh, and most offsets are design units
// multiplied by sx across and sy up, while pictures are scaled by sy alone so that they keep their
// shape. CreateBackgrounds has to run before the other methods that fill m_pMainGroup, because
// children of equal z are drawn in the order they were added. The top bar goes into its own group,
// m_pTopBarGroup. Agent and configuration switches decide about the title, the notice button, the
// extra top buttons and the member button.
USING_NS_CC;

namespace {

const ccColor3B kBrightTint = {79, 202, 242};
const float kTitleHeight = 128.0f;
const float kLabelSize = 26.0f;
const float kHeadScale = 1.12f;
const float kMemberPulse = 1.1f;
const float kMemberPulseStep = 0.2f;
const CCPoint kTipOffset = {-3.0f, -27.0f};

// sx and sy are the global width and height scales, and win is the window size in the same units
// as node positions.
struct Scales {
    float sx;
    float sy;
    CCSize win;
};

Scales Current() {
    CGlobalData* global = CGlobalData::GetInstance();
    return Scales{global->GetWidthScale(), global->GetHeightScale(), CCDirector::sharedDirector()->getWinSize()};
}

// The notice button's switch; a missing configuration manager shows it.
bool NoticeShown() {
    IConfigManager* config = dynamic_cast<IConfigManager*>(GetManager(MANAGER_CONFIG));
    return !config || config->GetBool("showNotice", true);
}

// Gives back the sprite for further changes, or null after logging a missing picture. The parent
// keeps it alive, so callers don't release it.
CCSprite* AddSprite(CCNode* parent, const char* file, const CCPoint& at, float scale) {
    CCSprite* sprite = CCSprite::create(file);
    if (!sprite) {
        CCLog("hall: picture %s is missing", file);
        return nullptr;
    }
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

} // namespace

void CCGameHallView::CreateBackgrounds() {
    const Scales s = Current();
    // The tiles are laid out at this size and then scaled by sy, which brings them back to the
    // window's size. With a window of 1200 x 640 and sy 0.8, the tiled area is 1500 x 800, and
    // 1500 * 0.8 is 1200 again.
    const CCSize design(s.win.width / s.sy, s.win.height / s.sy);
    if (CCSprite* back = CreateTiledSprite("public_asset_public_bg.png", design, kTileBoth)) {
        back->setScale(s.sy);
        m_pMainGroup->addChild(back);
    }
    if (CCSprite* middle = CreateTiledSprite("GameHall_asset_middle_bg.png", design, kTileHorizontal)) {
        middle->setScale(s.sy);
        m_pMainGroup->addChild(middle);
    }
    const CCPoint centre(s.win.width / 2, s.win.height / 2);
    if (CCSprite* bright = AddSprite(m_pMainGroup, "public_asset_bright_bg.png", centre, s.sy)) {
        bright->setColor(kBrightTint);
    }
    AddSprite(m_pMainGroup, "shop_dragon.png", centre, s.sy);
}

void CCGameHallView::CreateTitle() {
    IAgent* agent = Agent();
    // Only an agent that says no hides the title; without an agent it is shown.
    if (agent && !agent->IsShowLobbyTitle()) return;
    const Scales s = Current();
    const CCPoint top(s.win.width / 2, s.win.height);
    // The width is divided by sy because setScale below multiplies it again, so the strip spans
    // the window. It is added before the title and therefore lies behind it.
    if (CCSprite* back = CreateTiledSprite("GameHallAsset_Title_back.png", CCSize(s.win.width / s.sy, kTitleHeight),
                                           kTileHorizontal)) {
        back->setAnchorPoint(ccp(0.5f, 1));
        back->setPosition(top);
        back->setScale(s.sy);
        m_pMainGroup->addChild(back);
    }
    if (CCSprite* title = CCSprite::create("GameHallAsset_Title.png")) {
        title->setAnchorPoint(ccp(0.5f, 1));
        title->setPosition(top);
        title->setScale(s.sy);
        m_pMainGroup->addChild(title);
    }
}

// x is the right edge for this button on the way in and for the next one to its left on the way
// out. It returns null and leaves x unchanged when the button can't be made, so the next button
// takes the place.
CButton* CCGameHallView::AddTipButton(const char* image, const char* tip, float& x, SEL_MenuHandler handler) {
    const Scales s = Current();
    // A button without its picture has no size: it is skipped and takes no room.
    if (!image || !CCTextureCache::sharedTextureCache()->addImage(image)) {
        CCLog("hall: top button %s is missing", image ? image : "(none)");
        return nullptr;
    }
    CTipButton* button = CTipButton::create(image);
    if (!button) return nullptr;
    button->SetTip(tip);
    if (CCNode* tipNode = button->GetTip()) tipNode->setPosition(kTipOffset);
    // The anchor is the top right corner, so x and the 12.5 * sy gap are measured from the
    // button's right and top edges.
    button->setAnchorPoint(ccp(1, 1));
    button->setPosition(ccp(x, s.win.height - 12.5f * s.sy));
    button->setScale(s.sy);
    button->SetCallback(CButton::kEventClick, this, handler);
    m_pTopBarGroup->addChild(button, kTipButtonZ);
    // The content size is unscaled, hence the factor sy. With sy 1, x 940 and a button 60 wide,
    // the button covers 880 to 940 and x becomes 860, which leaves a gap of 20.
    x -= 20 * s.sy + s.sy * button->getContentSize().width;
    m_tipButtons.push_back(button);
    return button;
}

void CCGameHallView::CreateTopBar() {
    const Scales s = Current();
    IAgent* agent = Agent();
    if (NoticeShown()) {
        m_pNoticeButton = CButton::create("GameHall_asset_noticeBtn.png");
        m_pNoticeButton->setAnchorPoint(ccp(0.5f, 1));
        m_pNoticeButton->setPosition(ccp(100 * s.sx, s.win.height - 7.5f * s.sy));
        m_pNoticeButton->setScale(s.sy);
        m_pNoticeButton->SetCallback(CButton::kEventClick, this, menu_selector(CCGameHallView::OnNoticeClicked));
        m_pTopBarGroup->addChild(m_pNoticeButton);
    }

    // The buttons are laid from right to left, so the order of the calls below is the order on
    // screen, with help outermost.
    float x = s.win.width - 20 * s.sy;
    AddTipButton("GameHallAsset_help.png", "GameHallAsset_help_tip.png", x,
                 menu_selector(CCGameHallView::OnHelpClicked));
    m_pSettingsButton = AddTipButton("GameHallAsset_setting.png", "GameHallAsset_setting_tip.png", x,
                                     menu_selector(CCGameHallView::OnSettingsClicked));
    if (agent && agent->IsSupportTieBa()) {
        AddTipButton("GameHallAsset_ba.png", "GameHallAsset_ba_tip.png", x,
                     menu_selector(CCGameHallView::OnForumClicked));
    }
    // Without an agent the count is 0, which also keeps the loop from using the null pointer.
    const int count = agent ? agent->GetTopButtonCount() : 0;
    for (int i = 0; i < count; ++i) {
        const LobbyTopButton* entry = agent->GetTopButton(i);
        if (!entry) continue;
        // The parameter rides on the button's tag, which nothing else of the bar uses.
        if (CButton* button = AddTipButton(entry->img.c_str(), entry->tipImg.c_str(), x,
                                           menu_selector(CCGameHallView::OnAgentTopButton))) {
            button->setTag(entry->param);
        }
    }

    m_pHotButton = CButton::create("GameHallAsset_hotbtn.png");
    // Depends on the notice button having been decided above: the hot button stands at 240 * sx
    // beside it, or moves to 100 * sx, the notice button's own place, when there is none.
    m_pHotButton->setPosition(ccp((m_pNoticeButton ? 240 : 100) * s.sx, s.win.height - 45.5f * s.sy));
    m_pHotButton->setScale(s.sy);
    m_pHotButton->SetCallback(CButton::kEventClick, this, menu_selector(CCGameHallView::OnHotClicked));
    m_pTopBarGroup->addChild(m_pHotButton);

    m_pReturnButton = CButton::create("GameHall_arrowbt_return.png");
    m_pReturnButton->setAnchorPoint(ccp(0, 1));
    m_pReturnButton->setPosition(ccp(4 * s.sy, s.win.height - 12.5f * s.sy));
    m_pReturnButton->setScale(s.sy);
    // Starts hidden; creating the bar doesn't show the arrow.
    m_pReturnButton->setVisible(false);
    m_pReturnButton->SetCallback(CButton::kEventClick, this, menu_selector(CCGameHallView::OnReturnArrow));
    m_pTopBarGroup->addChild(m_pReturnButton);
}

void CCGameHallView::CreateHeadPhoto() {
    const Scales s = Current();
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->HasUser() ? global->GetUser() : nullptr;
    const SEL_MenuHandler clicked = menu_selector(CCGameHallView::OnHeadPhotoClicked);
    // Without a user there is no head id or VIP level to pass, so the default photo is used. Both
    // kinds call the same click handler.
    m_pHeadPhoto = user ? CHeadPhoto::create(user->GetHeadId(), user->GetVipLevel(), this, clicked)
                        : CHeadPhoto::createDefault(this, clicked);
    if (!m_pHeadPhoto) return;
    m_pHeadPhoto->setAnchorPoint(ccp(0.5f, 0));
    m_pHeadPhoto->setPosition(ccp(71 * s.sx, 5 * s.sy));
    m_pHeadPhoto->SetRelativeScale(kHeadScale * s.sy);
    m_pMainGroup->addChild(m_pHeadPhoto);
}

void CCGameHallView::CreateMoneyColumn() {
    const Scales s = Current();
    AddSprite(m_pMainGroup, "GameHallAsset_nickname.png", ccp(162.5f * s.sx, 107.5f * s.sy), s.sy);
    m_pNameLabel = CCCheckWidthLabelTTF::create("", "Arial", kLabelSize, kNameWidth);
    if (m_pNameLabel) {
        // Anchored at the left middle, so a longer name grows to the right and the start stays
        // lined up with the gold and ingot labels at 196 * sx.
        m_pNameLabel->setAnchorPoint(ccp(0, 0.5f));
        m_pNameLabel->setPosition(ccp(196 * s.sx, 107.5f * s.sy));
        m_pNameLabel->setScale(s.sy);
        m_pMainGroup->addChild(m_pNameLabel);
    }
    // label points to the member itself, so that the loop can store the label it creates there.
    struct Row {
        const char* icon;
        float y;
        CCLabelTTF** label;
    };
    const Row rows[] = {{"public_asset_gold_icon.png", 65, &m_pGoldLabel}, {"public_asset_stone_icon.png", 25, &m_pIngotLabel}};
    for (const Row& row : rows) {
        // Icons come from the sprite frame cache, so their sheet must be loaded before this method
        // runs. A missing frame costs only the icon: the row's label is still made.
        if (CCSprite* icon = CCSprite::createWithSpriteFrameName(row.icon)) {
            icon->setPosition(ccp(162.5f * s.sx, row.y * s.sy));
            icon->setScale(0.5f * s.sy);
            m_pMainGroup->addChild(icon);
        } else {
            CCLog("hall: frame %s is missing", row.icon);
        }
        *row.label = CCLabelTTF::create("", "Arial", kLabelSize);
        if (*row.label) {
            (*row.label)->setAnchorPoint(ccp(0, 0.5f));
            (*row.label)->setPosition(ccp(196 * s.sx, row.y * s.sy));
            (*row.label)->setScale(s.sy);
            m_pMainGroup->addChild(*row.label);
        }
    }
    // At y 0 with a bottom anchor, the separator stands on the window's lower edge. Setting the
    // anchor after the position is fine, as it changes where the picture hangs and not the stored
    // position.
    if (CCSprite* separator = AddSprite(m_pMainGroup, "GameHall_asset_seperate_sign.png", ccp(327 * s.sx, 0), s.sy)) {
        separator->setAnchorPoint(ccp(0.5f, 0));
    }
}

void CCGameHallView::ShowMemberButton() {
    IAgent* agent = Agent();
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->HasUser() ? global->GetUser() : nullptr;
    // Levels 0 and 1 get the button, level 2 and up don't. The test of m_pMemberButton lets the
    // method be called repeatedly without adding a second one.
    if (!agent || !agent->IsSupportBuyVip() || !user || user->GetVipLevel() > 1 || m_pMemberButton) return;
    const Scales s = Current();
    m_pMemberButton = CButton::create("GameHall_member_btn.png");
    m_pMemberButton->setPosition(ccp(110 * s.sx, 35 * s.sy));
    m_pMemberButton->setScale(s.sy);
    m_pMemberButton->SetCallback(CButton::kEventClick, this, menu_selector(CCGameHallView::OnMemberClicked));
    // One beat lasts 0.4 s: with sy 0.8 the button grows to 0.88 in 0.2 s and shrinks back to 0.8
    // in another 0.2 s. CCScaleTo takes absolute scales, so the size doesn't drift over the
    // repeats.
    m_pMemberButton->runAction(CCRepeatForever::create(
        CCSequence::createWithTwoActions(CCScaleTo::create(kMemberPulseStep, kMemberPulse * s.sy),
                                         CCScaleTo::create(kMemberPulseStep, s.sy))));
    m_pMainGroup->addChild(m_pMemberButton);
}
