/*
 * Shows the voice contest's ranking page: an overall and a today list under two tabs, the player's
 * own line with rank and gift counts, and buttons to replay the own recording or canvass for
 * votes. InitView builds the page once from the lists CSoundMatchListMgr holds; BuildAllList and
 * BuildTodayList can fill or replace a list later, while vote and count updates change only
 * existing rows and labels. Canvassing takes two steps: OnCanvass sends the request and sets
 * m_bCanvassPending, and OnCanvassResult clears it and reports success.
 */
#include "social/contest/CGoodVoiceView.h"

#include <string>

#include "core/CGlobalData.h"
#include "core/records/UseItemRequest.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "social/contest/CGoodVoiceViewUnit.h"
#include "social/contest/CSoundMatchListMgr.h"
#include "social/contest/ContestMessages.h"
#include "social/contest/ContestServices.h"
#include "social/voice/IAudioRecorder.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/CButton.h"
#include "ui/labels/CCCheckWidthLabelTTF.h"
#include "ui/scroll/CScrollViewVertical.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"
#include "ui/windows/CTipBox.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {
// Above the page's own children, which use z-orders up to 2.
const int kTipZ = 20;
const int kPropMain = 51;
const int kSubUseItem = 2;
// The balance that lets a player without a loudspeaker canvass all the same: 50 passes, 49 leads
// to the recharge tip.
const int32_t kCanvassIngots = 50;
const char kNotListed[] = "您没有入围比赛不能拉票喔";
const char kCanvassDone[] = "您已经拉票成功";
const char kNoSpeaker[] = "亲，喇叭道具不足。是否需要充值？";
const char kCanvassTemplate[] = "大家好我是%s我已参加好声音比赛,诚邀大家给我投票喔";
const char kCanvassBuyHead[] = "大家好，我是";
const char kCanvassBuyTail[] = "，我刚刚参加了好声音大赛，录制了一段我的声音，大家快来给我投票哦~";
const ccColor3B kPanelColour = {0, 38, 69};
const ccColor3B kGold = {255, 220, 125};
const char* const kRankIcons[] = {"action_first_icon.png", "action_second_icon.png", "action_third_icon.png"};
const char* const kGiftIcons[] = {"action_flower_btn.png", "action_beer_btn.png", "action_kiss_btn.png"};
// Runs parallel to kGiftIcons and m_counts: index i must mean the same gift in all three, or a
// count appears beside the wrong icon.
const int32_t kGiftItems[] = {contestmsg::kFlowerItem, contestmsg::kBeerItem, contestmsg::kKissItem};

// Null when nobody is logged in; callers have to check before they use it.
IUser* CurrentUser() {
    CGlobalData* global = CGlobalData::GetInstance();
    return global->HasUser() ? global->GetUser() : nullptr;
}

// Returns null when the image can't be loaded. Callers that ignore the result merely lack that
// sprite, but one that hangs children on it must check.
CCSprite* Placed(const char* file, float x, float y, float scale, CCNode* parent) {
    CCSprite* sprite = CCSprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(ccp(x, y));
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

CCLabelTTF* Text(const char* text, float size, float x, float y, CCNode* parent) {
    CCLabelTTF* label = CCLabelTTF::create(text, "Arial", size);
    label->setPosition(ccp(x, y));
    parent->addChild(label);
    return label;
}

// Hangs below y, as the anchor is the top centre. Width and height are sizes before scaling by sy,
// so callers divide a screen width by sy first: with sx 1.5 and sy 1.2, 978 * sx / sy gives
// 1222.5, which is drawn 1467 wide, that is 978 * sx.
CSprite9Grid* Panel(float width, float height, float x, float y, float sy, CCNode* parent) {
    CSprite9Grid* panel = CSprite9Grid::create("bg9grid_color1_", CCSize(width, height));
    if (!panel) return nullptr;
    panel->setAnchorPoint(ccp(0.5f, 1));
    panel->setPosition(ccp(x, y));
    panel->setColor(kPanelColour);
    panel->setOpacity(128);
    panel->setScale(sy);
    parent->addChild(panel);
    return panel;
}

// The pattern must hold exactly one int conversion. The longest one used here, the rank text,
// needs at most 17 bytes in UTF-8 plus the terminator, so 32 are enough.
std::string Format(const char* pattern, int value) {
    char text[32];
    snprintf(text, sizeof text, pattern, value);
    return text;
}
} // namespace

CGoodVoiceView* CGoodVoiceView::create() {
    return CreateAutoreleased(new CGoodVoiceView(), [](CGoodVoiceView* page) { return page->init(); });
}

// Music is paused for the object's lifetime, not just its time on screen. Both this and
// VoicePageOpened are undone in the destructor, so the pairs must stay matched.
CGoodVoiceView::CGoodVoiceView() {
    SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    CSoundMatchListMgr::GetInstance()->m_pRankingPage = this;
    contest::VoicePageOpened();
}

CGoodVoiceView::~CGoodVoiceView() {
    SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    SimpleAudioEngine::sharedEngine()->stopAllEffects();
    if (CSoundMatchListMgr::HasInstance()) {
        CSoundMatchListMgr* store = CSoundMatchListMgr::GetInstance();
        // Another ranking page may have taken the slot since; its pointer must survive this one's
        // end.
        if (store->m_pRankingPage == this) store->m_pRankingPage = nullptr;
    }
    contest::VoicePageClosed();
}

bool CGoodVoiceView::init() {
    CCInterfaceBaseLayer::init();
    return true;
}

void CGoodVoiceView::InitView() {
    IUser* user = CurrentUser();
    // Without a user the page stays unbuilt and m_bBuilt stays false, so a later call can still
    // build it. Once set, the flag keeps a second entry from adding everything twice.
    if (!user || m_bBuilt) return;
    m_bBuilt = true;
    contest::PrepareHost(getParent());
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sx = LayoutScale::Width();
    const float sy = LayoutScale::Height();

    // The size is divided by sy because the sprite is scaled by sy afterwards: a window 960 high
    // at sy 1.25 asks for 768, which scales back to 960.
    if (CCSprite* bg = CreateTiledSprite("public_asset_public_bg.png", CCSize(win.width / sy, win.height / sy), kTileBoth)) {
        bg->setScale(sy);
        addChild(bg);
    }
    CButton* back = CButton::create("GameHall_arrowbt_return.png");
    back->SetTouchPriority(TouchPriority::kScreen);
    back->setAnchorPoint(ccp(0, 1));
    back->setPosition(ccp(4 * sy, win.height - 5 * sy));
    back->setScale(sy);
    back->SetCallback(CButton::kEventClick, this, menu_selector(CGoodVoiceView::OnReturn));
    addChild(back, 2);

    m_pTabs = CCTabGroup::create();
    addChild(m_pTabs);
    CCTabImageButton* tabs[2] = {
        CCTabImageButton::createWithLabels("public_asset_tab_mark_bg.png", nullptr, nullptr,
                                           "action_total_label_b.png", "action_total_label_g.png"),
        CCTabImageButton::createWithLabels("public_asset_tab_mark_bg.png", nullptr, nullptr,
                                           "action_today_label_b.png", "action_today_label_g.png"),
    };
    const float tabX[2] = {341 * sx, 683 * sx};
    for (int i = 0; i < 2; ++i) {
        if (!tabs[i]) continue;
        tabs[i]->setScale(sy);
        tabs[i]->setPosition(ccp(tabX[i], 717.5f * sy));
        addChild(tabs[i], 2);
    }
    if (CCSprite* second = CreateTiledSprite("public_asset_second_bg.png", CCSize(win.width / sy, 696), kTileHorizontal)) {
        second->setScale(sy);
        addChild(second);
    }
    // The containers must exist before the lists are built, since BuildList returns at once for a
    // null one, and before AddTab ties them to their tabs.
    for (CCLayer*& container : m_containers) {
        container = CCLayer::create();
        addChild(container, 1);
    }
    // When this returns false the containers stay empty, and the page still opens with its tabs
    // and own line; the lists appear once the two build methods are called.
    if (CSoundMatchListMgr::GetInstance()->RequestList()) {
        BuildAllList();
        BuildTodayList();
    }
    for (int i = 0; i < 2; ++i) {
        // The index joins tab and container: 0 is the overall list and 1 today's, the same numbers
        // BuildList takes.
        if (tabs[i]) m_pTabs->AddTab(tabs[i], m_containers[i]);
    }
    m_pTabs->SelectTab(1);
    AddOwnLine();
    // Has to follow AddOwnLine, which creates the count labels with a placeholder "0"; earlier
    // there would be nothing to fill.
    RefreshItemCounts();
}

// Uses the user without a check, so it may run only after InitView has made sure there is one.
void CGoodVoiceView::AddOwnLine() {
    IUser* user = CurrentUser();
    const float sx = LayoutScale::Width();
    const float sy = LayoutScale::Height();
    CCNode* line = CCNode::create();
    addChild(line, 1);
    Panel(978 * sx / sy, 67, 512 * sx, 662 * sy, sy, line);

    SoundMatchEntry own;
    own.userId = user->GetUserId();
    // The entry goes in with only the user id set and comes back with the rank. If the player
    // isn't on the overall list, -1 marks that for the choice below; today's list plays no part in
    // this line.
    if (!CSoundMatchListMgr::GetInstance()->FindInAllList(own)) own.rank = -1;
    const float rankY = 629.5f * sy;
    // The first three ranks get an icon, so rank 2 takes kRankIcons[1]. Rank 12 is written out as
    // text, and -1 becomes the "not on the list" wording.
    if (own.rank >= 1 && own.rank <= 3) {
        m_pOwnRank = Placed(kRankIcons[own.rank - 1], 91 * sx, rankY, 1.2f * sy, line);
    } else {
        const std::string text = own.rank == -1 ? std::string("未入榜") : Format("第%d位", own.rank);
        CCLabelTTF* label = Text(text.c_str(), 30 * sy, 91 * sx, rankY, line);
        label->setColor(ccc3(0, 210, 255));
        m_pOwnRank = label;
    }
    Placed("rank_view_seperate_long.png", 170 * sx, rankY, 0.9f * sy, line);
    Placed("rank_view_seperate_long.png", 336 * sx, rankY, 0.9f * sy, line);
    // The name is centred at 253, midway between the separators at 170 and 336; its limit of 160
    // keeps it inside the 166 between them.
    CCCheckWidthLabelTTF* name = CCCheckWidthLabelTTF::create(GbkToUtf8(user->GetNickname()).c_str(), "Arial", 30 * sy, 160 * sx);
    if (name) {
        name->setColor(kGold);
        name->setPosition(ccp(253 * sx, rankY));
        line->addChild(name);
    }
    const float giftX[3] = {658, 758, 858};
    for (int i = 0; i < 3; ++i) {
        CCSprite* icon = Placed(kGiftIcons[i], giftX[i] * sx, 628 * sy, 1.26f * sy, line);
        // Skipping leaves m_counts[i] as it was, which RefreshItemCounts tolerates when it is
        // null.
        if (!icon) continue;
        CCLabelTTF* count = CCLabelTTF::create("0", "Arial", 23 * sy);
        count->setColor(kGold);
        count->setAnchorPoint(ccp(0, 0));
        count->setPosition(ccp(50, 0));
        // The label inherits the icon's scale of 1.26 * sy. The inverse cancels it, so the 23 * sy
        // font shows at its own size; the position of 50 is still in the icon's unscaled units.
        count->setScale(1 / (1.26f * sy));
        icon->addChild(count);
        m_counts[i] = count;
    }
    struct Own {
        const char* image;
        float y;
        SEL_MenuHandler handler;
    };
    const Own buttons[] = {{"action_recorder_btn.png", 628, menu_selector(CGoodVoiceView::OnPlayOwn)},
                           {"action_lapiao_btn.png", 551.5f, menu_selector(CGoodVoiceView::OnCanvass)}};
    for (const Own& b : buttons) {
        CButton* button = CButton::create(b.image);
        button->SetTouchPriority(TouchPriority::kScreen);
        button->setPosition(ccp(958 * sx, b.y * sy));
        button->setScale(sy);
        button->SetCallback(CButton::kEventClick, this, b.handler);
        line->addChild(button);
    }
}

void CGoodVoiceView::BuildAllList() { BuildList(0, CSoundMatchListMgr::GetInstance()->GetAllList(), m_allRows); }

void CGoodVoiceView::BuildTodayList() {
    if (!CurrentUser()) return;
    BuildList(1, CSoundMatchListMgr::GetInstance()->GetTodayList(), m_todayRows);
}

// Builds one tab's list from scratch, replacing whatever was there, so it can be called again
// whenever the data changes. The heading, background and scroll view all hang on one node, which
// lets a rebuild drop them in a single step.
void CGoodVoiceView::BuildList(int tab, const std::vector<SoundMatchEntry>& list, std::vector<CGoodVoiceViewUnit*>& rows) {
    CCLayer* container = m_containers[tab];
    if (!container) return;  // the page is not built yet; it builds its lists itself
    if (m_listNodes[tab]) {
        container->removeChild(m_listNodes[tab], true);
        m_listNodes[tab] = nullptr;
        m_scroll[tab] = nullptr;
    }
    // The rows are plain pointers to nodes that went with the old list node. Left in place, they
    // would be followed by the next vote update.
    rows.clear();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sx = LayoutScale::Width();
    const float sy = LayoutScale::Height();
    CCNode* node = CCNode::create();
    container->addChild(node);
    m_listNodes[tab] = node;
    Panel(978 * sx / sy, 560, 512 * sx, 584 * sy, sy, node);
    struct Heading {
        const char* text;
        float x;
    };
    const Heading headings[] = {{"排名", 91}, {"帐号", 250}, {"总人气值", 498}, {"投票选项", 816}};
    for (const Heading& h : headings) Text(h.text, 30 * sy, h.x * sx, 551.5f * sy, node);
    for (float x : {170.0f, 336.0f, 657.0f}) Placed("rank_view_seperate_long.png", x * sx, 550.5f * sy, 0.9f * sy, node);
    Placed("action_separate_sign.png", 512 * sx, 520 * sy, sy, node);

    CScrollViewVertical* scroll = CScrollViewVertical::create();
    scroll->m_nTouchPriority = TouchPriority::kScreen;
    scroll->SetViewSize(CCSize(1024 * sx / sy, 477));
    scroll->setScale(sy);
    scroll->setPosition(ccp(win.width / 2, 520 * sy));
    CCLayerColor* rowsLayer = CCLayerColor::create(ccc4(0, 0, 0, 0));
    rowsLayer->setContentSize(CCSize(0, 0));
    for (size_t i = 0; i < list.size(); ++i) {
        CGoodVoiceViewUnit* row = CGoodVoiceViewUnit::create();
        if (!row) continue;
        // The row hangs below its point, centred on the list (a layer ignores its anchor otherwise).
        row->ignoreAnchorPointForPosition(false);
        row->setAnchorPoint(ccp(0.5f, 1));
        // The position follows the list index, not the number of rows made, so a row that couldn't
        // be created leaves a gap and the others keep their places. The entry at index 3 starts
        // three row heights below the top.
        row->setPosition(ccp(0, -CGoodVoiceViewUnit::kRowHeight * static_cast<float>(i)));
        row->SetClipNode(scroll->GetClipArea());
        row->SetEntry(list[i]);
        rowsLayer->addChild(row);
        rows.push_back(row);
    }
    scroll->SetContainer(rowsLayer);
    scroll->SaveContainerOrigin();
    const int n = static_cast<int>(list.size());
    // Up to seven rows need no scrolling, so the range is zero. With 10 entries it covers the
    // three extra row heights, widened by 33.5 at either end.
    if (n > 7) {
        scroll->SetScrollRange(CGoodVoiceViewUnit::kRowHeight * (n - 7) + 33.5f, -33.5f);
    } else {
        scroll->SetScrollRange(0, 0);
    }
    scroll->SetItemSize(CGoodVoiceViewUnit::kRowHeight);
    node->addChild(scroll);
    m_scroll[tab] = scroll;
}

// Changes the figure on rows already shown. Rows are not re-sorted and ranks stay as they are
// until BuildAllList runs again; a user who isn't listed changes nothing.
void CGoodVoiceView::UpdateAllVotes(int32_t userId, int32_t votes) {
    for (CGoodVoiceViewUnit* row : m_allRows) {
        if (row->GetEntry().userId == userId) row->SetVotes(votes);
    }
}

// Touches today's rows alone, so a player on both lists needs a call to each update method.
void CGoodVoiceView::UpdateTodayVotes(int32_t userId, int32_t votes) {
    for (CGoodVoiceViewUnit* row : m_todayRows) {
        if (row->GetEntry().userId == userId) row->SetVotes(votes);
    }
}

void CGoodVoiceView::RefreshItemCounts() {
    IUser* user = CurrentUser();
    if (!user) return;
    for (int i = 0; i < 3; ++i) {
        // Labels are missing until InitView has run, so a call before that does nothing.
        if (m_counts[i]) m_counts[i]->setString(Format("%d", user->GetItemCount(kGiftItems[i])).c_str());
    }
}

void CGoodVoiceView::OnPlayOwn(CCObject* sender) {
    (void)sender;
    IUser* user = CurrentUser();
    // Zero stands for no recording. The key holds no user id, so a number saved under another
    // account plays only if the current user has a voice file with that number too.
    const int fileSn = CCUserDefault::sharedUserDefault()->getIntegerForKey("goodvoiceSn", 0);
    if (!user || fileSn == 0) return;
    IAudioRecorder* recorder = contest::Recorder();
    if (recorder->HasVoiceFile(user->GetUserId(), fileSn)) recorder->PlayVoice(user->GetUserId(), fileSn);
}

// Asks the server to use one loudspeaker with a text inviting votes. Nothing is sent for a player
// on neither list, nor for one with no loudspeaker and too few ingots.
void CGoodVoiceView::OnCanvass(CCObject* sender) {
    (void)sender;
    IUser* user = CurrentUser();
    if (!user) return;
    CSoundMatchListMgr* store = CSoundMatchListMgr::GetInstance();
    SoundMatchEntry own;
    own.userId = user->GetUserId();
    // Either list is enough; today's is searched only when the overall one has no match.
    if (!store->FindInAllList(own) && !store->FindInTodayList(own)) {
        contest::Toast(this, kNotListed);
        return;
    }
    UseItemRequest request;
    request.itemId = contestmsg::kSpeakerItem;
    request.count = 1;
    request.targetUserId = static_cast<uint32_t>(user->GetUserId());
    // The loudspeaker's text is UTF-8; the nickname (GBK, as the server sent it) is converted so
    // that the text is one encoding throughout.
    const std::string nickname = GbkToUtf8(user->GetNickname());
    // A loudspeaker in stock comes before ingots. Both cases send the same item and count and
    // differ only in the text, so a player with 0 loudspeakers and 50 ingots still reaches
    // SendMsg.
    if (user->GetSpeakerCount() > 0) {
        std::string text = kCanvassTemplate;
        // Replaces the two characters of the marker in a string that can grow, so a long nickname
        // isn't cut and a percent sign in it stays plain text. The template must keep its %s:
        // without it find returns npos and replace throws.
        text.replace(text.find("%s"), 2, nickname);
        request.text = text;
    } else if (user->GetYuanbao() >= kCanvassIngots) {
        request.text = std::string(kCanvassBuyHead) + nickname + kCanvassBuyTail;
    } else {
        // The handler holds a bare pointer to the page, so the tip must not outlive it; adding it
        // as the page's child ties the two together.
        if (CCNode* tip = contest::MakeRechargeTip(kNoSpeaker, [this](int32_t value) { OnRecharge(value); })) {
            addChild(tip, kTipZ);
        }
        return;
    }
    const std::vector<unsigned char> body = request.Encode();
    CGlobalData::GetInstance()->SendMsg(kPropMain, kSubUseItem, body.data(), static_cast<int>(body.size()));
    // The tip waits for the server: a refused loudspeaker did not canvass anybody.
    m_bCanvassPending = true;
}

// Results that arrive while this page isn't waiting for one are ignored.
void CGoodVoiceView::OnCanvassResult(int ok) {
    if (!m_bCanvassPending) return;
    // Cleared before ok is looked at, so a refusal ends the wait as well and a later, unrelated
    // success can't bring up the tip.
    m_bCanvassPending = false;
    if (!ok) return;
    CTipBox* tip = CTipBox::create(kCanvassDone, "bg9grid_2_", CTipBox::kContentText, 35);
    if (!tip) return;
    tip->m_bAutoClose = true;
    tip->m_fAutoCloseDelay = 2.5f;
    addChild(tip, kTipZ);
}

void CGoodVoiceView::OnRecharge(int32_t value) { contest::RechargeFromPrompt(value); }

void CGoodVoiceView::OnReturn(CCObject* sender) {
    (void)sender;
    Close();
}

// ClosePopup may release the page, so nothing here or in OnReturn touches a member after it.
void CGoodVoiceView::Close() { CCMainLayer::ClosePopup(this); }
