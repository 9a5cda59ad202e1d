/*
 * Runs the hall page from its construction to its end. init makes the layer groups and fills them,
 * partly through the actions registered for HallPart, and queues a first guide hint. The user may
 * not be known yet when the hall opens, so onEnter starts update and interval timers that look for
 * one in CGlobalData and then fill in the head photo, labels and mission strip. Login and table
 * messages arrive through the public methods; the table methods keep m_tables current whether or
 * not a list page is shown. CheckConnection sends a player who isn't connected back to the login
 * callback.
 */
#include "hall/lobby/CCGameHallView.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "core/net/ISocket.h"
#include "core/user/IUser.h"
#include "core/util/TextUtil.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/StatsCodes.h"
#include "engine/SimpleAudioEngine.h"
#include "hall/tables/CCGameTableView.h"
#include "include/Agent/IAgent.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/buttons/CButton.h"
#include "ui/keypad/CCKeyPadVectorNode.h"
#include "ui/labels/CCCheckWidthLabelTTF.h"
#include "ui/layers/CCMainLayer.h"

USING_NS_CC;

namespace {

const char kGuidePlist[] = "game_hall_button_tip_hand.plist";
const char kHallSound[] = "GameHall.mp3";
// "滑动屏幕显示更多房间" (GBK)
const char kSwipeHintGbk[] =
    "\xbb\xac\xb6\xaf\xc6\xc1\xc4\xbb\xcf\xd4\xca\xbe\xb8\xfc\xb6\xe0\xb7\xbf\xbc\xe4";
const float kGuideDelay = 3.0f;
const float kGuideRetry = 1.5f;
const float kLabelInterval = 1.0f;
const float kMissionInterval = 0.05f;
const float kDailySignDelay = 2.0f;
const uint16_t kNoSignInDue = 0xFFFF;

} // namespace

CCGameHallView* CCGameHallView::create() {
    return CreateAutoreleased(new CCGameHallView(), [](CCGameHallView* view) { return view->init(); });
}

CCGameHallView::CCGameHallView()
    : m_pMainGroup(nullptr), m_pMissionStrip(nullptr), m_pSpeakerGroup(nullptr), m_pMissionGroup(nullptr),
      m_pGuideGroup(nullptr), m_pTopBarGroup(nullptr), m_pHeadPhoto(nullptr), m_pNameLabel(nullptr),
      m_pIngotLabel(nullptr), m_pGoldLabel(nullptr), m_pNoticeButton(nullptr), m_pHotButton(nullptr),
      m_pReturnButton(nullptr), m_pMemberButton(nullptr), m_pSpeakerLayer(nullptr), m_pPersonalPage(nullptr),
      m_pPersonalBag(nullptr), m_pShopPage(nullptr), m_pSynthesisPage(nullptr), m_pChargePage(nullptr),
      m_pNoticeView(nullptr), m_pQuitView(nullptr), m_pRoulette(nullptr), m_pLoginTarget(nullptr),
      m_pLoginCallback(nullptr), m_bUserShown(false), m_bMissionShown(false) {
    // Loaded in the constructor to pair with the removal in the destructor, however far init gets.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kGuidePlist);
}

CCGameHallView::~CCGameHallView() {
    // The guide nodes are children of the guide group, which goes with the hall; the part only
    // unloads what it loaded.
    if (HasHallPartAction(HallPart::kReleaseGuide)) RunHallPart(HallPart::kReleaseGuide, *this);
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kGuidePlist);
}

bool CCGameHallView::init() {
    if (!CCInterfaceBaseLayer::init()) return false;
    // Drawn in this order, so the top bar lies over everything else. The spare group of the
    // original layout holds nothing and is left out.
    CCMainLayer** groups[] = {&m_pMainGroup, &m_pMissionStrip, &m_pSpeakerGroup, &m_pMissionGroup,
                              &m_pGuideGroup, &m_pTopBarGroup};
    for (CCMainLayer** group : groups) {
        *group = CCMainLayer::create();
        // The speaker layer below and the head photo made in update are added to these groups, so
        // a group that can't be made ends init.
        if (!*group) return false;
        addChild(*group);
    }
    CreateBackgrounds();
    RunHallPart(HallPart::kRoomCards, *this);
    RunHallPart(HallPart::kQuickStart, *this);
    CreateTitle();
    CreateTopBar();
    // May be null; the hall then runs without a strip, and the speaker methods check for it.
    m_pSpeakerLayer = MakeHallPage(HallPage::kSpeaker, *this);
    if (m_pSpeakerLayer) m_pSpeakerGroup->addChild(m_pSpeakerLayer);
    CreateHeadPhoto();
    CreateMoneyColumn();
    RunHallPart(HallPart::kBottomBar, *this);

    // The hall isn't running yet, and cocos2d holds a stopped node's timers until onEnter, so the
    // delay counts from there.
    scheduleOnce(schedule_selector(CCGameHallView::OnGuideTimer), kGuideDelay);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sy = CGlobalData::GetInstance()->GetHeightScale();
    // In a 1280 x 720 window with sy = 1 the bubble is at (1055, 360) and the hand at (1107.5,
    // 264.5), to the right of it and lower.
    const float bubbleX = win.width - 225 * sy;
    AddGuideHand(bubbleX, win.height / 2, GbkToUtf8(kSwipeHintGbk).c_str(), bubbleX + 52.5f * sy,
                 win.height / 2 - 95.5f * sy);
    return true;
}

void CCGameHallView::onEnter() {
    CCInterfaceBaseLayer::onEnter();
    scheduleUpdate();
    schedule(schedule_selector(CCGameHallView::RefreshUserLabels), kLabelInterval);
    // The strip needs its first fill only once, so a hall that is entered again after that starts
    // no timer.
    if (!m_bMissionShown) schedule(schedule_selector(CCGameHallView::OnMissionTimer), kMissionInterval);
    IAgent* agent = Agent();
    if (agent) agent->OnHallEnter();

    CGlobalData* global = CGlobalData::GetInstance();
    // While the daily sign-in is pending, the notice check is left to OnLoginOk, which makes it
    // before clearing this flag. Otherwise the check is made here.
    if (global->IsDailySignInPending()) {
        CountPlayerNumberImpl::GetInstance()->ReportAction(kStatsActLifecycle, kStatsValHallEntered);
    } else if (global->GetNoticeChecks() <= kMaxNoticeChecks) {
        // Counted before the check and shared with OnLoginOk. If the counter starts at 0 and rises
        // by one, the values 0, 1 and 2 pass, which makes three checks between the two methods.
        global->AddNoticeCheck();
        CheckNotice();
    }
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(kHallSound, false);
}

void CCGameHallView::onExit() {
    // The interval timers are not removed here: cocos2d pauses them when a node leaves the stage
    // and resumes them when it returns.
    unscheduleUpdate();
    CCInterfaceBaseLayer::onExit();
}

// Looks for the user on every frame until there is one, fills in what depends on it once, and then
// takes itself off the schedule.
void CCGameHallView::update(float dt) {
    (void)dt;
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->HasUser() ? global->GetUser() : nullptr;
    if (!user || m_bUserShown) return;
    m_bUserShown = true;
    // Called directly so that the name and money don't wait up to a second for the label timer.
    RefreshUserLabels(0);
    // A photo that already exists only gets the user's head and VIP kind; otherwise one is made
    // now, and a failure leaves the hall without it.
    if (m_pHeadPhoto) {
        m_pHeadPhoto->SetHeadIndex(user->GetHeadId());
        m_pHeadPhoto->SetVipKind(user->GetVipLevel());
    } else {
        const float sx = global->GetWidthScale(), sy = global->GetHeightScale();
        m_pHeadPhoto = CHeadPhoto::create(user->GetHeadId(), user->GetVipLevel(), this,
                                          menu_selector(CCGameHallView::OnHeadPhotoClicked));
        if (m_pHeadPhoto) {
            m_pHeadPhoto->setAnchorPoint(ccp(0.5f, 0));
            m_pHeadPhoto->setPosition(ccp(65 * sx, 5 * sy));
            m_pHeadPhoto->SetRelativeScale(sy);
            m_pMainGroup->addChild(m_pHeadPhoto);
        }
    }
    ShowMemberButton();
    RefreshSpeakerCount();
    unscheduleUpdate();
}

void CCGameHallView::RefreshUserLabels(float dt) {
    (void)dt;
    CGlobalData* global = CGlobalData::GetInstance();
    if (!global->HasUser()) return;
    IUser* user = global->GetUser();
    if (!user) return;
    // The longest 32-bit value, -2147483648, needs 11 characters and the ending zero, so 16 is
    // enough.
    char number[16];
    std::snprintf(number, sizeof number, "%d", user->GetYuanbao());
    // Converting one side to std::string makes this compare the text and not two addresses; an
    // unchanged amount leaves the label alone.
    if (m_pIngotLabel && number != std::string(m_pIngotLabel->getString())) m_pIngotLabel->setString(number);
    std::snprintf(number, sizeof number, "%d", user->GetGold());
    if (m_pGoldLabel && number != std::string(m_pGoldLabel->getString())) m_pGoldLabel->setString(number);
    // The label holds the fitted name, so the name given to it is what is compared.
    if (m_pNameLabel && user->GetNickname() != m_shownName) {
        // Remembered before fitting, as the next comparison needs the full nickname.
        m_shownName = user->GetNickname();
        m_pNameLabel->SetFittedText(m_shownName.c_str());
    }
}

// Fires every 0.05 s until a user exists, fills the strip once and stops. The flag keeps onEnter
// from starting it again.
void CCGameHallView::OnMissionTimer(float dt) {
    (void)dt;
    if (!CGlobalData::GetInstance()->HasUser()) return;
    UpdateMissionStrip();
    m_bMissionShown = true;
    unschedule(schedule_selector(CCGameHallView::OnMissionTimer));
}

void CCGameHallView::UpdateMissionStrip() { RunHallPart(HallPart::kMissionStrip, *this); }

// Only queues the hint; nothing is drawn until the guide part runs. A null text becomes an empty
// one.
void CCGameHallView::AddGuideHand(float bubbleX, float bubbleY, const char* text, float handX, float handY) {
    m_guideQueue.push_back(GuideHint{ccp(bubbleX, bubbleY), text ? text : "", ccp(handX, handY)});
}

void CCGameHallView::OnGuideTimer(float dt) {
    (void)dt;
    if (!CGlobalData::GetInstance()->HasUser()) {
        scheduleOnce(schedule_selector(CCGameHallView::OnGuideTimer), kGuideRetry);
        return;
    }
    // The part is not started on an empty queue, so it can rely on a first hint being there.
    if (!m_guideQueue.empty()) RunHallPart(HallPart::kGuideHand, *this);
}

void CCGameHallView::OnLoginOk() {
    CGlobalData* global = CGlobalData::GetInstance();
    if (global->GetNoticeChecks() <= kMaxNoticeChecks) {
        global->AddNoticeCheck();
        CheckNotice();
    }
    if (!global->IsDailySignInPending()) return;
    // Cleared before the user is looked at, so a login without a user, or with no sign-in due,
    // uses up the one chance as well.
    global->SetDailySignInPending(0);
    IUser* user = global->HasUser() ? global->GetUser() : nullptr;
    if (user && user->GetInfoF() != kNoSignInDue) {
        scheduleOnce(schedule_selector(CCGameHallView::OnDailySignTimer), kDailySignDelay);
    }
}

void CCGameHallView::OnDailySignTimer(float dt) {
    (void)dt;
    ShowDailySign();
}

void CCGameHallView::CheckNotice() { RunHallPart(HallPart::kCheckNotice, *this); }

// Null both when no list page is set and when the node is of another type, so callers test the
// result each time.
CCGameTableView* CCGameHallView::ShownTableView() const { return dynamic_cast<CCGameTableView*>(m_pTableView); }

void CCGameHallView::SetTableList(const std::vector<TableRecord>& tables) {
    // The copy is kept even with no list page open, so GetTableList stays current.
    m_tables = tables;
    if (CCGameTableView* view = ShownTableView()) view->SetTables(tables);
}

// With ids 3, 5, 9 in the list, an update of 5 replaces the second entry in place, while an update
// of 7 goes to the end.
void CCGameHallView::UpdateTable(const TableRecord& table) {
    if (CCGameTableView* view = ShownTableView()) view->UpdateTable(table);
    for (TableRecord& shown : m_tables) {
        if (shown.tableId == table.tableId) {
            shown = table;
            return;
        }
    }
    m_tables.push_back(table);
}

// An id that isn't in the list changes nothing in it: two values are not enough to make a record.
void CCGameHallView::UpdateTableState(uint16_t tableId, uint16_t stateFlags, uint16_t players) {
    if (CCGameTableView* view = ShownTableView()) view->UpdateTableState(tableId, stateFlags, players);
    for (TableRecord& shown : m_tables) {
        if (shown.tableId != tableId) continue;
        shown.stateFlags = stateFlags;
        shown.players = players;
        return;
    }
}

void CCGameHallView::RemoveTable(uint16_t tableId) {
    if (CCGameTableView* view = ShownTableView()) view->RemoveTable(tableId);
    for (auto it = m_tables.begin(); it != m_tables.end(); ++it) {
        if (it->tableId == tableId) {
            m_tables.erase(it);
            // Leaves at once because erase invalidates the iterator; only the first entry with the
            // id goes.
            return;
        }
    }
}

void CCGameHallView::AddSpeakerMessage(const char* text, int32_t colour) {
    const HallSpeakerOps& ops = GetHallSpeakerOps();
    // Without a strip or a registered handler the message is dropped, not kept for later.
    if (m_pSpeakerLayer && ops.addMessage) ops.addMessage(m_pSpeakerLayer, text ? text : "", colour);
}

void CCGameHallView::RefreshSpeakerCount() {
    CGlobalData* global = CGlobalData::GetInstance();
    // Both flags are set even when there is no user or strip to show the count.
    global->SetSpeakerReady(1);
    global->SetKickAllowed(1);
    IUser* user = global->HasUser() ? global->GetUser() : nullptr;
    const HallSpeakerOps& ops = GetHallSpeakerOps();
    if (user && m_pSpeakerLayer && ops.setSpeakerCount) ops.setSpeakerCount(m_pSpeakerLayer, user->GetSpeakerCount());
}

void CCGameHallView::keyBackClicked() {
    CCKeyPadVectorNode* keys = CCKeyPadVectorNode::GetInstance();
    keys->UpdateReady();
    // While a busy overlay waits for the server (on the hall or on its root layer) the key is
    // ignored, as the root layer ignores it: the question would sit under the overlay.
    CCNode* parent = getParent();
    if (getChildByTag(kBusyTag) || (parent && parent->getChildByTag(kBusyTag))) return;
    // The hall answers only while its own id is on top of the key list, so a layer registered
    // above it keeps the key to itself. The ready state is cleared only when the hall has used the
    // press.
    if (keys->IsReady() && keys->Top() == static_cast<int>(m_uID)) {
        ShowQuitDialog();
        keys->ClearReady();
    }
}

void CCGameHallView::SetLoginCallback(CCObject* target, SEL_CallFunc callback) {
    m_pLoginTarget = target;
    m_pLoginCallback = callback;
}

void CCGameHallView::RunLoginCallback() {
    // Does nothing until both the target and the callback have been set.
    if (m_pLoginTarget && m_pLoginCallback) (m_pLoginTarget->*m_pLoginCallback)();
}

int CCGameHallView::CheckConnection() {
    CGlobalData* global = CGlobalData::GetInstance();
    // A live connection without a signed-in user is not enough; that case runs the login callback
    // too.
    if (global->GetConnectState() == ISocket::kStateConnected && global->GetUser()) return 1;
    RunLoginCallback();
    // Returned right after the callback, without waiting for a login to finish, so the caller has
    // to drop its action.
    return 0;
}

IAgent* CCGameHallView::Agent() { return CGlobalData::GetAgent(); }
