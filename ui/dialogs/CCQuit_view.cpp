/*
 * Builds a scaled panel with three buttons and a text link, and turns their taps into one of three
 * outcomes: closing the dialog, running the agent's exit hook, or running the hook and then ending
 * the program. init does the building, and m_pPanel must be stored before the first addButton,
 * which hangs each button on it. The agent is only borrowed and may be null; otherwise it must
 * outlive the dialog.
 */
#include "ui/dialogs/CCQuit_view.h"

#include <string>

#include "core/util/LayoutScale.h"
#include "include/Agent/CAgent.h"
#include "include/Agent/IAgent.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {
const char* const kTitleImage = "tipdlg_tip_title.png";
const int kPanelWidth = 734;
const int kPanelHeight = 384;
const int kPanelStyle = 1;
const char* const kCloseImage = "game_setting_close.png";
const CCPoint kClosePosition(670, 325);
const char* const kOkImage = "common_btn_0.png";
const char* const kOkLabel = "\xe7\xa1\xae\xe5\xae\x9a";  // "OK"
const CCPoint kOkPosition(200, 100);
const char* const kCancelImage = "common_btn_1.png";
const char* const kCancelLabel = "\xe5\x8f\x96\xe6\xb6\x88";  // "Cancel"
const CCPoint kCancelPosition(550, 100);
const float kButtonLabelSize = 60;
const char* const kLinkFont = "Arial";
const float kLinkFontSize = 35;
const float kLinkAboveCentre = 25;
}

CCQuit_view* CCQuit_view::create() { return create(CAgent::GetInstance()); }

CCQuit_view* CCQuit_view::create(IAgent* agent) {
    CCQuit_view* view = new CCQuit_view(agent);
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

CCQuit_view::CCQuit_view(IAgent* agent)
    : m_pAgent(agent),
      m_pPanel(nullptr),
      m_pOkButton(nullptr),
      m_pCancelButton(nullptr),
      m_pCloseButton(nullptr),
      m_pExitLink(nullptr),
      m_bQuitting(false) {}

bool CCQuit_view::init() {
    if (!CCInterfaceFrameLayer::init()) return false;
    CSprite9Grid* panel = CreateDialogPanel(kTitleImage, kPanelWidth, kPanelHeight, kPanelStyle);
    if (!panel) return false;
    const float s = LayoutScale::Height();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCPoint centre(win.width / 2, win.height / 2);
    panel->setPosition(centre);
    // The panel's children share this scale, so button positions are written in unscaled panel
    // points: at scale 0.5, x 200 is drawn 100 from the panel's left edge.
    panel->setScale(s);
    addChild(panel);
    m_pPanel = panel;
    m_pFrameNode = panel;

    m_pCloseButton = addButton(kCloseImage, nullptr, kClosePosition, menu_selector(CCQuit_view::onClose));
    m_pOkButton = addButton(kOkImage, kOkLabel, kOkPosition, menu_selector(CCQuit_view::onOk));
    m_pCancelButton = addButton(kCancelImage, kCancelLabel, kCancelPosition, menu_selector(CCQuit_view::onClose));

    // The link lies over the panel in a menu of the panel's size and place.
    const CCSize ps = panel->getContentSize();
    const std::string link = m_pAgent ? m_pAgent->GetExitLinkText() : std::string();
    CCLabelTTF* label = CCLabelTTF::create(link.c_str(), kLinkFont, kLinkFontSize);
    m_pExitLink = CCMenuItemLabel::create(label, this, menu_selector(CCQuit_view::onExitLink));
    // On a panel 384 high the link's middle lies at 192 + 25 = 217.
    m_pExitLink->setPosition(ccp(ps.width / 2, ps.height / 2 + kLinkAboveCentre));
    CCMenu* menu = CCMenu::create(m_pExitLink, nullptr);
    menu->setContentSize(ps);
    // A menu ignores its anchor by default; its corner, not its middle, would then sit at centre,
    // and the link would no longer lie over the panel's middle.
    menu->ignoreAnchorPointForPosition(false);
    menu->setAnchorPoint(ccp(0.5f, 0.5f));
    menu->setPosition(centre);
    menu->setScale(s);
    addChild(menu);
    return true;
}

CButton* CCQuit_view::addButton(const char* image, const char* label, const CCPoint& at, SEL_MenuHandler handler) {
    CButton* button = CButton::create(image);
    if (label) button->SetLabel(label, kButtonLabelSize, CButton::kLabelText);
    button->setPosition(at);
    button->SetCallback(CButton::kEventClick, this, handler);
    m_pPanel->addChild(button);
    return button;
}

// Overrides the inherited handler with an empty one, so no inherited back key handling runs.
void CCQuit_view::keyBackClicked() {}

void CCQuit_view::onClose(CCObject* sender) {
    (void)sender;
    CCMainLayer::ClosePopup(this);  // may release this dialog
}

void CCQuit_view::onOk(CCObject* sender) {
    (void)sender;
    if (m_bQuitting) return;
    // The flag goes up before the hook, so a second call that arrives while the hook runs is
    // turned away too.
    m_bQuitting = true;
    if (m_pAgent) m_pAgent->OnAppExit();
    CCProcessExit(0);
}

void CCQuit_view::onExitLink(CCObject* sender) {
    (void)sender;
    // m_bQuitting is neither read nor set here: each tap runs the hook, and OK still runs it
    // again.
    if (m_pAgent) m_pAgent->OnAppExit();
}
