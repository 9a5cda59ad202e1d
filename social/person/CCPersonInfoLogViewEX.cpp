/*
 * Runs the frame of the personal page: the tab bar, the switching between tabs, and the clicks
 * that open dialogs or send a new nickname. A tab click does not build anything itself; it
 * schedules a builder, which repeats until BeginTab finds a user and then replaces the content
 * layer. The bag page is the exception, a long-lived child that is shown and hidden beside that
 * layer. Pointers into the content layer are null while their tab is not built, so the handlers
 * test them first.
 */
#include "social/person/CCPersonInfoLogViewEX.h"

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/net/CClientSocket.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "social/person/CCChangeHeadPhoto.h"
#include "social/person/CCEnable_view.h"
#include "social/person/CCPersonInfoLvl.h"
#include "social/person/CCPersonInfoMember.h"
#include "social/person/PersonMessages.h"
#include "social/person/PersonPageSeams.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/buttons/CButton.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/tabs/CCTabEventGroup.h"
#include "ui/tabs/CCTabEventImageButton.h"
#include "ui/text/CCCursorTextField.h"
#include "ui/windows/CMessageBox.h"

USING_NS_CC;

namespace {
const char kTabBackground[] = "public_asset_tab_mark_bg.png";
const float kTabY = 717.5f;
const float kSecondBgHeight = 694.5f;
const int kConnected = 2;
const char kRelogin[] = "亲，重新登录试试^_^";
const ccColor3B kGiftVeil = {0, 0, 0};
const GLubyte kGiftVeilOpacity = 100;

// Not retained: onEnter sets it, and onExit and the destructor clear it, so it must not outlive
// the page.
CCPersonInfoLogViewEX* g_current = nullptr;

// The parent both holds the box and is the target of its button; the null handler means that the
// parent is not told of the click.
void ShowMessageBox(CCNode* parent, const char* text) {
    CMessageBox* box = CMessageBox::create(text, "bg9grid_2_", "tipdlg_tip_title.png", CMessageBox::kTitleImage);
    if (!box) return;
    box->SetButton(0, "common_btn_0.png", "确定", parent, nullptr);
    parent->addChild(box);
}
} // namespace

CCPersonInfoLogViewEX::CCPersonInfoLogViewEX(uint8_t mode)
    : m_nMode(mode),
      m_pTabs(nullptr),
      m_pBagPage(nullptr),
      m_pBagTab(nullptr),
      m_pContent(nullptr),
      m_pInfoPanel(nullptr),
      m_pHeadPhoto(nullptr),
      m_pNickname(nullptr),
      m_pVipBadge(nullptr),
      m_pLogContainer(nullptr) {
    // Made with the page, so that the hall can reach it before the page builds.
    const PersonPageSeams& seams = GetPersonPageSeams();
    if (seams.makeBagPage) m_pBagPage = seams.makeBagPage();
    // The bag page gets a parent only in InitUI. This reference keeps it alive until then and
    // through the page's life, and the destructor gives it back. The macro accepts null when no
    // bag page was made.
    CC_SAFE_RETAIN(m_pBagPage);
}

CCPersonInfoLogViewEX::~CCPersonInfoLogViewEX() {
    if (g_current == this) g_current = nullptr;
    CC_SAFE_RELEASE(m_pBagPage);
}

CCPersonInfoLogViewEX* CCPersonInfoLogViewEX::GetCurrent() { return g_current; }

void CCPersonInfoLogViewEX::onEnter() {
    CCInterfaceBaseLayer::onEnter();
    g_current = this;
}

void CCPersonInfoLogViewEX::onExit() {
    CCInterfaceBaseLayer::onExit();
    // Cleared only if it still points here: when a second page enters before this one leaves, the
    // newer page stays current.
    if (g_current == this) g_current = nullptr;
}

CCPersonInfoLogViewEX* CCPersonInfoLogViewEX::create(uint8_t mode) {
    return CreateAutoreleased(new CCPersonInfoLogViewEX(mode), [](CCPersonInfoLogViewEX* p) { return p->initPage(); });
}

bool CCPersonInfoLogViewEX::initPage() { return init(); }

void CCPersonInfoLogViewEX::InitUI() {
    const float sy = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();

    // The size is divided by the scale that is applied next, so the result covers the screen: at a
    // scale of 0.5, a height of 640 is tiled as 1280 and drawn as 640.
    if (CCSprite* bg = CreateTiledSprite("public_asset_public_bg.png", CCSize(screen.width / sy, screen.height / sy), kTileBoth)) {
        bg->setScale(sy);
        addChild(bg);
    }
    if (CButton* back = CButton::create("GameHall_arrowbt_return.png")) {
        back->SetCallback(CButton::kEventClick, this, menu_selector(CCPersonInfoLogViewEX::OnReturn));
        back->setScale(sy);
        back->setAnchorPoint(ccp(0, 1));
        back->setPosition(ccp(4 * sy, screen.height - 5 * sy));
        addChild(back);
    }

    struct TabButton {
        const char* selected;
        const char* normal;
        SEL_MenuHandler handler;
        float x;  // of the screen width
    };
    // Mode 0 has three tabs, mode 1 drops the information tab and moves the others left. On a 1280
    // wide screen the tabs stand at 640, 880 and 1120 in mode 0, and at 640 and 880 in mode 1.
    const bool full = m_nMode == 0;
    const TabButton buttons[] = {
        {"person_info_info_b.png", "person_info_info_g.png", menu_selector(CCPersonInfoLogViewEX::OnInfoTab), 0.5f},
        {"person_info_bag_b.png", "person_info_bag_g.png", menu_selector(CCPersonInfoLogViewEX::OnBagTab),
         full ? 11.0f / 16 : 0.5f},
        {"person_info_log_b.png", "person_info_log_g.png", menu_selector(CCPersonInfoLogViewEX::OnLogTab),
         full ? 7.0f / 8 : 11.0f / 16},
    };
    CCTabEventImageButton* tabs[3] = {};
    // Starting at 1 leaves tabs[0] null in mode 1, so the bag tab keeps index 1 in both modes. The
    // AddTab loop below skips the null entries.
    for (int i = full ? 0 : 1; i < 3; ++i) {
        tabs[i] = CCTabEventImageButton::create(kTabBackground, this, buttons[i].handler, buttons[i].selected, buttons[i].normal);
        if (!tabs[i]) continue;
        tabs[i]->setScale(sy);
        tabs[i]->setPosition(ccp(buttons[i].x * screen.width, kTabY * sy));
        addChild(tabs[i]);
    }
    m_pBagTab = tabs[1];

    // Added after the tab buttons, so it is drawn over them where they overlap.
    if (CCSprite* second = CreateTiledSprite("public_asset_second_bg.png", CCSize(screen.width / sy, kSecondBgHeight),
                                             kTileHorizontal)) {
        second->setScale(sy);
        addChild(second);
    }

    m_pTabs = CreateAutoreleased(new CCTabEventGroup(), [](CCTabEventGroup* g) { return g->init(); });
    if (!m_pTabs) return;
    addChild(m_pTabs);
    if (m_pBagPage) {
        // Hidden until ShowBagTab runs. Being added here, before BeginTab makes a content layer,
        // it is drawn below that layer.
        m_pBagPage->setVisible(false);
        addChild(m_pBagPage);
    }
    for (CCTabEventImageButton* tab : tabs) {
        if (tab) m_pTabs->AddTab(tab);
    }
    // Picks the first tab added: the information tab in mode 0, the bag tab in mode 1.
    m_pTabs->SelectTab(1);

    if (full) {
        // The body is a single 32-bit number, so four bytes on the stack are enough.
        uint8_t bytes[4];
        PacketBuffer body(bytes, sizeof bytes);
        body.AppendI32(personmsg::kPagePersonal);
        CGlobalData::GetInstance()->SendMsg(personmsg::kMainReward, personmsg::kSubPageOpened, body.GetData(), body.GetLength());
    }
}

void CCPersonInfoLogViewEX::OnReturn(CCObject* sender) {
    (void)sender;
    ClosePopup(this);
}

// Works like a click on the bag tab: it replaces a pending builder, so a page showing another tab
// moves to the bag.
void CCPersonInfoLogViewEX::Refresh() {
    if (!m_pTabs || !m_pBagTab) return;
    ScheduleTab(m_pBagTab, schedule_selector(CCPersonInfoLogViewEX::ShowBagTab));
}

void CCPersonInfoLogViewEX::SetHeadIndex(int headId) {
    // The avatar exists only while the information tab is built. Otherwise the call is dropped,
    // and the next build takes the head from the user's data.
    if (m_pHeadPhoto) m_pHeadPhoto->SetHeadIndex(headId);
}

void CCPersonInfoLogViewEX::ScheduleTab(CCObject* sender, SEL_SCHEDULE builder) {
    // The choice is stored at once, but the tab's look changes later in BeginTab. A sender that is
    // not a tab button gives null, and then no tab is shown as selected.
    if (m_pTabs) m_pTabs->m_pCurrentTab = dynamic_cast<CCTabEventImageButton*>(sender);
    // One pending builder: a quick second click must not let the first tab's builder replace the
    // second tab's content afterwards.
    unschedule(schedule_selector(CCPersonInfoLogViewEX::BuildInfoTab));
    unschedule(schedule_selector(CCPersonInfoLogViewEX::ShowBagTab));
    unschedule(schedule_selector(CCPersonInfoLogViewEX::BuildLogTab));
    // This repeats every 0.05 s until BeginTab unschedules it, which is what makes a builder retry
    // while there is no user.
    schedule(builder, kTabDelay);
}

void CCPersonInfoLogViewEX::OnInfoTab(CCObject* sender) {
    ScheduleTab(sender, schedule_selector(CCPersonInfoLogViewEX::BuildInfoTab));
}

void CCPersonInfoLogViewEX::OnBagTab(CCObject* sender) {
    ScheduleTab(sender, schedule_selector(CCPersonInfoLogViewEX::ShowBagTab));
}

void CCPersonInfoLogViewEX::OnLogTab(CCObject* sender) {
    ScheduleTab(sender, schedule_selector(CCPersonInfoLogViewEX::BuildLogTab));
}

// Each builder must call this first and stop on false. It leaves the bag page's visibility alone,
// so the builder has to set that itself.
bool CCPersonInfoLogViewEX::BeginTab(SEL_SCHEDULE builder) {
    CGlobalData* global = CGlobalData::GetInstance();
    // Returning before the unschedule keeps the timer running, and the old content stays up
    // meanwhile.
    if (!global->HasUser() || !global->GetUser()) return false;
    unschedule(builder);
    if (m_pTabs) {
        // Resetting the whole group first removes the mark from the previous tab before the
        // current one is marked.
        m_pTabs->ResetAll();
        if (m_pTabs->m_pCurrentTab) m_pTabs->m_pCurrentTab->ShowSelected();
    }
    // The old content's nodes go with it: the pointers into it are cleared first.
    m_pInfoPanel = nullptr;
    m_pHeadPhoto = nullptr;
    m_pNickname = nullptr;
    m_pVipBadge = nullptr;
    m_pLogContainer = nullptr;
    if (m_pContent) removeChild(m_pContent, true);
    m_pContent = CCLayer::create();
    addChild(m_pContent);
    return true;
}

// The bag page lives outside the content layer, so this tab is shown rather than rebuilt, and its
// fresh content layer stays empty.
void CCPersonInfoLogViewEX::ShowBagTab(float dt) {
    (void)dt;
    if (!BeginTab(schedule_selector(CCPersonInfoLogViewEX::ShowBagTab))) return;
    if (m_pBagPage) m_pBagPage->setVisible(true);
}

void CCPersonInfoLogViewEX::OpenNicknameInput(CCObject* sender) {
    (void)sender;
    if (m_pNickname) m_pNickname->BeginEdit();
}

// Called by the nickname field. An empty text is ignored, and sending changes neither the user's
// data nor the remembered text.
void CCPersonInfoLogViewEX::OnChangeNickname() {
    if (!m_pNickname) return;
    const std::string text = m_pNickname->getString();
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (text.empty() || !user) return;
    // The field starts with the nickname cut to its width: finishing without a change must not
    // send that cut text as a new nickname.
    if (text == m_filledNickname || text == GbkToUtf8(user->GetNickname())) return;
    PacketBuffer body;
    body.AppendString(text.c_str());
    CGlobalData::GetInstance()->SendMsg(personmsg::kMainUser, personmsg::kSubNickname, body.GetData(), body.GetLength());
}

// Opens the chooser when the socket is connected and the game is in the hall state. A missing user
// ends the click silently; no connection, or another state, asks the player to log in again.
void CCPersonInfoLogViewEX::OnHeadClicked(CCObject* sender) {
    (void)sender;
    CGlobalData* global = CGlobalData::GetInstance();
    if (CClientSocket::GetInstance()->GetState() == kConnected) {
        if (!global->HasUser() || !global->GetUser()) return;
        if (global->GetState() == CGlobalData::kStateHall) {
            CCChangeHeadPhoto* chooser = CCChangeHeadPhoto::create();
            if (!chooser) return;
            chooser->SetCloseCallback(this, callfuncO_selector(CCPersonInfoLogViewEX::OnHeadChooserClosed));
            addChild(chooser);
            // Hidden only once the chooser exists, because its close callback is what shows the
            // panel again.
            if (m_pInfoPanel) m_pInfoPanel->setVisible(false);
            return;
        }
    }
    ShowMessageBox(this, kRelogin);
}

void CCPersonInfoLogViewEX::OnHeadChooserClosed(CCObject* chooser) {
    (void)chooser;
    // A tab change while the chooser was open may have dropped the panel; the pointer is then null
    // and nothing needs showing.
    if (m_pInfoPanel) m_pInfoPanel->setVisible(true);
}

void CCPersonInfoLogViewEX::OpenMemberDialog(CCObject* sender) {
    (void)sender;
    // Added to the page and not to the content layer, so a tab rebuild underneath does not remove
    // the dialog.
    if (CCPersonInfoMember* dialog = CCPersonInfoMember::create()) addChild(dialog);
}

void CCPersonInfoLogViewEX::OpenTitleDialog(CCObject* sender) {
    (void)sender;
    if (CCPersonInfoLvl* dialog = CCPersonInfoLvl::create()) addChild(dialog);
}

void CCPersonInfoLogViewEX::OpenGiftCodeDialog(CCObject* sender) {
    (void)sender;
    CCEnable_view* dialog = CCEnable_view::create();
    if (!dialog) return;
    addChild(dialog);
    // The veil must be set after create, since the dialog's init sets its opacity to 0. An opacity
    // of 100 out of 255 darkens the page by about 39 percent.
    dialog->setColor(kGiftVeil);
    dialog->setOpacity(kGiftVeilOpacity);
}
