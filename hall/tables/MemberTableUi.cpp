/*
 * Gives the member-table page and its dialogs one way to report a refusal, show a busy overlay and
 * ask to enter a table. An entry request is encoded, the overlay goes up on the hall scene, and
 * then the message is sent; the caller gets no result back.
 */
#include "hall/tables/MemberTableUi.h"

#include "core/CGlobalData.h"
#include "core/records/EnterTableRequest.h"
#include "core/util/LayoutScale.h"
#include "engine/director/CCDirector.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/windows/CMessageBox.h"

USING_NS_CC;

namespace membertables {

// A const at namespace scope is private to its file by default; the extern declaration in the
// header is what lets other files link to it.
const char kFont[] = "Arial";

namespace {
const char kEnteringText[] = "正在进入房间，请稍后。。。";
const size_t kMaxNumberDigits = 5;
} // namespace

void ShowMessage(CCNode* parent, const char* text) {
    if (!parent) return;
    CMessageBox* box = CMessageBox::create(text, "bg9grid_2_", "tipdlg_tip_title.png");
    if (!box) return;
    box->SetButton(0, "common_btn_0.png", "确定", nullptr, nullptr);
    parent->addChild(box);
}

CCNode* HallScene() { return CGlobalData::GetInstance()->GetHallLayer(); }

void ShowBusy(const char* text) {
    CCNode* scene = HallScene();
    // The tag marks the overlay, so a second call keeps the first one and its text.
    if (!scene || scene->getChildByTag(kBusyTag)) return;
    CCLoadingShadowLayer* busy = CCLoadingShadowLayer::create();
    if (!busy) return;
    busy->SetText(text);
    scene->addChild(busy, kBusyZ, kBusyTag);
}

void SendEnterTable(uint16_t tableId, const std::string& password) {
    EnterTableRequest request;
    request.tableId = tableId;
    request.password = password;
    const std::vector<unsigned char> body = request.Encode();
    ShowBusy(kEnteringText);
    CGlobalData::GetInstance()->SendMsg(kMainRoom, kSubEnterTable, body.data(), static_cast<int>(body.size()));
}

bool ParseTableNumber(const std::string& text, uint16_t& out) {
    // Five digits reach at most 99999, so the 32-bit sum cannot overflow; "65536" passes this test
    // and fails the range test below. Leading zeros count as digits: "00012" gives 12. The output
    // is written on success only.
    if (text.empty() || text.size() > kMaxNumberDigits) return false;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value > 0xFFFF) return false;
    out = static_cast<uint16_t>(value);
    return true;
}

CSprite9Grid* AddCentredPanel(cocos2d::CCNode* dialog, int width, int height, int style) {
    CSprite9Grid* panel = CreateDialogPanel(nullptr, width, height, style);
    if (!panel) return nullptr;
    const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    panel->setPosition(cocos2d::ccp(win.width / 2, win.height / 2));
    // The scale covers the panel's children too, so dialogs place them in unscaled panel units.
    panel->setScale(LayoutScale::Height());
    dialog->addChild(panel);
    return panel;
}

} // namespace membertables
