/*
 * Builds the password prompt for one table and turns a confirmed entry into an entry request. The
 * factory stores the table id before it builds the panel, whose children are placed in panel
 * coordinates. Confirming reads the field back, sends it with that id and removes the dialog, so
 * the id set at creation is what ties the typed text to its table.
 */
#include "hall/tables/CCInputTablePasswordDlg.h"

#include <string>

#include "hall/tables/MemberTableUi.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/text/CCCursorTextField.h"

USING_NS_CC;
using namespace membertables;

namespace {
const int kPanelStyle = 1;
// Label, bar and field share this centre line; all three are anchored at their left middle.
const float kRowY = 225;
} // namespace

CCInputTablePasswordDlg* CCInputTablePasswordDlg::create(uint32_t tableId) {
    return CreateAutoreleased(new CCInputTablePasswordDlg(), [&](CCInputTablePasswordDlg* dlg) {
        dlg->m_tableId = tableId;
        return dlg->InitView();
    });
}

CCInputTablePasswordDlg::CCInputTablePasswordDlg() : m_tableId(0), m_pPassword(nullptr) {}

bool CCInputTablePasswordDlg::InitView() {
    if (!CCInterfaceFrameLayer::init()) return false;
    CSprite9Grid* panel = membertables::AddCentredPanel(this, kPanelWidth, kPanelHeight, kPanelStyle);
    if (!panel) return false;
    m_pFrameNode = panel;

    if (CCSprite* title = CCSprite::create("GameHall_member_table_password_title.png")) {
        // Anchored at its top centre, the title hangs 48 below the panel's top edge: y is 375 - 48
        // = 327 and x is 719 / 2 + 5 = 364.5.
        title->setAnchorPoint(ccp(0.5f, 1.0f));
        title->setPosition(ccp(kPanelWidth / 2.0f + 5, kPanelHeight - 48.0f));
        panel->addChild(title);
    }
    if (CCLabelTTF* label = CCLabelTTF::create("输入房间密码:", kFont, 26)) {
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(ccp(145, kRowY));
        panel->addChild(label);
    }
    if (CCSprite* frame = CreateThreePieceBar("frame_input_bg_left.png", "frame_input_bg_right.png",
                                              "frame_input_bg_mi.png", 162)) {
        frame->setAnchorPoint(ccp(0, 0.5f));
        frame->setPosition(ccp(325, kRowY));
        panel->addChild(frame);
    }
    m_pPassword = CCCursorTextField::create(" ", kFont, 30, CCSize(185, 55));
    if (m_pPassword) {
        m_pPassword->setColor(ccc3(169, 127, 42));
        m_pPassword->setAnchorPoint(ccp(0, 0.5f));
        // The bar starts at 325, so the text begins 17.5 inside its left edge.
        m_pPassword->setPosition(ccp(342.5f, kRowY));
        panel->addChild(m_pPassword);
    }
    CButton* confirm = CButton::create("common_btn_0.png");
    confirm->SetLabel("确定", 60, CButton::kLabelText);
    confirm->setPosition(ccp(kPanelWidth / 2.0f, 102.5f));
    confirm->SetCallback(CButton::kEventClick, this, menu_selector(CCInputTablePasswordDlg::OnConfirm));
    panel->addChild(confirm);
    if (CCImageButton* close = CCImageButton::createFromImage("game_setting_close.png", this,
                                                              menu_selector(CCInputTablePasswordDlg::OnClose))) {
        close->setPosition(ccp(656, 310));
        panel->addChild(close);
    }
    return true;
}

void CCInputTablePasswordDlg::OnConfirm(CCObject* sender) {
    (void)sender;
    // A field that could not be created counts as empty text, so confirming then only shows the
    // message.
    const std::string password = m_pPassword ? m_pPassword->getString() : std::string();
    if (password.empty()) return ShowMessage(this, "亲，密码不能为空");
    SendEnterTable(static_cast<uint16_t>(m_tableId), password);
    // Removal comes last because it can destroy this dialog. The busy overlay hangs on the hall
    // scene, so it stays up.
    removeFromParentAndCleanup(true);
}

void CCInputTablePasswordDlg::OnClose(CCObject* sender) {
    (void)sender;
    removeFromParentAndCleanup(true);
}
