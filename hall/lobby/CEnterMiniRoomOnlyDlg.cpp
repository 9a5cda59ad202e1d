/*
 * Builds a centred panel with a line of text and two buttons, either of which closes the dialog.
 * create() runs init(), which makes the panel first because the text and the buttons from
 * AddButton() are its children. The owner calls SetCallback() afterwards; with no callback set,
 * the low-stakes button just closes the dialog.
 */
#include "hall/lobby/CEnterMiniRoomOnlyDlg.h"

#include <cstdio>

#include "core/util/LayoutScale.h"
#include "ui/buttons/CButton.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {
const char kTitle[] = "tipdlg_tip_title.png";
const int kPanelStyle = 1;
const float kTextY = 245;
const float kButtonY = 102.5f;
const float kLabelSize = 60;
const float kTextSize = 27;
} // namespace

CEnterMiniRoomOnlyDlg* CEnterMiniRoomOnlyDlg::create() {
    return CreateAutoreleased(new CEnterMiniRoomOnlyDlg(), [](CEnterMiniRoomOnlyDlg* d) { return d->init(); });
}

CEnterMiniRoomOnlyDlg::CEnterMiniRoomOnlyDlg()
    : m_pTarget(nullptr), m_pCallback(nullptr), m_pPanel(nullptr), m_pLowStakes(nullptr), m_pClose(nullptr),
      m_pText(nullptr) {}

void CEnterMiniRoomOnlyDlg::SetCallback(CCObject* target, SEL_CallFunc callback) {
    m_pTarget = target;
    m_pCallback = callback;
}

bool CEnterMiniRoomOnlyDlg::init() {
    if (!CCInterfaceFrameLayer::init()) return false;
    m_pPanel = CreateDialogPanel(kTitle, kPanelWidth, kPanelHeight, kPanelStyle);
    if (!m_pPanel) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_pPanel->setPosition(ccp(win.width / 2, win.height / 2));
    // The scale goes on the panel alone, so the text and buttons below are placed in its unscaled
    // 624 x 384 units.
    m_pPanel->setScale(LayoutScale::Height());
    addChild(m_pPanel);
    m_pFrameNode = m_pPanel;

    char text[128];
    std::snprintf(text, sizeof text, "\"普通场\"游戏满%d场，才能进入其它房间", kGamesNeeded);
    m_pText = CCLabelTTF::create(text, "Arial", kTextSize);
    if (m_pText) {
        m_pText->setPosition(ccp(kPanelWidth / 2.0f, kTextY));
        m_pPanel->addChild(m_pText);
    }
    // The two x factors mirror each other about the panel's middle: 0.3 * 624 = 187.2 and 0.7 *
    // 624 = 436.8, each 124.8 from 312.
    m_pLowStakes = AddButton("common_btn_0.png", "低倍场", 0.3f * kPanelWidth,
                             menu_selector(CEnterMiniRoomOnlyDlg::OnLowStakes));
    m_pClose = AddButton("common_btn_1.png", "关闭", 0.7f * kPanelWidth, menu_selector(CEnterMiniRoomOnlyDlg::OnClose));
    return true;
}

CButton* CEnterMiniRoomOnlyDlg::AddButton(const char* image, const char* label, float x, SEL_MenuHandler handler) {
    CButton* button = CButton::create(image);
    button->SetLabel(label, kLabelSize, CButton::kLabelText);
    button->setPosition(ccp(x, kButtonY));
    button->SetCallback(CButton::kEventClick, this, handler);
    m_pPanel->addChild(button);
    return button;
}

void CEnterMiniRoomOnlyDlg::OnLowStakes(CCObject* sender) {
    (void)sender;
    // The callback may open another dialog on the hall; this one goes after it either way.
    retain();
    // The callback may itself take this dialog off the hall, which could drop the last reference;
    // the retain() above keeps the object alive for the removal below until release().
    if (m_pTarget && m_pCallback) (m_pTarget->*m_pCallback)();
    removeFromParentAndCleanup(true);
    release();
}

void CEnterMiniRoomOnlyDlg::OnClose(CCObject* sender) {
    (void)sender;
    removeFromParentAndCleanup(true);
}
