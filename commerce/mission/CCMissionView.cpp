/*
 * Builds the mission card in one pass and turns its buttons into server requests. The background
 * comes first, because the texts, prizes, art and buttons are all its children and are placed in
 * its own unscaled coordinates. The player's mission record then decides the buttons' pictures and
 * state. A click does not rely on that earlier look: it finds the record again, sends only if the
 * status still fits, and closes the card either way. The card is never redrawn with an answer; the
 * busy overlay that may follow a request sits on the hall's node and so outlives the card.
 */
#include "commerce/mission/CCMissionView.h"

#include <string>

#include "commerce/mission/MissionMessages.h"
#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/mission/IMissionManager.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/StatsCodes.h"
#include "data/vip/IVipManager.h"
#include "engine/cocos2d.h"
#include "ui/buttons/CButton.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/layers/BackKey.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/overlay/CCLoadingShadowLayer.h"

USING_NS_CC;

namespace {

// In unscaled units: times the layout scale it gives the height from which the card starts its
// drop.
const float kDesignHeight = 768;
const float kDropSeconds = 0.6f;
// The one status value tested here. A record with any other value counts as incomplete, so it can
// be refreshed but not claimed.
const uint16_t kStatusComplete = 1;
const int kMainMissionType = 0;
const char* const kFont = "Arial";
const char kPleaseWait[] = "请稍等...";
const char kPrizesHeading[] = "完成可获得:";

const ccColor3B kTitleColour = {237, 204, 141};
const ccColor3B kDarkColour = {47, 25, 0};
const ccColor3B kHeadingColour = {57, 33, 5};
const ccColor3B kRefreshCountColour = {255, 250, 118};

// Currency and experience prizes are frames of the common sheet; the rest are item icons.
struct PrizeLook {
    // Looked up in the sprite frame cache, so the sheet that holds it must be loaded before a card
    // is built.
    const char* frame;
    float scale;  // 0: unscaled
};
// Indexed directly by the prize type, so the order is tied to the mission data: type 1 takes the
// second entry, at scale 0.65. A fifth entry would also take type 4 away from the item icons.
const PrizeLook kCurrencyLooks[] = {
    {"public_asset_gold_icon.png", 0.7f},
    {"public_asset_stone_icon.png", 0.65f},
    {"public_asset_j_icon.png", 0.65f},
    {"public_asset_exp.png", 0.0f},
};
const float kItemIconScale = 0.73f;

// A picture that can't be loaded is left out. Callers here ignore the result, so the card simply
// has a gap there.
CCSprite* AddSprite(CCNode* parent, const char* file, const CCPoint& at) {
    CCSprite* sprite = CCSprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

// The inverse scale cancels the background's, so the text keeps its size on screen: at a layout
// scale of 0.5 the label is scaled by 2, and 0.5 x 2 is 1. The position is not cancelled and stays
// in background coordinates.
CCLabelTTF* AddLabel(CCNode* parent, const std::string& text, float size, const CCPoint& at, const ccColor3B& colour,
                     const CCPoint& anchor = ccp(0.5f, 0.5f)) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), kFont, size);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setScale(1.0f / LayoutScale::Height());
    parent->addChild(label);
    return label;
}

// Asked anew at each use instead of being kept in a member, so a card that is still open after the
// user has gone gets null rather than an old pointer.
IUser* CurrentUser() {
    CGlobalData* global = CGlobalData::GetInstance();
    return global->HasUser() ? global->GetUser() : nullptr;
}

} // namespace

CCMissionView::CCMissionView()
    : m_nMissionId(0),
      m_nButtonPriority(0),
      m_bMainMission(true),
      m_bComplete(false),
      m_pBackground(nullptr),
      m_pSubmit(nullptr),
      m_pRefresh(nullptr),
      m_pRefreshCount(nullptr),
      m_pProgress(nullptr) {}

CCMissionView* CCMissionView::create(int32_t missionId, int touchPriority) {
    return CreateAutoreleased(new CCMissionView(),
                              [&](CCMissionView* v) { return v->initWithMission(missionId, touchPriority); });
}

// The id and priority are stored before anything is built, since the builders read them. An
// unknown mission fails the card, but a missing mission manager does not: the card then has only
// its frame and buttons, and m_bMainMission keeps its initial true.
bool CCMissionView::initWithMission(int32_t missionId, int touchPriority) {
    if (!CCInterfaceFrameLayer::init()) return false;
    m_nMissionId = missionId;
    m_nButtonPriority = touchPriority;
    // Has to run before the other builders: they add to m_pBackground without checking it.
    BuildFrame();
    IUser* user = CurrentUser();
    if (!user) return false;
    auto* missions = static_cast<IMissionManager*>(GetManager(MANAGER_MISSION));
    if (missions) {
        const MissionInfo* info = missions->GetMission(missionId);
        if (!info) return false;
        m_bMainMission = info->type == kMainMissionType;
        BuildTexts(*info);
        BuildPrizes(*info);
        BuildArt(m_bMainMission);
    }
    BuildButtons();
    return true;
}

void CCMissionView::BuildFrame() {
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    const float h = LayoutScale::Height();
    m_pBackground = CCSprite::create("mission_bg.png");
    // An empty sprite takes the place of a missing picture, so that m_pBackground is there for the
    // children added later.
    if (!m_pBackground) m_pBackground = CCSprite::create();
    m_pBackground->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pBackground->setScale(h);
    // Drops in from the top edge and overshoots a little.
    m_pBackground->setPosition(ccp(screen.width / 2, kDesignHeight * h));
    // Only the background is animated; everything on the card is its child and moves along.
    m_pBackground->runAction(
        CCEaseBackOut::create(CCMoveTo::create(kDropSeconds, ccp(screen.width / 2, screen.height / 2))));
    addChild(m_pBackground);
    m_pFrameNode = m_pBackground;

    if (CCSprite* rope = CCSprite::create("mission_rope.png")) {
        rope->setAnchorPoint(ccp(0, 0));
        rope->setPosition(ccp(150.5f, 493.5f));
        m_pBackground->addChild(rope);
    }
    if (CCSprite* rope = CCSprite::create("mission_rope.png")) {
        rope->setAnchorPoint(ccp(0, 0));
        rope->setPosition(ccp(568, 493.5f));
        m_pBackground->addChild(rope);
    }
    AddSprite(m_pBackground, "mission_title_bg.png", ccp(375, 408));
    AddSprite(m_pBackground, "mission_double_line.png", ccp(375, 317.5f));
    CButton* close = CButton::create("mission_close.png");
    close->setAnchorPoint(ccp(0.5f, 1));
    close->setPosition(ccp(676, 535));
    // cocos2d offers a touch to lower priority numbers first. The caller's value has to place the
    // buttons ahead of the card's own layer, whose ccTouchBegan claims each touch while the card
    // is visible.
    close->SetTouchPriority(m_nButtonPriority);
    close->SetCallback(CButton::kEventClick, this, menu_selector(CCMissionView::OnClose));
    m_pBackground->addChild(close);
}

void CCMissionView::BuildTexts(const MissionInfo& info) {
    const float h = LayoutScale::Height();
    const std::string title = info.name + ": " + info.desc;
    // Font size and wrap width are multiplied by the layout scale and the label is then shrunk by
    // it. At a scale of 2 the text is drawn at 45 in a width of 1060 and ends up as 22.5 and 530
    // in card units. Unlike the AddLabel texts, the title therefore grows with the card and keeps
    // its line breaks.
    if (CCLabelTTF* label = CCLabelTTF::create(title.c_str(), kFont, 22.5f * h, CCSize(530 * h, 55),
                                               kCCTextAlignmentLeft)) {
        label->setColor(kTitleColour);
        label->setAnchorPoint(ccp(0, 1));
        label->setPosition(ccp(112.5f, 437.5f));
        label->setScale(1.0f / h);
        m_pBackground->addChild(label);
    }
    if (CCAdaptLabelTTF* done = CCAdaptLabelTTF::create(info.compdesc.c_str(), kFont, 37.5f)) {
        done->setColor(kDarkColour);
        done->setPosition(ccp(367.5f, 317.5f));
        done->setScale(1.0f / h);
        m_pBackground->addChild(done);
    }
    // Without a user or a progress item the card shows "0/0".
    int reached = 0;
    int aim = 0;
    if (IUser* user = CurrentUser()) {
        if (const MissionProgressItem* item = user->GetMissionProgressItem(m_nMissionId, 0)) {
            // Only progress item 0 is read. Its head has the aim at index 1 and the amount reached
            // at index 2, the reverse of the printed order: head[1] = 5 and head[2] = 3 show
            // "3/5".
            reached = item->head[2];
            aim = item->head[1];
        }
    }
    m_pProgress = AddLabel(m_pBackground, FormatString("%d/%d", reached, aim), 50, ccp(600, 317.5f), kDarkColour);
}

void CCMissionView::BuildPrizes(const MissionInfo& info) {
    AddLabel(m_pBackground, kPrizesHeading, 25, ccp(367.5f, 255), kHeadingColour);
    auto* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    const bool single = info.prizes.size() == 1;
    for (size_t i = 0; i < info.prizes.size(); ++i) {
        const MissionPrize& prize = info.prizes[i];
        CCSprite* icon = nullptr;
        // Types 0 to 3 use the table. Any other type, a negative one included, is drawn as the
        // item that param1 names.
        if (prize.type >= 0 && prize.type < static_cast<int32_t>(sizeof kCurrencyLooks / sizeof kCurrencyLooks[0])) {
            const PrizeLook& look = kCurrencyLooks[prize.type];
            icon = CCSprite::createWithSpriteFrameName(look.frame);
            if (icon && look.scale > 0) icon->setScale(look.scale);
        } else {
            // Without the item manager the prize is skipped whole. It adds no PrizeCell, yet its
            // place stays empty because positions follow i, so an index into m_prizes need not
            // match one into info.prizes.
            if (!items) continue;
            icon = CCSprite::create(items->GetItemIcon(prize.param1));
            if (icon) icon->setScale(kItemIconScale);
        }
        // Two columns 300 apart, rows going down by 60. The fourth prize has i = 3, so column 300
        // and y = 202.5 - 60 = 142.5: its icon is at (425, 142.5) and its amount starts at x =
        // 500.
        const float column = static_cast<float>((i % 2) * 300);
        const float y = 202.5f - 60.0f * static_cast<float>(i / 2);
        CCPoint iconAt = ccp(column + 125, y);
        CCPoint labelAt = ccp(column + 200, y);
        // A lone prize moves towards the middle instead of standing in the left column, with the
        // same 75 between icon and amount.
        if (single) {
            iconAt = ccp(298, 190);
            labelAt = ccp(373, 190);
        }
        // A missing picture does not drop the prize: the amount is still drawn and the cell
        // records a null icon.
        if (icon) {
            icon->setPosition(iconAt);
            m_pBackground->addChild(icon);
        }
        CCLabelTTF* amount = AddLabel(m_pBackground, FormatString("x  %d", static_cast<int>(prize.cnt)), 50, labelAt,
                                      kDarkColour, ccp(0, 0.5f));
        m_prizes.push_back(PrizeCell{icon, amount});
    }
}

void CCMissionView::BuildArt(bool mainMission) {
    AddSprite(m_pBackground, mainMission ? "mission_boy.png" : "mission_girl.png", ccp(32.5f, 487.5f));
    AddSprite(m_pBackground, mainMission ? "mission_main_label.png" : "mission_sub_label.png", ccp(367.5f, 500));
    AddSprite(m_pBackground, mainMission ? "mission_j.png" : "mission_flower.png", ccp(107.5f, 310));
}

void CCMissionView::BuildButtons() {
    IUser* user = CurrentUser();
    const MissionState* record = user ? user->FindMission(m_nMissionId) : nullptr;
    // Chooses the picture only; OnSubmit reads the status again when the button is clicked.
    m_bComplete = record && record->status == kStatusComplete;
    m_pSubmit = CButton::create(m_bComplete ? "mission_submit_btn.png" : "mission_confirm_btn.png");
    m_pSubmit->setPosition(ccp(505, 58));
    m_pSubmit->SetTouchPriority(m_nButtonPriority);
    m_pSubmit->SetCallback(CButton::kEventClick, this, menu_selector(CCMissionView::OnSubmit));
    m_pBackground->addChild(m_pSubmit);

    m_pRefresh = CButton::create("mission_fresh_btn.png", nullptr, "mission_fresh_btn_g.png");
    m_pRefresh->setPosition(ccp(228, 58));
    m_pRefresh->SetTouchPriority(m_nButtonPriority);
    m_pRefresh->SetCallback(CButton::kEventClick, this, menu_selector(CCMissionView::OnRefreshClicked));
    m_pBackground->addChild(m_pRefresh);

    // A mission the player does not hold can be neither claimed nor swapped.
    if (!record) {
        m_pSubmit->SetEnabled(false);
        m_pRefresh->SetEnabled(false);
        // Past this point there is a record, which can only have come from a user, so user needs
        // no further check below.
        return;
    }
    auto* vips = static_cast<IVipManager*>(GetManager(MANAGER_VIP));
    // Without the VIP manager no refresh is allowed, which leaves the button disabled.
    const int32_t allowed = vips ? vips->GetMissionRefreshCnt(user->GetVipLevel()) : 0;
    const int32_t used = user->GetValueG();
    // With 3 allowed and 1 used the button shows 2. With 3 or more used it is disabled without a
    // number, so a zero or negative count is never shown.
    if (used < allowed) {
        m_pRefresh->SetEnabled(true);
        CCLabelTTF* left = CCLabelTTF::create(FormatString("%d", static_cast<int>(allowed - used)).c_str(), kFont, 50);
        if (left) {
            left->setColor(kRefreshCountColour);
            left->setPosition(ccp(188, 50));
            m_pRefresh->addChild(left);
            m_pRefreshCount = left;
        }
    } else {
        m_pRefresh->SetEnabled(false);
    }
}

bool CCMissionView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isVisible()) return false;
    // The conversion takes in the background's scale and its current position, so the test can use
    // the plain content size and also holds while the card is still dropping.
    const CCPoint p = m_pBackground->convertTouchToNodeSpace(touch);
    const CCSize size = m_pBackground->getContentSize();
    const bool inside = p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
    // The dispatcher holds the card until the dispatch is over, so the claim stays valid.
    if (!inside) OnClose();
    return true;
}

void CCMissionView::keyBackClicked() {
    HandleBackKey(this, [this] { OnClose(); });
}

void CCMissionView::OnClose(CCObject* sender) {
    (void)sender;
    // This may free the card, so a caller that does not hold it must make this its last step.
    CCMainLayer::ClosePopup(this);
}

// Has to run before OnClose, because the hook is given the parent and a removed card has none.
void CCMissionView::AfterRequestSent() {
    if (!m_hallRequestHook || !m_hallRequestHook(getParent())) return;
    CCNode* scene = CGlobalData::GetInstance()->GetHallLayer();
    // One overlay is enough: if a child with this tag is already on the hall, it is left as it is.
    if (!scene || scene->getChildByTag(kBusyTag)) return;
    if (CCLoadingShadowLayer* busy = CCLoadingShadowLayer::create()) {
        busy->SetText(kPleaseWait);
        scene->addChild(busy, kBusyZ, kBusyTag);
    }
}

void CCMissionView::OnSubmit(CCObject* sender) {
    (void)sender;
    IUser* user = CurrentUser();
    const MissionState* record = user ? user->FindMission(m_nMissionId) : nullptr;
    if (record && record->status == kStatusComplete) {
        uint8_t bytes[4];
        PacketBuffer body(bytes, sizeof bytes);
        // The message has room for 16 bits of the id, so ids must stay below 65536; 70000 would go
        // out as 4464.
        body.AppendU16(static_cast<uint16_t>(m_nMissionId));
        body.AppendU16(0);
        CGlobalData::GetInstance()->SendMsg(missionmsg::kMainTask, missionmsg::kSubClaim, body.GetData(),
                                            static_cast<int>(body.GetLength()));
        // Counted when the claim is sent, whatever the server answers.
        CountPlayerNumberImpl::GetInstance()->ReportEvent(m_bMainMission ? STATS_MAIN_MISSION_SUBMITTED
                                                                         : STATS_OTHER_MISSION_SUBMITTED);
        AfterRequestSent();
    }
    // An incomplete mission's confirm button only closes the card; so does every button without a user.
    OnClose();
}

// A menu handler must take a CCObject*, so this wrapper gives the button a way to the plain
// OnRefresh.
void CCMissionView::OnRefreshClicked(CCObject* sender) {
    (void)sender;
    OnRefresh();
}

// The counterpart of OnSubmit: it needs a record that is not complete. The daily allowance is
// applied in BuildButtons through the button's enabled state and is not looked at here.
void CCMissionView::OnRefresh() {
    IUser* user = CurrentUser();
    const MissionState* record = user ? user->FindMission(m_nMissionId) : nullptr;
    if (record && record->status != kStatusComplete) {
        uint8_t bytes[2];
        PacketBuffer body(bytes, sizeof bytes);
        body.AppendU16(static_cast<uint16_t>(m_nMissionId));
        CGlobalData::GetInstance()->SendMsg(missionmsg::kMainTask, missionmsg::kSubRefresh, body.GetData(),
                                            static_cast<int>(body.GetLength()));
        AfterRequestSent();
    }
    OnClose();
}
