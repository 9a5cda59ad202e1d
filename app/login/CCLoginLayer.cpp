/*
 * Drives the login behind the hall screen: it chooses between the channel's login and the game
 * login, opens the connection, and shows progress or failure. StartGameLogin and ConnectToServer
 * begin a login and record its step in the global state. Each frame update polls that state,
 * dispatches hall messages, and starts over after a lost connection or a finished channel login.
 * Connection, user, server and flags live in CGlobalData, so the steps hand over to each other
 * through it. Closed child views come back through OnChildClosed, which drops the raw pointers
 * kept to them.
 */
#include "app/login/CCLoginLayer.h"

#include <utility>

#include "core/CGlobalData.h"
#include "core/net/ISocket.h"
#include "data/ManagerRegistry.h"
#include "data/server/IServerManager.h"
#include "hall/loading/CNetFailureDlg.h"
#include "hall/lobby/CCGameHallView.h"
#include "include/Agent/IAgent.h"
#include "ui/TouchPriority.h"
#include "ui/dialogs/CCQuit_view.h"
#include "ui/keypad/CCKeyPadVectorNode.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CTipLayer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/windows/CMessageBox.h"

USING_NS_CC;

namespace {

const char kNoLoginServerText[] = "亲，重新登录试试^_^";
const char kRoomConnectFailedText[] = "亲，进入房间失败,请稍后再进";
const char kLoggingInText[] = "登录中";
const char kOkLabel[] = "确定";
const char kPlatformLoginLog[] = "Login update check platform login success and start login -----------";
const ccColor3B kToastColour = {255, 215, 0};

CCLoginLayer* s_current = nullptr;

// The function-local static is built on first use, so registering a factory does not depend on the
// order in which source files initialise their globals.
CCLoginLayer::SceneFactory& TableSceneFactory() {
    static CCLoginLayer::SceneFactory factory;
    return factory;
}

bool IsConnected(CGlobalData* global) { return global->GetConnectState() == ISocket::kStateConnected; }

} // namespace

void CCLoginLayer::SetTableSceneFactory(SceneFactory factory) { TableSceneFactory() = std::move(factory); }

CCScene* CCLoginLayer::scene() {
    CCScene* scene = CCScene::create();
    if (!scene) return nullptr;
    scene->setTag(kSceneTag);
    if (CCLoginLayer* layer = CCLoginLayer::create()) scene->addChild(layer);
    return scene;
}

CCLoginLayer* CCLoginLayer::create() {
    return CreateAutoreleased(new CCLoginLayer(), [](CCLoginLayer* layer) { return layer->init(); });
}

CCLoginLayer* CCLoginLayer::Current() { return s_current; }

CCLoginLayer::CCLoginLayer()
    : m_pContainer(nullptr), m_pHallView(nullptr), m_pQuitView(nullptr), m_nConnectFailures(0), m_body() {}

bool CCLoginLayer::init() {
    // The engine layer's own init is not run: this layer registers its touch delegate itself.
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    m_pContainer = CCMainLayer::create();
    // The container is required, since later code uses it without a null check. The hall view is
    // optional, and m_pHallView is tested wherever it is used.
    if (!m_pContainer) return false;
    addChild(m_pContainer);
    if (CCGameHallView* hall = CCGameHallView::create()) {
        addChild(hall);
        hall->SetLoginCallback(this, callfunc_selector(CCLoginLayer::OnStartLogin));
        m_pHallView = hall;
    }
    m_pContainer->setVisible(true);
    return true;
}

void CCLoginLayer::onEnter() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kScreen, true);
    scheduleUpdate();
    CCKeyPadVectorNode::GetInstance()->Push(static_cast<int>(m_uID));
    CCLayer::onEnter();
    setKeypadEnabled(true);
    CGlobalData::GetInstance()->SetHallLayer(getParent());
    s_current = this;
    // Comes last because it may connect and add an overlay or dialog right away, and by then the
    // layer is entered and registered.
    RunChannelDecision();
}

void CCLoginLayer::onExit() {
    // At shutdown the global state may already be gone; leaving must not make a new one.
    if (CGlobalData::HasInstance()) CGlobalData::GetInstance()->SetHallLayer(nullptr);
    // Cleared only if it still points here: in a scene transition the new scene can enter before
    // the old one leaves, and a newer layer's entry must survive.
    if (s_current == this) s_current = nullptr;
    unscheduleUpdate();
    CCLayer::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    setKeypadEnabled(false);
    CCKeyPadVectorNode::GetInstance()->Pop(static_cast<int>(m_uID));
}

bool CCLoginLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    return true;
}

IAgent* CCLoginLayer::Agent() const { return CGlobalData::GetAgent(); }

void CCLoginLayer::RunChannelDecision() {
    IAgent* agent = Agent();
    // Without an agent, or with a player who is logged in or anonymous, the game login starts at
    // once.
    if (agent && !agent->IsLoggedIn() && !agent->IsAnonymous()) {
        // The channel's login later raises the platform-login-done flag that update picks up.
        agent->ShowLoginView();
        return;
    }
    StartGameLogin();
}

void CCLoginLayer::OnStartLogin() {
    CGlobalData* global = CGlobalData::GetInstance();
    if (IsConnected(global)) global->CloseSocket(0);
    RunChannelDecision();
}

void CCLoginLayer::StartGameLogin() {
    CGlobalData* global = CGlobalData::GetInstance();
    if (m_pHallView) m_pHallView->CloseSubViews();
    // Tables, user and socket of the earlier session go before the new connect, so a retry or
    // reconnect starts from the same state as a first login.
    global->ClearTables();
    if (global->HasUser()) global->ClearUser();
    if (IsConnected(global)) global->CloseSocket(0);
    global->SetState(CGlobalData::kStateLoggingIn);

    IServerManager* servers = static_cast<IServerManager*>(GetManager(MANAGER_SERVER));
    ServerRecord record;
    if (!servers || servers->GetServerRecord(kLoginServerId, record) != 1) {
        ShowErrorBox(kNoLoginServerText);
        return;
    }
    // Stored before connecting, because ConnectToServer reads the record back from the global
    // state when it gets no full address.
    global->SetServer(record);
    global->ConnectHost(record.addr.c_str(), record.port);  // returns once the connect is decided

    if (IsConnected(global)) {
        AddBusyTip(1, 1);
        global->SetLoginStep(1);
        return;
    }
    // Grows with each failed connect and is passed to the dialog, so the second failure passes 2.
    // The dialog's retry returns through OnRetryLogin to StartGameLogin.
    ++m_nConnectFailures;
    CNetFailureDlg* dialog = CNetFailureDlg::create(this, callfuncND_selector(CCLoginLayer::OnRetryLogin), nullptr,
                                                    m_nConnectFailures);
    if (dialog) {
        addChild(dialog);
    } else {
        CCLog("login: the network failure dialog can't be made");
    }
}

void CCLoginLayer::ConnectToServer(uint32_t ip, uint16_t port) {
    CGlobalData* global = CGlobalData::GetInstance();
    global->SetState(CGlobalData::kStateLoggingIn);
    if (IsConnected(global)) global->CloseSocket(0);

    const ServerRecord record = global->GetServer();
    // Both parts must be set: an ip with port 0 also falls back to the stored record.
    if (ip != 0 && port != 0) {
        global->Connect(ip, port);
    } else {
        global->ConnectHost(record.addr.c_str(), record.port);
    }

    if (IsConnected(global)) {
        // The user is dropped only once connected, unlike in StartGameLogin, so a failed attempt
        // leaves it in place.
        if (global->HasUser()) global->ClearUser();
        global->SetLoginStep(3);
        AddBusyTip(1, 1);
    } else {
        ShowErrorBox(kRoomConnectFailedText);
    }
}

void CCLoginLayer::OnRetryLogin(CCNode* sender, void* data) {
    (void)sender;
    (void)data;
    StartGameLogin();
}

void CCLoginLayer::update(float dt) {
    CGlobalData* global = CGlobalData::GetInstance();
    global->Update(dt);
    DispatchHallMessage();

    // The worker may have lost the connection after Update looked.
    if (global->IsConnectionLost()) {
        m_pContainer->setVisible(true);
        global->SetResumeMark(1);
        RemoveBusy(this);
        // Left set, the flag would make the next update see the same loss and start yet another
        // login.
        global->ClearConnectionLost();
        StartGameLogin();
    }

    if (global->IsPlatformLoginDone()) {
        CCLog("%s", kPlatformLoginLog);
        removeChildByTag(kTipsDialogTag, true);
        global->SetPlatformLoginDone(0);
        // With the hall state reached and the socket still connected, the connection is kept and
        // the login goes on at step 2. Otherwise everything starts again with a new connect.
        if (global->GetState() == CGlobalData::kStateHall && IsConnected(global)) {
            RemoveBusy(this);
            if (CCLoadingShadowLayer* busy = CCLoadingShadowLayer::create()) {
                busy->SetText(kLoggingInText);
                addChild(busy, kLoggingInZ, kBusyTag);
            }
            global->SetLoginPhase(1);
            global->SetLoginStep(2);
        } else {
            StartGameLogin();
        }
    }
}

void CCLoginLayer::keyBackClicked() {
    CCKeyPadVectorNode* keys = CCKeyPadVectorNode::GetInstance();
    keys->UpdateReady();
    if (getChildByTag(kBusyTag) || !m_pContainer->isVisible()) return;
    // The hall view asks the quit question itself; a second dialog must not come from here.
    if (m_pHallView) return;
    // This layer and the hall view: no other screen is open.
    if (keys->Count() == 2) ShowQuitView();
}

void CCLoginLayer::ShowQuitView() {
    IAgent* agent = Agent();
    if (agent && agent->IsUseSysQuit()) {
        agent->ShowSysQuit();
        return;
    }
    if (m_pQuitView) return;
    CCQuit_view* quit = CCQuit_view::create(agent);
    if (!quit) return;
    m_pQuitView = quit;
    addChild(quit);
    // Keeps the container's children from taking touches under the dialog; OnChildClosed turns
    // them on again.
    m_pContainer->m_bChildTouchEnabled = false;
}

// Matches the closed view by id and forgets its pointer, so that neither is used after the view is
// gone. A cleared m_pQuitView also lets ShowQuitView open a new dialog.
void CCLoginLayer::OnChildClosed(int childId) {
    if (m_pHallView && static_cast<int>(m_pHallView->m_uID) == childId) m_pHallView = nullptr;
    if (m_pQuitView && static_cast<int>(m_pQuitView->m_uID) == childId) m_pQuitView = nullptr;
    m_pContainer->setVisible(true);
    m_pContainer->m_bChildTouchEnabled = true;
}

void CCLoginLayer::ShowErrorBox(const char* text) {
    CMessageBox* box = CMessageBox::create(text, "bg9grid_2_", "tipdlg_tip_title.png", CMessageBox::kTitleImage);
    if (!box) {
        CCLog("login: the error box can't be made: %s", text ? text : "");
        return;
    }
    box->SetButton(0, "common_btn_0.png", kOkLabel, this, nullptr);
    addChild(box);
}

void CCLoginLayer::ShowToast(const char* text) { CTopTip::Show(text, this, kToastColour, "public_toptip.png"); }

void CCLoginLayer::RemoveBusy(CCNode* node) {
    // A null node is accepted, which matters for the hall layer after onExit has cleared it.
    // Looking first avoids the engine's log message about a missing child.
    if (node && node->getChildByTag(kBusyTag)) node->removeChildByTag(kBusyTag, true);
}

void CCLoginLayer::RemoveBusyFromHallScene() { RemoveBusy(CGlobalData::GetInstance()->GetHallLayer()); }

void CCLoginLayer::AddBusyTip(int mode, int spinLogo) {
    // One busy overlay at a time: a second one under the same tag would outlive the removal that
    // the answer brings, and block the hall for good.
    RemoveBusy(this);
    if (CTipLayer* busy = CTipLayer::create(mode, spinLogo, 0)) addChild(busy, 0, kBusyTag);
}

void CCLoginLayer::EnterTableScene() {
    // The factory is tested before the call because calling an empty std::function throws.
    CCScene* table = TableSceneFactory() ? TableSceneFactory()() : nullptr;
    if (!table) {
        CCLog("login: no table scene registered, the hall stays");
        return;
    }
    // The director swaps scenes at a later point in its frame loop, so this layer's onExit does
    // not run inside this call.
    CCDirector::sharedDirector()->replaceScene(table);
}
