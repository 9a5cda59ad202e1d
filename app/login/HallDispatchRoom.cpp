// Main 3, the room servers: room login, seating and the member tables. The busy overlay of the login
// layer goes before 3/100, 3/101, 3/110, 3/111, 3/140, 3/141 and 3/151 to 3/153. 3/120 and 3/121
// remove it too: without that, a room login that ends in either leaves the player under an overlay
// that swallows every touch and the back key, with no answer left to take it away. The member-table
// handlers (3/140, 3/141, 3/151 to 3/153) are in HallHandlersTables.cpp.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"
#include "core/CGlobalData.h"
#include "core/PacketReader.h"
#include "hall/lobby/CCGameHallView.h"

USING_NS_CC;

namespace {

const int32_t kStateRoomLoginRefused = 6;
const int32_t kStateLeftRoom = 9;
const int32_t kStateRoomReloginFailed = 10;

const char* RoomLoginFailedText(int32_t code) {
    switch (code) {
    case 1: return "亲，您的网络不稳定，可能会造成游戏不畅，确定要继续吗？";
    case 2: return "亲,您的密码输错了,请重新输入";
    case 4: return "亲,进入失败,请联系客服！";
    case 8:
    case 4096: return "亲,进入房间失败,请联系客服";
    default: return "哎呦,出错了,请联系客服哦";
    }
}

// The toast of a refused seat, and whether the player stays in a member-table room after it.
struct SeatRefusal {
    const char* text;
    bool stays;
};

SeatRefusal EnterTableFailedText(int32_t code) {
    switch (code) {
    case 1:
    case 8:
    case 16:
    case 32: return {"亲，进入房间失败，请稍后再进", false};
    case 2: return {"亲，没有这个房间号", true};
    case 4: return {"亲，房间人数已满", true};
    case 64: return {"亲，您已在游戏中了，请确定帐号安全", false};
    case 128: return {"亲，房间进入失败，请稍后再进", true};
    case 256: return {"亲，您的金币不够哦", true};
    case 512: return {"亲，您的密码有误，不能进哦", true};
    case 4096: return {"亲，您已经超过5级，请到其他房间挑战", false};
    default: return {"坐下失败，其它错误!", false};
    }
}

const char* RoomReloginFailedText(int32_t code) {
    if (code == 4096) return "哎呦，发生了我也不能预知的错误,请重新登录";
    if (code == 1) return "哎呦，登录失败,重新登录试试";
    return "哎呦,出错了,请联系客服哦";
}

bool ReadCode(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length, int32_t& code) {
    PacketReader reader(body, size_t{length});
    if (reader.ReadI32(code)) return true;
    CCLog("hall: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
    return false;
}

} // namespace

void CCLoginLayer::OnRoomMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    switch (subCmd) {
    case hallmsg::kSubRoomLoginOk:
        RemoveBusy(this);
        OnRoomLoginOk(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubRoomLoginFailed:
        RemoveBusy(this);
        OnRoomLoginFailed(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubEnterTableOk:
        RemoveBusy(this);
        OnEnterTableOk(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubEnterTableFailed:
        RemoveBusy(this);
        OnEnterTableFailed(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubLeftRoom:
        RemoveBusy(this);
        CGlobalData::GetInstance()->SetState(kStateLeftRoom);
        break;
    case hallmsg::kSubRoomReloginFailed:
        RemoveBusy(this);
        OnRoomReloginFailed(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubCreateTableFailed:
        RemoveBusy(this);
        OnCreateTableFailed(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubTableRemoved:
        RemoveBusy(this);
        OnTableRemoved(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubTableList:
        RemoveBusy(this);
        OnTableList(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubTableChanged:
        RemoveBusy(this);
        OnTableChanged(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubTableState:
        RemoveBusy(this);
        OnTableState(mainCmd, subCmd, body, length);
        break;
    default: break;
    }
}

void CCLoginLayer::OnRoomLoginOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    CGlobalData* global = CGlobalData::GetInstance();
    if (global->GetAutoSeat()) {
        AddBusyTip(2, 0);
    } else if (m_pHallView) {
        m_pHallView->ShowTableList();
    }
    global->SetState(CGlobalData::kStateRoom);
    // Stores the profile and, with the auto-seat flag, asks to be seated (3/15).
    // A profile that can't be read leaves the player in the hall: the table needs the user.
    if (global->OnGameLoginProfile(mainCmd, subCmd, body, length) != 1) return;
    if (global->GetResumeMark() == CGlobalData::kResumeAfterLoss) {
        global->SetResumeMark(0);
        EnterTableScene();
    }
}

void CCLoginLayer::OnRoomLoginFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t code = 0;
    if (!ReadCode(mainCmd, subCmd, body, length, code)) return;
    CGlobalData::GetInstance()->SetState(kStateRoomLoginRefused);
    // The new hall login starts first, so that the box stands over it.
    StartGameLogin();
    ShowErrorBox(RoomLoginFailedText(code));
}

void CCLoginLayer::OnEnterTableOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (length < 4) {
        CCLog("hall: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
        return;
    }
    CGlobalData* global = CGlobalData::GetInstance();
    global->SetState(CGlobalData::kStateSeated);
    global->SetUserSeat(mainCmd, subCmd, body, length);
    RemoveBusy(this);
    RemoveBusyFromHallScene();
    EnterTableScene();
}

void CCLoginLayer::OnEnterTableFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t code = 0;
    if (!ReadCode(mainCmd, subCmd, body, length, code)) return;
    const SeatRefusal refusal = EnterTableFailedText(code);
    RemoveBusy(this);
    RemoveBusyFromHallScene();
    ShowToast(refusal.text);
    CGlobalData* global = CGlobalData::GetInstance();
    if (refusal.stays && global->IsMemberTableRoom()) return;
    global->SetState(CGlobalData::kStateEnterRefused);
    StartGameLogin();
}

void CCLoginLayer::OnRoomReloginFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t code = 0;
    if (!ReadCode(mainCmd, subCmd, body, length, code)) return;
    CGlobalData::GetInstance()->SetState(kStateRoomReloginFailed);
    ShowErrorBox(RoomReloginFailedText(code));
}
