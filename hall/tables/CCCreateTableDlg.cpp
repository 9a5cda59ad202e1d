/*
 * Builds the form for a new table and sends what was entered. InitView fills the base score list
 * from kPairs in order, so an index in the list is also an index into kPairs; OnBaseChanged uses
 * it to show the matching carry and OnConfirm to fill the request. A failed check in OnConfirm
 * shows a message and leaves the form open for correction. When the checks pass, the request is
 * encoded and sent, and the form goes away without waiting for an answer.
 */
#include "hall/tables/CCCreateTableDlg.h"

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/records/CreateTableRequest.h"
#include "core/user/IUser.h"
#include "core/util/TextUtil.h"
#include "hall/tables/MemberTableUi.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/text/CCCursorTextField.h"
#include "ui/widgets/CCListBox.h"

USING_NS_CC;
using namespace membertables;

// The last carry is ten base scores where the others are twenty (entry by row asks twenty).
const CCCreateTableDlg::BasePair CCCreateTableDlg::kPairs[kPairCount] = {
    {50, 1000}, {100, 2000}, {1000, 20000}, {10000, 100000}};

namespace {
const int kPanelStyle = 1;
const float kLabelSize = 30;
const float kNameRowY = 325;
const float kBaseRowY = 245;
const ccColor3B kTypedColour = {169, 127, 42};
} // namespace

CCCreateTableDlg* CCCreateTableDlg::create() {
    return CreateAutoreleased(new CCCreateTableDlg(), [](CCCreateTableDlg* dlg) { return dlg->init(); });
}

CCCreateTableDlg::CCCreateTableDlg() : m_pMinCarry(nullptr), m_pBaseList(nullptr), m_pName(nullptr), m_pPassword(nullptr) {}

bool CCCreateTableDlg::init() { return InitView(); }

void CCCreateTableDlg::addLabel(CCNode* panel, const char* text, float x, float y) {
    if (CCLabelTTF* label = CCLabelTTF::create(text, kFont, kLabelSize)) {
        // Anchored at the left middle, so x is where the text starts, whatever its length.
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(ccp(x, y));
        panel->addChild(label);
    }
}

void CCCreateTableDlg::addInputFrame(CCNode* panel, float middleWidth, float x, float y) {
    if (CCSprite* frame = CreateThreePieceBar("frame_input_bg_left.png", "frame_input_bg_right.png",
                                              "frame_input_bg_mi.png", middleWidth)) {
        frame->setAnchorPoint(ccp(0, 0.5f));
        frame->setPosition(ccp(x, y));
        panel->addChild(frame);
    }
}

namespace {
// Returns null if the field cannot be made. The caller stores that null, and OnConfirm reads a
// missing field as empty text.
CCCursorTextField* AddField(CCNode* panel, float width, float x, float y) {
    CCCursorTextField* field = CCCursorTextField::create(" ", kFont, 30, CCSize(width, 55));
    if (!field) return nullptr;
    field->setColor(kTypedColour);
    field->setAnchorPoint(ccp(0, 0.5f));
    field->setPosition(ccp(x, y));
    panel->addChild(field);
    return field;
}
} // namespace

bool CCCreateTableDlg::InitView() {
    if (!CCInterfaceFrameLayer::init()) return false;
    CSprite9Grid* panel = membertables::AddCentredPanel(this, kPanelWidth, kPanelHeight, kPanelStyle);
    if (!panel) return false;
    m_pFrameNode = panel;

    if (CCSprite* title = CCSprite::create("GameHall_member_create_table_title.png")) {
        title->setAnchorPoint(ccp(0.5f, 1.0f));
        title->setPosition(ccp(kPanelWidth / 2.0f + 5, kPanelHeight - 38.0f));
        panel->addChild(title);
    }
    addLabel(panel, "房间名:", 39, kNameRowY);
    addInputFrame(panel, 162, 140, kNameRowY);
    m_pName = AddField(panel, 185, 157.5f, kNameRowY);
    // Without a user the name is not filled in, and OnConfirm refuses an empty one.
    if (IUser* user = CGlobalData::GetInstance()->GetUser()) {
        // The nickname is the server's (GBK); the field holds what goes out as typed (UTF-8).
        if (m_pName) m_pName->setString((GbkToUtf8(user->GetNickname()) + "的房间").c_str());
    }
    addLabel(panel, "密码:", 369.5f, kNameRowY);
    addInputFrame(panel, 173, 442.5f, kNameRowY);
    m_pPassword = AddField(panel, 200, 455, kNameRowY);

    addLabel(panel, "底注:", 55, kBaseRowY);
    std::vector<int> bases;
    // The order must stay that of kPairs, because the selected index is used to look up the pair
    // again.
    for (const BasePair& pair : kPairs) bases.push_back(pair.baseScore);
    m_pBaseList = CCListBox::create(430, 100, bases, 60);
    // Labels, frames and text fields that cannot be made are left out, but a missing list makes
    // the whole build fail.
    if (!m_pBaseList) return false;
    m_pBaseList->setScale(0.5f);
    m_pBaseList->setAnchorPoint(ccp(0, 0.5f));
    m_pBaseList->setPosition(ccp(142.5f, kBaseRowY));
    panel->addChild(m_pBaseList);
    addLabel(panel, "最少携带:", 395, kBaseRowY);
    // Starts with the carry of the first pair, 1000, to agree with the selection of index 0 below.
    m_pMinCarry = CCLabelTTF::create(FormatString("%d", kPairs[0].minCarry).c_str(), kFont, kLabelSize);
    if (m_pMinCarry) {
        m_pMinCarry->setAnchorPoint(ccp(0, 0.5f));
        m_pMinCarry->setPosition(ccp(527.5f, kBaseRowY));
        panel->addChild(m_pMinCarry);
    }
    // Attached once the carry label exists, since OnBaseChanged writes to it. The label already
    // shows the first pair, so it is right whether or not selecting index 0 calls back.
    m_pBaseList->SetCallback(this, callfuncO_selector(CCCreateTableDlg::OnBaseChanged));
    m_pBaseList->SetSelectedIndex(0);

    if (CCLabelTTF* fee = CCLabelTTF::create("普通玩家创建房间收取1000金币(会员免费)", kFont, kLabelSize)) {
        fee->setPosition(ccp(kPanelWidth / 2.0f, 177.5f));
        panel->addChild(fee);
    }
    CButton* confirm = CButton::create("common_btn_0.png");
    confirm->SetLabel("确定", 60, CButton::kLabelText);
    confirm->setPosition(ccp(kPanelWidth / 2.0f, 91.5f));
    confirm->SetCallback(CButton::kEventClick, this, menu_selector(CCCreateTableDlg::OnConfirm));
    panel->addChild(confirm);
    if (CCImageButton* close =
            CCImageButton::createFromImage("game_setting_close.png", this, menu_selector(CCCreateTableDlg::OnClose))) {
        close->setPosition(ccp(655, 400));
        panel->addChild(close);
    }
    return true;
}

void CCCreateTableDlg::OnBaseChanged(CCObject* sender) {
    (void)sender;
    if (!m_pBaseList || !m_pMinCarry) return;
    const int index = m_pBaseList->GetSelectedIndex();
    // An index outside the table, such as -1 or 4, leaves the carry shown before in place.
    if (index < 0 || index >= kPairCount) return;
    m_pMinCarry->setString(FormatString("%d", kPairs[index].minCarry).c_str());
}

void CCCreateTableDlg::OnConfirm(CCObject* sender) {
    (void)sender;
    int index = m_pBaseList ? m_pBaseList->GetSelectedIndex() : 0;
    // Falls back to the first pair, base 50 with carry 1000, so the lookup below stays inside
    // kPairs.
    if (index < 0 || index >= kPairCount) index = 0;
    const BasePair& pair = kPairs[index];
    IUser* user = CGlobalData::GetInstance()->GetUser();
    // A missing user counts as having no gold. As the smallest carry is 1000, the check below then
    // refuses whichever pair is chosen.
    const int64_t gold = user ? user->GetGold() : 0;
    const std::string name = m_pName ? m_pName->getString() : std::string();
    // The name is checked before the gold, so a user who fails both sees the message about the
    // name first.
    if (name.empty()) return ShowMessage(this, "亲，房间名不能为空");
    // Having exactly the carry is enough: for base 1000, 20000 gold passes and 19999 does not.
    if (gold < pair.minCarry) return ShowMessage(this, "亲，您的金币太少啦，不能创建房间哦");
    CreateTableRequest request;
    request.baseScore = pair.baseScore;
    request.minCarry = pair.minCarry;
    request.name = name;
    request.password = m_pPassword ? m_pPassword->getString() : std::string();
    // Kept in a local because SendMsg gets a bare pointer into it, which must stay valid during
    // the call.
    const std::vector<unsigned char> body = request.Encode();
    CGlobalData::GetInstance()->SendMsg(kMainRoom, kSubCreateTable, body.data(), static_cast<int>(body.size()));
    ShowBusy("正在创建房间。。。");
    // Comes last because leaving the parent can free the dialog; no member may be used after it.
    removeFromParentAndCleanup(true);
}

void CCCreateTableDlg::OnClose(CCObject* sender) {
    (void)sender;
    removeFromParentAndCleanup(true);
}
